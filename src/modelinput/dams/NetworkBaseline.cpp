/*
 * Keeps the work directory's network files in memory before they are first changed and writes them
 * back before each later job. Needed tells from the batch whether this is worth doing.
 * KeepOrRestore takes the snapshot on its first call and restores on every later one, so it
 * belongs at the start of each job, before the job touches the files. ReadIfThere and PutBack both
 * go through platform::ResolveCase for the path on disk.
 */
#include "modelinput/dams/NetworkBaseline.h"

#include "base/Failure.h"
#include "base/PathUtilities.h"
#include "batch/BatchDefinition.h"
#include "casemanager/clsFileNames.h"
#include "platform/FileSystem.h"

namespace vld {

namespace {

bool ChangesNetwork(enmSubParType type) {
    return type == enmSubParType::_1d_flow_dam || type == enmSubParType::_1d_flow_dambreak_hc_boundary ||
           type == enmSubParType::_1d_flow_dambreak_connectionnode;
}

// Every file a dam or dambreak writes, and the network the map tool saved from them.
std::vector<std::string> NetworkFiles(const clsFileNames& names) {
    return {names.NetworkSt(), names.NetworkObi(), names.NetworkTp(),  names.NetworkCn(), names.NetworkCp(),
            names.NetworkCr(), names.StructDat,    names.StructDef,    names.ControlDef,  names.ProfileDat,
            names.ProfileDef,  names.BoundaryDat,  names.NetworkNtw(), "network.nvl"};
}

// A path that is not a regular file reads as absent and is kept as nullopt. A file that is there
// but cannot be read throws instead of passing for absent.
std::optional<std::string> ReadIfThere(const std::string& path) {
    const std::string onDisk = platform::ResolveCase(path);
    if (!platform::IsRegularFile(onDisk)) {
        return std::nullopt;
    }
    std::optional<std::string> content = platform::ReadWholeFile(onDisk);
    if (!content) {
        throw Failure(75, "Path/File access error: " + onDisk);
    }
    return content;
}

void PutBack(const std::string& path, const std::optional<std::string>& kept) {
    const std::optional<std::string> now = ReadIfThere(path);
    // A file that is unchanged, or absent both then and now, is left alone rather than rewritten.
    if (now == kept) {
        return;
    }
    std::string error;
    const bool done = kept ? platform::WriteFileAtomically(platform::ResolveCase(path), *kept, error)
                           : platform::RemoveFile(platform::ResolveCase(path));
    if (!done) {
        throw Failure(75, "Path/File access error: " + path + (error.empty() ? "" : ": " + error));
    }
}

}  // namespace

bool NetworkBaseline::Needed(const BatchDefinition& batch) {
    for (const ParameterSet& set : batch.Parameters) {
        for (const SubParameter& sub : set.SubParameters) {
            // Sub-parameters of a deleted set never count.
            if (!set.Deleted && ChangesNetwork(sub.Type)) {
                return true;
            }
        }
    }
    return false;
}

void NetworkBaseline::KeepOrRestore(const std::string& workDir, const clsFileNames& names) {
    if (kept_) {
        for (const auto& [path, content] : files_) {
            PutBack(path, content);
        }
        return;
    }
    for (const std::string& name : NetworkFiles(names)) {
        const std::string path = JoinPath(workDir, name);
        // Full paths are stored, so later calls restore into the first call's directory whatever
        // workDir and names they pass.
        files_.emplace_back(path, ReadIfThere(path));
    }
    // This is set only after every file was read, so a throw during the snapshot leaves the next
    // call to take the snapshot again.
    kept_ = true;
}

}  // namespace vld
