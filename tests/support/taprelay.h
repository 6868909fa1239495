#pragma once

#include <QByteArray>

#include <atomic>
#include <functional>
#include <mutex>
#include <thread>

// A TCP relay on loopback that passes the bytes between the program and a server unchanged and
// keeps a copy of everything that crossed it, both ways: what someone on the wire would see.
// It may rewrite the server's first packet (the greeting) on its way to the program.
class TapRelay {
public:
    using Edit = std::function<void(QByteArray &greeting)>;
    explicit TapRelay(int serverPort, Edit editGreeting = {});
    ~TapRelay();
    TapRelay(const TapRelay &) = delete;
    TapRelay &operator=(const TapRelay &) = delete;

    int port() const { return port_; }
    QByteArray fromClient() const;
    QByteArray fromServer() const;
    int connections() const { return connections_; }

    // Clears CLIENT_SSL in a server greeting: the server then looks like one without TLS.
    static void withoutTls(QByteArray &greeting);

private:
    void run();

    int serverPort_;
    Edit edit_;
    int listenFd_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_{false};
    std::atomic<int> connections_{0};
    mutable std::mutex lock_;
    QByteArray fromClient_;
    QByteArray fromServer_;
    std::thread thread_;
};
