/*
 * Wraps platform::ReplacingFile in an ostream whose streambuf has no buffer of its own, so each
 * write goes straight to the file. Every failure to create, write or commit becomes Failure 75.
 */
#include "services/ReplacingOutput.h"

#include "base/Failure.h"

namespace vld {

std::unique_ptr<platform::ReplacingFile> CreateReplacingFile(const std::string& path) {
    std::string reason;
    std::unique_ptr<platform::ReplacingFile> file = platform::ReplacingFile::Create(path, reason);
    if (!file) {
        throw Failure(75, "Path/File access error: " + path + " (" + reason + ")");
    }
    return file;
}

void CommitReplacingFile(platform::ReplacingFile& file, const std::string& path) {
    std::string reason;
    if (!file.Commit(reason)) {
        throw Failure(75, "Path/File access error: " + path + " (" + reason + ")");
    }
}

// The members are declared in this order, so file_ exists before buffer_ binds to it, and buffer_
// exists before stream_ is given it.
ReplacingOutput::ReplacingOutput(const std::string& path)
    : path_(path), file_(CreateReplacingFile(path)), buffer_(*file_), stream_(&buffer_) {}

void ReplacingOutput::Commit() {
    stream_.flush();
    // A failed write sets buffer_.failed and returns a short count, which also sets the stream's
    // badbit; either one throws before the rename, so a partial file does not replace the path.
    if (buffer_.failed || !stream_) {
        throw Failure(75, "Path/File access error: " + path_);
    }
    CommitReplacingFile(*file_, path_);
}

// With no put area set, every single character the stream puts ends up here; eof, as sent by a
// flush, is not a write and reports success.
ReplacingOutput::Buffer::int_type ReplacingOutput::Buffer::overflow(int_type c) {
    if (traits_type::eq_int_type(c, traits_type::eof())) {
        return traits_type::not_eof(c);
    }
    const char byte = traits_type::to_char_type(c);
    return xsputn(&byte, 1) == 1 ? c : traits_type::eof();
}

std::streamsize ReplacingOutput::Buffer::xsputn(const char* s, std::streamsize n) {
    if (!file_.Write(s, static_cast<std::size_t>(n))) {
        failed = true;
        return 0;
    }
    return n;
}

}  // namespace vld
