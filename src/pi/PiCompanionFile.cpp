/*
 * Names, writes and reads the binary companion of a PI file, whose values are little-endian 4-byte
 * floats. PiCompanionPath swaps the file's extension for ".bin". PiCompanionCandidates adds the
 * baseName form when it differs. The reader opens the first non-empty candidate and reads from a
 * 1-based byte position. Writing and reading both pass values through the same byte swap.
 */
#include "pi/PiCompanionFile.h"

#include <bit>
#include <cstring>

#include "base/Failure.h"
#include "base/PathUtilities.h"

namespace vld {

namespace {

// Little-endian to host order and back: the same swap, nothing at all on little-endian hosts.
void SwapLittleEndian(float* values, std::int64_t count) {
    // On little-endian hosts if constexpr drops the loop entirely.
    if constexpr (std::endian::native == std::endian::big) {
        for (std::int64_t i = 0; i < count; ++i) {
            unsigned char bytes[4];
            std::memcpy(bytes, &values[i], 4);
            std::swap(bytes[0], bytes[3]);
            std::swap(bytes[1], bytes[2]);
            std::memcpy(&values[i], bytes, 4);
        }
    }
}

}  // namespace

std::string PiCompanionPath(const std::string& piPath) {
    constexpr PathStyle style = PathStyle::Native();
    std::string path = NormalizeSeparators(piPath, style);
    // Without a separator rfind gives npos, and npos + 1 wraps to 0.
    std::size_t nameStart = path.rfind(style.separator) + 1;  // 0 without a folder
    std::size_t dot = path.rfind('.');
    // Only a dot within the name counts: "a.b/file" gives "a.b/file.bin", and "data.xml" gives
    // "data.bin".
    return (dot == std::string::npos || dot < nameStart ? path : path.substr(0, dot)) + ".bin";
}

std::vector<std::string> PiCompanionCandidates(const std::string& piPath) {
    constexpr PathStyle style = PathStyle::Native();
    std::string path = NormalizeSeparators(piPath, style);
    std::size_t nameStart = path.rfind(style.separator) + 1;
    std::vector<std::string> paths{PiCompanionPath(path)};
    std::string firstDotForm = path.substr(0, nameStart) + SplitPath(path, style).baseName + ".bin";
    // Added only when different, so no file is tried twice.
    if (firstDotForm != paths.front()) {
        paths.push_back(std::move(firstDotForm));
    }
    return paths;
}

void AppendCompanionValues(platform::ReplacingFile& file, std::vector<float>& values) {
    // The swap is in place, so on big-endian hosts the caller's values are left in file byte
    // order.
    SwapLittleEndian(values.data(), static_cast<std::int64_t>(values.size()));
    if (!file.Write(values.data(), values.size() * sizeof(float))) {
        throw Failure(75, "Path/File access error");
    }
}

bool PiCompanionReader::Open(const std::vector<std::string>& paths) {
    Close();
    for (const std::string& path : paths) {
        platform::RandomAccessFile::OpenError error;
        file_ = platform::RandomAccessFile::Open(path, error);
        // An empty file is skipped like a missing one; the open error is not reported.
        if (file_ && file_->Size() > 0) {
            path_ = path;
            return true;
        }
        file_.reset();
    }
    return false;
}

void PiCompanionReader::Close() {
    file_.reset();
    path_.clear();
    // position_ is 1-based, so Read subtracts 1 for the byte offset.
    position_ = 1;
}

void PiCompanionReader::Read(float* values, std::int64_t count) {
    if (count > RemainingValues() ||
        !file_->ReadAt(position_ - 1, values, static_cast<std::size_t>(count) * sizeof(float))) {
        throw Failure(62, "Input past end of file");
    }
    SwapLittleEndian(values, count);
    // position_ counts bytes: 4 per value.
    position_ += count * 4;
}

}  // namespace vld
