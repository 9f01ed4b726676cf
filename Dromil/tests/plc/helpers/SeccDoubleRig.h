#pragma once

#include "exi/ExiVectors.h"
#include "helpers/DebianPython.h"

#include <QByteArray>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStringList>
#include <QNetworkInterface>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <sched.h>
#include <unistd.h>

// The charger's communication controller played by secc_double.py at the far
// end of a veth pair: this test process moves into a network namespace of its
// own (as root, or as root of a user namespace of its own), where the near
// end is "eth1" with the vehicle's MAC and a link-local address usable at
// once; the double runs in a second namespace holding the far end, "secc0".
// Nothing of the host's network is touched.
class SeccDoubleRig
{
public:
    static constexpr int eventWaitMs = 15000;

    // Empty once this process has its own namespace; else why not.
    static QString enterNamespace()
    {
        static const QString reason = makeNamespace();
        return reason;
    }

    ~SeccDoubleRig() { stop(); }

    // Why the tests over the pair cannot run here (no vectors, no
    // namespace); empty when they can. Missing vectors fail under CI.
    static QString skipReason(bool* mustFail)
    {
        QString missing;
        ExiVectors::load("din70121.json", &missing);
        *mustFail = !missing.isEmpty() && ExiVectors::underCi();
        return missing.isEmpty() ? enterNamespace() : missing;
    }

    // One step of a script: the request expected (empty: any, kept), the
    // vector answered, how many times (-1: for ever).
    static QJsonObject step(const QString& expect, const QString& reply, int times = 1)
    {
        QJsonObject s{{"reply", reply}, {"times", times}};
        s.insert("expect", expect.isEmpty() ? QJsonValue() : QJsonValue(expect));
        return s;
    }

    // A step answered with bytes of the test's own, for an answer the vectors
    // lack; `message` names it in the double's reports ("WeldingDetectionRes").
    static QJsonObject stepWithBytes(const QString& expect, const QByteArray& reply, int times = 1,
                                     const QString& message = QString())
    {
        QJsonObject s = step(expect, QString(), times);
        s.remove("reply");
        s.insert("replyHex", QString::fromLatin1(reply.toHex()));
        if (!message.isEmpty())
            s.insert("answers", message);
        return s;
    }

    static QJsonObject script(const QString& sdp, const QJsonArray& steps = {})
    {
        return QJsonObject{{"sdp", sdp}, {"steps", steps}};
    }

    // The requests that did not equal their vectors, named and in hex.
    QStringList mismatches()
    {
        QStringList found;
        for (const QJsonObject& seen : eventsNamed("request")) {
            if (!seen.value("match").toBool())
                found << seen.value("expected").toString() + " " + seen.value("hex").toString();
        }
        return found;
    }

    // Starts the double with the script; empty when it is ready, else why not.
    QString start(const QJsonObject& script)
    {
        const QString reason = enterNamespace();
        if (!reason.isEmpty())
            return reason;
        QString missing;
        ExiVectors::load("din70121.json", &missing);
        if (!missing.isEmpty())
            return missing;
        if (!scratch.isValid())
            return QStringLiteral("no temporary folder");
        QFile scriptFile(scratch.filePath("script.json"));
        if (!scriptFile.open(QIODevice::WriteOnly))
            return QStringLiteral("script not written");
        scriptFile.write(QJsonDocument(script).toJson());
        scriptFile.close();

        // An earlier pair may still be on its way out with its namespace.
        const bool made = QTest::qWaitFor(
            [] {
                return ip({"link", "add", "eth1", "address", "0a:1b:2c:3d:4e:5f", "type", "veth", "peer", "name",
                           "secc0"});
            },
            eventWaitMs);
        if (!made)
            return QStringLiteral("no veth pair could be made");
        writeProc("/proc/sys/net/ipv6/conf/eth1/accept_dad", "0");
        double_.setProgram("unshare");
        double_.setArguments({"-n", "--", debianPython(),
                              QString::fromLocal8Bit(qgetenv("ORVANE_TEST_SOURCE_DIR"))
                                  + "/Dromil/tests/plc/secc_double.py",
                              "--vectors", ExiVectors::directory(), "--script", scriptFile.fileName()});
        double_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        double_.start();
        // Only once it runs has its namespace been made; the far end moved
        // in before that would stay here.
        if (!double_.waitForStarted() || event("started").isEmpty())
            return QStringLiteral("the SECC double did not start");
        if (!ip({"link", "set", "secc0", "netns", QString::number(double_.processId())})
            || !ip({"link", "set", "eth1", "up"}))
            return QStringLiteral("the veth pair could not be set up");
        double_.write("go\n");
        if (event("ready").isEmpty())
            return QStringLiteral("the SECC double did not get ready");
        // The carrier comes up with the far end; its link-local address then.
        if (!QTest::qWaitFor([] { return hasLinkLocal(); }, eventWaitMs))
            return QStringLiteral("eth1 got no link-local address");
        return QString();
    }

    // The next event of that name from the double (earlier ones of other
    // names are kept); an empty object when none comes in time.
    QJsonObject event(const QString& name, int timeoutMs = eventWaitMs)
    {
        QJsonObject found;
        const bool arrived = QTest::qWaitFor(
            [&] {
                readEvents();
                for (int i = 0; i < pending.size(); ++i) {
                    if (pending[i].value("event").toString() == name) {
                        found = pending.takeAt(i);
                        return true;
                    }
                }
                return double_.state() == QProcess::NotRunning;
            },
            timeoutMs);
        Q_UNUSED(arrived)
        return found;
    }

    // Every event of that name that came so far.
    QList<QJsonObject> eventsNamed(const QString& name)
    {
        readEvents();
        QList<QJsonObject> named;
        for (const QJsonObject& e : pending) {
            if (e.value("event").toString() == name)
                named.append(e);
        }
        return named;
    }

    // The events that came since the last call, in order, whatever event()
    // took meanwhile: for whoever follows the double's session as it goes.
    QList<QJsonObject> newEvents()
    {
        readEvents();
        const QList<QJsonObject> fresh = log.mid(followed);
        followed = log.size();
        return fresh;
    }

    void stop()
    {
        // The pair goes first, at once: a namespace left by a killed double
        // is cleaned up by the kernel later, and its end of the pair with it.
        ip({"link", "del", "eth1"});
        if (double_.state() != QProcess::NotRunning) {
            double_.kill();
            double_.waitForFinished();
        }
    }

    static QHostAddress eth1LinkLocal()
    {
        for (const QNetworkAddressEntry& entry : QNetworkInterface::interfaceFromName("eth1").addressEntries()) {
            if (entry.ip().isLinkLocal() && entry.ip().protocol() == QAbstractSocket::IPv6Protocol)
                return entry.ip();
        }
        return QHostAddress();
    }

private:
    static bool hasLinkLocal() { return !eth1LinkLocal().isNull(); }

    static bool ip(const QStringList& arguments)
    {
        QProcess process;
        process.setStandardOutputFile(QProcess::nullDevice());
        process.setStandardErrorFile(QProcess::nullDevice());
        process.start(QStringLiteral("ip"), arguments);
        return process.waitForFinished() && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
    }

    static bool writeProc(const char* path, const QByteArray& value)
    {
        QFile file(QString::fromLatin1(path));
        return file.open(QIODevice::WriteOnly) && file.write(value) == value.size();
    }

    static QString makeNamespace()
    {
        if (QStandardPaths::findExecutable("ip").isEmpty() || QStandardPaths::findExecutable("unshare").isEmpty())
            return QStringLiteral("needs ip and unshare");
        if (::geteuid() != 0) {
            // Root of a user namespace of our own may make network namespaces.
            const uid_t uid = ::geteuid();
            const gid_t gid = ::getegid();
            if (::unshare(CLONE_NEWUSER | CLONE_NEWNET) != 0)
                return QStringLiteral("neither root nor allowed a user namespace for a network namespace");
            writeProc("/proc/self/setgroups", "deny");
            writeProc("/proc/self/uid_map", "0 " + QByteArray::number(uid) + " 1");
            writeProc("/proc/self/gid_map", "0 " + QByteArray::number(gid) + " 1");
        } else if (::unshare(CLONE_NEWNET) != 0) {
            return QStringLiteral("a network namespace could not be made");
        }
        if (!ip({"link", "set", "lo", "up"}))
            return QStringLiteral("the namespace's loopback could not be set up");
        return QString();
    }

    void readEvents()
    {
        while (double_.canReadLine() || double_.waitForReadyRead(0)) {
            if (!double_.canReadLine())
                continue;
            const QJsonObject e = QJsonDocument::fromJson(double_.readLine()).object();
            if (!e.isEmpty()) {
                pending.append(e);
                log.append(e);
            }
        }
    }

    QTemporaryDir scratch;
    QProcess double_;
    QList<QJsonObject> pending;
    QList<QJsonObject> log;
    int followed = 0;
};

// In a test's initTestCase: skips with the reason when the pair cannot be
// made here, fails when the vectors are missing under CI.
#define SECC_DOUBLE_REQUIRED()                                                               \
    do {                                                                                     \
        bool mustFail = false;                                                               \
        const QString reason = SeccDoubleRig::skipReason(&mustFail);                         \
        if (mustFail)                                                                        \
            QFAIL(qPrintable(reason));                                                       \
        if (!reason.isEmpty())                                                               \
            QSKIP(qPrintable(reason));                                                       \
    } while (false)
