#pragma once

#include "helpers/DebianPython.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QVector>

// A unit's JSON command server written apart from ours, in Python's standard
// library: NUL-terminated JSON frames on a loopback port, each request logged
// before its reply is sent. The first rule whose "match" pairs all appear in a
// request answers it with its "reply" object, the request's uuid and the
// error fields ("errorCode", "errorString"; 0 and "" unless the rule or its
// reply names them); "silent" rules answer nothing. No rule: bare success.
class PythonJsonServer
{
public:
    explicit PythonJsonServer(const QJsonArray& rules = QJsonArray())
    {
        const QString script = QStringLiteral(R"PY(
import json, socket, sys
rules = json.loads(sys.argv[1])
log = open(sys.argv[2], 'a')
server = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
server.bind(('127.0.0.1', 0))
server.listen(4)
print(server.getsockname()[1], flush=True)

def rule_for(request):
    for rule in rules:
        if all(request.get(k) == v for k, v in rule.get('match', {}).items()):
            return rule
    return {}

while True:
    conn, _ = server.accept()
    pending = b''
    while True:
        data = conn.recv(65536)
        if not data:
            break
        pending += data
        while b'\0' in pending:
            frame, pending = pending.split(b'\0', 1)
            request = json.loads(frame.decode('utf-8'))
            log.write(json.dumps(request) + '\n')
            log.flush()
            rule = rule_for(request)
            if rule.get('silent'):
                continue
            reply = dict(rule.get('reply', {}))
            reply['uuid'] = request.get('uuid')
            reply.setdefault('errorCode', rule.get('errorCode', 0))
            reply.setdefault('errorString', rule.get('errorString', ''))
            conn.sendall(json.dumps(reply).encode('utf-8') + b'\0')
    conn.close()
)PY");
        logPath = dir.filePath(QStringLiteral("requests.jsonl"));
        process.start(debianPython(),
                      {QStringLiteral("-c"), script,
                       QString::fromUtf8(QJsonDocument(rules).toJson(QJsonDocument::Compact)), logPath});
        if (process.waitForReadyRead(30000))
            serverPort = quint16(process.readLine().trimmed().toUInt());
    }

    ~PythonJsonServer()
    {
        process.kill();
        process.waitForFinished(5000);
    }

    PythonJsonServer(const PythonJsonServer&) = delete;
    PythonJsonServer& operator=(const PythonJsonServer&) = delete;

    // 0 when the server did not start.
    quint16 port() const { return serverPort; }

    // Every request received so far, in order.
    QVector<QJsonObject> requests() const
    {
        QVector<QJsonObject> received;
        QFile log(logPath);
        if (!log.open(QIODevice::ReadOnly))
            return received;
        for (const QByteArray& line : log.readAll().split('\n')) {
            if (!line.trimmed().isEmpty())
                received.append(QJsonDocument::fromJson(line).object());
        }
        return received;
    }

    static QJsonObject rule(const QJsonObject& match, const QJsonObject& reply, int errorCode = 0,
                            const QString& errorString = QString())
    {
        return QJsonObject{{QStringLiteral("match"), match},
                           {QStringLiteral("reply"), reply},
                           {QStringLiteral("errorCode"), errorCode},
                           {QStringLiteral("errorString"), errorString}};
    }
    static QJsonObject silentRule(const QJsonObject& match)
    {
        return QJsonObject{{QStringLiteral("match"), match}, {QStringLiteral("silent"), true}};
    }

private:
    QTemporaryDir dir;
    QString logPath;
    QProcess process;
    quint16 serverPort = 0;
};
