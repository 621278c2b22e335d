// A TCP forwarder between the program and its database server: latency each way and random cuts.
#include "Forwarder.h"

#include <QDir>
#include <QFileInfo>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <deque>
#include <list>
#include <mutex>
#include <random>
#include <stdexcept>
#include <string>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;

// Codes of the start-up packets after which the client sends another start-up packet.
constexpr uint32_t kSslRequest = 80877103;
constexpr uint32_t kGssEncRequest = 80877104;
// A queue toward one side that holds this much stops reading from the other side until it drains.
constexpr size_t kQueueLimit = 4 * 1024 * 1024;

uint32_t bigEndian32(const char* p)
{
    uint32_t v = 0;
    for (int i = 0; i < 4; ++i) v = (v << 8) | static_cast<unsigned char>(p[i]);
    return v;
}

// The messages of one direction of the database protocol: start-up packets (a length and a code,
// no type byte) until the start-up proper, then typed messages (a type byte and a length); the
// server may first answer an encryption request with one byte.
class MessageStream {
public:
    explicit MessageStream(bool startsUntyped) : untyped_(startsUntyped) {}

    struct Message {
        char type = 0;      // 0 for a start-up packet
        uint32_t code = 0;  // a start-up packet's code
        size_t end = 0;     // offset just after the message within the bytes fed
    };

    // The messages that end within the bytes.
    std::vector<Message> feed(const char* p, size_t n)
    {
        std::vector<Message> out;
        if (opaque_) return out;
        size_t i = 0;
        while (i < n) {
            if (need_ > 0) { // the rest of a message's body
                const size_t take = std::min<size_t>(need_, n - i);
                need_ -= take;
                i += take;
                if (need_ == 0) out.push_back({type_, code_, i});
                continue;
            }
            if (header_.empty() && singleBytes_ > 0) { // the answer to an encryption request
                --singleBytes_;
                if (p[i] == 'S' || p[i] == 'G') opaque_ = true; // encrypted from here on: not read
                out.push_back({p[i], 0, ++i});
                if (opaque_) return out;
                continue;
            }
            const size_t headerSize = untyped_ ? 8 : 5;
            const size_t take = std::min(headerSize - header_.size(), n - i);
            header_.append(p + i, take);
            i += take;
            if (header_.size() < headerSize) break;
            if (untyped_) {
                const uint32_t length = bigEndian32(header_.data());
                type_ = 0;
                code_ = bigEndian32(header_.data() + 4);
                need_ = length > 8 ? length - 8 : 0;
                if (code_ != kSslRequest && code_ != kGssEncRequest) untyped_ = false;
            } else {
                type_ = header_[0];
                code_ = 0;
                const uint32_t length = bigEndian32(header_.data() + 1);
                need_ = length > 4 ? length - 4 : 0;
            }
            header_.clear();
            if (need_ == 0) out.push_back({type_, code_, i});
        }
        return out;
    }

    void expectSingleByte() { ++singleBytes_; }
    void setOpaque() { opaque_ = true; }
    bool opaque() const { return opaque_; }

private:
    bool untyped_;
    bool opaque_ = false;
    int singleBytes_ = 0;
    std::string header_;
    size_t need_ = 0;
    char type_ = 0;
    uint32_t code_ = 0;
};

struct Chunk {
    Clock::time_point due;
    std::string bytes;
    bool cut = false; // the connection is cut when this chunk is due
};

// Data waiting to be written toward one side, each piece when it is due.
struct Queue {
    std::deque<Chunk> chunks;
    size_t sent = 0; // bytes of the first chunk already written
    size_t bytes = 0;

    void push(Clock::time_point due, std::string data, bool cut = false)
    {
        bytes += data.size();
        chunks.push_back({due, std::move(data), cut});
    }
    bool dueNow(Clock::time_point now) const { return !chunks.empty() && chunks.front().due <= now; }
};

struct Connection {
    int client = -1;
    int server = -1;
    Queue toServer, toClient;
    MessageStream fromClient{true}, fromServer{false};
    bool clientDone = false; // no more reading from the client (end of data, or a cut is on its way)
    bool serverDone = false;
    bool losingAnswer = false; // the server's answer to the current request is being lost
    bool closed = false;
};

void setNonBlocking(int fd) { fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK); }

void noDelay(int fd)
{
    const int on = 1;
    setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
}

} // namespace

struct Forwarder::Impl {
    Options options;
    int listener = -1;
    int wake[2] = {-1, -1};
    QString address;
    std::thread thread;
    std::atomic<bool> stopping{false};
    std::atomic<int> armed{0}; // 0 nothing, 1 the next request is lost, 2 the next answer is lost
    std::atomic<bool> refusing{false};
    std::atomic<long long> connections{0}, messages{0}, requestsLost{0}, answersLost{0};
    std::mt19937 random;
    std::uniform_real_distribution<double> chance{0.0, 1.0};
    std::list<Connection> live;

    explicit Impl(Options o) : options(std::move(o)), random(options.seed) {}

    Clock::duration latency() const { return std::chrono::milliseconds(options.latencyMs); }

    bool bindTo(const QString& host)
    {
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_port = htons(uint16_t(options.listenPort));
        if (inet_pton(AF_INET, host.toLatin1().constData(), &a.sin_addr) != 1)
            throw std::runtime_error("forwarder: not an IPv4 address: " + host.toStdString());
        const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (fd < 0) throw std::runtime_error(std::string("forwarder: socket: ") + std::strerror(errno));
        const int on = 1;
        setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
        if (bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 || listen(fd, 64) != 0) {
            const int error = errno;
            close(fd);
            if (error == EADDRINUSE) return false;
            throw std::runtime_error(QStringLiteral("forwarder: cannot listen on %1:%2: %3")
                                         .arg(host)
                                         .arg(options.listenPort)
                                         .arg(QString::fromLocal8Bit(std::strerror(error)))
                                         .toStdString());
        }
        setNonBlocking(fd);
        listener = fd;
        address = host;
        return true;
    }

    void listenOn()
    {
        if (!options.listenAddress.isEmpty()) {
            if (!bindTo(options.listenAddress))
                throw std::runtime_error(QStringLiteral("forwarder: %1:%2 is taken (another forwarder runs there?)")
                                             .arg(options.listenAddress)
                                             .arg(options.listenPort)
                                             .toStdString());
            return;
        }
        for (int last = 2; last <= 254; ++last) {
            if (bindTo(QStringLiteral("127.0.0.%1").arg(last))) return;
        }
        throw std::runtime_error("forwarder: no free loopback address from 127.0.0.2 to 127.0.0.254");
    }

    // A new connection to the server: its Unix socket when the server is a directory, else TCP.
    int connectServer() const
    {
        const QFileInfo dir(options.server);
        if (dir.isDir()) {
            const QByteArray path = QDir(dir.absoluteFilePath()).filePath(QStringLiteral(".s.PGSQL.%1").arg(options.serverPort)).toLocal8Bit();
            sockaddr_un a{};
            a.sun_family = AF_UNIX;
            if (size_t(path.size()) >= sizeof a.sun_path) return -1;
            std::memcpy(a.sun_path, path.constData(), size_t(path.size()));
            const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
            if (fd >= 0 && ::connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) {
                close(fd);
                return -1;
            }
            return fd;
        }
        addrinfo hints{};
        hints.ai_family = AF_UNSPEC;
        hints.ai_socktype = SOCK_STREAM;
        addrinfo* found = nullptr;
        if (getaddrinfo(options.server.toLocal8Bit().constData(), QByteArray::number(options.serverPort).constData(), &hints, &found) != 0)
            return -1;
        int fd = -1;
        for (addrinfo* a = found; a && fd < 0; a = a->ai_next) {
            fd = socket(a->ai_family, a->ai_socktype | SOCK_CLOEXEC, a->ai_protocol);
            if (fd >= 0 && ::connect(fd, a->ai_addr, a->ai_addrlen) != 0) {
                close(fd);
                fd = -1;
            }
        }
        freeaddrinfo(found);
        if (fd >= 0) noDelay(fd);
        return fd;
    }

    void acceptAll()
    {
        for (;;) {
            const int client = accept4(listener, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
            if (client < 0) return;
            const int server = refusing.load() ? -1 : connectServer();
            if (server < 0) {
                close(client);
                continue;
            }
            setNonBlocking(server);
            noDelay(client);
            Connection& c = live.emplace_back();
            c.client = client;
            c.server = server;
            ++connections;
        }
    }

    static void closeBoth(Connection& c)
    {
        if (c.client >= 0) close(c.client);
        if (c.server >= 0) close(c.server);
        c.client = c.server = -1;
        c.closed = true;
    }

    void cut(Connection& c, bool answer)
    {
        ++(answer ? answersLost : requestsLost);
        closeBoth(c);
    }

    // What the program sent: each message may cut the connection; the bytes go toward the server
    // after the latency, up to a cut.
    void fromClient(Connection& c, const char* p, size_t n, Clock::time_point now)
    {
        const Clock::time_point due = now + latency();
        const auto messages = c.fromClient.feed(p, n);
        size_t kept = n;
        bool cutHere = false;
        const int armedCut = armed.load();
        if (armedCut == 1 && armed.exchange(0) == 1) { // the whole next request is lost
            kept = 0;
            cutHere = true;
        }
        for (const auto& m : messages) {
            if (cutHere) break;
            this->messages++;
            if (m.type == 0 && (m.code == kSslRequest || m.code == kGssEncRequest)) c.fromServer.expectSingleByte();
            const bool endsRequest = m.type == 'S' || m.type == 'Q';
            const bool armedAnswer = endsRequest && armed.load() == 2 && armed.exchange(0) == 2;
            const bool random = !armedAnswer && options.cutChance > 0 && chance(this->random) < options.cutChance;
            if (armedAnswer || (random && endsRequest && chance(this->random) < 0.5)) {
                // The server gets the request; what it answers is lost, and the cut follows.
                kept = m.end;
                c.losingAnswer = true;
                c.clientDone = true;
                break;
            }
            if (random) { // lost on the way, with everything after it
                const size_t start = (&m == &messages.front()) ? 0 : (&m)[-1].end;
                kept = start;
                cutHere = true;
                break;
            }
        }
        if (kept > 0) c.toServer.push(due, std::string(p, kept));
        if (cutHere) {
            c.toServer.push(due, std::string(), true);
            c.clientDone = true;
        }
    }

    void fromServer(Connection& c, const char* p, size_t n, Clock::time_point now)
    {
        const auto messages = c.fromServer.feed(p, n);
        if (c.losingAnswer) {
            for (const auto& m : messages) {
                if (m.type == 'Z') { // the request is carried out; the program never hears of it
                    cut(c, true);
                    return;
                }
            }
            if (c.fromServer.opaque()) cut(c, true);
            return;
        }
        if (c.fromServer.opaque()) c.fromClient.setOpaque();
        c.toClient.push(now + latency(), std::string(p, n));
    }

    // Reads what one side has; false at its end.
    template <class F>
    bool readFrom(int fd, F deliver)
    {
        char buffer[64 * 1024];
        for (;;) {
            const ssize_t got = read(fd, buffer, sizeof buffer);
            if (got > 0) {
                deliver(buffer, size_t(got));
                if (size_t(got) < sizeof buffer) return true;
                continue;
            }
            if (got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return true;
            if (got < 0 && errno == EINTR) continue;
            return false;
        }
    }

    // Writes what is due; false when the side is gone.
    bool flush(int fd, Queue& q, Clock::time_point now, bool& cutDue)
    {
        while (q.dueNow(now)) {
            Chunk& front = q.chunks.front();
            if (front.cut) {
                cutDue = true;
                return true;
            }
            while (q.sent < front.bytes.size()) {
                const ssize_t put = send(fd, front.bytes.data() + q.sent, front.bytes.size() - q.sent, MSG_NOSIGNAL);
                if (put < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return true;
                if (put < 0 && errno == EINTR) continue;
                if (put < 0) return false;
                q.sent += size_t(put);
            }
            q.bytes -= front.bytes.size();
            q.sent = 0;
            q.chunks.pop_front();
        }
        return true;
    }

    void serve(Connection& c, short clientEvents, short serverEvents, Clock::time_point now)
    {
        if (!c.clientDone && (clientEvents & (POLLIN | POLLHUP | POLLERR))) {
            if (!readFrom(c.client, [&](const char* p, size_t n) { fromClient(c, p, n, now); })) c.clientDone = true;
            if (c.closed) return;
        }
        if (!c.serverDone && (serverEvents & (POLLIN | POLLHUP | POLLERR))) {
            if (!readFrom(c.server, [&](const char* p, size_t n) { fromServer(c, p, n, now); })) c.serverDone = true;
            if (c.closed) return;
        }
        bool cutDue = false;
        if (!flush(c.server, c.toServer, now, cutDue) || cutDue) {
            if (cutDue) cut(c, false);
            else closeBoth(c);
            return;
        }
        if (!flush(c.client, c.toClient, now, cutDue)) {
            closeBoth(c);
            return;
        }
        // One side ended: the other gets what was on its way, then the connection ends.
        if (c.serverDone && c.losingAnswer) cut(c, true);
        else if ((c.clientDone && !c.losingAnswer && c.toServer.chunks.empty()) || (c.serverDone && c.toClient.chunks.empty())) closeBoth(c);
    }

    void run()
    {
        std::vector<pollfd> fds;
        std::vector<Connection*> owners;
        while (!stopping.load()) {
            fds.clear();
            owners.clear();
            fds.push_back({wake[0], POLLIN, 0});
            fds.push_back({listener, POLLIN, 0});
            const Clock::time_point now = Clock::now();
            Clock::time_point next = now + std::chrono::milliseconds(200);
            for (Connection& c : live) {
                const bool waitingServer = !c.toServer.chunks.empty();
                const bool waitingClient = !c.toClient.chunks.empty();
                short ce = 0, se = 0;
                if (!c.clientDone && c.toServer.bytes < kQueueLimit) ce |= POLLIN;
                if (!c.serverDone && c.toClient.bytes < kQueueLimit) se |= POLLIN;
                if (waitingServer && c.toServer.dueNow(now)) se |= POLLOUT;
                if (waitingClient && c.toClient.dueNow(now)) ce |= POLLOUT;
                if (waitingServer) next = std::min(next, c.toServer.chunks.front().due);
                if (waitingClient) next = std::min(next, c.toClient.chunks.front().due);
                // A side with nothing to read or write is left out, so that its end does not wake the loop.
                fds.push_back({ce ? c.client : -1, ce, 0});
                fds.push_back({se ? c.server : -1, se, 0});
                owners.push_back(&c);
            }
            const auto wait = std::chrono::duration_cast<std::chrono::milliseconds>(next - now).count();
            poll(fds.data(), nfds_t(fds.size()), int(std::max<long long>(wait, 0) + (next > now ? 1 : 0)));
            if (fds[0].revents & POLLIN) {
                char drain[64];
                while (read(wake[0], drain, sizeof drain) > 0) {
                }
            }
            if (fds[1].revents & POLLIN) acceptAll();
            const Clock::time_point after = Clock::now();
            for (size_t k = 0; k < owners.size(); ++k) serve(*owners[k], fds[2 + 2 * k].revents, fds[3 + 2 * k].revents, after);
            live.remove_if([](const Connection& c) { return c.closed; });
        }
        for (Connection& c : live) closeBoth(c);
        live.clear();
    }
};

Forwarder::Forwarder(Options options) : d(std::make_unique<Impl>(std::move(options))) {}

Forwarder::~Forwarder() { stop(); }

void Forwarder::start()
{
    if (d->thread.joinable()) return;
    d->listenOn();
    if (pipe2(d->wake, O_NONBLOCK | O_CLOEXEC) != 0) throw std::runtime_error("forwarder: pipe failed");
    d->stopping = false;
    d->thread = std::thread([this] { d->run(); });
}

void Forwarder::stop()
{
    if (!d->thread.joinable()) return;
    d->stopping = true;
    const char wake = 1;
    [[maybe_unused]] const ssize_t written = write(d->wake[1], &wake, 1);
    d->thread.join();
    for (int& fd : {std::ref(d->wake[0]), std::ref(d->wake[1]), std::ref(d->listener)}) {
        if (fd >= 0) close(fd);
        fd = -1;
    }
}

QString Forwarder::address() const { return d->address; }

void Forwarder::cutNextRequest(Cut how) { d->armed = how == Cut::Request ? 1 : 2; }

void Forwarder::refuseConnections(bool on) { d->refusing = on; }

Forwarder::Counts Forwarder::counts() const
{
    Counts c;
    c.connections = d->connections;
    c.messages = d->messages;
    c.requestsLost = d->requestsLost;
    c.answersLost = d->answersLost;
    c.cuts = c.requestsLost + c.answersLost;
    return c;
}
