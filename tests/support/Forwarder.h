// A TCP forwarder between the program and its database server that carries the traffic as a poor
// workshop network would: every piece of data waits the given latency on its way, in each
// direction, and a connection is cut at random (a chance per message the program sends). The
// program's port is fixed at 5432, so the forwarder listens on another loopback address
// (127.0.0.2, or the first free one after it) and forwards to the server's Unix socket (or to a
// host). It runs on a thread of its own, so a process that waits for other processes (the stress
// program) or runs its own windows (a test) forwards all the same.
//
// A cut falls on one message of the program. Either the message and everything after it are lost
// on the way to the server (the request never arrives), or, when the message ends a request (a
// statement's Sync or a simple query), the server carries the request out and its answer is lost
// on the way back. Both close the two sockets, as a broken network does.
#pragma once

#include <QString>
#include <memory>

class Forwarder {
public:
    struct Options {
        QString listenAddress;   // a loopback address; empty: the first free one from 127.0.0.2 on
        int listenPort = 5432;   // the program always connects to port 5432
        QString server;          // the server: the directory of its Unix socket, or a host
        int serverPort = 5432;
        int latencyMs = 0;       // added to every piece of data, each way
        double cutChance = 0;    // the chance that a message of the program cuts its connection
        unsigned seed = 1;       // the same seed and traffic give the same cuts
    };

    // Where a cut meets the request it falls on.
    enum class Cut {
        Request, // the request is lost on its way: the server never sees it
        Answer,  // the server carries the request out; its answer is lost on the way back
    };

    struct Counts {
        long long connections = 0; // connections of the program forwarded
        long long messages = 0;    // messages the program sent
        long long cuts = 0;        // connections cut
        long long requestsLost = 0;
        long long answersLost = 0;
    };

    explicit Forwarder(Options options);
    ~Forwarder(); // stops forwarding and closes every connection
    Forwarder(const Forwarder&) = delete;
    Forwarder& operator=(const Forwarder&) = delete;

    // Starts listening and forwarding; throws std::runtime_error when it cannot listen.
    void start();
    void stop();

    // The address the program connects to (its SERVER), once started.
    QString address() const;
    // Cuts the connection that sends the next request (for tests that cut at a chosen statement).
    void cutNextRequest(Cut how);
    // While on, a new connection is closed at once, as when the server cannot be reached.
    void refuseConnections(bool on);
    Counts counts() const;

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};
