/*
 * Runs a loopback TCP relay on its own thread that splits the program's stream into
 * length-prefixed packets and can lose one exchange. The constructor binds the listening socket,
 * switches the installed texts to plain text when it is the first live relay, and starts run().
 * The destructor stops and joins that thread, and restores TLS when the last relay goes. run()
 * polls the listener and every client/server pair, accepts new pairs unless refusing, copies
 * server bytes straight through, and offers each whole client packet to the cut predicate until
 * one is accepted. The atomic flags set through the public methods are checked by run() on each
 * pass of its loop.
 */
#include "support/lossyrelay.h"

#include "db/storedtext.h"
#include "support/testdb.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <vector>

namespace {

// One proxied connection. Closing sets both sockets to -1, and run() erases pairs whose client is
// -1 at the end of each pass.
struct Pair {
    int client = -1;
    int server = -1;
    QByteArray pending; // client bytes not yet a whole packet
};

// Loops because send may write fewer bytes than asked. MSG_NOSIGNAL turns a peer that closed into
// an error instead of SIGPIPE. Returns false on the first error or zero-byte send, possibly after
// part of the data went out.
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

// From the relays' own address, which the server knows as the test-only plain account's host.
int connectTo(quint32 address, int port) {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in from{};
    from.sin_family = AF_INET;
    ::inet_pton(AF_INET, testdb::relayAddress().toLatin1().constData(), &from.sin_addr);
    // Binding before connect fixes the source address, so the server sees the relay address rather
    // than 127.0.0.1. A failed bind or connect returns -1, and the caller then closes the client.
    if (::bind(fd, reinterpret_cast<sockaddr *>(&from), sizeof from) != 0) {
        ::close(fd);
        return -1;
    }
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(static_cast<uint16_t>(port));
    // The address is kept in host order, hence ntohl in the constructor and htonl here.
    a.sin_addr.s_addr = htonl(address);
    if (::connect(fd, reinterpret_cast<sockaddr *>(&a), sizeof a) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// The relays alive; the program connects in plain text while there is one.
int &liveRelays() {
    // Shared by every relay in the process, so with nested relays only the first constructor and
    // the last destructor touch the stored texts.
    static int n = 0;
    return n;
}

void setPlain(bool plain) {
    db::StoredTexts t = db::storedTexts();
    // Plain clears tls; otherwise tls takes the compiled value. Every other stored text stays as
    // currently installed.
    t.tls = plain ? false : db::compiledStoredTexts().tls;
    db::setStoredTexts(t);
}

// Idempotent: both descriptors become -1, so a second call closes nothing.
void closePair(Pair &p) {
    if (p.client >= 0)
        ::close(p.client);
    if (p.server >= 0)
        ::close(p.server);
    p.client = p.server = -1;
}

} // namespace

LossyRelay::LossyRelay(int serverPort, Cut cut, bool forward)
    : LossyRelay(QStringLiteral("127.0.0.1"), serverPort, std::move(cut), forward) {}

LossyRelay::LossyRelay(const QString &serverHost, int serverPort, Cut cut, bool forward,
                       const QString &listenHost, int listenPort)
    : serverAddress_(ntohl(::inet_addr(serverHost.toLatin1().constData())))
    , serverPort_(serverPort)
    , cut_(std::move(cut))
    , forward_(forward) {
    // Post-increment: only the relay that raises the count from 0 to 1 switches to plain text.
    if (liveRelays()++ == 0)
        setPlain(true);
    listenFd_ = ::socket(AF_INET, SOCK_STREAM, 0);
    const int yes = 1;
    ::setsockopt(listenFd_, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    // A listenPort of 0 lets the kernel pick a free port, which getsockname then reads back into
    // port_.
    a.sin_port = htons(static_cast<uint16_t>(listenPort));
    ::inet_pton(AF_INET, listenHost.toLatin1().constData(), &a.sin_addr);
    ::bind(listenFd_, reinterpret_cast<sockaddr *>(&a), sizeof a);
    ::listen(listenFd_, 8);
    socklen_t len = sizeof a;
    ::getsockname(listenFd_, reinterpret_cast<sockaddr *>(&a), &len);
    port_ = ntohs(a.sin_port);
    // The thread starts last, once listenFd_ and port_ are set, because run() uses listenFd_ at
    // once.
    thread_ = std::thread([this] { run(); });
}

LossyRelay::~LossyRelay() {
    // run() sees stop_ within one 50 ms poll, or after its wait for a cut reply of up to 10 s, so
    // the join can take that long.
    stop_ = true;
    thread_.join();
    ::close(listenFd_);
    // Pre-decrement: the relay that brings the count back to 0 restores TLS.
    if (--liveRelays() == 0)
        setPlain(false);
}

char LossyRelay::command(const QByteArray &packet) {
    // Byte 4 follows the 4-byte header. A packet of 4 bytes or fewer yields 0.
    return packet.size() > 4 ? packet.at(4) : char(0);
}

QByteArray LossyRelay::payload(const QByteArray &packet) {
    return packet.mid(5);
}

bool LossyRelay::isCommit(const QByteArray &packet) {
    // Trimmed and upper-cased, so " commit " matches, but "COMMIT WORK" does not.
    return command(packet) == 0x03 && payload(packet).trimmed().toUpper() == "COMMIT";
}

void LossyRelay::run() {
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
        // Handled before poll, so all pairs close within one pass. cutAll() also set refusing_, so
        // later accepts open no new pairs.
        if (cutAll_) {
            cutAll_ = false;
            for (Pair &p : pairs)
                closePair(p);
            pairs.clear();
            continue;
        }
        if (::poll(fds.data(), fds.size(), 50) <= 0)
            continue;
        // Pairs accepted in this pass have no pollfd entries yet, so only the first polled pairs
        // are read.
        const size_t polled = pairs.size();
        if (fds[0].revents & POLLIN) {
            // When refusing_ is set or the server connection fails, the client is accepted and
            // then closed at once.
            const int client = ::accept(listenFd_, nullptr, nullptr);
            const int server =
                client >= 0 && !refusing_ ? connectTo(serverAddress_, serverPort_) : -1;
            if (server >= 0)
                pairs.push_back({client, server, {}});
            else if (client >= 0)
                ::close(client);
        }
        for (size_t i = 0; i < polled; ++i) {
            Pair &p = pairs[i];
            const short fromClient = fds[1 + 2 * i].revents;
            const short fromServer = fds[2 + 2 * i].revents;
            // Server bytes go through unparsed. POLLHUP and POLLERR also lead to recv, whose 0 or
            // -1 closes the pair.
            if (fromServer & (POLLIN | POLLHUP | POLLERR)) {
                const ssize_t n = ::recv(p.server, buf, sizeof buf, 0);
                if (n <= 0 || !sendAll(p.client, buf, n)) {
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
                // pending keeps a partial packet between recv calls, since one recv may hold
                // several packets or only part of one.
                p.pending.append(buf, n);
                while (p.pending.size() >= 4) {
                    const auto *h = reinterpret_cast<const unsigned char *>(p.pending.constData());
                    // The first three header bytes are a little-endian payload length: bytes 05 00
                    // 00 give a 9-byte packet.
                    const qsizetype size = 4 + (h[0] | (h[1] << 8) | (h[2] << 16));
                    if (p.pending.size() < size)
                        break;
                    const QByteArray packet = p.pending.left(size);
                    p.pending.remove(0, size);
                    // Once cutDone_ is set, cut_ is no longer called, so later packets and later
                    // connections pass through.
                    const bool lose = !cutDone_ && cut_(packet);
                    // refusing_ is set before the exchange finishes, so a reconnect that races the
                    // close is already refused.
                    if (lose && refuseAfterCut_)
                        refusing_ = true;
                    if (lose && !forward_) {
                        cutDone_ = true;
                        closePair(p);
                        break;
                    }
                    if (!sendAll(p.server, packet.constData(), packet.size())) {
                        closePair(p);
                        break;
                    }
                    if (lose) {
                        // Wait for the server's answer, so the statement has run, then drop it.
                        pollfd w{p.server, POLLIN, 0};
                        // Reads one chunk of the answer and discards it. If nothing comes within
                        // 10 s, the pair is closed anyway.
                        if (::poll(&w, 1, 10000) > 0)
                            (void)::recv(p.server, buf, sizeof buf, 0);
                        if (onCut_)
                            onCut_();
                        // Set after onCut_ returns, so a test that sees cutDone() true knows the
                        // action has already run.
                        cutDone_ = true;
                        closePair(p);
                        break;
                    }
                }
            }
        }
        // Closed pairs are removed only here, after the loop, so the fds indexes stay valid during
        // it.
        std::erase_if(pairs, [](const Pair &p) { return p.client < 0; });
    }
    // Pairs still open when stop_ is seen are closed as the thread ends.
    for (Pair &p : pairs)
        closePair(p);
}
