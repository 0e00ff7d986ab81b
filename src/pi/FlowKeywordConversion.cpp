/*
 * Rebuilds the boundary, control and trigger files of the 1D flow model, one keyword each. The
 * three differ only in the KeywordConversion data they pass and a Prepare function. Convert reads
 * the old bodies of the keyword, writes back the listed keywords whole, and keeps the old
 * definitions of ids without a series. It then prepares a table head for each id that has one. If
 * anything is missing, it complains and stops before any table is written; otherwise it writes the
 * tables in the old file's order and commits. Run wraps Convert so that a thrown failure becomes a
 * report.
 */
#include <optional>
#include <vector>

#include "base/EntityParser.h"
#include "base/EntityTokens.h"
#include "entity/BoundaryTableBody.h"
#include "entity/EntityFile.h"
#include "pi/FlowFileConversions.h"
#include "pi/ModelFileConversion.h"
#include "services/ReportMessage.h"
#include "services/Reporter.h"

namespace vld {

namespace {

// What sets one keyword converter apart from the others.
struct KeywordConversion {
    // Passed to ModelFileConversion::Start and RunModelFileConversion to name the converter.
    const char* routine;
    const char* keyword;
    EntityFile::BodyForm form;  // of the bodies that take a series
    const char* kept;           // the kept and missing texts of KeptDefinitionTexts
    const char* missing;
    // Complained when any kept definition or any prepared table is missing.
    const char* stopText;
    std::vector<const char*> copied;  // keywords of the file that are written back whole, first
};

// A body with its series, ready to be written: the head before the table and the middle columns.
struct TableEntity {
    std::string head;
    std::string middle;
    // Empty when there is nothing to report.
    std::string changeMessage;  // reported when the entity is written
};

using Prepare = std::optional<TableEntity> (*)(ModelFileConversion& conversion, const std::string& id,
                                               const std::string& body);

// Used for controllers: the body without its table is the head, with no middle columns.
std::optional<TableEntity> AsItIs(ModelFileConversion&, const std::string&, const std::string& body) {
    return TableEntity{body, {}, {}};
}

// A constant or reference boundary cannot take the series as it stands: it becomes an own table.
std::optional<TableEntity> OwnBoundaryTable(ModelFileConversion&, const std::string& id,
                                            const std::string& body) {
    // Only kinds "0" and "1" are rewritten into an own table, with the flag telling which of the
    // two it is; every other kind keeps its body.
    const std::string kind = EntityParser::GetAttributeValue(body, "ty");
    if (kind != "0" && kind != "1") {
        return TableEntity{body, {}, {}};
    }
    BoundaryTableBody own = OwnBoundaryTableBody(id, body, kind == "1");
    return TableEntity{std::move(own.body), {}, std::move(own.changeMessage)};
}

// The rows of a trigger keep the three columns between the timestamp and the value of its old table.
std::optional<TableEntity> TriggerTable(ModelFileConversion& conversion, const std::string& id,
                                        const std::string& body) {
    // The trigger body comes in complete form, so its old table is still there to read.
    std::string rows = EntityParser::GetTableText(body);
    // Without an old table there are no middle columns to take, so the trigger gives none, and
    // that stops the conversion.
    if (rows.empty()) {
        conversion.Complain("No table in original TRIGGER.DEF for TRGR node " + id + ".", Level::Error,
                            false);
        return std::nullopt;
    }
    // The timestamp token of the first row is dropped, and the next three tokens are joined by
    // single spaces. Example: tokens t a b c v give the middle "a b c".
    EntityParser::NextToken(rows);
    std::string middle = EntityParser::NextToken(rows);
    for (int i = 0; i < 2; ++i) {
        middle += " " + EntityParser::NextToken(rows);
    }
    // The head is the body up to where its table part begins, with surrounding blanks trimmed.
    const std::size_t table = entity::FindTablePart(body).begin;
    return TableEntity{std::string(entity::TrimBlanks(std::string_view(body).substr(0, table))), middle, {}};
}

// The id that the body in the converter's form gives, read from the complete body where that is the same:
// an id before the table.
std::string IdInForm(std::string_view body, EntityFile::BodyForm form) {
    // An unquoted id value of TBLE is the start of the table, not an id. In that case, or when no
    // id is found, the id is read again from the body with its table part removed. In complete
    // form the found value is taken as it is.
    const entity::Token id = entity::FindAttributeValue(body, "id");
    if (form == EntityFile::BodyForm::Complete ||
        (id.begin != entity::npos && (id.quoted || id.text != "TBLE"))) {
        return std::string(id.text);
    }
    return EntityParser::GetAttributeValue(entity::WithoutTablePart(body), "id");
}

bool Convert(const KeywordConversion& kind, Prepare prepare, Reporter& messages, const std::string& modelFile,
             const std::string& xmlFile) {
    const auto conversion = ModelFileConversion::Start(messages, kind.routine, xmlFile, modelFile);
    if (!conversion) {
        return false;
    }
    // One walk over the old entities serves both the kept ones and those that take a series.
    const std::vector<std::string_view> bodies = conversion->ReadBodyViews(kind.keyword);
    // The copied keywords are written before any entity of the converter's own keyword.
    for (const char* keyword : kind.copied) {
        conversion->CopyEntities(keyword);
    }
    std::vector<std::string> ids;
    std::vector<const clsSeries*> series;
    std::vector<std::string> kept;
    // ids and series run parallel to bodies; a null series marks an id that keeps its old
    // definition.
    for (const std::string_view body : bodies) {
        ids.push_back(IdInForm(body, kind.form));
        series.push_back(conversion->SeriesOf(ids.back()));
        if (series.back() == nullptr) {
            kept.push_back(ids.back());
        }
    }
    // KeepDefinitions is only called when some id has no series, and it gets just the bodies of
    // those ids.
    bool complete = kept.empty() || conversion->KeepDefinitions(
                                        kind.keyword, kept, ModelFileConversion::BodiesForIds(bodies, kept),
                                        {kind.kept, kind.missing});
    std::vector<std::optional<TableEntity>> tables(bodies.size());
    for (std::size_t i = 0; i < bodies.size(); ++i) {
        if (series[i] != nullptr) {
            // In the table-less form the old table is stripped before Prepare, so the series takes
            // its place.
            const std::string body = kind.form == EntityFile::BodyForm::Complete
                                         ? std::string(bodies[i])
                                         : entity::WithoutTablePart(bodies[i]);
            tables[i] = prepare(*conversion, ids[i], body);
            // Every body is still prepared after a failure, so each missing table is complained
            // about once.
            complete = complete && tables[i].has_value();
        }
    }
    // No table has been written yet, so a stop leaves the model file uncommitted.
    if (!complete) {
        conversion->Complain(kind.stopText);
        return false;
    }
    for (std::size_t i = 0; i < bodies.size(); ++i) {
        if (tables[i]) {
            if (!tables[i]->changeMessage.empty()) {
                ReportMessage(messages, tables[i]->changeMessage, MsgBox::Exclamation, "", Level::Warning,
                              true);
            }
            // Tables are written in the order of the old file's bodies, after the kept
            // definitions.
            conversion->WriteTableEntity(kind.keyword, tables[i]->head, *series[i], tables[i]->middle);
            conversion->Inform("Parsing " + std::string(kind.keyword) + " " + ids[i]);
        }
    }
    conversion->Commit();
    return true;
}

bool Run(const KeywordConversion& kind, Prepare prepare, Reporter& messages, const std::string& modelFile,
         const std::string& xmlFile) {
    return RunModelFileConversion(messages, kind.routine,
                                  [&] { return Convert(kind, prepare, messages, modelFile, xmlFile); });
}

}  // namespace

bool ConvertXML2FlowBoundaryDat(Reporter& messages, const std::string& boundaryFile,
                                const std::string& xmlFile) {
    const KeywordConversion kind{
        "ConvertXML2FlowBoundaryDat",
        "FLBO",
        EntityFile::BodyForm::WithoutTable,
        "No boundary defined in XML file for FLBO node ",
        "No boundary defined in XML file nor in original boundary.DAT for FLBO node ",
        "Stopped converting due to missing boundarys. ",
        {"D2LI", "D2PT"}};
    return Run(kind, OwnBoundaryTable, messages, boundaryFile, xmlFile);
}

bool ConvertXML2FlowControlDef(Reporter& messages, const std::string& controlFile,
                               const std::string& xmlFile) {
    const KeywordConversion kind{
        "ConvertXML2FlowControlDef",
        "CNTL",
        EntityFile::BodyForm::WithoutTable,
        "No controller defined in XML file for CNTL node ",
        "No controller defined in XML file nor in original CONTROL.DEF for CNTL node ",
        "Stopped converting due to missing controllers. ",
        {}};
    return Run(kind, AsItIs, messages, controlFile, xmlFile);
}

bool ConvertXML2FlowTriggerDef(Reporter& messages, const std::string& triggerFile,
                               const std::string& xmlFile) {
    const KeywordConversion kind{"ConvertXML2FlowTriggerDef",
                                 "TRGR",
                                 EntityFile::BodyForm::Complete,
                                 "No trigger defined in XML file for TRGR node ",
                                 "No trigger defined in XML file nor in original TRIGGER.DEF for TRGR node ",
                                 "Stopped converting due to missing trigger definitions. ",
                                 {}};
    return Run(kind, TriggerTable, messages, triggerFile, xmlFile);
}

}  // namespace vld
