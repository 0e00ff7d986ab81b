/*
 * Gives the program Linux file operations that accept backslashes and paths in another letter
 * case. ResolveCase and ResolveMissing map a path that does not exist as written onto the entry
 * that does, through the shared folder-name index. Most public functions pass their paths through
 * it, or try the path as written and resolve only on ENOENT. Writes go to a temporary file that is
 * renamed over the target, so the target is never left half written. Copies use sendfile, falling
 * back to read and write. Readers hand blocks of the file to a caller's callback.
 */
#include "platform/FileSystem.h"

#include <fcntl.h>
#include <langinfo.h>
#include <locale.h>
#include <sys/sendfile.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <functional>
#include <random>
#include <system_error>
#include <utility>

#include "platform/FolderNames.h"
#include "platform/LocalTime.h"

namespace fs = std::filesystem;

namespace vld::platform {

namespace {

char Lower(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

std::string ForwardSlashes(std::string path) {
    std::replace(path.begin(), path.end(), '\\', '/');
    return path;
}

// Collapses each run of slashes to one, because unique drops every '/' that follows another.
// Example: "a//b///c" becomes "a/b/c".
std::string WithoutRepeatedSlashes(std::string path) {
    path.erase(std::unique(path.begin(), path.end(), [](char a, char b) { return a == '/' && b == '/'; }),
               path.end());
    return path;
}

// Uses symlink_status, so a dangling symbolic link counts as existing. An error counts as absent.
bool Exists(const std::string& path) {
    std::error_code ec;
    return fs::exists(fs::symlink_status(path, ec));
}

std::string TempNameBeside(const std::string& path) {
    // Draws a number below 10^9 from one generator per thread, seeded once. Callers retry when the
    // name is taken.
    thread_local std::mt19937_64 random{std::random_device{}()};
    return path + "." + std::to_string(random() % 1000000000) + ".$$$";
}

// Writes all of content at offset, or at the file position when offset is negative.
bool WriteAll(int fd, std::string_view content, off_t offset = -1) {
    std::size_t written = 0;
    while (written < content.size()) {
        const char* data = content.data() + written;
        const std::size_t left = content.size() - written;
        // A short write is continued from where it stopped. pwrite does not move the file
        // position, so its offset is advanced by the bytes written so far.
        const ssize_t n = offset < 0 ? ::write(fd, data, left)
                                     : ::pwrite(fd, data, left, offset + static_cast<off_t>(written));
        if (n < 0 && errno == EINTR) {
            continue;
        }
        // A write of zero bytes counts as failure, so the loop cannot spin without progress.
        if (n <= 0) {
            return false;
        }
        written += static_cast<std::size_t>(n);
    }
    return true;
}

// Opens a new temporary file next to target, never one that exists already.
int CreateTempBeside(const std::string& target, std::string& tempPath) {
    // O_EXCL makes the open fail on a name that exists. Only that failure (EEXIST) leads to
    // another random name, for up to 16 tries. Any other error returns -1 at once with errno set.
    for (int attempt = 0; attempt < 16; ++attempt) {
        tempPath = TempNameBeside(target);
        const int fd = ::open(tempPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST) {
            return fd;
        }
    }
    return -1;
}

// A rewritten file keeps the permissions of the file it replaces.
void KeepPermissions(int fd, const std::string& target) {
    struct stat info {};
    // When target does not exist yet, the new file keeps the mode it was opened with: 0666 less
    // the umask.
    if (::stat(target.c_str(), &info) == 0) {
        ::fchmod(fd, info.st_mode & 07777);
    }
}

// The path with its folders as they exist on disk and its last component as written.
std::string SpelledAsWritten(const std::string& path) {
    // Only the folders are resolved, so a rename that changes just the case of the last component
    // keeps the new spelling.
    const fs::path written(ForwardSlashes(path));
    return written.has_parent_path()
               ? (fs::path(ResolveCase(written.parent_path().string())) / written.filename()).string()
               : written.string();
}

// A path spelled as on disk, the usual case, opens without a look at its folders first.
int OpenSpelledOrResolved(const std::string& path, int flags) {
    const int fd = ::open(ForwardSlashes(path).c_str(), flags);
    // Only ENOENT leads to the case look-up; permission and other errors are returned as they are.
    return fd < 0 && errno == ENOENT ? ::open(ResolveCase(path).c_str(), flags) : fd;
}

std::string ErrnoText() {
    return std::error_code(errno, std::generic_category()).message();
}

// Fills a new temporary file beside target and renames it over target, so a crash never leaves half a
// file under target's name; the temporary file goes when anything fails.
bool ReplaceThroughTemporary(const std::string& target, const std::function<bool(int fd)>& fill,
                             std::string& error) {
    std::string temp;
    const int fd = CreateTempBeside(target, temp);
    if (fd < 0) {
        error = ErrnoText();
        return false;
    }
    bool done = fill(fd);
    // errno is read right after fill fails, before close can change it.
    error = done ? "" : ErrnoText();
    // A failed close can mean lost buffered data, so it fails an otherwise good write. After a
    // failed fill, the first error text is kept.
    if (::close(fd) != 0 && done) {
        done = false;
        error = ErrnoText();
    }
    // rename replaces target in one step within one file system, which is why the temporary file
    // is made beside target.
    if (done && ::rename(temp.c_str(), target.c_str()) != 0) {
        done = false;
        error = ErrnoText();
    }
    if (!done) {
        ::unlink(temp.c_str());
    }
    return done;
}

// Copies what is left of source into target through a buffer.
bool CopyByReading(int source, int target) {
    char buffer[65536];
    for (;;) {
        const ssize_t n = ::read(source, buffer, sizeof buffer);
        // A read of zero bytes is end of file.
        if (n == 0) {
            return true;
        }
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n < 0 || !WriteAll(target, std::string_view(buffer, static_cast<std::size_t>(n)))) {
            return false;
        }
    }
}

// Copies source, of size bytes, into target, in the kernel where it can.
bool CopyContent(int source, int target, std::size_t size) {
    for (std::size_t copied = 0; copied < size;) {
        // sendfile may copy less than asked, so the loop continues until size bytes are done. With
        // a null offset it advances the source's file position.
        const ssize_t n = ::sendfile(target, source, nullptr, size - copied);
        if (n > 0) {
            copied += static_cast<std::size_t>(n);
        } else if (n == 0) {
            return true;  // the file was shorter than it said
        } else if (errno == EINVAL || errno == ENOSYS) {
            return copied == 0 && CopyByReading(source, target);  // no kernel copy between these files
        } else if (errno != EINTR) {
            return false;
        }
    }
    return true;
}

// Closes the descriptor however the reading ends, also when the one who sees the blocks throws.
class ClosingDescriptor {
  public:
    explicit ClosingDescriptor(int fd) : fd_(fd) {}
    ~ClosingDescriptor() { ::close(fd_); }
    ClosingDescriptor(const ClosingDescriptor&) = delete;
    ClosingDescriptor& operator=(const ClosingDescriptor&) = delete;

  private:
    int fd_;
};

// Copies one file between two open folders; the target must not exist yet.
bool CopyBetweenFolders(int fromFolder, int toFolder, const std::string& name, std::string& error) {
    const int source = ::openat(fromFolder, name.c_str(), O_RDONLY | O_CLOEXEC);
    if (source < 0) {
        error = ErrnoText() + ": " + name;
        return false;
    }
    const ClosingDescriptor closeSource(source);
    struct stat info {};
    // The target is created with mode 0600 and O_EXCL. An existing file is therefore never
    // overwritten, and the copy carries the source's permissions only once fchmod has run.
    const int target = ::fstat(source, &info) == 0
                           ? ::openat(toFolder, name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600)
                           : -1;
    bool copied = target >= 0 && ::fchmod(target, info.st_mode & 07777) == 0 &&
                  CopyContent(source, target, static_cast<std::size_t>(info.st_size));
    if (target >= 0) {
        // close runs even after a failed copy, and a failing close fails the copy too.
        copied = ::close(target) == 0 && copied;
    }
    if (!copied) {
        error = ErrnoText() + ": " + name;
        // Only a target this call created is removed again, so no partial copy remains. A target
        // that could not be opened, for example because it existed, is left alone.
        if (target >= 0) {
            ::unlinkat(toFolder, name.c_str(), 0);
        }
    }
    return copied;
}

}  // namespace

std::string CurrentDirectory() {
    std::error_code ec;
    // Gives an empty string when the current folder cannot be read.
    return fs::current_path(ec).string();
}

bool ChangeDirectory(const std::string& directory) {
    std::error_code ec;
    // Resolves the letter case first, so a folder written in another case than on disk is still
    // entered.
    fs::current_path(ResolveCase(directory), ec);
    return !ec;
}

namespace {

// ResolveCase for a path known not to exist as written (p with forward slashes).
std::string ResolveMissing(const std::string& p) {
    // The look-up starts below the deepest folder that exists as written, searched from the end: that
    // is the parent for a file about to be made, the usual case.
    std::string resolved = p[0] == '/' ? "/" : "";
    // pos is where the still unresolved rest of p starts.
    std::size_t pos = resolved.size();
    // Example: for "/a/b/c.txt", where "/a" exists but "/a/b" does not, the loop tries "/a/b" and
    // then "/a". It stops with resolved "/a/" and pos at "b". The condition slash > 0 keeps the
    // root, which resolved already holds, out of the search.
    for (std::size_t slash = p.find_last_of('/'); slash != std::string::npos && slash > 0;
         slash = p.find_last_of('/', slash - 1)) {
        if (Exists(p.substr(0, slash))) {
            resolved = WithoutRepeatedSlashes(p.substr(0, slash + 1));
            pos = slash + 1;
            break;
        }
    }
    bool missing = true;  // the first component below that folder: the search above found it missing
    while (pos < p.size()) {
        const std::size_t next = std::min(p.find('/', pos), p.size());
        const std::string component = p.substr(pos, next - pos);
        if (!component.empty()) {
            std::string candidate = resolved + component;
            // The first component is always looked up. Each later one is first tried as written,
            // and the shared folder names are searched only when that spelling is missing.
            if (std::exchange(missing, false) || !Exists(candidate)) {
                // An empty resolved means a relative path, whose first folder is the current one,
                // given as ".".
                const auto entry = SharedFolderNames().Find(resolved.empty() ? "." : resolved, component);
                if (!entry) {
                    // When no entry matches in any case, the rest is returned as written, as for a
                    // file about to be created.
                    return resolved + p.substr(pos);
                }
                candidate = resolved + *entry;
            }
            // Empty components from repeated slashes are skipped, and a slash is added after each
            // component that more of p follows.
            resolved = candidate + (next < p.size() ? "/" : "");
        }
        pos = next + 1;
    }
    return resolved;
}

// stat of the path as written, the usual case, or else of the path as it exists in another letter case.
bool StatSpelledOrResolved(const std::string& path, struct stat& info) {
    const std::string p = ForwardSlashes(path);
    if (p.empty()) {
        return false;
    }
    if (::stat(p.c_str(), &info) == 0) {
        return true;
    }
    // Only a missing entry is worth a case look-up; other errors such as EACCES fail at once.
    if (errno != ENOENT) {
        return false;
    }
    const std::string resolved = ResolveMissing(p);
    // resolved equal to p means no other spelling was found, and stat has just reported that
    // spelling missing.
    return resolved != p && ::stat(resolved.c_str(), &info) == 0;
}

}  // namespace

std::string ResolveCase(const std::string& path) {
    const std::string p = ForwardSlashes(path);
    // A path that exists as written is returned unchanged, with no folder look-up.
    return p.empty() || Exists(p) ? p : ResolveMissing(p);
}

bool SameFile(const std::string& a, const std::string& b) {
    std::error_code ec;
    // equivalent compares the files themselves, so two spellings, links or relative forms of one
    // file count as the same. Any error, including a missing file, gives false.
    return fs::equivalent(ResolveCase(a), ResolveCase(b), ec);
}

bool IsSameOrInside(const std::string& path, const std::string& folder) {
    std::error_code ec;
    // weakly_canonical resolves links and dot components in the part that exists. The check
    // therefore compares real locations, and a path not yet created can still lie inside.
    fs::path inner = fs::weakly_canonical(ResolveCase(path), ec);
    fs::path outer = ec ? fs::path() : fs::weakly_canonical(ResolveCase(folder), ec);
    if (ec || inner.empty() || outer.empty()) {
        return false;
    }
    if (!outer.has_filename()) {
        outer = outer.parent_path();  // a trailing separator
    }
    // The paths are compared component by component, so "/data/run2" is not inside "/data/run",
    // although the string "/data/run" is a prefix of it.
    return std::mismatch(outer.begin(), outer.end(), inner.begin(), inner.end()).first == outer.end();
}

std::optional<std::string> PathBelow(const std::string& path, const std::string& folder) {
    if (!IsSameOrInside(path, folder)) {
        return std::nullopt;
    }
    std::error_code ec;
    const fs::path inner = fs::weakly_canonical(ResolveCase(path), ec);
    const fs::path outer = fs::weakly_canonical(ResolveCase(folder), ec);
    const std::string below = inner.lexically_relative(outer).string();
    if (ec || below.empty()) {
        return std::nullopt;
    }
    // The folder itself comes back from lexically_relative as ".", which is returned as an empty
    // path.
    return below == "." ? "" : below;
}

bool IsDirectory(const std::string& path) {
    struct stat info {};
    // Follows symbolic links, as stat does.
    return StatSpelledOrResolved(path, info) && S_ISDIR(info.st_mode);
}

bool IsRegularFile(const std::string& path) {
    struct stat info {};
    return StatSpelledOrResolved(path, info) && S_ISREG(info.st_mode);
}

std::optional<std::uint64_t> FileSize(const std::string& path) {
    struct stat info {};
    if (!StatSpelledOrResolved(path, info) || !S_ISREG(info.st_mode)) {
        return std::nullopt;
    }
    return static_cast<std::uint64_t>(info.st_size);
}

bool IsReadableFile(const std::string& path) {
    // Opening the file, rather than checking its permission bits, tests readability with this
    // process's actual rights.
    const int fd = OpenSpelledOrResolved(path, O_RDONLY | O_CLOEXEC);
    struct stat info {};
    const bool readable = fd >= 0 && ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
    if (fd >= 0) {
        ::close(fd);
    }
    return readable;
}

bool MakeDirectory(const std::string& path, std::string& error) {
    std::error_code ec;
    if (fs::create_directory(ResolveCase(path), ec)) {
        return true;
    }
    // create_directory returns false without an error for a folder that exists already, so that
    // case gets its own text.
    error = ec ? ec.message() : "Directory exists already";
    return false;
}

bool RemoveFile(const std::string& path) {
    const std::string p = ForwardSlashes(path);
    if (p.empty()) {
        return false;
    }
    if (::unlink(p.c_str()) == 0) {  // unlink never removes a folder
        return true;
    }
    if (errno != ENOENT) {
        return false;
    }
    const std::string resolved = ResolveMissing(p);
    return resolved != p && ::unlink(resolved.c_str()) == 0;
}

bool CopyFileOverwrite(const std::string& from, const std::string& to, std::string& error) {
    const int source = OpenSpelledOrResolved(from, O_RDONLY | O_CLOEXEC);
    struct stat info {};
    if (source < 0 || ::fstat(source, &info) != 0 || !S_ISREG(info.st_mode)) {
        // A source that opens but is not a regular file is reported with the is-a-directory
        // message.
        error = source < 0 ? ErrnoText() : std::make_error_code(std::errc::is_a_directory).message();
        if (source >= 0) {
            ::close(source);
        }
        return false;
    }
    // The copy has the permissions of its source.
    const bool copied = ReplaceThroughTemporary(
        ResolveCase(to),
        [&](int fd) {
            // Runs inside ReplaceThroughTemporary before the rename, so target appears only with
            // its content complete.
            return ::fchmod(fd, info.st_mode & 07777) == 0 &&
                   CopyContent(source, fd, static_cast<std::size_t>(info.st_size));
        },
        error);
    ::close(source);
    return copied;
}

bool LinkAsSecondName(const std::string& path, const std::string& name) {
    const std::string source = ResolveCase(path);
    struct stat info {};
    // Only a regular file with a single name is linked; a file already linked elsewhere is
    // refused.
    if (::stat(source.c_str(), &info) != 0 || !S_ISREG(info.st_mode) || info.st_nlink != 1) {
        return false;
    }
    const std::string target = ResolveCase(name);
    for (int attempt = 0; attempt < 16; ++attempt) {
        const std::string temporary = TempNameBeside(target);
        // link refuses an existing name, so the second name is first made under a fresh temporary
        // name, and rename then replaces target in one step. EEXIST alone leads to another name.
        if (::link(source.c_str(), temporary.c_str()) == 0) {
            if (::rename(temporary.c_str(), target.c_str()) == 0) {
                return true;
            }
            ::unlink(temporary.c_str());
            return false;
        }
        if (errno != EEXIST) {
            return false;
        }
    }
    return false;
}

void ReleaseCachedContent(const std::string& path) {
    const int fd = OpenSpelledOrResolved(path, O_RDONLY | O_CLOEXEC);
    if (fd >= 0) {
        ::posix_fadvise(fd, 0, 0, POSIX_FADV_DONTNEED);  // only advice: nothing to report when ignored
        ::close(fd);
    }
}

bool CopyFilesIntoNewFolder(const std::string& from, const std::vector<std::string>& names,
                            const std::string& to, std::string& error) {
    const int fromFolder = OpenSpelledOrResolved(from, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    const int toFolder = OpenSpelledOrResolved(to, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // One error text covers either folder failing to open. Files are copied in order, and the
    // first failure stops the rest, leaving the copies already made in place.
    bool copied = fromFolder >= 0 && toFolder >= 0;
    if (!copied) {
        error = ErrnoText();
    }
    for (std::size_t i = 0; copied && i < names.size(); ++i) {
        copied = CopyBetweenFolders(fromFolder, toFolder, names[i], error);
    }
    for (const int folder : {fromFolder, toFolder}) {
        if (folder >= 0) {
            ::close(folder);
        }
    }
    return copied;
}

bool MoveFile(const std::string& from, const std::string& to, std::string& error) {
    const std::string source = ResolveCase(from);
    std::string target = ResolveCase(to);
    if (SameFile(source, target)) {
        target = SpelledAsWritten(to);  // only the letter case changes: a rename, never a replacement
    }
    std::error_code ec;
    fs::rename(source, target, ec);
    // rename cannot cross file systems. In that case the file is copied with its permissions, and
    // the source is removed only after the copy succeeded. If that removal fails, the copy stays
    // and the error is returned.
    if (ec == std::errc::cross_device_link) {
        if (!CopyFileOverwrite(source, target, error)) {
            return false;
        }
        fs::remove(source, ec);
    }
    if (ec) {
        error = ec.message();
        return false;
    }
    return true;
}

bool MakeWritable(const std::string& path) {
    std::error_code ec;
    // Adds owner write permission only; all other permission bits keep their values.
    fs::permissions(ResolveCase(path), fs::perms::owner_write, fs::perm_options::add, ec);
    return !ec;
}

namespace {

// One entry of a folder tree copied to target; false, with error set, when it cannot be.
bool CopyTreeEntry(const fs::directory_entry& entry, const fs::path& target, std::string& error) {
    std::error_code ec;
    const fs::file_status status = entry.symlink_status(ec);
    // Uses symlink_status, so a link is copied as a link rather than followed. An existing target
    // is removed first, because copy_symlink does not overwrite.
    if (!ec && fs::is_symlink(status)) {
        fs::remove(target, ec);
        fs::copy_symlink(entry.path(), target, ec);
    } else if (!ec && fs::is_directory(status)) {
        // create_directories accepts a folder that exists already.
        fs::create_directories(target, ec);
    } else if (!ec && fs::is_regular_file(status)) {
        fs::copy_file(entry.path(), target, fs::copy_options::overwrite_existing, ec);
    } else if (!ec) {
        error = entry.path().string() + ": neither a plain file nor a folder";
        return false;
    }
    if (ec) {
        error = entry.path().string() + ": " + ec.message();
        return false;
    }
    return true;
}

}  // namespace

bool CopyFolderTree(const std::string& from, const std::string& to, const std::string& leaveOut,
                    std::string& error) {
    std::error_code ec;
    const fs::path source = ResolveCase(from);
    const fs::path target = ResolveCase(to);
    // The left-out path is made canonical once, so it matches entries whatever their spelling. An
    // empty leaveOut leaves nothing out.
    const fs::path skipped = leaveOut.empty() ? fs::path() : fs::weakly_canonical(ResolveCase(leaveOut), ec);
    fs::create_directories(target, ec);
    if (ec) {
        error = target.string() + ": " + ec.message();
        return false;
    }
    fs::recursive_directory_iterator it(source, ec);
    for (const fs::recursive_directory_iterator end; !ec && it != end; it.increment(ec)) {
        std::error_code canonicalError;
        // A matching entry is not copied, and disable_recursion_pending keeps the iterator from
        // descending into it.
        if (!skipped.empty() && fs::weakly_canonical(it->path(), canonicalError) == skipped) {
            it.disable_recursion_pending();
            continue;
        }
        if (!CopyTreeEntry(*it, target / it->path().lexically_relative(source), error)) {
            return false;
        }
    }
    if (ec) {
        error = source.string() + ": " + ec.message();
        return false;
    }
    return true;
}

bool RemoveFolderTree(const std::string& path, std::string& error) {
    std::error_code ec;
    // remove_all on a missing path removes nothing and reports no error.
    fs::remove_all(ResolveCase(path), ec);
    if (ec) {
        error = path + ": " + ec.message();
        return false;
    }
    return true;
}

namespace {

std::vector<std::string> ListEntries(const std::string& directory, const std::string& pattern, bool folders) {
    std::vector<std::string> names;
    std::error_code ec;
    // An iteration error ends the listing quietly, and what was found so far is returned.
    for (fs::directory_iterator it(ResolveCase(directory), ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code typeError;
        std::string name = it->path().filename().string();
        // The type checks follow links, and an entry whose type cannot be read is not listed.
        const bool wanted = folders ? it->is_directory(typeError) : it->is_regular_file(typeError);
        if (wanted && WildcardMatch(pattern, name)) {
            names.push_back(std::move(name));
        }
    }
    // Names are sorted byte by byte, so upper case sorts before lower case.
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace

std::vector<std::string> ListFiles(const std::string& directory, const std::string& pattern) {
    return ListEntries(directory, pattern, false);
}

std::vector<std::string> ListDirectories(const std::string& directory, const std::string& pattern) {
    return ListEntries(directory, pattern, true);
}

bool WildcardMatch(const std::string& pattern, const std::string& name) {
    // Iterative match with one backtrack point: the last "*" seen.
    std::size_t p = 0, n = 0, starP = std::string::npos, starN = 0;
    while (n < name.size()) {
        // '?' matches any one character; every other character matches ignoring ASCII letter case.
        if (p < pattern.size() && (pattern[p] == '?' || Lower(pattern[p]) == Lower(name[n]))) {
            ++p, ++n;
        } else if (p < pattern.size() && pattern[p] == '*') {
            // Records the star as the backtrack point and first lets it match nothing.
            starP = p++, starN = n;
        } else if (starP != std::string::npos) {
            // On a mismatch after a star, the star takes one more character and matching resumes
            // just after it. Example: with "*.txt" against "a.b.txt", the star grows to "a.b", and
            // then ".txt" matches the rest.
            p = starP + 1, n = ++starN;
        } else {
            return false;
        }
    }
    // Trailing stars match the empty rest of the name.
    while (p < pattern.size() && pattern[p] == '*') {
        ++p;
    }
    // Example: "data.*" against "data" ends with p at ".*", which the rule below accepts because
    // "data" has no dot.
    if (p == pattern.size()) {
        return true;
    }
    // As on the suite's home platform, "name.*" also matches a name without any extension ("*.*" is all).
    return pattern.compare(p, std::string::npos, ".*") == 0 && name.find('.') == std::string::npos;
}

bool WriteFileAtomically(const std::string& path, const std::string& content, std::string& error) {
    return WriteFileAtomically(path, {std::string_view(content)}, error);
}

bool WriteFileAtomically(const std::string& path, std::initializer_list<std::string_view> pieces,
                         std::string& error) {
    const std::string target = ResolveCase(path);
    return ReplaceThroughTemporary(
        target,
        [&](int fd) {
            // Permissions are taken from the file being replaced before any content is written.
            KeepPermissions(fd, target);
            // all_of stops at the first piece that fails to write.
            return std::all_of(pieces.begin(), pieces.end(),
                               [&](std::string_view piece) { return WriteAll(fd, piece); });
        },
        error);
}

bool ReadFileByBlocks(const std::string& path, std::string& content,
                      const std::function<bool(std::size_t wholeLines, bool ended)>& see) {
    // content is cleared even when the file cannot be opened.
    content.clear();
    const int fd = OpenSpelledOrResolved(path, O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        return false;
    }
    struct stat info {};
    bool ok = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
    if (ok) {
        // Sized once from the file; each block is read straight into the text and seen while it is in
        // the cache. The last block is the one byte that tells the end.
        constexpr std::size_t kBlock = 1 << 20;
        // The +1 leaves room for the final read of zero bytes that marks the end.
        content.reserve(static_cast<std::size_t>(info.st_size) + 1);
        std::size_t wholeLines = 0;
        for (bool ended = false; ok && !ended;) {
            const std::size_t filled = content.size();
            const std::size_t room = content.capacity() - filled;
            // Reads at most the spare capacity, up to 1 MiB per block, so the string does not
            // reallocate for a file of the size fstat gave. A file that has grown since reads on
            // in 1 MiB blocks.
            content.resize(filled + (room > 0 ? std::min(kBlock, room) : kBlock));
            const ssize_t n = ::read(fd, content.data() + filled, content.size() - filled);
            // The string is cut back to what was actually read, so content never holds unread
            // bytes.
            content.resize(filled + static_cast<std::size_t>(std::max<ssize_t>(n, 0)));
            if (n < 0) {
                // An interrupted read is retried; any other error ends the loop with false.
                ok = errno == EINTR;
                continue;
            }
            ended = n == 0;
            const std::size_t lineFeed = std::string_view(content).substr(filled).rfind('\n');
            // wholeLines is the length of the prefix that ends in a line feed, or all of content
            // at the end, so see can parse whole lines as they arrive. Example: filled 0 and block
            // "ab\ncd" give 3, and a next block without a line feed keeps 3.
            wholeLines = ended                           ? content.size()
                         : lineFeed == std::string::npos ? wholeLines
                                                         : filled + lineFeed + 1;
            // A false from see stops reading early, but the result is still true.
            if (!see(wholeLines, ended)) {
                break;
            }
        }
    }
    ::close(fd);
    return ok;
}

bool ReplaceTail(const std::string& path, std::uint64_t size, std::string_view tail,
                 std::string_view replacement) {
    const int fd = OpenSpelledOrResolved(path, O_RDWR | O_CLOEXEC);
    if (fd < 0) {
        return false;
    }
    struct stat info {};
    std::string found(tail.size(), '\0');
    const off_t at = static_cast<off_t>(size) - static_cast<off_t>(tail.size());
    // The tail is replaced only when the file still has exactly size bytes and ends with tail, so
    // a file changed since the caller looked is left alone.
    const bool asDescribed =
        ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) &&
        static_cast<std::uint64_t>(info.st_size) == size && at >= 0 &&
        ::pread(fd, found.data(), found.size(), at) == static_cast<ssize_t>(found.size()) && found == tail;
    // Writes at the tail's offset; a replacement longer than tail extends the file.
    const bool written = asDescribed && WriteAll(fd, replacement, at);
    // close is checked so that a failure it reports makes the result false.
    return ::close(fd) == 0 && written;
}

bool ReadLinesByBlocks(const std::string& path, const std::function<bool(std::string_view lines)>& see) {
    const int fd = OpenSpelledOrResolved(path, O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        return false;
    }
    const ClosingDescriptor closing(fd);
    // The buffer starts at 1 MiB and doubles only when one unfinished line fills all of it.
    std::string buffer(std::size_t{1} << 20, '\0');
    std::size_t held = 0;  // bytes of a line not yet ended, kept at the start of the buffer
    for (;;) {
        if (held == buffer.size()) {
            buffer.resize(2 * buffer.size());
        }
        const ssize_t n = ::read(fd, buffer.data() + held, buffer.size() - held);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        if (n == 0) {
            if (held > 0) {
                // A last line without a line feed is still handed over; see's answer no longer
                // matters here.
                see(std::string_view(buffer.data(), held));
            }
            return true;
        }
        held += static_cast<std::size_t>(n);
        const std::size_t lineFeed = std::string_view(buffer.data(), held).rfind('\n');
        if (lineFeed == std::string_view::npos) {
            continue;
        }
        // see gets only whole lines, each ending with a line feed. The partial line after them is
        // moved to the front of the buffer for the next read.
        if (!see(std::string_view(buffer.data(), lineFeed + 1))) {
            return true;
        }
        held -= lineFeed + 1;
        std::memmove(buffer.data(), buffer.data() + lineFeed + 1, held);
    }
}

std::optional<std::string> ReadWholeFile(const std::string& path) {
    std::string content;
    // A callback that always continues reads the whole file into content.
    if (!ReadFileByBlocks(path, content, [](std::size_t, bool) { return true; })) {
        return std::nullopt;
    }
    return content;
}

std::string ExecutablePath() {
    std::error_code ec;
    // Reads the link to this process's executable; gives an empty string when it cannot be read.
    return fs::read_symlink("/proc/self/exe", ec).string();
}

std::optional<std::int64_t> ModificationTime(const std::string& path) {
    struct stat info {};
    if (::stat(ResolveCase(path).c_str(), &info) != 0) {
        return std::nullopt;
    }
    // Whole seconds since the epoch; any part of a second is dropped.
    return static_cast<std::int64_t>(info.st_mtime);
}

std::string LocaleDecimalSeparator() {
    // An empty locale name takes LC_ALL, LC_NUMERIC and LANG from the environment, in that order.
    const locale_t locale = ::newlocale(LC_NUMERIC_MASK, "", locale_t{});
    // Without a usable locale, the C default "." is used.
    if (locale == locale_t{}) {
        return ".";
    }
    // Copied into a std::string before freelocale, which can invalidate the returned pointer.
    std::string separator = ::nl_langinfo_l(RADIXCHAR, locale);
    ::freelocale(locale);
    return separator.empty() ? "." : separator;
}

}  // namespace vld::platform
