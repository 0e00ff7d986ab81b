/*
 * Rewrites a stored job's data list so that its relative entries name the store folder.
 * PatchDataListText does the substitution in memory, and PatchDataList applies it to the file.
 * PatchDataList reads the file, rejects text that holds a NUL, and replaces the file in three
 * steps: it writes a temporary copy, moves the old list to the backup name, then moves the copy
 * into place. Each failure path undoes what it can before throwing.
 */
#include "app/viewers/WevlonDataList.h"

#include <optional>

#include "base/Failure.h"
#include "base/PathUtilities.h"
#include "platform/FileSystem.h"

namespace vld {

namespace {

constexpr std::string_view kWorkFolder = "..\\work";

[[noreturn]] void Fail(const std::string& what, const std::string& path, const std::string& error) {
    throw Failure(75,
                  "Path/File access error: " + what + " " + path + (error.empty() ? "" : " (" + error + ")"));
}

}  // namespace

std::string PatchDataListText(std::string_view text, const std::string& storeDir) {
    std::string patched;
    // Reserving room for four store folders beyond the text is only an estimate of the growth;
    // longer output simply reallocates.
    patched.reserve(text.size() + storeDir.size() * 4);
    for (std::size_t at = 0; at < text.size();) {
        // The "..\work" test comes first, so that folder is replaced as a whole. Example: "@a.txt"
        // with store folder "D:\s" gives "D:\s", the native separator, then "a.txt".
        if (text.compare(at, kWorkFolder.size(), kWorkFolder) == 0) {
            patched += storeDir;
            at += kWorkFolder.size();
        } else if (text[at] == '@') {
            patched += storeDir;
            patched += PathStyle::Native().separator;
            ++at;
        } else {
            patched += text[at++];
        }
    }
    // A text that already ends in a bare LF is left as it is. Empty text becomes just CR LF.
    if (!patched.ends_with('\n')) {
        patched += "\r\n";
    }
    return patched;
}

bool PatchDataList(const std::string& dataList, const std::string& storeDir) {
    const std::string path = platform::ResolveCase(dataList);
    const std::optional<std::string> text =
        platform::IsRegularFile(path) ? platform::ReadWholeFile(path) : std::nullopt;
    // A read that yields no text counts the same as a file that is not there.
    if (!text) {
        return false;
    }
    if (text->find('\0') != std::string::npos) {
        throw Failure(13, "The data list is not a text file: " + path);
    }
    const std::string patched = PatchDataListText(*text, storeDir);
    const std::string temporary = path + ".$$$";
    const std::string original = path + "_org";
    std::string error;
    // Writing the temporary copy first means a failure here leaves the list itself untouched.
    if (!platform::WriteFileAtomically(temporary, patched, error)) {
        Fail("cannot write", temporary, error);
    }
    if (platform::IsRegularFile(original) && !platform::RemoveFile(original)) {
        platform::RemoveFile(temporary);
        Fail("cannot delete", original, "");
    }
    // After this move the list exists only under its "_org" name, so each later failure has to
    // restore it.
    if (!platform::MoveFile(path, original, error)) {
        platform::RemoveFile(temporary);
        Fail("cannot rename", path, error);
    }
    // If the copy cannot take the list's name, the backup is moved back, ignoring its own error,
    // so the list keeps its old text; the temporary copy stays behind.
    if (!platform::MoveFile(temporary, path, error)) {
        std::string ignored;
        platform::MoveFile(original, path, ignored);
        Fail("cannot rename", temporary, error);
    }
    return true;
}

}  // namespace vld
