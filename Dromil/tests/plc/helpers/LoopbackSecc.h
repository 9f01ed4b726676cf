#pragma once

#include <QByteArray>
#include <QList>
#include <QtGlobal>

#include <arpa/inet.h>
#include <linux/sockios.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

// A charger's communication controller at the far end of a real loopback TCP
// connection, on a thread of its own and apart from our socket classes: it
// accepts one connection, reads each request frame whole (8-byte header,
// then the payload it announces) and answers it with the next answer's
// pieces, each sent on its own after its pause, or held until the test
// releases it. An answer counts as delivered once the kernel has every byte
// of it acknowledged, so its bytes wait in the vehicle's receive queue.
class LoopbackSecc
{
public:
    struct Piece
    {
        QByteArray bytes;
        int pauseMs = 0;
        bool held = false; // sent once release() is called
    };
    using Answer = QList<Piece>;

    // The frame's bytes, one piece each, every piece after that pause.
    static Answer trickled(const QByteArray& frame, int pauseMs)
    {
        Answer pieces;
        for (char byte : frame)
            pieces.append(Piece{QByteArray(1, byte), pauseMs, false});
        return pieces;
    }

    explicit LoopbackSecc(QList<Answer> answers) : answers(std::move(answers))
    {
        listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof(address);
        if (listener < 0 || ::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0
            || ::listen(listener, 1) != 0
            || ::getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length) != 0)
            return;
        listeningPort = ntohs(address.sin_port);
        worker = std::thread([this] { serve(); });
    }

    ~LoopbackSecc()
    {
        stopping = true;
        release();
        if (listener >= 0)
            ::shutdown(listener, SHUT_RDWR);
        const int connected = connection.load();
        if (connected >= 0)
            ::shutdown(connected, SHUT_RDWR);
        if (worker.joinable())
            worker.join();
        if (connected >= 0)
            ::close(connected);
        if (listener >= 0)
            ::close(listener);
    }

    LoopbackSecc(const LoopbackSecc&) = delete;
    LoopbackSecc& operator=(const LoopbackSecc&) = delete;

    quint16 port() const { return listeningPort; }

    void release()
    {
        std::lock_guard<std::mutex> locker(mutex);
        released = true;
        wake.notify_all();
    }

    // Waits until that many answers have every byte acknowledged by the
    // vehicle's kernel; false when they were not in time. Runs no event
    // loop, so the bytes stay in the kernel's queue, not the socket's.
    bool waitDelivered(int answers, int timeoutMs)
    {
        std::unique_lock<std::mutex> locker(mutex);
        return wake.wait_for(locker, std::chrono::milliseconds(timeoutMs),
                             [this, answers] { return deliveredAnswers >= answers; });
    }

private:
    void serve()
    {
        const int accepted = ::accept4(listener, nullptr, nullptr, SOCK_CLOEXEC);
        if (accepted < 0)
            return;
        connection = accepted;
        const int noDelay = 1;
        ::setsockopt(accepted, IPPROTO_TCP, TCP_NODELAY, &noDelay, sizeof(noDelay));
        for (const Answer& answer : answers) {
            if (!readFrame(accepted))
                return;
            for (const Piece& piece : answer) {
                if (piece.held && !waitForRelease())
                    return;
                std::this_thread::sleep_for(std::chrono::milliseconds(piece.pauseMs));
                if (::send(accepted, piece.bytes.constData(), size_t(piece.bytes.size()), MSG_NOSIGNAL)
                    != piece.bytes.size())
                    return;
            }
            if (!waitAcknowledged(accepted))
                return;
            std::lock_guard<std::mutex> locker(mutex);
            ++deliveredAnswers;
            wake.notify_all();
        }
        // Stays connected until the test ends, as a charger between requests.
        char byte;
        while (!stopping && ::recv(accepted, &byte, 1, 0) > 0) {
        }
    }

    bool readExactly(int fd, char* into, size_t count)
    {
        size_t done = 0;
        while (done < count) {
            const ssize_t got = ::recv(fd, into + done, count - done, 0);
            if (got <= 0)
                return false;
            done += size_t(got);
        }
        return true;
    }

    bool readFrame(int fd)
    {
        unsigned char header[8];
        if (!readExactly(fd, reinterpret_cast<char*>(header), sizeof(header)))
            return false;
        const quint32 length = quint32(header[4]) << 24 | quint32(header[5]) << 16 | quint32(header[6]) << 8 | header[7];
        if (length > 4096)
            return false;
        QByteArray payload(int(length), '\0');
        return readExactly(fd, payload.data(), length);
    }

    bool waitForRelease()
    {
        std::unique_lock<std::mutex> locker(mutex);
        wake.wait(locker, [this] { return released; });
        released = false;
        return !stopping;
    }

    bool waitAcknowledged(int fd)
    {
        while (!stopping) {
            int unacknowledged = 0;
            if (::ioctl(fd, SIOCOUTQ, &unacknowledged) != 0)
                return false;
            if (unacknowledged == 0)
                return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return false;
    }

    QList<Answer> answers;
    int listener = -1;
    quint16 listeningPort = 0;
    std::atomic<int> connection{-1};
    int deliveredAnswers = 0;
    std::atomic<bool> stopping{false};
    std::mutex mutex;
    std::condition_variable wake;
    bool released = false;
    std::thread worker;
};
