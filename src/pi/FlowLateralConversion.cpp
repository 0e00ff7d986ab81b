/*
 * Rebuilds lateral.dat from the node, branch and diffuse laterals that the network file lists.
 * Split divides each list by whether the PI file has a series for it. Kept nodes and diffuse
 * laterals go through KeepDefinitions, while kept branches go through KeepBranchLaterals, which
 * writes their old table rows itself. New tables for all three kinds are written, and the file
 * committed, only when every kept definition was found.
 */
#include <memory>
#include <vector>

#include "base/EntityParser.h"
#include "base/EntityTokens.h"
#include "base/Failure.h"
#include "base/TextCase.h"
#include "base/TextLines.h"
#include "entity/EntityFile.h"
#include "pi/FlowFileConversions.h"
#include "pi/ModelFileConversion.h"
#include "platform/FileSystem.h"
#include "platform/RewrittenFile.h"

namespace vld {

namespace {

constexpr const char* kRoutine = "ConvertXML2FlowLateralDat";
// A relative path, so it lands in the current directory.
constexpr const char* kTableFile = "./tmptbl.$$$";
constexpr const char* kNoSeries = "No lateral defined in XML file for ";
constexpr const char* kNoDefinition = "No lateral defined in XML file nor in original LATERAL.DAT for ";

// The laterals of one keyword that the network file lists, split by whether the PI file has a series.
struct Laterals {
    const char* keyword;
    // Every listed id, in the network file's order.
    std::vector<std::string> ids;
    // The ids without a series, which must keep their old definition.
    std::vector<std::string> kept;
};

Laterals Split(const ModelFileConversion& conversion, const char* keyword, std::vector<std::string> ids) {
    Laterals laterals{keyword, std::move(ids), {}};
    for (const std::string& id : laterals.ids) {
        if (conversion.SeriesOf(id) == nullptr) {
            laterals.kept.push_back(id);
        }
    }
    return laterals;
}

// missingLevel is Error for nodes and Warning for diffuse laterals.
KeptDefinitionTexts Texts(const std::string& keyword, int missingLevel) {
    return {kNoSeries + keyword + " node ", kNoDefinition + keyword + " node ", missingLevel};
}

// A kept branch lateral is written as its body, then the rows of its old table as they pass through
// the temporary table file.
bool KeepBranchLaterals(ModelFileConversion& conversion, const Laterals& branches) {
    // Every kept branch is announced before any of them is looked up.
    for (const std::string& id : branches.kept) {
        conversion.Inform(kNoSeries + std::string("FLBR node ") + id);
    }
    const ModelFileConversion::BodiesById bodies = conversion.ReadBodiesForIds("FLBR", branches.kept);
    // Null until the first kept branch with a complete table. A failure to open or replace the
    // file throws Failure 75.
    std::unique_ptr<platform::RewrittenFile> tableFile;  // opened for the first table
    bool complete = true;
    for (const std::string& id : branches.kept) {
        const auto found = bodies.find(id);
        if (found == bodies.end()) {
            conversion.Complain(kNoDefinition + std::string("FLBR node ") + id + ".", Level::Error, false);
            complete = false;
            continue;
        }
        const std::string_view body = found->second;
        // A branch without a complete table is written as its body alone.
        if (!entity::FindTablePart(body).Complete()) {
            conversion.WriteEntity("FLBR", entity::WithoutTablePart(body));
        } else {
            std::string rows = EntityParser::GetTableText(body);
            std::string error;
            if (!tableFile) {
                tableFile = platform::RewrittenFile::Open(kTableFile, error);
            }
            // Each table's rows replace what the temporary file held for the previous branch.
            if (!tableFile || !tableFile->Replace(rows, error)) {
                throw Failure(75, "Path/File access error: " + std::string(kTableFile) + " (" + error + ")");
            }
            std::ostream& out = conversion.Out();
            out << "FLBR " << entity::WithoutTablePart(body) << "\r\nTBLE\r\n";
            TextLines lines(rows);
            // Empty rows are dropped, and each row ends in CR LF before the closing "tble flbr".
            for (std::string_view row; lines.Next(row);) {
                if (!row.empty()) {
                    out << row << "\r\n";
                }
            }
            out << "tble flbr\r\n";
        }
        conversion.Inform(kNoSeries + std::string("FLBR node ") + id + ". Original definition used.");
    }
    return complete;
}

void WriteNewLaterals(ModelFileConversion& conversion, const Laterals& laterals) {
    const std::string keyword = laterals.keyword;
    // Diffuse laterals get "lt -1"; node and branch laterals get "lt 0".
    const char* placement =
        keyword == "FLDI" ? "' sc 0 lt -1 dc lt 1 0 0 PDIN " : "' sc 0 lt 0 dc lt 1 0 0 PDIN ";
    for (const std::string& id : laterals.ids) {
        const clsSeries* series = conversion.SeriesOf(id);
        if (series == nullptr) {
            continue;
        }
        // The flag is "1" when the parameter id contains "block" in any case, e.g. "Q_Block", and
        // "0" otherwise.
        const std::string flag =
            ToLowerAscii(series->sParameterID).find("block") != std::string::npos ? "1" : "0";
        // Example head: id 'N1' sc 0 lt 0 dc lt 1 0 0 PDIN 0 0 pdin.
        conversion.WriteTableEntity(keyword, "id '" + id + placement + flag + " 0 pdin", *series);
        conversion.Inform("Parsing " + keyword + " " + id + ", PDIN=" + flag);
    }
}

bool Convert(Reporter& messages, const std::string& lateralFile, const std::string& networkFile,
             const std::string& xmlFile) {
    const auto conversion =
        ModelFileConversion::Start(messages, kRoutine, xmlFile, lateralFile, "LATERAL.DAT");
    if (!conversion) {
        return false;
    }
    // Without the network's list every lateral would be dropped from the file.
    if (!platform::IsRegularFile(platform::ResolveCase(networkFile))) {
        throw Failure(53, "File not found: " + networkFile);
    }
    const Laterals nodes = Split(*conversion, "FLNO", EntityFile::ReadEntityIds(networkFile, "FLNO"));
    const Laterals branches = Split(*conversion, "FLBR", EntityFile::ReadEntityIds(networkFile, "FLBR"));
    // A diffuse lateral is its branch's: the network's FLDI entities name it by "ci".
    const Laterals diffuse =
        Split(*conversion, "FLDI", EntityFile::ReadAttributeValues(networkFile, "FLDI", "ci"));
    bool complete = conversion->KeepDefinitions("FLNO", nodes.kept, Texts("FLNO", Level::Error));
    // The keep step is evaluated before complete, so every group runs and every missing definition
    // is reported.
    complete = KeepBranchLaterals(*conversion, branches) && complete;
    complete = conversion->KeepDefinitions("FLDI", diffuse.kept, Texts("FLDI", Level::Warning)) && complete;
    if (!complete) {
        conversion->Complain("Stopped converting due to missing laterals. ");
        return false;
    }
    // Nodes, then branches, then diffuse laterals; ids without a series are skipped.
    for (const Laterals* laterals : {&nodes, &branches, &diffuse}) {
        WriteNewLaterals(*conversion, *laterals);
    }
    conversion->Commit();
    return true;
}

}  // namespace

bool ConvertXML2FlowLateralDat(Reporter& messages, const std::string& lateralFile,
                               const std::string& networkFile, const std::string& xmlFile) {
    return RunModelFileConversion(messages, kRoutine,
                                  [&] { return Convert(messages, lateralFile, networkFile, xmlFile); });
}

}  // namespace vld
