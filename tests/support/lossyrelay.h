#pragma once

#include <QByteArray>
#include <QString>

#include <atomic>
#include <functional>
#include <memory>
#include <thread>

// A TCP relay on loopback between the program and the test server that can lose one reply:
// every whole packet the client sends is offered to cut(); the first one it accepts is
// forwarded, the server's answer is read and dropped, and both sides of that connection are
// closed at once. Later connections (the program's reconnect) pass through untouched.
// With forward false the accepted packet itself is dropped instead (the server never runs it).
// It reads the protocol, so while any relay exists the program connects in plain text (the
// installed texts say so), and the relay reaches the server from testdb::relayAddress(), whose
// test-only account does not require TLS.
class LossyRelay {
public:
    using Cut = std::function<bool(const QByteArray &packet)>;
    LossyRelay(int serverPort, Cut cut, bool forward = true);
    // The server on another loopback address (a node of the test cluster). The relay listens on
    // listenHost:listenPort (a free port when 0; port() tells which).
    LossyRelay(const QString &serverHost, int serverPort, Cut cut, bool forward = true,
               const QString &listenHost = QStringLiteral("127.0.0.1"), int listenPort = 0);
    // A relay that loses nothing: it only lets the program reach a server in plain text.
    static bool never(const QByteArray &) { return false; }
    ~LossyRelay();
    LossyRelay(const LossyRelay &) = delete;
    LossyRelay &operator=(const LossyRelay &) = delete;

    int port() const { return port_; }
    // The reply was dropped.
    bool cutDone() const { return cutDone_; }
    // While refusing, new connections are closed as soon as they are accepted.
    void setRefusing(bool refusing) { refusing_ = refusing; }
    // Starts refusing the moment the reply is dropped (the program cannot ask right after).
    void refuseAfterCut() { refuseAfterCut_ = true; }
    // Runs on the relay's thread once the reply was dropped, before the program's side of the
    // connection is closed (to kill the server at that moment). Set before the program connects.
    void onCut(std::function<void()> action) { onCut_ = std::move(action); }
    // Closes every connection passing through and refuses new ones: the server is gone.
    void cutAll() {
        refusing_ = true;
        cutAll_ = true;
    }

    // A client packet's command byte and its payload after it.
    static char command(const QByteArray &packet);
    static QByteArray payload(const QByteArray &packet);
    // A COM_QUERY whose text is COMMIT (any case).
    static bool isCommit(const QByteArray &packet);

private:
    void run();

    quint32 serverAddress_; // host order
    int serverPort_;
    Cut cut_;
    std::function<void()> onCut_;
    bool forward_;
    int listenFd_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_{false};
    std::atomic<bool> cutDone_{false};
    std::atomic<bool> refusing_{false};
    std::atomic<bool> refuseAfterCut_{false};
    std::atomic<bool> cutAll_{false};
    std::thread thread_;
};
