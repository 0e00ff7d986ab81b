#pragma once

#include <string>
#include <vector>

namespace vld {

struct Reporter;

// The PI diagnostics file. All lines are kept in memory and the whole file is rewritten at each flush,
// so the file is always complete and well-formed however the program ends.
class clsXMLFloxDiagnostics {
  public:
    struct Line {
        int level;
        std::string text;
    };

    explicit clsXMLFloxDiagnostics(Reporter& messages) : messages_(messages) {}

    bool Start(const std::string& fileName, bool clearMessages);
    void AddLine(int mDiagLevel, const std::string& strMessage, bool FlushFile, bool AddTimeInfo);
    void Flush();
    // Copies the lines of another program's diagnostics file into this one.
    void AppendFile(const std::string& DiagXmlFile, bool& ErrorsFoundInDiagFile);

    const std::string& FileName() const { return fileName_; }
    bool Started() const { return started_; }
    const std::vector<Line>& Lines() const { return lines_; }

    bool noDebugMessages = false;

  private:
    void ShowFailure(const std::string& operation, int number, const std::string& description);

    Reporter& messages_;
    bool started_ = false;
    std::string fileName_;
    std::vector<Line> lines_;
    std::string lineElements_;  // the stored lines as the file holds them
};

}  // namespace vld
