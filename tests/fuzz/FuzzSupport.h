#pragma once

#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "services/MessageSink.h"

namespace vld::fuzz {

// A message sink that answers every box with OK and shows nothing.
class SilentSink : public MessageSink {
  public:
    int ShowMessageBox(const std::string&, int, const std::string&) override { return Answer::Ok; }
};

// The folder of one input's files, made for the input and removed with everything in it when the input
// is done: libFuzzer ends a process without running its exit handlers, so nothing may be left for them.
class InputFolder {
  public:
    InputFolder()
        : path_(std::filesystem::temp_directory_path() / ("vldbatch-fuzz-" + std::to_string(::getpid()))) {
        std::filesystem::create_directories(path_);
    }
    ~InputFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    InputFolder(const InputFolder&) = delete;
    InputFolder& operator=(const InputFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::string file(const std::string& name) const { return (path_ / name).string(); }

  private:
    std::filesystem::path path_;
};

inline void WriteBytes(const std::string& path, std::string_view bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Inputs that carry two files: the first file's bytes, then the second's, then the second's length as
// two little-endian bytes (so a seed that ends in two zero bytes is the first file alone).
struct TwoFiles {
    std::string_view first;
    std::string_view second;
};

inline TwoFiles SplitTwoFiles(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    if (size < 2) {
        return {bytes, {}};
    }
    const std::size_t secondSize = std::min<std::size_t>(data[size - 2] | (data[size - 1] << 8), size - 2);
    return {bytes.substr(0, size - 2 - secondSize), bytes.substr(size - 2 - secondSize, secondSize)};
}

}  // namespace vld::fuzz
