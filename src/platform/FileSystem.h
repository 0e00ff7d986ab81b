// Layer platform: the only code that calls the operating system (files, folders, processes, local time,
// the locale). It uses nothing of ours.

#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The only file-system calls of the program. Paths are native; a "\" is read as "/".
namespace vld::platform {

std::string CurrentDirectory();
bool ChangeDirectory(const std::string& directory);

// The path as it exists on disk: when it does not exist as written, each component is looked up
// without regard to letter case, like on the suite's home platform. From the first component that
// matches nothing on, the path is kept as written (a file about to be created in an existing folder).
std::string ResolveCase(const std::string& path);

// True when both paths name one existing file or directory (letter case resolved as above).
bool SameFile(const std::string& a, const std::string& b);
// True when path is folder or lies inside it, links followed.
bool IsSameOrInside(const std::string& path, const std::string& folder);
// Where path lies below folder, links followed: "" for the folder itself, "a/b" for a file two levels
// down; none when it is not inside.
std::optional<std::string> PathBelow(const std::string& path, const std::string& folder);
bool IsDirectory(const std::string& path);
bool IsRegularFile(const std::string& path);
// A plain file this program can open for reading.
bool IsReadableFile(const std::string& path);
// The size in bytes of a plain file; empty when there is none.
std::optional<std::uint64_t> FileSize(const std::string& path);

// Creates one directory level; error receives the reason on failure.
bool MakeDirectory(const std::string& path, std::string& error);
bool RemoveFile(const std::string& path);
bool CopyFileOverwrite(const std::string& from, const std::string& to, std::string& error);
// Gives the file at path the second name name (a hard link), replacing an older file of that name
// through a temporary name and a rename: both names then show one file, and a change made in place
// under either shows under both. False, with nothing changed, when the file has other names already or
// the file system cannot link.
bool LinkAsSecondName(const std::string& path, const std::string& name);
// Lets the system drop what it caches of a file that is about to be replaced, so its replacement is
// written into that memory instead of taking as much again; the file itself is left as it is.
void ReleaseCachedContent(const std::string& path);
// Copies the named files of folder from into folder to, which was just made and so holds none of them:
// each copy is written in place, without a temporary file and a rename, and one that fails is removed.
// The copies get their sources' permissions. Stops at the first failure (error receives the reason).
bool CopyFilesIntoNewFolder(const std::string& from, const std::vector<std::string>& names,
                            const std::string& to, std::string& error);
// A target that names the source itself in another letter case renames it to that spelling.
bool MoveFile(const std::string& from, const std::string& to, std::string& error);
bool MakeWritable(const std::string& path);
// Copies the folder from with everything it holds into the folder to, made when missing, replacing files
// of the same name there. The folder leaveOut (when given) is not copied, nor what it holds. Links are
// copied as links. Stops at the first failure (error receives the reason); what was copied stays.
bool CopyFolderTree(const std::string& from, const std::string& to, const std::string& leaveOut,
                    std::string& error);
// Removes the folder with everything it holds; true when it is gone, also when it was never there.
bool RemoveFolderTree(const std::string& path, std::string& error);

// Plain files of a directory whose names match a "*"/"?" pattern without regard to letter case,
// sorted by name; "." and ".." never.
std::vector<std::string> ListFiles(const std::string& directory, const std::string& pattern);
// The same for the folders of a directory.
std::vector<std::string> ListDirectories(const std::string& directory, const std::string& pattern);
bool WildcardMatch(const std::string& pattern, const std::string& name);

// Replaces path by content through a temporary file in the same directory and a rename, so a crash
// never leaves half a file.
bool WriteFileAtomically(const std::string& path, const std::string& content, std::string& error);
// The same for a content given in pieces, written one after the other without joining them first.
bool WriteFileAtomically(const std::string& path, std::initializer_list<std::string_view> pieces,
                         std::string& error);
// Writes replacement over the last tail.size() bytes of a file that has exactly size bytes and ends with
// tail, leaving every byte before them as it is: a file that grows at its end behind a fixed closing text.
// False, with nothing written, when the file is missing or is not as described; false as well when the
// write itself fails.
bool ReplaceTail(const std::string& path, std::uint64_t size, std::string_view tail,
                 std::string_view replacement);
std::optional<std::string> ReadWholeFile(const std::string& path);
// Reads a whole file into content block by block. After each block see learns how much of content holds
// whole lines (all of it once the file has ended) and whether it has ended; false from see stops the
// read. False when the file cannot be read.
bool ReadFileByBlocks(const std::string& path, std::string& content,
                      const std::function<bool(std::size_t wholeLines, bool ended)>& see);
// Reads a file through one buffer of 1 MB, handing see the whole lines of each block in turn, the last
// line also without a line break; a line longer than the buffer grows it. Only the block being seen is
// held. False from see stops the read. False when the file cannot be read.
bool ReadLinesByBlocks(const std::string& path, const std::function<bool(std::string_view lines)>& see);

std::string ExecutablePath();
// Seconds since 1970-01-01 UTC.
std::optional<std::int64_t> ModificationTime(const std::string& path);

// The decimal separator of the user's locale (LC_NUMERIC, then LANG).
std::string LocaleDecimalSeparator();

}  // namespace vld::platform
