/*
 * Tells whether an X display server accepts connections, without speaking the X protocol to it.
 * X11DisplayAnswers parses the display name. It then tries the server's local socket, first as a
 * file and then in the abstract namespace, or a TCP port on the named host. Each try opens a
 * non-blocking socket, waits at most kTimeoutMs for the connect to finish, and closes the socket
 * again whatever the outcome.
 */
#include "platform/DisplayServer.h"

#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <fcntl.h>
#include <cerrno>
#include <cstddef>
#include <cstring>

namespace vld::platform {

namespace {

constexpr int kTimeoutMs = 1000;

// Connects without blocking longer than the time-out.
bool Connects(int domain, const sockaddr* address, socklen_t length) {
    const int fd = ::socket(domain, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0) {
        return false;
    }
    bool connected = ::connect(fd, address, length) == 0;
    // A non-blocking connect usually returns EINPROGRESS. poll then waits for the socket to become
    // writable, and SO_ERROR tells whether the connect succeeded or failed.
    if (!connected && errno == EINPROGRESS) {
        pollfd wait{fd, POLLOUT, 0};
        int error = 0;
        socklen_t size = sizeof(error);
        connected = ::poll(&wait, 1, kTimeoutMs) == 1 &&
                    ::getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &size) == 0 && error == 0;
    }
    ::close(fd);
    return connected;
}

bool LocalSocketAnswers(const std::string& path, bool abstract) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // An abstract socket name starts with a NUL byte, which sun_path already holds from
    // zero-initialisation, so the path is copied after it.
    const std::size_t offset = abstract ? 1 : 0;
    if (path.size() + offset >= sizeof(address.sun_path)) {
        return false;
    }
    std::memcpy(address.sun_path + offset, path.data(), path.size());
    // The length covers the name's bytes exactly. An abstract name has no terminator and counts
    // only its bytes, while a file path includes its terminating NUL.
    const auto length =
        static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + offset + path.size() + (abstract ? 0 : 1));
    return Connects(AF_UNIX, reinterpret_cast<const sockaddr*>(&address), length);
}

bool TcpAnswers(const std::string& host, int port) {
    addrinfo hints{};
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    if (::getaddrinfo(host.c_str(), std::to_string(port).c_str(), &hints, &found) != 0) {
        return false;
    }
    bool answers = false;
    // Each address the host resolves to is tried in order until one connects.
    for (const addrinfo* at = found; at && !answers; at = at->ai_next) {
        answers = Connects(at->ai_family, at->ai_addr, at->ai_addrlen);
    }
    ::freeaddrinfo(found);
    return answers;
}

}  // namespace

bool X11DisplayAnswers(const std::string& display) {
    // Uses rfind, so the host keeps any colons of its own. Example: "host:10.0" gives host "host"
    // and number 10; the screen after the dot is ignored.
    const std::size_t colon = display.rfind(':');
    if (colon == std::string::npos) {
        return false;
    }
    const std::string host = display.substr(0, colon);
    int number = 0;
    const std::string rest = display.substr(colon + 1);
    std::size_t digits = 0;
    // At most six digits are read, which keeps number well inside an int.
    while (digits < rest.size() && rest[digits] >= '0' && rest[digits] <= '9' && digits < 6) {
        number = number * 10 + (rest[digits] - '0');
        ++digits;
    }
    if (digits == 0) {
        return false;
    }
    if (host.empty() || host == "unix") {
        const std::string socket = "/tmp/.X11-unix/X" + std::to_string(number);
        return LocalSocketAnswers(socket, false) || LocalSocketAnswers(socket, true);
    }
    // Example: display number 12 gives port 6012.
    return TcpAnswers(host, 6000 + number);
}

}  // namespace vld::platform
