/*
 * Runs a loopback TCP relay on its own thread that joins each accepted client to a new connection
 * to the server port, recording both directions under a mutex for the test thread to read. Without
 * an edit function, bytes pass straight through. With one, the server's bytes are held back per
 * connection until the first packet is whole, then passed to the edit function once and sent on.
 * run() polls the listener and every pair with a 50 ms timeout, so the destructor's stop flag is
 * seen promptly. The recorded server bytes are the ones sent onward, edited greeting included.
 */
#include "support/taprelay.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <vector>

namespace {

// One relayed connection. Closing sets both sockets to -1, and run() erases such pairs after each
// pass.
struct Pair {
    int client = -1;
    int server = -1;
    bool greeted = false; // the server's first packet went through
    QByteArray greeting;  // the server's bytes until then
};

// Loops over partial sends. MSG_NOSIGNAL turns a closed peer into an error rather than SIGPIPE.
bool sendAll(int fd, const char *data, qsizetype size) {
    while (size > 0) {
        const ssize_t n = ::send(fd, data, static_cast<size_t>(size), MSG_NOSIGNAL);
        if (n <= 0)
            return false;
        data += n;
        size -= n;
    }
    return true;
}

int connectTo(int port) {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(static_cast<uint16_t>(port));
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::connect(fd, reinterpret_cast<sockaddr *>(&a), sizeof a) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

void closePair(Pair &p) {
    if (p.client >= 0)
        ::close(p.client);
    if (p.server >= 0)
        ::close(p.server);
    p.client = p.server = -1;
}

} // namespace

TapRelay::TapRelay(int serverPort, Edit editGreeting)
    : serverPort_(serverPort)
    , edit_(std::move(editGreeting)) {
    listenFd_ = ::socket(AF_INET, SOCK_STREAM, 0);
    const int yes = 1;
    ::setsockopt(listenFd_, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(listenFd_, reinterpret_cast<sockaddr *>(&a), sizeof a);
    ::listen(listenFd_, 8);
    socklen_t len = sizeof a;
    ::getsockname(listenFd_, reinterpret_cast<sockaddr *>(&a), &len);
    port_ = ntohs(a.sin_port);
    // The thread starts after listenFd_ and port_ are set, because run() uses listenFd_ at once.
    thread_ = std::thread([this] { run(); });
}

TapRelay::~TapRelay() {
    stop_ = true;
    thread_.join();
    ::close(listenFd_);
}

QByteArray TapRelay::fromClient() const {
    // Returns a copy taken under the lock, since run() appends concurrently.
    const std::lock_guard guard(lock_);
    return fromClient_;
}

QByteArray TapRelay::fromServer() const {
    const std::lock_guard guard(lock_);
    return fromServer_;
}

void TapRelay::withoutTls(QByteArray &greeting) {
    // header (4), protocol version (1), server version up to its NUL, thread id (4), first part
    // of the scramble (8), filler (1), then the low two bytes of the capability flags.
    const qsizetype versionEnd = greeting.indexOf('\0', 5);
    // Example: a version text "abc" at indexes 5 to 7 puts its NUL at 8, so the flags start at
    // 8+1+4+8+1 = 22, and bytes 22 and 23 must exist.
    const qsizetype flags = versionEnd + 1 + 4 + 8 + 1;
    // A greeting that is too short or has no NUL is left unchanged.
    if (versionEnd < 0 || greeting.size() < flags + 2)
        return;
    constexpr char kClientSsl = 0x08; // 0x0800 in the low 16 bits: the second byte
    greeting[flags + 1] = static_cast<char>(greeting[flags + 1] & ~kClientSsl);
}

void TapRelay::run() {
    std::vector<Pair> pairs;
    char buf[65536];
    while (!stop_) {
        // Rebuilt on each pass. Index 0 is the listener, then pair i occupies 1+2i (client) and
        // 2+2i (server).
        std::vector<pollfd> fds{{listenFd_, POLLIN, 0}};
        for (const Pair &p : pairs) {
            fds.push_back({p.client, POLLIN, 0});
            fds.push_back({p.server, POLLIN, 0});
        }
        if (::poll(fds.data(), fds.size(), 50) <= 0)
            continue;
        // Pairs accepted in this pass have no pollfd entries yet, so only the first polled pairs
        // are read.
        const size_t polled = pairs.size();
        if (fds[0].revents & POLLIN) {
            const int client = ::accept(listenFd_, nullptr, nullptr);
            const int server = client >= 0 ? connectTo(serverPort_) : -1;
            if (server >= 0) {
                // greeted starts true when there is no edit function, so server bytes then pass
                // without buffering.
                pairs.push_back({client, server, !edit_, {}});
                // Counts only connections whose server side opened.
                ++connections_;
            } else if (client >= 0) {
                ::close(client);
            }
        }
        for (size_t i = 0; i < polled; ++i) {
            Pair &p = pairs[i];
            const short fromClient = fds[1 + 2 * i].revents;
            const short fromServer = fds[2 + 2 * i].revents;
            if (fromServer & (POLLIN | POLLHUP | POLLERR)) {
                const ssize_t n = ::recv(p.server, buf, sizeof buf, 0);
                if (n <= 0) {
                    closePair(p);
                    continue;
                }
                QByteArray bytes(buf, n);
                if (!p.greeted) {
                    // Hold the server's bytes until its first packet is whole, then edit it.
                    p.greeting += bytes;
                    const auto *h = reinterpret_cast<const unsigned char *>(p.greeting.constData());
                    // Example: header bytes 4A 00 00 mean 4+74 = 78 bytes are needed. Until then
                    // nothing reaches the client or fromServer_.
                    if (p.greeting.size() < 4 ||
                        p.greeting.size() < 4 + (h[0] | (h[1] << 8) | (h[2] << 16)))
                        continue;
                    // Bytes past the first packet that came in the same recv go to edit_ in the
                    // same buffer and are sent with it.
                    bytes = p.greeting;
                    edit_(bytes);
                    p.greeted = true;
                }
                {
                    const std::lock_guard guard(lock_);
                    // Recorded after the edit, so fromServer() shows what the client actually
                    // received.
                    fromServer_ += bytes;
                }
                if (!sendAll(p.client, bytes.constData(), bytes.size())) {
                    closePair(p);
                    continue;
                }
            }
            if (fromClient & (POLLIN | POLLHUP | POLLERR)) {
                const ssize_t n = ::recv(p.client, buf, sizeof buf, 0);
                if (n <= 0) {
                    closePair(p);
                    continue;
                }
                {
                    const std::lock_guard guard(lock_);
                    // Recorded before forwarding, so bytes whose send fails still appear in
                    // fromClient().
                    fromClient_.append(buf, n);
                }
                if (!sendAll(p.server, buf, n)) {
                    closePair(p);
                    continue;
                }
            }
        }
        // Closed pairs are removed only here, after the loop, so the fds indexes stay valid during
        // it.
        std::erase_if(pairs, [](const Pair &p) { return p.client < 0; });
    }
    for (Pair &p : pairs)
        closePair(p);
}
