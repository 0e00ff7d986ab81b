#include "pi/PiCompanionFile.h"

#include <bit>
#include <cstring>

#include "base/Failure.h"
#include "base/PathUtilities.h"

namespace vld {

namespace {

// Little-endian to host order and back: the same swap, nothing at all on little-endian hosts.
void SwapLittleEndian(float* values, std::int64_t count) {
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
    std::size_t nameStart = path.rfind(style.separator) + 1;  // 0 without a folder
    return path.substr(0, nameStart) + SplitPath(path, style).baseName + ".bin";
}

void AppendCompanionValues(platform::ReplacingFile& file, std::vector<float>& values) {
    SwapLittleEndian(values.data(), static_cast<std::int64_t>(values.size()));
    if (!file.Write(values.data(), values.size() * sizeof(float))) {
        throw Failure(75, "Path/File access error");
    }
}

bool PiCompanionReader::Open(const std::string& path) {
    Close();
    platform::RandomAccessFile::OpenError error;
    file_ = platform::RandomAccessFile::Open(path, error);
    if (file_ && file_->Size() <= 0) {
        file_.reset();
    }
    return IsOpen();
}

void PiCompanionReader::Close() {
    file_.reset();
    position_ = 1;
}

void PiCompanionReader::Read(float* values, std::int64_t count) {
    if (count > RemainingValues() ||
        !file_->ReadAt(position_ - 1, values, static_cast<std::size_t>(count) * sizeof(float))) {
        throw Failure(62, "Input past end of file");
    }
    SwapLittleEndian(values, count);
    position_ += count * 4;
}

}  // namespace vld
