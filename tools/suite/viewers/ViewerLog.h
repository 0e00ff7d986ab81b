#pragma once

#include <string>
#include <vector>

namespace vld::suite {

// The log of a viewer stand-in: the file named by the environment variable VLDBATCH_VIEWER_LOG (no
// log without it). A call appends "<program> start", its current directory, its arguments (as received,
// blank-separated, quoted where they hold a blank), what the viewer shows, and "<program> end".
class ViewerLog {
  public:
    ViewerLog(std::string program, const std::vector<std::string>& arguments);
    ~ViewerLog();
    ViewerLog(const ViewerLog&) = delete;
    ViewerLog& operator=(const ViewerLog&) = delete;

    void Line(const std::string& text) const;

  private:
    std::string program_;
    std::string file_;
};

// The arguments joined again by single blanks: a quoted argument that the command line split at its
// blanks ("'/IDS:C:\My" "paths\river.ids'") is whole again.
std::string RejoinedArguments(const std::vector<std::string>& arguments);

// The text of a single-quoted argument that starts with the switch ("/IDS:") in the rejoined arguments;
// empty when there is none.
std::string QuotedSwitchValue(const std::string& rejoined, const std::string& name);

}  // namespace vld::suite
