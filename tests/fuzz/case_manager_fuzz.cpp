// Fuzz target of the case manager's files: the input holds a case drawing, a description protocol, a
// case description and a case list, in that order, separated by the byte 0x1E. The replace call's
// lookups and rewrite run on them, and the case list is read as a project's.

#include <cstdint>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "batch/cCase.h"
#include "casemanager/CaseManagerFiles.h"
#include "casemanager/ProjectCases.h"
#include "casemanager/clsCMT.h"
#include "casemanager/clsFileNames.h"
#include "services/Reporter.h"

namespace {

std::vector<std::string_view> Parts(std::string_view bytes, std::size_t count) {
    std::vector<std::string_view> parts;
    for (std::size_t i = 1; i < count; ++i) {
        const std::size_t end = bytes.find('\x1e');
        parts.push_back(bytes.substr(0, end));
        bytes = end == std::string_view::npos ? std::string_view() : bytes.substr(end + 1);
    }
    parts.push_back(bytes);
    return parts;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const vld::fuzz::InputFolder folder;
    const std::vector<std::string_view> parts =
        Parts(std::string_view(reinterpret_cast<const char*>(data), size), 4);
    const char* const names[] = {"casedraw.cmt", "descprot.cmt", "casedesc.cmt", "caselist.cmt"};
    for (std::size_t i = 0; i < parts.size(); ++i) {
        vld::fuzz::WriteBytes(folder.file(names[i]), parts[i]);
    }

    vld::DrawnTaskIds(parts[0]);
    vld::fuzz::SilentSink sink;
    vld::Reporter messages(sink);
    vld::clsCMT cmt(messages);
    cmt.CaseDrawFile = folder.file(names[0]);
    cmt.DescProtFile = folder.file(names[1]);
    cmt.CaseDescFile = folder.file(names[2]);
    if (cmt.Init()) {
        for (const char* alias : {"BOUNDARY.#", "EVENT.#", "lateral.#"}) {
            cmt.GetFileName(alias);
            cmt.Vervang(alias, "new name.dat");
        }
    }
    const vld::clsFileNames fileNames("");
    std::vector<vld::cCase> cases;
    vld::LoadProjectCases(fileNames, folder.path().string(), cases);
    return 0;
}
