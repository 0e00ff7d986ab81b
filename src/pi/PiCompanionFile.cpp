#include "pi/PiCompanionFile.h"

#include <bit>
#include <cstring>

#include "app/Failure.h"
#include "casefiles/PathUtilities.h"
#include "platform/FileSystem.h"

namespace vld {

namespace {

void FromLittleEndian(float* values, std::int64_t count) {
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
    SplitPathResult parts = SplitPath(piPath);
    std::string name = parts.baseName + ".bin";
    return parts.directory.empty() ? name : JoinPath(parts.directory, name);
}

bool PiCompanionReader::Open(const std::string& path) {
    Close();
    file_.open(platform::ResolveCase(path), std::ios::binary);
    if (!file_.is_open()) {
        return false;
    }
    file_.seekg(0, std::ios::end);
    size_ = static_cast<std::int64_t>(file_.tellg());
    file_.seekg(0);
    if (size_ <= 0) {
        Close();
        return false;
    }
    return true;
}

void PiCompanionReader::Close() {
    if (file_.is_open()) {
        file_.close();
    }
    size_ = 0;
    position_ = 1;
}

void PiCompanionReader::Read(float* values, std::int64_t count) {
    if (count > RemainingValues()) {
        throw Failure(62, "Input past end of file");
    }
    file_.read(reinterpret_cast<char*>(values), static_cast<std::streamsize>(count * 4));
    if (file_.gcount() != static_cast<std::streamsize>(count * 4)) {
        throw Failure(62, "Input past end of file");
    }
    FromLittleEndian(values, count);
    position_ += count * 4;
}

}  // namespace vld
