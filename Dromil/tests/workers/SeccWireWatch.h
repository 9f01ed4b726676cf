/*
 * Passes each endpoint call on to a SimSecc and returns its answers unchanged, decoding the
 * traffic on the side. receive reads the request, lets the SECC handle it, then reads each answer;
 * whatever belongs to a current demand ends up in one Demand record. A mutex guards that record,
 * so lastDemand can be called from another thread.
 */
#pragma once

#include "drivers/exi/DinCodec.h"
#include "drivers/exi/Iso1Codec.h"
#include "drivers/exi/PhysicalValue.h"
#include "drivers/exi/V2gtpHeader.h"

#include "Sim/I_SimSeccEndpoint.h"
#include "sim/SimSecc.h"

#include <QMutex>
#include <QMutexLocker>

// Sits between the platform and our SECC and reads the current demands on
// the wire: the current the vehicle asked for and the present current and
// voltage the charger answered, as our codec decodes the bytes.
class SeccWireWatch : public I_SimSeccEndpoint
{
public:
    // The -1 values mean nothing seen yet. The count goes up with answers, not requests: between
    // the third request and its answer it is still 2, while targetCurrent is already the third's.
    struct Demand
    {
        int count = 0;
        double targetCurrent = -1;
        double presentCurrent = -1;
        double presentVoltage = -1;
    };

    // Only a reference is kept, so the SECC has to outlive this object.
    explicit SeccWireWatch(SimSecc& secc) : secc(secc) {}

    Demand lastDemand() const
    {
        QMutexLocker locker(&mutex);
        return demand;
    }

    UdpDatagram sdpAnswer(const QByteArray& request, quint16 fromPort) override
    {
        return secc.sdpAnswer(request, fromPort);
    }
    bool accept(const QHostAddress& address, quint16 port, quint16 localPort) override
    {
        return secc.accept(address, port, localPort);
    }
    QList<QByteArray> receive(const QByteArray& bytes) override
    {
        // Read before the SECC handles it, so the request is decoded under the schema in force
        // when it arrived; the answers are decoded under the one in force afterwards.
        read(bytes);
        const QList<QByteArray> answers = secc.receive(bytes);
        for (const QByteArray& answer : answers)
            read(answer);
        return answers;
    }
    void closed() override { secc.closed(); }

private:
    static double value(const Iso1PhysicalValueType& v) { return PhysicalValue::toDouble(v.Value, v.Multiplier); }
    static double value(const DinPhysicalValueType& v) { return PhysicalValue::toDouble(v); }

    void read(const QByteArray& frame)
    {
        if (frame.size() <= int(V2gtpHeader::size))
            return;
        const auto* bytes = reinterpret_cast<const uint8_t*>(frame.constData());
        size_t position = V2gtpHeader::size;
        DinExiDocument din;
        // Schema 0 is read as DIN and 1 as ISO; under any other value the frame leaves the record
        // untouched, as does one that fails to decode.
        if (secc.schema() == 0 && DinCodec::decode(bytes, size_t(frame.size()), &position, &din) == 0) {
            const auto& body = din.V2G_Message.Body;
            if (body.CurrentDemandReq_isUsed)
                asked(value(body.CurrentDemandReq.EVTargetCurrent));
            else if (body.CurrentDemandRes_isUsed)
                answered(value(body.CurrentDemandRes.EVSEPresentCurrent), value(body.CurrentDemandRes.EVSEPresentVoltage));
            return;
        }
        Iso1EXIDocument iso;
        if (secc.schema() == 1 && Iso1Codec::decode(bytes, size_t(frame.size()), &position, &iso) == 0) {
            const auto& body = iso.V2G_Message.Body;
            if (body.CurrentDemandReq_isUsed)
                asked(value(body.CurrentDemandReq.EVTargetCurrent));
            else if (body.CurrentDemandRes_isUsed)
                answered(value(body.CurrentDemandRes.EVSEPresentCurrent), value(body.CurrentDemandRes.EVSEPresentVoltage));
        }
    }

    void asked(double amps)
    {
        // The lock is taken only here and in answered, not while decoding, so lastDemand never
        // waits for the codec.
        QMutexLocker locker(&mutex);
        demand.targetCurrent = amps;
    }
    void answered(double amps, double volts)
    {
        QMutexLocker locker(&mutex);
        ++demand.count;
        demand.presentCurrent = amps;
        demand.presentVoltage = volts;
    }

    SimSecc& secc;
    mutable QMutex mutex;
    Demand demand;
};
