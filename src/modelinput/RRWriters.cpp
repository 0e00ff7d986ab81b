/*
 * Writes rainfall-runoff class values and time tables into the job's held files. WriteRR_UP_Data
 * takes the area from the object id and resolves the class value to a definition id, through the
 * lookups or the definition file. It then rewrites the UNPV body's pointer. The two table writers
 * check a PRN file, turn it into rows and replace a table entity with its stripped body, a
 * placeholder and those rows. The lookups come from update.settings.RRLists; when that is null an
 * empty set stands in, so only plain ids resolve. Each public writer catches any exception,
 * reports it and returns false.
 */
#include "modelinput/RRWriters.h"

#include "base/EntityTokens.h"
#include "casemanager/clsFileNames.h"
#include "entity/EntityText.h"
#include "entity/EntityWrites.h"
#include "entity/PrnFile.h"
#include "modelinput/JobUpdate.h"
#include "modelinput/RRDefinitionLists.h"
#include "services/BatchErrors.h"
#include "services/ReportMessage.h"
#include "services/Reporter.h"

namespace vld {

namespace {

// An empty set of lookups, used when the job has none, so every label search misses.
const RRDefinitionLists kNoLists;

const RRDefinitionLists& Lists(const JobUpdate& update) {
    return update.settings.RRLists == nullptr ? kNoLists : *update.settings.RRLists;
}

// The part of an object id before its first single quote, trimmed: the id, or the label of the
// editor's display name.
std::string NameOfObjectId(const std::string& objectId) {
    // Example: "U12 'Alfa definition'" gives "U12". Without a quote, find yields npos and the
    // whole trimmed string is kept.
    return std::string(entity::TrimBlanks(std::string_view(objectId).substr(0, objectId.find('\''))));
}

// The id a class value names: a label of the kind's lookup, or else the id of a definition of that kind.
std::string DefinitionId(JobUpdate& update, const RRDefinitionSource& source, const std::string& value) {
    // A label of the kind's lookup wins. Otherwise the value must be the id of an entity of the
    // source's keyword in the work copy of the source's file.
    if (const std::string* id = Lists(update).Of(source.kind).Find(value)) {
        return *id;
    }
    const std::string file = update.WorkFile(update.settings.FileNames.*source.file);
    if (!update.files.FindEntity(file, source.keyword, value).empty()) {
        return value;
    }
    // Thrown before anything is written; WriteRR_UP_Data catches it and reports it.
    throw Failure(5, "'" + value + "' is neither the label nor the id of a " + source.keyword +
                         " definition in " + file);
}

// The body with the token after the pair "ig" "1" replaced by id, quoted when the old one was.
std::string ReplaceInitialTable(const std::string& body, const std::string& id) {
    std::size_t pos = 0;
    entity::Token token;
    bool afterIg = false;
    // afterIg records that the previous token was an unquoted "ig", and pairEnds is true when the
    // current token is an unquoted "1" right after it. The token after the pair is then spliced
    // out. Example: "... ig 1 'T3' ..." with id T7 becomes "... ig 1 'T7' ...". An empty result,
    // when there is no pair or nothing follows it, makes the caller fail.
    while (entity::TakeToken(body, pos, token)) {
        const bool pairEnds = afterIg && !token.quoted && token.text == "1";
        afterIg = !token.quoted && token.text == "ig";
        if (pairEnds && entity::TakeToken(body, pos, token)) {
            const std::string value = token.quoted ? "'" + id + "'" : id;
            return body.substr(0, token.begin) + value + body.substr(token.end);
        }
    }
    return {};
}

std::string RepointedBody(const std::string& body, const RRDefinitionSource& source, const std::string& id) {
    const std::string attribute = source.attribute;
    if (attribute == "ig 1") {
        return ReplaceInitialTable(body, id);
    }
    // An empty body when the attribute is missing, so the caller fails instead of adding an
    // attribute the area never had.
    return entity::FindAttributeValue(body, attribute).begin == entity::npos
               ? std::string{}
               : ReplaceAttributeValue(body, attribute, id);
}

void ReportTableFileMissing(JobUpdate& update, const std::string& tableFile, int level) {
    ReportMessage(update.messages, "File with time-table does not exist: " + tableFile, MsgBox::Exclamation,
                  "", level, true);
}

// The body without its table, with the placeholder the PRN rows go into.
std::string BodyForTable(JobUpdate& update, const std::string& file, std::string body) {
    // Line breaks are stripped from the body first, and the placeholder uses the held file's own
    // line end.
    Strip_VbCrLf_FromEntity(body);
    return body + TablePlaceholder(update.files.LineEnd(file));
}

const KeyedTexts& TableLookup(const RRDefinitionLists& lists, const std::string& keyword) {
    // Any keyword other than DEMD and DISC maps to the boundary lookup.
    return keyword == "DEMD"   ? lists.IndustryDemand
           : keyword == "DISC" ? lists.IndustryDischarge
                               : lists.BoundaryTables;
}

// The entity id of the table the object id names.
std::string TableId(JobUpdate& update, const std::string& objectId, const std::string& keyword,
                    const std::string& file) {
    const std::string name = NameOfObjectId(objectId);
    // An object id without a quote is taken as the entity id with no lookup. With a quote, as in
    // "Summer 'Industry demand table'", the label "Summer" must be in the keyword's lookup.
    if (objectId.find('\'') == std::string::npos) {
        return name;
    }
    const std::string* id = TableLookup(Lists(update), keyword).Find(name);
    if (id == nullptr) {
        throw Failure(5, "No " + keyword + " table labelled '" + name + "' in " + file);
    }
    return *id;
}

}  // namespace

bool WriteRR_UP_Data(JobUpdate& update, const std::string& file, const std::string& objectId,
                     enmSubParType type, const std::string& value) {
    try {
        const std::string area = NameOfObjectId(objectId);
        const std::string body = update.files.FindEntity(file, "UNPV", area);
        if (body.empty()) {
            throw Failure(5, "No unpaved area '" + area + "' in " + file);
        }
        const RRDefinitionSource* source = FindRRDefinitionSource(type);
        // A type with no unpaved source is reported as critical, yet the call returns true.
        if (source == nullptr) {
            ReportMessage(update.messages, "Unknown parametertype in routine WriteRR_UP_Data",
                          MsgBox::Critical, "", Level::Info, true);
            return true;
        }
        // DefinitionId may throw here, before the held file is touched.
        const std::string repointed = RepointedBody(body, *source, DefinitionId(update, *source, value));
        if (repointed.empty()) {
            throw Failure(5, "Unpaved area '" + area + "' in " + file + " has no '" + source->attribute +
                                 "' to point at another " + source->keyword + " definition");
        }
        ReplaceEntityOrFail(update.files, file, "UNPV", area, repointed);
        return true;
    } catch (...) {
        ReportMessage(update.messages, ProcedureErrorText(CurrentFailure(), "mod_Batch.WriteRR_UP_Data"),
                      MsgBox::Information, "", Level::Info, true);
        return false;
    }
}

bool WriteRRTimeTbl(JobUpdate& update, const std::string& objectId, const std::string& tableFile,
                    const std::string& keyword) {
    try {
        const clsFileNames& names = update.settings.FileNames;
        // BN_T tables live in bound3b.tbl; every other keyword goes to industry.tbl.
        const std::string file = update.WorkFile(keyword == "BN_T" ? names.Bound3bTbl : names.IndustryTbl);
        // A missing PRN file is reported at Info level and returns false; it is not thrown.
        if (!update.files.Exists(tableFile)) {
            ReportTableFileMissing(update, tableFile, Level::Info);
            return false;
        }
        // The id and the existing body are checked before the PRN file is processed. The held file
        // changes only at the last step, once id, body and rows are all at hand.
        const std::string id = TableId(update, objectId, keyword, file);
        const std::string body = update.files.ReadEntity(file, keyword, id);
        if (body.empty()) {
            throw Failure(5, "No " + keyword + " table with id '" + id + "' in " + file);
        }
        const std::string rows = CheckAndWritePrnFile(update.messages, update.files, tableFile);
        if (rows.empty()) {
            return false;
        }
        ReplaceEntityWithTableOrFail(update.files, file, keyword, id, BodyForTable(update, file, body), rows);
        return true;
    } catch (...) {
        ReportMessage(update.messages, "Error in WriteRRTimeTbl: " + CurrentFailure().description(),
                      MsgBox::Information, "", Level::Info, true);
        return false;
    }
}

bool WriteRR_OpenWater_Tbl(JobUpdate& update, const std::string& file, const std::string& objectId,
                           const std::string& tableFile) {
    try {
        // Here the object id is used as the OW_T entity id directly, with no label lookup. Its own
        // reports are at Error level, while the catch reports at Info.
        if (objectId.empty()) {
            ReportMessage(update.messages,
                          "Error in WriteRR_OpenWater_Tbl: Veldo ObjectId not defined for table",
                          MsgBox::Information, "", Level::Error, true);
            return false;
        }
        if (!update.files.Exists(tableFile)) {
            ReportTableFileMissing(update, tableFile, Level::Error);
            return false;
        }
        // Unlike WriteRRTimeTbl, the rows are built before the entity is looked up.
        const std::string rows = CheckAndWritePrnFile(update.messages, update.files, tableFile);
        if (rows.empty()) {
            return false;
        }
        const std::string body = update.files.ReadEntity(file, "OW_T", objectId);
        if (body.empty()) {
            ReportMessage(update.messages,
                          "Error in WriteRR_OpenWater_Tbl: No existing table found for ID " + objectId,
                          MsgBox::Information, "", Level::Error, true);
            return false;
        }
        ReplaceEntityWithTableOrFail(update.files, file, "OW_T", objectId, BodyForTable(update, file, body),
                                     rows);
        return true;
    } catch (...) {
        ReportMessage(update.messages, "Error in WriteRR_OpenWater_Tbl: " + CurrentFailure().description(),
                      MsgBox::Information, "", Level::Info, true);
        return false;
    }
}

}  // namespace vld
