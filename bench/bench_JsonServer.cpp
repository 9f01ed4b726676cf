// Load on the JSON command server over loopback.
//
//  1. Sixteen clients, each on its own thread, send small "get" requests one
//     after another for a few seconds: requests per second and the median and
//     99th-percentile round trip.
//  2. Eight clients do the same, first alone, then beside one peer that
//     sends legal 15 MiB frames back to back: how fairly the connections'
//     shared thread serves them.
//  3. 64 peers each hold a 15 MiB frame that they never end, with the
//     server's default limits: the peak growth of resident memory.
//  4. 200,000 frames that repeat a key holding an object (Qt 5.15's parser
//     leaks on each): the resident memory left behind after the peer left.
//  5. A thousand connections each send far more than a frame may hold, half
//     without ever ending the frame, half as one oversized frame: the peak
//     growth of the process's resident memory with the frame bound (for two
//     flood sizes), and for comparison without it.
//
// Usage: bench_JsonServer [seconds=3] [bytesPerFloodConnection=1048576]

#include "Linux/drivers/I_JsonClient.h"
#include "Linux/drivers/JsonServer.h"

#include <QAtomicInt>
#include <QCoreApplication>
#include <QFile>
#include <QTimer>

#include <algorithm>
#include <arpa/inet.h>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <malloc.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {
using Clock = std::chrono::steady_clock;

QAtomicInt liveClients;
QAtomicInt accepted; // connections of the current flood taken by the server

class BenchClient : public I_JsonClient
{
public:
    BenchClient(QTcpSocket* socket, const JsonClientSettings& settings) : I_JsonClient(QString(), socket, settings)
    {
        liveClients.ref();
        accepted.ref();
    }
    ~BenchClient() override { liveClients.deref(); }

protected:
    bool canDbSync() override { return false; }
    bool isIdleMode() override { return false; }
    QString getSoftwareName() override { return QStringLiteral("Bench"); }
    Version getSoftwareRev() override { return Version(1, 0, 0, 'r'); }
};

// Connection lines would drown the figures.
void quietHandler(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    if (type != QtInfoMsg && type != QtWarningMsg)
        std::fprintf(stderr, "%s\n", qPrintable(message));
}

qint64 residentBytes()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toLongLong() * 1024;
    }
    return 0;
}

int connectLoopback(quint16 port, bool blocking)
{
    const int fd = ::socket(AF_INET, SOCK_STREAM | (blocking ? 0 : SOCK_NONBLOCK), 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof(address));
    const int one = 1;
    ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof(one));
    return fd;
}

// Runs the event loop (which accepts the connections) until work() returns.
void runWhileServing(const std::function<void()>& work)
{
    std::thread worker([&] {
        work();
        QMetaObject::invokeMethod(qApp, &QCoreApplication::quit, Qt::QueuedConnection);
    });
    QCoreApplication::exec();
    worker.join();
}

// One closed-loop client: a request, its reply, the next request.
void requestLoop(quint16 port, Clock::time_point end, std::vector<double>* latenciesMs)
{
    const int fd = connectLoopback(port, true);
    const QByteArray request =
        QByteArrayLiteral(R"({"uuid":"0f8fad5b-d9cb-469f-a165-70867728950e","command":"get","type":"softwareName"})")
        + '\0';
    char reply[4096];
    while (Clock::now() < end) {
        const Clock::time_point sent = Clock::now();
        if (::send(fd, request.constData(), static_cast<size_t>(request.size()), MSG_NOSIGNAL) != request.size())
            break;
        bool complete = false;
        while (!complete) {
            const ssize_t got = ::recv(fd, reply, sizeof(reply), 0);
            if (got <= 0) {
                ::close(fd);
                return;
            }
            complete = std::memchr(reply, '\0', static_cast<size_t>(got)) != nullptr;
        }
        latenciesMs->push_back(std::chrono::duration<double, std::milli>(Clock::now() - sent).count());
    }
    ::close(fd);
}

void requestBench(int seconds)
{
    JsonServer server([](QTcpSocket* socket) { return new BenchClient(socket, JsonClientSettings()); });
    server.listen(QHostAddress::LocalHost, 0);
    constexpr int clients = 16;
    std::vector<std::vector<double>> latencies(clients);
    const Clock::time_point start = Clock::now();
    runWhileServing([&] {
        const Clock::time_point end = Clock::now() + std::chrono::seconds(seconds);
        std::vector<std::thread> threads;
        for (int i = 0; i < clients; ++i)
            threads.emplace_back(requestLoop, server.serverPort(), end, &latencies[static_cast<size_t>(i)]);
        for (std::thread& thread : threads)
            thread.join();
    });
    const double elapsed = std::chrono::duration<double>(Clock::now() - start).count();

    std::vector<double> all;
    for (const std::vector<double>& own : latencies)
        all.insert(all.end(), own.begin(), own.end());
    std::sort(all.begin(), all.end());
    if (all.empty()) {
        std::printf("requests: no reply\n");
        return;
    }
    const auto percentile = [&all](double p) { return all[static_cast<size_t>(p * (all.size() - 1))]; };
    std::printf("requests: %d clients, %.1f s, %zu requests, %.0f req/s, p50 %.3f ms, p99 %.3f ms\n", clients,
                elapsed, all.size(), all.size() / elapsed, percentile(0.50), percentile(0.99));
}

// One peer that sends legal frames of frameBytes back to back: a "get"
// request padded with a long text, replies read as they come.
void bigFrameLoop(quint16 port, Clock::time_point end, int frameBytes, long* frames)
{
    const int fd = connectLoopback(port, true);
    const QByteArray head = R"({"uuid":"0f8fad5b-d9cb-469f-a165-70867728950e","command":"get","type":"softwareName","pad":")";
    QByteArray frame = head + QByteArray(frameBytes - head.size() - 3, 'a') + "\"}";
    frame.append('\0');
    char reply[4096];
    while (Clock::now() < end) {
        for (qint64 sent = 0; sent < frame.size();) {
            const ssize_t wrote = ::send(fd, frame.constData() + sent, static_cast<size_t>(frame.size() - sent),
                                         MSG_NOSIGNAL);
            if (wrote <= 0) {
                ::close(fd);
                return;
            }
            sent += wrote;
            ssize_t got = 0;
            while ((got = ::recv(fd, reply, sizeof(reply), MSG_DONTWAIT)) > 0)
                *frames += static_cast<long>(std::count(reply, reply + got, '\0'));
        }
    }
    ::close(fd);
}

// Eight peers send small requests one after another, first alone, then
// beside one peer that sends legal frames of frameBytes back to back: the
// small peers' requests per second show how fairly the connections' shared
// thread is served.
void fairnessBench(int seconds, int frameBytes)
{
    JsonServer server([](QTcpSocket* socket) { return new BenchClient(socket, JsonClientSettings()); });
    server.listen(QHostAddress::LocalHost, 0);
    constexpr int clients = 8;
    for (const bool withBigFrames : {false, true}) {
        std::vector<std::vector<double>> latencies(clients);
        long bigReplies = 0;
        runWhileServing([&] {
            const Clock::time_point end = Clock::now() + std::chrono::seconds(seconds);
            std::vector<std::thread> threads;
            if (withBigFrames) {
                threads.emplace_back(bigFrameLoop, server.serverPort(), end, frameBytes, &bigReplies);
                std::this_thread::sleep_for(std::chrono::milliseconds(200));
            }
            for (int i = 0; i < clients; ++i)
                threads.emplace_back(requestLoop, server.serverPort(), end, &latencies[static_cast<size_t>(i)]);
            for (std::thread& thread : threads)
                thread.join();
        });
        std::vector<double> all;
        for (const std::vector<double>& own : latencies)
            all.insert(all.end(), own.begin(), own.end());
        std::sort(all.begin(), all.end());
        const double p99 = all.empty() ? 0 : all[static_cast<size_t>(0.99 * (all.size() - 1))];
        std::printf("fairness: %d small clients %s: %.0f req/s, p99 %.3f ms%s\n", clients,
                    withBigFrames ? "beside one peer sending big frames" : "alone",
                    all.size() / double(seconds), p99,
                    withBigFrames ? qPrintable(QStringLiteral(" (%1 frames of %2 bytes answered)")
                                                   .arg(bigReplies)
                                                   .arg(frameBytes))
                                  : "");
    }
}

// Sends bytesEach on every connection from one shared buffer, so that the
// client side holds nothing: "{", spaces, and on odd connections a final zero
// byte. Ends when the server has closed every connection, or everything is
// sent and the server has been quiet for a second (a connection that stalled
// long enough had its partial frame dropped, and its rest fits the bound).
// Returns the number of connections that got a reply before being closed.
int flood(quint16 port, int connections, int bytesEach)
{
    const std::vector<char> spaces(65536, ' ');
    std::vector<int> fds;
    std::vector<int> sent(static_cast<size_t>(connections), 0);
    std::vector<bool> told(static_cast<size_t>(connections), false);
    // In small batches, each accepted before the next: the listen queue is short.
    for (int i = 0; i < connections; ++i) {
        fds.push_back(connectLoopback(port, true));
        ::fcntl(fds.back(), F_SETFL, ::fcntl(fds.back(), F_GETFL) | O_NONBLOCK);
        if (i % 25 == 24 || i == connections - 1) {
            while (accepted.loadAcquire() < i + 1)
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }

    std::vector<pollfd> polls(static_cast<size_t>(connections));
    int open = connections;
    const auto allSent = [&] {
        return std::all_of(sent.begin(), sent.end(), [bytesEach](int done) { return done >= bytesEach; });
    };
    while (open > 0) {
        for (size_t i = 0; i < polls.size(); ++i) {
            const short wanted = sent[i] < bytesEach ? POLLIN | POLLOUT : POLLIN;
            polls[i] = {fds[i], static_cast<short>(fds[i] < 0 ? 0 : wanted), 0};
        }
        if (::poll(polls.data(), polls.size(), allSent() ? 1000 : 10000) <= 0)
            break;
        for (size_t i = 0; i < polls.size(); ++i) {
            const short events = polls[i].revents;
            if (fds[i] < 0 || events == 0)
                continue;
            if (events & POLLOUT) {
                const int remaining = bytesEach - sent[i];
                const bool endsFrame = i % 2 == 1;
                const char* data = spaces.data();
                int size = std::min<int>(static_cast<int>(spaces.size()), remaining - (endsFrame ? 1 : 0));
                if (sent[i] == 0) {
                    data = "{";
                    size = 1;
                } else if (size == 0) {
                    data = "";
                    size = 1; // the zero byte
                }
                const ssize_t wrote = ::send(fds[i], data, static_cast<size_t>(size), MSG_NOSIGNAL);
                if (wrote > 0)
                    sent[i] += static_cast<int>(wrote);
            }
            if (events & (POLLIN | POLLERR | POLLHUP)) {
                char reply[4096];
                if (::recv(fds[i], reply, sizeof(reply), 0) > 0) {
                    told[i] = true;
                    continue;
                }
                ::close(fds[i]);
                fds[i] = -1;
                --open;
            }
        }
    }
    for (int fd : fds) {
        if (fd >= 0)
            ::close(fd);
    }
    return static_cast<int>(std::count(told.begin(), told.end(), true));
}

void floodBench(int bytesEach, bool bounded)
{
    JsonClientSettings settings;
    settings.maxFrameSize = bounded ? 65536 : std::numeric_limits<qint32>::max();
    settings.disconnectDelayMs = 0;
    // Every connection is let in and nothing but the frame bound counts.
    PeerServerLimits limits;
    limits.maxConnections = 1000;
    limits.maxBufferedBytes = std::numeric_limits<qint64>::max() / 2;
    JsonServer server([settings](QTcpSocket* socket) { return new BenchClient(socket, settings); }, limits);
    server.listen(QHostAddress::LocalHost, 0);

    malloc_trim(0);
    const qint64 baseline = residentBytes();
    qint64 peak = baseline;
    QTimer sampler;
    QObject::connect(&sampler, &QTimer::timeout, [&peak] { peak = std::max(peak, residentBytes()); });
    sampler.start(5);

    constexpr int connections = 1000;
    int told = 0;
    accepted.storeRelease(0);
    runWhileServing([&] {
        told = flood(server.serverPort(), connections, bytesEach);
        while (liveClients.loadAcquire() > 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
    });
    peak = std::max(peak, residentBytes());
    malloc_trim(0);
    const qint64 after = residentBytes();

    std::printf("flood, %s: %d connections x %d bytes, %d told and dropped by the server, peak RSS +%.1f MiB, "
                "after +%.1f MiB\n",
                bounded ? "frame bound 64 KiB" : "no frame bound", connections, bytesEach, told,
                (peak - baseline) / 1048576.0, (after - baseline) / 1048576.0);
}
}

// One peer sends frames whose object repeats a key holding an object, on
// which Qt 5.15's JSON parser leaks, and reads every reply; then it leaves.
// The growth of resident memory that stays behind.
void repeatedKeyBench(int frames)
{
    JsonServer server([](QTcpSocket* socket) {
        JsonClientSettings settings;
        settings.disconnectDelayMs = 0;
        return new BenchClient(socket, settings);
    });
    server.listen(QHostAddress::LocalHost, 0);
    malloc_trim(0);
    const qint64 baseline = residentBytes();
    long replies = 0;
    runWhileServing([&] {
        const int fd = connectLoopback(server.serverPort(), true);
        QByteArray frame = R"({"x":{"a":{"b":[1,2,3]}},"x":1,"uuid":"0f8fad5b-d9cb-469f-a165-70867728950e",)"
                           R"("command":"get","type":"softwareName"})";
        frame.append('\0');
        std::thread reader([&] {
            char reply[65536];
            while (replies < frames) {
                const ssize_t got = ::recv(fd, reply, sizeof(reply), 0);
                if (got <= 0)
                    break;
                replies += static_cast<long>(std::count(reply, reply + got, '\0'));
            }
        });
        QByteArray batch;
        for (int i = 0; i < 1000; ++i)
            batch += frame;
        for (int sent = 0; sent < frames; sent += 1000)
            ::send(fd, batch.constData(), static_cast<size_t>(batch.size()), MSG_NOSIGNAL);
        reader.join();
        ::close(fd);
        while (liveClients.loadAcquire() > 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
    });
    malloc_trim(0);
    std::printf("repeated keys: %d frames answered %ld times, resident memory left behind +%.1f MiB\n", frames,
                replies, (residentBytes() - baseline) / 1048576.0);
}

// Peers that send a long frame and never end it, trickling a byte now and
// then so that it is not dropped as incomplete: with the server's default
// limits, the peak growth of resident memory.
void heldFramesBench(int connections, int frameBytes)
{
    JsonClientSettings settings;
    settings.disconnectDelayMs = 0;
    JsonServer server([settings](QTcpSocket* socket) { return new BenchClient(socket, settings); });
    server.listen(QHostAddress::LocalHost, 0);

    malloc_trim(0);
    const qint64 baseline = residentBytes();
    qint64 peak = baseline;
    QTimer sampler;
    QObject::connect(&sampler, &QTimer::timeout, [&peak] { peak = std::max(peak, residentBytes()); });
    sampler.start(5);

    int closedEarly = 0;
    runWhileServing([&] {
        const std::vector<char> spaces(65536, ' ');
        std::vector<int> fds;
        std::vector<int> sent(static_cast<size_t>(connections), 0);
        for (int i = 0; i < connections; ++i) {
            fds.push_back(connectLoopback(server.serverPort(), true));
            ::fcntl(fds.back(), F_SETFL, ::fcntl(fds.back(), F_GETFL) | O_NONBLOCK);
            ::send(fds.back(), "{", 1, MSG_NOSIGNAL);
        }
        // A peer that is told anything is being dropped.
        const auto closed = [](int fd) {
            char reply[4096];
            const ssize_t got = ::recv(fd, reply, sizeof(reply), MSG_DONTWAIT);
            return got >= 0 || (errno != EAGAIN && errno != EWOULDBLOCK);
        };
        const Clock::time_point end = Clock::now() + std::chrono::seconds(20);
        for (bool more = true; more && Clock::now() < end;) {
            more = false;
            for (size_t i = 0; i < fds.size(); ++i) {
                if (fds[i] < 0 || sent[i] >= frameBytes)
                    continue;
                if (closed(fds[i])) {
                    ::close(fds[i]);
                    fds[i] = -1;
                    ++closedEarly;
                    continue;
                }
                const ssize_t wrote = ::send(fds[i], spaces.data(),
                                             static_cast<size_t>(std::min<int>(65536, frameBytes - sent[i])),
                                             MSG_NOSIGNAL);
                if (wrote < 0 && errno != EAGAIN && errno != EWOULDBLOCK) {
                    ::close(fds[i]);
                    fds[i] = -1;
                    ++closedEarly;
                    continue;
                }
                if (wrote > 0)
                    sent[i] += static_cast<int>(wrote);
                more = true;
            }
        }
        for (int tick = 0; tick < 20; ++tick) {
            for (int fd : fds) {
                if (fd >= 0)
                    ::send(fd, " ", 1, MSG_NOSIGNAL);
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        for (int fd : fds) {
            if (fd >= 0)
                ::close(fd);
        }
        while (liveClients.loadAcquire() > 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
    });
    peak = std::max(peak, residentBytes());
    std::printf("held frames, default limits: %d connections x %d bytes never ended, %d turned away or dropped, "
                "peak RSS +%.1f MiB\n",
                connections, frameBytes, closedEarly, (peak - baseline) / 1048576.0);
}

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    qInstallMessageHandler(quietHandler);
    const int seconds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3;
    const int bytesEach = argc > 2 ? std::max(65537, std::atoi(argv[2])) : 1048576;

    requestBench(seconds);
    fairnessBench(seconds, 15 * 1024 * 1024 - 100 * 1024);
    heldFramesBench(64, 15 * 1024 * 1024);
    repeatedKeyBench(200000);
    // With the bound the peak does not follow what the peers send.
    floodBench(bytesEach, true);
    floodBench(bytesEach * 4, true);
    floodBench(bytesEach, false);
    return 0;
}
