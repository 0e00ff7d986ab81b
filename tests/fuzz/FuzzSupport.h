#pragma once

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "services/MessageSink.h"

namespace vld::fuzz {

// A message sink that answers every box with OK and shows nothing.
class SilentSink : public MessageSink {
  public:
    int ShowMessageBox(const std::string&, int, const std::string&) override { return Answer::Ok; }
};

// The folder of this fuzzing process's input files, removed when the process ends.
inline const std::filesystem::path& Folder() {
    static const std::filesystem::path folder = [] {
        std::filesystem::path path =
            std::filesystem::temp_directory_path() / ("vldbatch-fuzz-" + std::to_string(::getpid()));
        std::filesystem::create_directories(path);
        std::atexit([] {
            std::error_code ignored;
            std::filesystem::remove_all(Folder(), ignored);
        });
        return path;
    }();
    return folder;
}

}  // namespace vld::fuzz
