/*
 * Plays the charger side of a session from stored frames, with no encoding while the session runs.
 * load fills a table of frames by name from three vector files and adds one answer made by
 * re-encoding, so it has to succeed before the first receive. receive then turns a request into a
 * kind, notes it, finds the reply's name in the DIN or ISO table and returns the frame stored
 * under that name. A mutex guards the list of kinds, which doubles as session state: while it is
 * empty, the next frame counts as the handshake.
 */
#pragma once

#include "drivers/exi/DinCodec.h"
#include "drivers/exi/Iso1Codec.h"
#include "drivers/exi/V2gtpHeader.h"
#include "exi/ExiVectors.h"

#include "Sim/I_SimSeccEndpoint.h"

#include <QHash>
#include <QMutex>
#include <QMutexLocker>
#include <QStringList>

// A DIN 70121 or ISO 15118-2 charger in process that answers each request
// by its kind with a reference vector's reply, however many current demands
// or pre-charge re-requests a session makes: the handshake, then every
// request decoded by our codec. It keeps the kinds it was asked, in order.
class KindVectorSecc : public I_SimSeccEndpoint
{
public:
    // The flag picks both the codec that reads requests and the reply table, for the object's
    // whole life; without it the charger speaks DIN.
    explicit KindVectorSecc(bool iso = false) : iso(iso) {}

    // Empty when the vectors were read, else why not.
    QString load()
    {
        // The frames are filled without taking the mutex, so load has to finish before another
        // thread can call receive.
        QString missing;
        for (const QString& file : {QStringLiteral("appHandshake.json"), QStringLiteral("din70121.json"),
                                    QStringLiteral("iso15118-2.json")}) {
            const QJsonArray vectors = ExiVectors::load(file, &missing);
            if (!missing.isEmpty())
                return missing;
            // The part before the first dot becomes the key's prefix: "din70121.json" gives
            // "din70121/". Both protocols have names such as
            // SessionSetupRes_OK_NewSessionEstablished, and without the prefix the file read later
            // would replace the other's frame.
            const QString prefix = file.section('.', 0, 0) + '/';
            for (const QJsonValue& value : vectors) {
                const QJsonObject vector = value.toObject();
                frames.insert(prefix + vector.value("name").toString(),
                              QByteArray::fromHex(vector.value("v2gtp").toString().toLatin1()));
            }
        }
        // Comes after the loop because it builds its answer from an ISO frame already in the
        // table.
        return okPaymentSelection();
    }

    // Hands out a copy taken under the lock, so a test can look while a session is still running.
    // The first entry is "handshake" once anything has been received.
    QStringList asked() const
    {
        QMutexLocker locker(&mutex);
        return kinds;
    }

    // The same datagram goes out whatever the request holds and whichever port it came from.
    UdpDatagram sdpAnswer(const QByteArray&, quint16) override
    {
        UdpDatagram answer;
        answer.data = QByteArray::fromHex("01fe900100000014fe800000000000000000000000000002f17b1000");
        answer.sender = QHostAddress(QStringLiteral("fe80::2"));
        answer.senderPort = 15118;
        return answer;
    }

    bool accept(const QHostAddress&, quint16, quint16) override { return true; }

    QList<QByteArray> receive(const QByteArray& bytes) override
    {
        QMutexLocker locker(&mutex);
        // The kind has to be worked out before it is appended: kindOf knows the handshake by the
        // empty list, so the other order would send the first frame to the message codec. The lock
        // covers both steps.
        const QString kind = kindOf(bytes);
        kinds << kind;
        const QString reply = (iso ? isoReplies() : dinReplies()).value(kind);
        // A kind without a table entry ("other", "undecodable") gets no answer at all, though it
        // stays in the list. A reply name that is missing from the frames would instead give a
        // list holding one empty frame.
        return reply.isEmpty() ? QList<QByteArray>() : QList<QByteArray>{frames.value(reply)};
    }

    // The kinds stay after the connection closes, so one object plays one session: a later
    // connection's first frame would no longer be taken for a handshake.
    void closed() override {}

public:
    // The vectors hold only failed ISO payment selection and welding
    // detection answers: the same answer with OK, written by our codec.
    // Empty when made, else why not.
    static QString okIsoAnswer(const QByteArray& failed, QByteArray& frame)
    {
        Iso1EXIDocument document;
        size_t position = V2gtpHeader::size;
        // A vector name that is not in the table arrives here as an empty array, so it is reported
        // as an error too, before the decoder sees it.
        if (failed.size() <= int(V2gtpHeader::size)
            || Iso1Codec::decode(reinterpret_cast<const uint8_t*>(failed.constData()), size_t(failed.size()), &position,
                                 &document)
                   != 0)
            return QStringLiteral("the failed answer does not decode");
        // One function serves both answers, so both codes are set without asking which of the two
        // the frame holds. The _isUsed flags stay as decoded.
        document.V2G_Message.Body.PaymentServiceSelectionRes.ResponseCode = Iso1ResponseCode::OK;
        document.V2G_Message.Body.WeldingDetectionRes.ResponseCode = Iso1ResponseCode::OK;
        frame = QByteArray(512, '\0');
        auto* bytes = reinterpret_cast<uint8_t*>(frame.data());
        // Encoding starts behind the space kept for the header, which is written last because its
        // length field needs the encoded size. If the position ends at 21 with the 8-byte header,
        // the payload length is 13 and the 512-byte buffer is cut to 21.
        position = V2gtpHeader::size;
        if (Iso1Codec::encode(document, bytes, size_t(frame.size()), &position) != 0)
            return QStringLiteral("the answer does not encode");
        V2gtpHeader header;
        header.payloadLength = uint32_t(position - V2gtpHeader::size);
        header.writeTo(bytes, size_t(frame.size()));
        frame.truncate(int(position));
        return QString();
    }

private:
    QString okPaymentSelection()
    {
        QByteArray frame;
        const QString error = okIsoAnswer(
            frames.value(QStringLiteral("iso15118-2/PaymentServiceSelectionRes_FAILED_ServiceSelectionInvalid")), frame);
        // Stored under the name isoReplies looks up for PaymentServiceSelection. This happens even
        // after an error, so it is load's return value that tells whether the frame can be used.
        frames.insert(QStringLiteral("iso15118-2/PaymentServiceSelectionRes_OK"), frame);
        return error;
    }

    // ISO has no successful welding detection vector: the wind-down ignores
    // the failure.
    static QHash<QString, QString> isoReplies()
    {
        // The keys have to match the strings isoKindOf returns, letter for letter; a mismatch
        // shows up only as a request that gets no answer.
        const QString iso = QStringLiteral("iso15118-2/");
        return {
            {"handshake", "appHandshake/supportedAppProtocolRes_MinorDeviation_ISO"},
            {"SessionSetup", iso + "SessionSetupRes_OK_NewSessionEstablished"},
            {"ServiceDiscovery", iso + "ServiceDiscoveryRes_OK"},
            {"PaymentServiceSelection", iso + "PaymentServiceSelectionRes_OK"},
            {"Authorization", iso + "AuthorizationRes_Finished"},
            {"ChargeParameterDiscovery", iso + "ChargeParameterDiscoveryRes_OK"},
            {"CableCheck", iso + "CableCheckRes_Finished"},
            {"PreCharge", iso + "PreChargeRes_385V"},
            {"PowerDeliveryStart", iso + "PowerDeliveryRes_OK_Ready"},
            {"PowerDeliveryStop", iso + "PowerDeliveryRes_OK_Shutdown"},
            {"CurrentDemand", iso + "CurrentDemandRes_OK"},
            {"WeldingDetection", iso + "WeldingDetectionRes_FAILED"},
            {"SessionStop", iso + "SessionStopRes_OK"},
        };
    }

    // The DIN counterpart, keyed by what dinKindOf returns: ServicePaymentSelection and
    // ContractAuthentication stand where ISO has PaymentServiceSelection and Authorization. Here
    // welding detection succeeds and the session stop carries the FAILED answer, the reverse of
    // the ISO table.
    static QHash<QString, QString> dinReplies()
    {
        const QString din = QStringLiteral("din70121/");
        return {
            {"handshake", "appHandshake/supportedAppProtocolRes_OK_DIN"},
            {"SessionSetup", din + "SessionSetupRes_OK_NewSessionEstablished"},
            {"ServiceDiscovery", din + "ServiceDiscoveryRes_OK"},
            {"ServicePaymentSelection", din + "ServicePaymentSelectionRes_OK"},
            {"ContractAuthentication", din + "ContractAuthenticationRes_Finished"},
            {"ChargeParameterDiscovery", din + "ChargeParameterDiscoveryRes_OK"},
            {"CableCheck", din + "CableCheckRes_Finished"},
            {"PreCharge", din + "PreChargeRes_380V"},
            {"PowerDeliveryStart", din + "PowerDeliveryRes_OK_Ready"},
            {"PowerDeliveryStop", din + "PowerDeliveryRes_OK_Shutdown"},
            {"CurrentDemand", din + "CurrentDemandRes_OK"},
            {"WeldingDetection", din + "WeldingDetectionRes_OK"},
            {"SessionStop", din + "SessionStopRes_FAILED"},
        };
    }

    // Reads the list of kinds, so the caller must hold the mutex. The first frame is named without
    // decoding, as the handshake has an EXI schema of its own that neither message codec reads.
    QString kindOf(const QByteArray& frame) const
    {
        if (kinds.isEmpty())
            return QStringLiteral("handshake");
        return iso ? isoKindOf(frame) : dinKindOf(frame);
    }

    static QString isoKindOf(const QByteArray& frame)
    {
        Iso1EXIDocument document;
        size_t position = 8; // after the V2GTP header
        // A frame of 8 bytes or fewer has no payload behind its header and is turned away before
        // the decoder runs.
        if (frame.size() <= 8
            || Iso1Codec::decode(reinterpret_cast<const uint8_t*>(frame.constData()), size_t(frame.size()), &position,
                                 &document)
                   != 0)
            return QStringLiteral("undecodable");
        const auto& body = document.V2G_Message.Body;
        if (body.SessionSetupReq_isUsed) return QStringLiteral("SessionSetup");
        if (body.ServiceDiscoveryReq_isUsed) return QStringLiteral("ServiceDiscovery");
        if (body.PaymentServiceSelectionReq_isUsed) return QStringLiteral("PaymentServiceSelection");
        if (body.AuthorizationReq_isUsed) return QStringLiteral("Authorization");
        if (body.ChargeParameterDiscoveryReq_isUsed) return QStringLiteral("ChargeParameterDiscovery");
        if (body.CableCheckReq_isUsed) return QStringLiteral("CableCheck");
        if (body.PreChargeReq_isUsed) return QStringLiteral("PreCharge");
        // Both power deliveries are the same message and need different replies, so the kind is
        // split by its content. Whatever is not Start, renegotiation included, counts as a stop.
        if (body.PowerDeliveryReq_isUsed)
            return body.PowerDeliveryReq.ChargeProgress == Iso1ChargeProgress::Start ? QStringLiteral("PowerDeliveryStart")
                                                                                      : QStringLiteral("PowerDeliveryStop");
        if (body.CurrentDemandReq_isUsed) return QStringLiteral("CurrentDemand");
        if (body.WeldingDetectionReq_isUsed) return QStringLiteral("WeldingDetection");
        if (body.SessionStopReq_isUsed) return QStringLiteral("SessionStop");
        return QStringLiteral("other");
    }

    static QString dinKindOf(const QByteArray& frame)
    {
        DinExiDocument document;
        size_t position = 8; // after the V2GTP header
        if (frame.size() <= 8
            || DinCodec::decode(reinterpret_cast<const uint8_t*>(frame.constData()), size_t(frame.size()), &position,
                                &document)
                   != 0)
            return QStringLiteral("undecodable");
        const auto& body = document.V2G_Message.Body;
        if (body.SessionSetupReq_isUsed) return QStringLiteral("SessionSetup");
        if (body.ServiceDiscoveryReq_isUsed) return QStringLiteral("ServiceDiscovery");
        if (body.ServicePaymentSelectionReq_isUsed) return QStringLiteral("ServicePaymentSelection");
        if (body.ContractAuthenticationReq_isUsed) return QStringLiteral("ContractAuthentication");
        if (body.ChargeParameterDiscoveryReq_isUsed) return QStringLiteral("ChargeParameterDiscovery");
        if (body.CableCheckReq_isUsed) return QStringLiteral("CableCheck");
        if (body.PreChargeReq_isUsed) return QStringLiteral("PreCharge");
        // DIN has no charge progress; a flag in the request tells start from stop.
        if (body.PowerDeliveryReq_isUsed)
            return body.PowerDeliveryReq.ReadyToChargeState ? QStringLiteral("PowerDeliveryStart")
                                                             : QStringLiteral("PowerDeliveryStop");
        if (body.CurrentDemandReq_isUsed) return QStringLiteral("CurrentDemand");
        if (body.WeldingDetectionReq_isUsed) return QStringLiteral("WeldingDetection");
        if (body.SessionStopReq_isUsed) return QStringLiteral("SessionStop");
        return QStringLiteral("other");
    }

    const bool iso;
    mutable QMutex mutex;
    // Keyed by file and vector name, such as "din70121/CableCheckRes_Finished".
    QHash<QString, QByteArray> frames;
    QStringList kinds;
};
