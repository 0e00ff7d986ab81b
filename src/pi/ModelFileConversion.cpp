#include "pi/ModelFileConversion.h"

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
    if (!ReadSeriesToConvert(messages, xmlFile, routine, series)) {
        return nullptr;
    }
    std::unique_ptr<ModelFileConversion> conversion(
        new ModelFileConversion(messages, platform::ResolveCase(modelFile), std::move(series)));
    conversion->Inform("Converting " + xmlFile + " to " +
                       (shownName.empty() ? SplitPath(modelFile).fileName : shownName));
    const std::string& model = conversion->modelFile_;
    if (!platform::IsRegularFile(model)) {
        throw Failure(53, "File not found: " + model);
    }
    std::string error;
    if (!platform::CopyFileOverwrite(model, conversion->backup_, error)) {
        throw Failure(75, "Path/File access error: " + conversion->backup_ + " (" + error + ")");
    }
    conversion->output_ = std::make_unique<ReplacingOutput>(model);
    return conversion;
}

ModelFileConversion::ModelFileConversion(Reporter& messages, std::string modelFile,
                                         std::vector<clsSeries> series)
    : messages_(messages),
      modelFile_(std::move(modelFile)),
      backup_(modelFile_ + ".bak"),
      series_(std::move(series)) {
    firstSeries_.reserve(series_.size());
    for (std::size_t i = 0; i < series_.size(); ++i) {
        firstSeries_.emplace(series_[i].sLocationID, i);
    }
}

const clsSeries* ModelFileConversion::SeriesOf(const std::string& id) const {
    const auto found = firstSeries_.find(id);
    return found == firstSeries_.end() ? nullptr : &series_[found->second];
}

std::vector<std::string> ModelFileConversion::ReadBodies(const std::string& keyword,
                                                         EntityFile::BodyForm form) const {
    const std::optional<std::string> text = platform::ReadWholeFile(backup_);
    if (!text) {
        throw Failure(75, "Path/File access error: " + backup_);
    }
    std::vector<std::string> bodies;
    EntityScanner scanner(*text, keyword);
    for (EntitySpan span; scanner.Next(span);) {
        const std::string_view body = scanner.Body(span);
        bodies.push_back(form == EntityFile::BodyForm::Complete ? std::string(body)
                                                                : entity::WithoutTablePart(body));
    }
    if (scanner.ResumeAt() < text->size()) {
        throw Failure(62, "Input past end of file: unclosed " + keyword + " entity in " + backup_);
    }
    return bodies;
}

void ModelFileConversion::WriteEntity(const std::string& keyword, std::string body) {
    Strip_VbCrLf_FromEntity(body);
    Out() << keyword << ' ' << body << ' ' << ToLowerAscii(keyword) << "\r\n";
}

bool ModelFileConversion::WriteTableEntity(const std::string& keyword, std::string head,
                                           const clsSeries& series, const std::string& middleText) {
    Strip_VbCrLf_FromEntity(head);
    std::ostream& out = Out();
    out << keyword << ' ' << head << "\r\nTBLE\r\n";
    const bool rows = WriteSeriesRows(out, series, ';', " <", middleText);
    out << "tble " << ToLowerAscii(keyword) << "\r\n";
    return rows;
}

bool ModelFileConversion::KeepDefinitions(const std::string& keyword, const std::vector<std::string>& ids,
                                          const KeptDefinitionTexts& texts) {
    if (ids.empty()) {
        return true;
    }
    const KeyedTexts bodies = EntityFile::ReadEntitiesForIds(backup_, keyword, ids);
    bool complete = true;
    for (const std::string& id : ids) {
        if (const std::string* body = bodies.Find(id)) {
            WriteEntity(keyword, *body);
            Inform(texts.kept + id + ". Original definition used.");
        } else {
            Complain(texts.missing + id + ".", texts.missingLevel, false);
            complete = false;
        }
    }
    return complete;
}

void ModelFileConversion::Inform(const std::string& text) {
    ReportMessage(messages_, text, MsgBox::Information, "", Level::Debug, false);
}

void ModelFileConversion::Complain(const std::string& text, int level, bool flush) {
    ReportMessage(messages_, text, MsgBox::Critical, "", level, flush);
}

void ModelFileConversion::Commit() {
    output_->Commit();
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
