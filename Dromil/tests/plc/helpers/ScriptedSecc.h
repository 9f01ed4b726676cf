#pragma once

#include "Sim/I_SimSeccEndpoint.h"

#include <QByteArray>
#include <QList>
#include <QMutex>
#include <QMutexLocker>
#include <QQueue>
#include <QVector>

#include <functional>

// An in-process charger communication controller for the transport's tests:
// a set SDP answer, a number of refused connections, and replies given in
// pieces, each request kept as it arrived.
class ScriptedSecc : public I_SimSeccEndpoint
{
public:
    // Every request is answered by reply(request, index) when it is set.
    std::function<QList<QByteArray>(const QByteArray&, int)> reply;

    UdpDatagram sdpAnswer(const QByteArray& request, quint16 fromPort) override
    {
        QMutexLocker locker(&mutex);
        sdpRequests.append(request);
        sdpPorts.append(fromPort);
        return sdp;
    }

    bool accept(const QHostAddress& address, quint16 port, quint16 localPort) override
    {
        QMutexLocker locker(&mutex);
        connectAddress = address;
        connectPort = port;
        localPorts.append(localPort);
        if (refusals > 0) {
            --refusals;
            return false;
        }
        return true;
    }

    QList<QByteArray> receive(const QByteArray& bytes) override
    {
        std::function<QList<QByteArray>(const QByteArray&, int)> answer;
        int index = 0;
        {
            QMutexLocker locker(&mutex);
            index = requests.size();
            requests.append(bytes);
            answer = reply;
        }
        return answer ? answer(bytes, index) : QList<QByteArray>();
    }

    void closed() override
    {
        QMutexLocker locker(&mutex);
        ++closures;
    }

    QByteArray request(int index) const
    {
        QMutexLocker locker(&mutex);
        return requests.value(index);
    }

    int requestCount() const
    {
        QMutexLocker locker(&mutex);
        return requests.size();
    }

    UdpDatagram sdp;
    int refusals = 0;
    QVector<QByteArray> sdpRequests;
    QVector<quint16> sdpPorts;
    QVector<quint16> localPorts;
    QHostAddress connectAddress;
    quint16 connectPort = 0;
    int closures = 0;

private:
    mutable QMutex mutex;
    QVector<QByteArray> requests;
};
