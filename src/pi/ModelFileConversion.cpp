/*
 * Carries out the conversion frame of ModelFileConversion. Start reads the PI series, loads the
 * old model text into memory and secures a backup before opening the replacing output. Converters
 * then read old entities from that in-memory text through ForEachBody and its wrappers, and write
 * new or kept entities to Out. Once done, they call Commit. If Commit never ran, the destructor
 * gives a shared backup a file of its own. RunModelFileConversion wraps a converter so that any
 * thrown exception becomes a report and false.
 */
#include "pi/ModelFileConversion.h"

#include <unordered_set>

#include "base/EntityTokens.h"
#include "base/Failure.h"
#include "base/PathUtilities.h"
#include "base/TextCase.h"
#include "entity/EntityFile.h"
#include "entity/EntityScanner.h"
#include "entity/EntityText.h"
#include "pi/ConversionReports.h"
#include "pi/SeriesRows.h"
#include "platform/FileSystem.h"
#include "services/BatchErrors.h"
#include "services/ReportMessage.h"
#include "services/Reporter.h"

namespace vld {

std::unique_ptr<ModelFileConversion> ModelFileConversion::Start(Reporter& messages,
                                                                const std::string& routine,
                                                                const std::string& xmlFile,
                                                                const std::string& modelFile,
                                                                const std::string& shownName) {
    std::vector<clsSeries> series;
    // Null here means the series could not be read; no file has been touched yet, so there is
    // nothing to undo.
    if (!ReadSeriesToConvert(messages, xmlFile, routine, series)) {
        return nullptr;
    }
    std::unique_ptr<ModelFileConversion> conversion(
        new ModelFileConversion(messages, platform::ResolveCase(modelFile), std::move(series)));
    conversion->Inform("Converting " + xmlFile + " to " +
                       (shownName.empty() ? SplitPath(modelFile).fileName : shownName));
    const std::string& model = conversion->modelFile_;
    // Only a regular file is read, so a missing path and a directory both end in Failure 53 before
    // any backup exists.
    std::optional<std::string> old =
        platform::IsRegularFile(model) ? platform::ReadWholeFile(model) : std::nullopt;
    if (!old) {
        throw Failure(53, "File not found: " + model);
    }
    conversion->old_ = std::move(*old);
    // The model file itself becomes the backup when the new file is renamed over it; until then both
    // names show one file.
    conversion->backupShared_ = platform::LinkAsSecondName(model, conversion->backup_);
    // When linking fails, the old text already in memory is written to the backup. Only if both
    // ways fail does Start throw 75, with the model file still untouched.
    std::string error;
    if (!conversion->backupShared_ &&
        !platform::WriteFileAtomically(conversion->backup_, conversion->old_, error)) {
        throw Failure(75, "Path/File access error: " + conversion->backup_ + " (" + error + ")");
    }
    // The output is opened last, after the backup exists.
    conversion->output_ = std::make_unique<ReplacingOutput>(model);
    return conversion;
}

ModelFileConversion::~ModelFileConversion() {
    // A conversion that stopped leaves the model file in place: the backup gets a file of its own, so a
    // later change made in place of the model file cannot reach it. Should that copy fail, the backup
    // still shows the old text.
    if (backupShared_ && !committed_) {
        // The result and error text are dropped, since a destructor must not throw.
        std::string error;
        platform::WriteFileAtomically(backup_, old_, error);
    }
}

ModelFileConversion::ModelFileConversion(Reporter& messages, std::string modelFile,
                                         std::vector<clsSeries> series)
    : messages_(messages),
      modelFile_(std::move(modelFile)),
      backup_(modelFile_ + ".bak"),
      series_(std::move(series)) {
    firstSeries_.reserve(series_.size());
    // emplace keeps the first index of each location id. For ids A, B, A the map holds A→0 and
    // B→1, so SeriesOf finds the earlier series and the later one is reachable only through
    // Series().
    for (std::size_t i = 0; i < series_.size(); ++i) {
        firstSeries_.emplace(series_[i].sLocationID, i);
    }
}

const clsSeries* ModelFileConversion::SeriesOf(const std::string& id) const {
    const auto found = firstSeries_.find(id);
    return found == firstSeries_.end() ? nullptr : &series_[found->second];
}

void ModelFileConversion::ForEachBody(const std::string& keyword,
                                      const std::function<void(std::string_view body)>& visit) const {
    // The scanner stops at the first entity it cannot close, after handing every earlier body to
    // visit.
    EntityScanner scanner(old_, keyword);
    for (EntitySpan span; scanner.Next(span);) {
        visit(scanner.Body(span));
    }
    // ResumeAt short of the text's end means that entity and all after it would drop out of the
    // rebuilt file, so this is an error, not an end.
    if (scanner.ResumeAt() < old_.size()) {
        throw Failure(62, "Input past end of file: unclosed " + keyword + " entity in " + backup_);
    }
}

std::vector<std::string> ModelFileConversion::ReadBodies(const std::string& keyword,
                                                         EntityFile::BodyForm form) const {
    std::vector<std::string> bodies;
    ForEachBody(keyword, [&](std::string_view body) {
        // Complete copies the body as it is; any other form drops its table part through
        // WithoutTablePart.
        bodies.push_back(form == EntityFile::BodyForm::Complete ? std::string(body)
                                                                : entity::WithoutTablePart(body));
    });
    return bodies;
}

std::vector<std::string_view> ModelFileConversion::ReadBodyViews(const std::string& keyword) const {
    std::vector<std::string_view> bodies;
    ForEachBody(keyword, [&](std::string_view body) { bodies.push_back(body); });
    return bodies;
}

ModelFileConversion::BodiesById ModelFileConversion::ReadBodiesForIds(
    const std::string& keyword, const std::vector<std::string>& ids) const {
    // No ids means no scan, so an empty request never throws 62, even on a file with an unclosed
    // entity.
    return ids.empty() ? BodiesById() : BodiesForIds(ReadBodyViews(keyword), ids);
}

ModelFileConversion::BodiesById ModelFileConversion::BodiesForIds(const std::vector<std::string_view>& bodies,
                                                                  const std::vector<std::string>& ids) {
    const std::unordered_set<std::string_view> wanted(ids.begin(), ids.end());
    BodiesById found;
    for (const std::string_view body : bodies) {
        const entity::Token id = entity::FindAttributeValue(body, "id");
        // Bodies without an id attribute are skipped.
        if (id.begin != entity::npos && wanted.count(id.text) != 0) {
            // emplace keeps the first body of a repeated id.
            found.emplace(id.text, body);
        }
    }
    return found;
}

void ModelFileConversion::WriteEntity(const std::string& keyword, std::string_view body) {
    std::ostream& out = Out();
    out << keyword << ' ';
    // The body is reduced to one line between the keyword and its lower-case form: "GEBR" gives
    // "GEBR <body> gebr" and CRLF.
    WriteWithSingleLineBreaks(out, StrippedEntityEdges(body));
    out << ' ' << ToLowerAscii(keyword) << "\r\n";
}

bool ModelFileConversion::WriteTableEntity(const std::string& keyword, std::string_view head,
                                           const clsSeries& series, const std::string& middleText) {
    std::ostream& out = Out();
    out << keyword << ' ';
    WriteWithSingleLineBreaks(out, StrippedEntityEdges(head));
    // The TBLE frame is written even when no row is, and the false return then tells the caller.
    out << "\r\nTBLE\r\n";
    const bool rows = WriteSeriesRows(out, series, ';', " <", middleText);
    out << "tble " << ToLowerAscii(keyword) << "\r\n";
    return rows;
}

void ModelFileConversion::CopyEntities(const std::string& keyword) {
    ForEachBody(keyword, [&](std::string_view body) { WriteEntity(keyword, body); });
}

bool ModelFileConversion::KeepDefinitions(const std::string& keyword, const std::vector<std::string>& ids,
                                          const KeptDefinitionTexts& texts) {
    // With no ids the backup is not scanned and the result is true.
    return ids.empty() || KeepDefinitions(keyword, ids, ReadBodiesForIds(keyword, ids), texts);
}

bool ModelFileConversion::KeepDefinitions(const std::string& keyword, const std::vector<std::string>& ids,
                                          const BodiesById& bodies, const KeptDefinitionTexts& texts) {
    bool complete = true;
    // Entities follow the order of ids, not file order. A missing id does not stop the others; it
    // only makes the result false.
    for (const std::string& id : ids) {
        if (const auto body = bodies.find(id); body != bodies.end()) {
            WriteEntity(keyword, body->second);
            Inform(texts.kept + id + ". Original definition used.");
        } else {
            // Not flushed, so a run of missing ids is reported without a flush per line.
            Complain(texts.missing + id + ".", texts.missingLevel, false);
            complete = false;
        }
    }
    return complete;
}

void ModelFileConversion::Inform(const std::string& text) {
    // Debug level, never flushed; Complain below flushes by default.
    ReportMessage(messages_, text, MsgBox::Information, "", Level::Debug, false);
}

void ModelFileConversion::Complain(const std::string& text, int level, bool flush) {
    ReportMessage(messages_, text, MsgBox::Critical, "", level, flush);
}

void ModelFileConversion::Commit() {
    output_->Commit();
    // Set only after the output's Commit returns, so a Commit that throws still leaves the
    // destructor to copy a shared backup.
    committed_ = true;
}

bool RunModelFileConversion(Reporter& messages, const std::string& routine,
                            const std::function<bool()>& convert) {
    try {
        return convert();
    } catch (...) {
        ReportMessage(messages, ProcedureErrorText(CurrentFailure(), "mod_Batch." + routine),
                      MsgBox::Information, "", Level::Info, true);
        return false;
    }
}

}  // namespace vld
