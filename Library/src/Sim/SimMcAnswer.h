#pragma once

#include <QByteArray>
#include <QString>

// What a simulated board answers to one request: the ACK's code and message
// and, for commands that return data and succeeded, the reply body; or
// nothing at all, as a board without supply.
struct SimMcAnswer
{
    static SimMcAnswer ok() { return SimMcAnswer(); }
    static SimMcAnswer withReply(const QByteArray& body)
    {
        SimMcAnswer answer;
        answer.hasReply = true;
        answer.reply = body;
        return answer;
    }
    static SimMcAnswer none()
    {
        SimMcAnswer answer;
        answer.silent = true;
        return answer;
    }
    static SimMcAnswer error(qint32 code, const QString& message)
    {
        SimMcAnswer answer;
        answer.code = code;
        answer.message = message;
        return answer;
    }

    qint32 code = 0;
    QString message;
    bool hasReply = false;
    bool silent = false;
    QByteArray reply;
};
