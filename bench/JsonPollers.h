#pragma once

// Remote pollers of a unit's JSON port, as screens and a control room poll
// it: each poller asks its queries one after another, rounds starting on a
// fixed schedule over a window of the given length; a round that overruns
// delays the next, and a reply the window does not hold is not served.
// All pollers share one thread and one poll(); a reply is matched by its
// uuid and errorCode 0 and otherwise left unparsed, so that the client is
// never what limits the figures.

#include "Common/drivers/HandshakeDigest.h"

#include <QByteArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QString>
#include <QStringList>
#include <QUuid>

#include <algorithm>
#include <arpa/inet.h>
#include <chrono>
#include <cstdio>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>
#include <vector>

class JsonPollers
{
public:
    // "get:systemStatus", "elevated:getFdResults": command and type. Any
    // "elevated" query makes every poller ask for elevated access first.
    struct Plan
    {
        quint16 port = 1235;
        int pollers = 20;
        double rate = 15;
        double seconds = 10;
        QStringList queries;
    };

    // Latencies in milliseconds per query (in the plan's order), and the
    // replies asked of each.
    struct Figures
    {
        QStringList queries;
        std::vector<std::vector<double>> ms;
        qint64 askedEach = 0;
        int refused = 0; // errors and replies that matched no request
        bool connected = true;
    };

    static Figures run(const Plan& plan)
    {
        using Clock = std::chrono::steady_clock;
        Figures figures;
        figures.queries = plan.queries;
        figures.ms.resize(size_t(plan.queries.size()));
        const bool elevate = std::any_of(plan.queries.begin(), plan.queries.end(),
                                         [](const QString& q) { return q.startsWith(QLatin1String("elevated:")); });
        std::vector<Poller> pollers(size_t(plan.pollers));
        for (Poller& poller : pollers) {
            poller.fd = connectTo(plan.port);
            if (poller.fd < 0 || (elevate && !elevated(poller.fd))) {
                figures.connected = false;
                closeAll(pollers);
                return figures;
            }
        }
        const double periodMs = 1000.0 / plan.rate;
        const qint64 rounds = qint64(plan.rate * plan.seconds + 0.5);
        figures.askedEach = rounds * plan.pollers;
        const Clock::time_point start = Clock::now() + std::chrono::milliseconds(200);
        const auto at = [&](double ms) { return start + std::chrono::microseconds(qint64(ms * 1000)); };
        for (size_t i = 0; i < pollers.size(); ++i) {
            // Spread over one period, as independent screens are.
            pollers[i].first = at(periodMs * double(i) / double(pollers.size()));
            pollers[i].next = pollers[i].first;
            pollers[i].windowEnd = at(periodMs * (double(i) / double(pollers.size()) + double(rounds)));
        }
        const Clock::time_point end = pollers.back().windowEnd;
        std::vector<pollfd> polled(pollers.size());
        for (Clock::time_point now = Clock::now(); now < end; now = Clock::now()) {
            Clock::time_point wake = end;
            for (Poller& poller : pollers) {
                if (poller.step < 0 && poller.round < rounds && now >= poller.next && now < poller.windowEnd) {
                    poller.step = 0;
                    ask(poller, plan.queries, now);
                }
                if (poller.step < 0 && poller.round < rounds)
                    wake = std::min(wake, poller.next);
            }
            for (size_t i = 0; i < pollers.size(); ++i)
                polled[i] = pollfd{pollers[i].fd, POLLIN, 0};
            const qint64 waitMs = std::chrono::duration_cast<std::chrono::milliseconds>(wake - now).count();
            ::poll(polled.data(), nfds_t(polled.size()), int(std::clamp<qint64>(waitMs, 0, 100)));
            for (size_t i = 0; i < pollers.size(); ++i) {
                if (polled[i].revents & (POLLIN | POLLHUP | POLLERR))
                    readReply(pollers[i], plan, figures, periodMs);
            }
        }
        closeAll(pollers);
        return figures;
    }

    // p50, p99 and worst of the values, and the share served of `asked`.
    static void print(const char* label, std::vector<double> ms, qint64 asked)
    {
        if (ms.empty()) {
            std::printf("  %-34s no replies\n", label);
            return;
        }
        std::sort(ms.begin(), ms.end());
        const auto quantile = [&](double q) { return ms[size_t(q * double(ms.size() - 1))]; };
        std::printf("  %-34s served %5.1f %% of %6lld  p50 %6.1f ms  p99 %6.1f ms  worst %7.1f ms\n", label,
                    100.0 * double(ms.size()) / double(asked), static_cast<long long>(asked), quantile(0.5),
                    quantile(0.99), ms.back());
    }

    static void print(const Figures& figures)
    {
        std::vector<double> all;
        for (int q = 0; q < figures.queries.size(); ++q) {
            const std::vector<double>& ms = figures.ms[size_t(q)];
            const QString label = QLatin1String("  \"") + figures.queries.at(q).section(QLatin1Char(':'), 1) + '"';
            print(qPrintable(label), ms, figures.askedEach);
            all.insert(all.end(), ms.begin(), ms.end());
        }
        print("  all", all, figures.askedEach * qint64(figures.ms.size()));
        if (figures.refused > 0)
            std::printf("    %d replies were errors or matched no request\n", figures.refused);
    }

private:
    using Clock = std::chrono::steady_clock;

    struct Poller
    {
        int fd = -1;
        QByteArray buffer;
        QByteArray uuid;
        int step = -1; // the query awaiting its reply; -1 between rounds
        qint64 round = 0;
        Clock::time_point first, next, windowEnd, sentAt;
    };

    static int connectTo(quint16 port)
    {
        const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(port);
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        if (fd < 0 || ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
            if (fd >= 0)
                ::close(fd);
            return -1;
        }
        const int one = 1;
        ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
        return fd;
    }

    static void closeAll(std::vector<Poller>& pollers)
    {
        for (Poller& poller : pollers) {
            if (poller.fd >= 0)
                ::close(poller.fd);
        }
    }

    static bool sendAll(int fd, const QByteArray& bytes)
    {
        for (qint64 sent = 0; sent < bytes.size();) {
            const ssize_t n = ::send(fd, bytes.constData() + sent, size_t(bytes.size() - sent), MSG_NOSIGNAL);
            if (n <= 0)
                return false;
            sent += n;
        }
        return true;
    }

    // One blocking exchange, for the elevation before the rounds.
    static QJsonObject exchange(int fd, QJsonObject request)
    {
        request.insert(QStringLiteral("uuid"), QUuid::createUuid().toString(QUuid::WithoutBraces));
        if (!sendAll(fd, QJsonDocument(request).toJson(QJsonDocument::Compact) + '\0'))
            return QJsonObject();
        QByteArray frame;
        char c = 0;
        while (::recv(fd, &c, 1, 0) == 1 && c != '\0')
            frame.append(c);
        QJsonObject reply = QJsonDocument::fromJson(frame).object();
        reply.insert(QStringLiteral("requestUuid"), request.value(QStringLiteral("uuid")));
        return reply;
    }

    static QString addressOf(int fd, bool peer)
    {
        sockaddr_in address{};
        socklen_t length = sizeof address;
        if ((peer ? ::getpeername(fd, reinterpret_cast<sockaddr*>(&address), &length)
                  : ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length)) != 0)
            return QString();
        char text[INET_ADDRSTRLEN] = {};
        ::inet_ntop(AF_INET, &address.sin_addr, text, sizeof text);
        return QString::fromLatin1(text);
    }

    // The digest names both ends as the unit's socket sees them: IPv4 mapped
    // into IPv6 on a server listening on every address, else plain.
    static bool elevated(int fd)
    {
        for (const QString& mapped : {QStringLiteral("::ffff:"), QString()}) {
            const QJsonObject start = exchange(fd, {{"command", "elevateAccess"}, {"type", "start"}});
            const QString digest = HandshakeDigest::elevatedAccess(
                start.value("requestUuid").toString(), mapped + addressOf(fd, false), start.value("data").toString(),
                mapped + addressOf(fd, true));
            const QJsonObject reply = exchange(fd, {{"command", "elevateAccess"}, {"type", "response"}, {"data", digest}});
            if (reply.value("errorCode").toInt(-1) == 0)
                return true;
        }
        return false;
    }

    static void ask(Poller& poller, const QStringList& queries, Clock::time_point now)
    {
        const QString query = queries.at(poller.step);
        poller.uuid = QUuid::createUuid().toString(QUuid::WithoutBraces).toLatin1();
        poller.sentAt = now;
        const QByteArray request = "{\"uuid\":\"" + poller.uuid + "\",\"command\":\""
                                   + query.section(QLatin1Char(':'), 0, 0).toLatin1() + "\",\"type\":\""
                                   + query.section(QLatin1Char(':'), 1).toLatin1() + "\"}";
        sendAll(poller.fd, request + '\0');
    }

    static void readReply(Poller& poller, const Plan& plan, Figures& figures, double periodMs)
    {
        char chunk[1 << 16];
        const ssize_t n = ::recv(poller.fd, chunk, sizeof chunk, MSG_DONTWAIT);
        if (n <= 0)
            return;
        poller.buffer.append(chunk, int(n));
        const int zero = poller.buffer.indexOf('\0');
        if (zero < 0 || poller.step < 0)
            return;
        const Clock::time_point now = Clock::now();
        // Keys come in their sorted order: the code before the value, the uuid after it.
        const QByteArray frame = poller.buffer.left(zero);
        poller.buffer.remove(0, zero + 1);
        const bool matched = frame.startsWith("{\"errorCode\":0,")
                             && frame.endsWith("\"uuid\":\"" + poller.uuid + "\"}");
        if (!matched)
            ++figures.refused;
        else if (now < poller.windowEnd)
            figures.ms[size_t(poller.step)].push_back(
                std::chrono::duration<double, std::milli>(now - poller.sentAt).count());
        if (++poller.step < plan.queries.size())
            return ask(poller, plan.queries, now);
        poller.step = -1;
        ++poller.round;
        poller.next = std::max(now, poller.first + std::chrono::microseconds(qint64(periodMs * 1000 * double(poller.round))));
    }
};
