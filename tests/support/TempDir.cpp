/*
 * Implements the test helpers: a scratch folder with a random name under the system temporary
 * folder that is deleted with its contents, a working-directory change that is undone on scope
 * exit, and whole-file reads and writes in binary mode.
 */
#include "support/TempDir.h"

#include <fstream>
#include <random>
#include <sstream>

namespace vld::test {

TempDir::TempDir() {
    std::random_device random;
    // The folder name carries one number from std::random_device; create_directories does not fail
    // if the folder already exists.
    path_ = std::filesystem::temp_directory_path() / ("vldbatch-test-" + std::to_string(random()));
    std::filesystem::create_directories(path_);
}

TempDir::~TempDir() {
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

ScopedCurrentDirectory::ScopedCurrentDirectory(const std::filesystem::path& directory)
    : previous_(std::filesystem::current_path()) {
    std::filesystem::current_path(directory);
}

ScopedCurrentDirectory::~ScopedCurrentDirectory() {
    // Restoring also uses the non-throwing overload, so a previous folder that is gone leaves the
    // current one unchanged.
    std::error_code ignored;
    std::filesystem::current_path(previous_, ignored);
}

std::string ReadFile(const std::string& path) {
    // Binary mode stops newline translation, so the text comes back byte for byte.
    std::ifstream in(path, std::ios::binary);
    std::ostringstream content;
    content << in.rdbuf();
    return content.str();
}

void WriteFile(const std::string& path, const std::string& content) {
    // trunc replaces any earlier content instead of writing over its start.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << content;
}

}  // namespace vld::test
