#pragma once

#include <chrono>
#include <string>
#include <vector>

namespace vld::platform {

// Lines of text, each without a line feed, both ways between this program and one program it starts,
// over a pair of connected sockets: this program keeps one end and tells the started program the number
// of the other, which it inherits. A side that is gone shows as the end of the lines, never as a signal.
class LineChannel {
  public:
    LineChannel() = default;
    // Takes over an end this program inherited and keeps it from the programs it starts.
    explicit LineChannel(int inheritedEnd);
    ~LineChannel();
    LineChannel(LineChannel&& other) noexcept;
    LineChannel& operator=(LineChannel&& other) noexcept;
    LineChannel(const LineChannel&) = delete;
    LineChannel& operator=(const LineChannel&) = delete;

    // Opens a new pair. Its other end is inherited by the programs started until CloseOtherEnd, so the
    // one program meant to have it is started in between. False, with error set, when it cannot be opened.
    bool Open(std::string& error);
    int OtherEnd() const { return otherEnd_; }
    void CloseOtherEnd();

    // False when the other side is gone.
    bool Send(const std::string& line);
    // Waits for the next line; false at the end (the other side closed its end or ended), and when a
    // termination signal came while it waited.
    bool Receive(std::string& line);
    // Whether Receive would return without waiting for the other side.
    bool Ready() const;
    void Close();

    // The end this program polls; -1 once closed.
    int Handle() const { return end_; }

  private:
    int end_ = -1;
    int otherEnd_ = -1;
    std::string received_;  // what came after the last line taken
    bool ended_ = false;    // the other side is gone
};

// Waits until at least one of the channels is Ready, the time-out passed or a termination signal came
// (TerminationSignals.h). Returns the positions of the ready channels in the list. Throws
// std::system_error when waiting itself fails.
std::vector<std::size_t> WaitForReadyChannels(const std::vector<const LineChannel*>& channels,
                                              std::chrono::milliseconds timeout);

}  // namespace vld::platform
