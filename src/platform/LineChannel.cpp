/*
 * Carries lines that end in a line feed over one end of a Unix stream socket pair. Open creates
 * both ends close-on-exec, then clears that flag on the other end so that a program started before
 * CloseOtherEnd inherits it. The started program takes that end over with the int constructor.
 * Receive collects bytes in received_ until a line feed, waiting on poll together with the
 * termination handle so that a signal ends the wait. WaitForReadyChannels waits on many channels
 * at once and uses Ready to report those whose Receive would return at once.
 */
#include "platform/LineChannel.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <system_error>
#include <utility>

#include "platform/TerminationSignals.h"

namespace vld::platform {

namespace {

// Setting -1 makes a second close do nothing, for example Close after CloseOtherEnd, or the
// destructor after Close.
void CloseEnd(int& end) {
    if (end >= 0) {
        close(end);
        end = -1;
    }
}

// With a timeout of 0 this checks without waiting; a poll error counts as not readable.
bool Readable(int end, int timeoutMs) {
    pollfd handle{end, POLLIN, 0};
    return poll(&handle, 1, timeoutMs) > 0;
}

// Waits until the end is readable (true) or a termination signal came first (false).
bool ReadableBeforeTermination(int end) {
    // poll flags a closed or failed end (POLLHUP, POLLERR) in revents too, so a gone peer also
    // returns true and the read that follows reports the end.
    pollfd handles[] = {{end, POLLIN, 0}, {TerminationHandle(), POLLIN, 0}};
    while (true) {
        const int result = poll(handles, handles[1].fd >= 0 ? 2 : 1, -1);
        if (result < 0 && errno != EINTR) {
            return true;  // the read tells what is wrong
        }
        if (handles[0].revents != 0) {
            return true;
        }
        if (TerminationSignal() != 0) {
            return false;
        }
    }
}

}  // namespace

LineChannel::LineChannel(int inheritedEnd) : end_(inheritedEnd) {
    // Setting FD_CLOEXEC keeps the end from started programs, and its failure also shows that the
    // number is no open descriptor.
    if (end_ >= 0 && fcntl(end_, F_SETFD, FD_CLOEXEC) != 0) {
        end_ = -1;  // not an open descriptor: the channel is at its end
    }
    ended_ = end_ < 0;
}

LineChannel::~LineChannel() {
    Close();
}

// The moved-from channel is left with both ends at -1, so its destructor closes nothing.
LineChannel::LineChannel(LineChannel&& other) noexcept
    : end_(std::exchange(other.end_, -1)),
      otherEnd_(std::exchange(other.otherEnd_, -1)),
      received_(std::move(other.received_)),
      ended_(other.ended_) {}

LineChannel& LineChannel::operator=(LineChannel&& other) noexcept {
    if (this != &other) {
        Close();
        end_ = std::exchange(other.end_, -1);
        otherEnd_ = std::exchange(other.otherEnd_, -1);
        received_ = std::move(other.received_);
        ended_ = other.ended_;
    }
    return *this;
}

bool LineChannel::Open(std::string& error) {
    Close();
    int ends[2];
    // The pair is created close-on-exec, then the flag is cleared on the other end only, so only
    // that end passes to started programs.
    if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0 || fcntl(ends[1], F_SETFD, 0) != 0) {
        error = std::strerror(errno);
        return false;
    }
    end_ = ends[0];
    otherEnd_ = ends[1];
    received_.clear();
    ended_ = false;
    return true;
}

void LineChannel::CloseOtherEnd() {
    CloseEnd(otherEnd_);
}

bool LineChannel::Send(const std::string& line) {
    // Send("ok") writes the 3 bytes "ok\n", looping over partial sends; MSG_NOSIGNAL makes a
    // closed peer an error return instead of SIGPIPE.
    const std::string text = line + '\n';
    for (std::size_t sent = 0; sent < text.size();) {
        const ssize_t result = send(end_, text.data() + sent, text.size() - sent, MSG_NOSIGNAL);
        if (result < 0 && errno == EINTR) {
            continue;
        }
        if (result <= 0) {
            return false;
        }
        sent += static_cast<std::size_t>(result);
    }
    return true;
}

bool LineChannel::Receive(std::string& line) {
    // A line already in the buffer is returned without reading.
    std::size_t end = received_.find('\n');
    while (end == std::string::npos && !ended_) {
        if (!ReadableBeforeTermination(end_)) {
            return false;
        }
        char buffer[256];
        const ssize_t got = read(end_, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got <= 0) {
            ended_ = true;
            break;
        }
        // Bytes already held are known to contain no line feed, so only the new ones are searched.
        const std::size_t searchFrom = received_.size();
        received_.append(buffer, static_cast<std::size_t>(got));
        end = received_.find('\n', searchFrom);
    }
    // Example: received_ holds "abc" when the peer closes; this returns false and "abc" stays.
    if (end == std::string::npos) {
        return false;  // a line cut off by the end is no line
    }
    // Example: received_ holding "a\nb" gives line "a" and leaves "b".
    line = received_.substr(0, end);
    received_.erase(0, end + 1);
    return true;
}

bool LineChannel::Ready() const {
    return ended_ || received_.find('\n') != std::string::npos || Readable(end_, 0);
}

void LineChannel::Close() {
    CloseEnd(end_);
    CloseEnd(otherEnd_);
    // Marking the channel ended makes Receive return false instead of reading from -1.
    ended_ = true;
}

std::vector<std::size_t> WaitForReadyChannels(const std::vector<const LineChannel*>& channels,
                                              std::chrono::milliseconds timeout) {
    const auto ready = [&] {
        std::vector<std::size_t> positions;
        for (std::size_t i = 0; i < channels.size(); ++i) {
            if (channels[i]->Ready()) {
                positions.push_back(i);
            }
        }
        return positions;
    };
    // Buffered lines are checked first, because poll sees only bytes still in the socket, not
    // those already in received_.
    if (std::vector<std::size_t> now = ready(); !now.empty() || TerminationSignal() != 0) {
        return now;
    }
    std::vector<pollfd> handles;
    for (const LineChannel* channel : channels) {
        handles.push_back({channel->Handle(), POLLIN, 0});
    }
    if (TerminationHandle() >= 0) {
        handles.push_back({TerminationHandle(), POLLIN, 0});
    }
    // The time-out is capped at 2^30 ms so that it fits in poll's int.
    const int milliseconds =
        static_cast<int>(std::min<std::chrono::milliseconds::rep>(timeout.count(), 1 << 30));
    // An interruption counts as a wake-up; the list is built again and may be empty after a
    // time-out or signal.
    if (poll(handles.data(), handles.size(), milliseconds) < 0 && errno != EINTR) {
        throw std::system_error(errno, std::generic_category());
    }
    return ready();
}

}  // namespace vld::platform
