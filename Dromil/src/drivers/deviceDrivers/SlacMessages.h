#pragma once

#include <QByteArray>
#include <QtGlobal>

// HomePlug Green PHY management messages of the SLAC association, on
// EtherType 0x88E1: the Ethernet header, the management header (version 1,
// the little-endian message type, no fragmentation) and the body of each
// message the vehicle and the charger exchange. Builders give whole frames;
// readers check the length of what they read and refuse a short body.
class SlacMessages
{
public:
    static constexpr quint16 etherType = 0x88E1;
    static constexpr quint8 version = 0x01;
    static constexpr int bodyOffset = 19;
    static constexpr int runIdSize = 8;
    static constexpr int identifierSize = 17;
    static constexpr int macSize = 6;
    static constexpr int nidSize = 7;
    static constexpr int nmkSize = 16;
    static constexpr int maximumGroups = 58;

    enum Type : quint16 {
        CM_SET_KEY_REQ = 0x6008,
        CM_SET_KEY_CNF = 0x6009,
        CM_SLAC_PARAM_REQ = 0x6064,
        CM_SLAC_PARAM_CNF = 0x6065,
        CM_START_ATTEN_CHAR_IND = 0x606A,
        CM_ATTEN_CHAR_IND = 0x606E,
        CM_ATTEN_CHAR_RSP = 0x606F,
        CM_MNBC_SOUND_IND = 0x6076,
        CM_SLAC_MATCH_REQ = 0x607C,
        CM_SLAC_MATCH_CNF = 0x607D,
    };

    // The local modem answers management messages sent to this address.
    static QByteArray localModemAddress() { return QByteArray::fromHex("00b052000001"); }
    static QByteArray broadcastAddress() { return QByteArray(macSize, char(0xFF)); }

    struct Frame
    {
        QByteArray destination;
        QByteArray source;
        quint16 type = 0;
        QByteArray body;
    };

    struct SetKey
    {
        quint8 result = 0; // confirmation only
        quint32 myNonce = 0;
        quint32 yourNonce = 0;
        QByteArray nid;
        QByteArray nmk; // request only
    };

    struct SlacParam
    {
        QByteArray mSoundTarget;
        quint8 numSounds = 0;
        quint8 timeOut = 0; // 100 ms steps
        quint8 responseType = 0;
        QByteArray forwardingStation;
        QByteArray runId;
    };

    struct MSound
    {
        QByteArray senderId;
        quint8 count = 0; // sounds still to come
        QByteArray runId;
    };

    struct AttenChar
    {
        QByteArray sourceAddress;
        QByteArray runId;
        QByteArray sourceId;
        QByteArray responseId;
        quint8 numSounds = 0;
        QByteArray groups; // average attenuation of each group, dB
        quint8 result = 0; // response only
    };

    struct SlacMatch
    {
        QByteArray pevId;
        QByteArray pevMac;
        QByteArray evseId;
        QByteArray evseMac;
        QByteArray runId;
        QByteArray nid; // confirmation only
        QByteArray nmk; // confirmation only
    };

    // A frame of our EtherType and version with a whole management header.
    static bool readFrame(const QByteArray& bytes, Frame& frame);
    static QByteArray frame(const QByteArray& destination, const QByteArray& source, quint16 type,
                            const QByteArray& body);

    static QByteArray setKeyRequest(const SetKey& request);
    static QByteArray setKeyConfirm(const SetKey& confirm);
    static bool readSetKeyRequest(const QByteArray& body, SetKey& request);
    static bool readSetKeyConfirm(const QByteArray& body, SetKey& confirm);

    static QByteArray slacParamRequest(const QByteArray& runId);
    static bool readSlacParamRequest(const QByteArray& body, QByteArray& runId);
    static QByteArray slacParamConfirm(const SlacParam& confirm);
    static bool readSlacParamConfirm(const QByteArray& body, SlacParam& confirm);

    static QByteArray startAttenCharIndication(const SlacParam& parameters);
    static bool readStartAttenCharIndication(const QByteArray& body, SlacParam& parameters);
    static QByteArray mSoundIndication(const MSound& sound);
    static bool readMSoundIndication(const QByteArray& body, MSound& sound);

    static QByteArray attenCharIndication(const AttenChar& indication);
    static bool readAttenCharIndication(const QByteArray& body, AttenChar& indication);
    static QByteArray attenCharResponse(const AttenChar& response);
    static bool readAttenCharResponse(const QByteArray& body, AttenChar& response);

    static QByteArray slacMatchRequest(const SlacMatch& request);
    static bool readSlacMatchRequest(const QByteArray& body, SlacMatch& request);
    static QByteArray slacMatchConfirm(const SlacMatch& confirm);
    static bool readSlacMatchConfirm(const QByteArray& body, SlacMatch& confirm);
};
