#pragma once

#include <cstdint>
#include <deque>
#include <string>

namespace vld {

struct Reporter;

// The PI diagnostics file. All lines are kept in memory. A flush writes the lines added since the last one
// over the closing tag and closes the root again, so the earlier bytes are never rewritten and the file is
// well-formed after every flush. The file is written whole only when it is new or not as the last flush
// left it (removed, with its folder, or changed by someone else).
class clsXMLFloxDiagnostics {
  public:
    struct Line {
        int level;
        std::string text;
    };

    explicit clsXMLFloxDiagnostics(Reporter& messages) : messages_(messages) {}

    bool Start(const std::string& fileName, bool clearMessages);
    // Moves the lines to another file, which the next flush writes whole, and removes the current one.
    // When the other file cannot be started the lines stay where they are: false.
    bool MoveTo(const std::string& fileName);
    void AddLine(int mDiagLevel, const std::string& strMessage, bool FlushFile, bool AddTimeInfo);
    void Flush();
    // Copies the lines of another program's diagnostics file into this one.
    void AppendFile(const std::string& DiagXmlFile, bool& ErrorsFoundInDiagFile);

    const std::string& FileName() const { return fileName_; }
    bool Started() const { return started_; }
    const std::deque<Line>& Lines() const { return lines_; }

    bool noDebugMessages = false;

  private:
    // The directory of fileName made when missing; false (with the box shown) when it cannot be.
    bool PrepareFolder(const std::string& fileName);
    bool WriteWhole();
    std::string StartTag() const;
    void ShowFailure(const std::string& operation, int number, const std::string& description);

    Reporter& messages_;
    bool started_ = false;
    std::string fileName_;
    std::deque<Line> lines_;      // never moved as it grows, however long the run
    std::string newElements_;     // the lines added since the last flush, as the file holds them
    std::uint64_t fileSize_ = 0;  // the size the last flush left the file at; 0 before the first
};

}  // namespace vld
