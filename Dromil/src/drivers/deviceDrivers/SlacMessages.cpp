#include "SlacMessages.h"

#include <QRandomGenerator>

namespace {
constexpr quint8 applicationType = 0x00; // PEV-EVSE association
constexpr quint8 securityType = 0x00;    // no security
constexpr quint8 keyTypeNmk = 0x01;
constexpr quint8 protocolHle = 0x04;
constexpr quint8 newEks = 0x01;
constexpr quint16 matchRequestLength = 0x3E;
constexpr quint16 matchConfirmLength = 0x56;
constexpr int reservedSize = 8;
constexpr int soundRandomSize = 16;

// Appends fields in order; a field of the wrong size is cut or zero-filled
// to its size, so a body always has the layout's length.
class BodyWriter
{
public:
    BodyWriter& byte(quint8 value)
    {
        bytes.append(char(value));
        return *this;
    }
    BodyWriter& little16(quint16 value) { return byte(quint8(value)).byte(quint8(value >> 8)); }
    BodyWriter& little32(quint32 value) { return little16(quint16(value)).little16(quint16(value >> 16)); }
    BodyWriter& field(const QByteArray& value, int size)
    {
        bytes.append(value.left(size));
        if (value.size() < size)
            bytes.append(QByteArray(size - value.size(), '\0'));
        return *this;
    }
    BodyWriter& zeros(int size) { return field(QByteArray(), size); }
    QByteArray bytes;
};

// Reads fields in order from a body whose length the caller has checked.
class BodyReader
{
public:
    explicit BodyReader(const QByteArray& body) : bytes(body) {}
    quint8 byte() { return quint8(bytes[at++]); }
    quint16 little16()
    {
        const quint16 low = byte();
        return quint16(low | quint16(byte()) << 8);
    }
    quint32 little32()
    {
        const quint32 low = little16();
        return low | quint32(little16()) << 16;
    }
    QByteArray field(int size)
    {
        const QByteArray value = bytes.mid(at, size);
        at += size;
        return value;
    }
    void skip(int size) { at += size; }

private:
    const QByteArray& bytes;
    int at = 0;
};

BodyWriter association()
{
    BodyWriter writer;
    writer.byte(applicationType).byte(securityType);
    return writer;
}

bool isAssociation(BodyReader& reader)
{
    const quint8 application = reader.byte();
    return reader.byte() == securityType && application == applicationType;
}

BodyWriter& matchHeader(BodyWriter& writer, const SlacMessages::SlacMatch& match)
{
    return writer.field(match.pevId, SlacMessages::identifierSize)
        .field(match.pevMac, SlacMessages::macSize)
        .field(match.evseId, SlacMessages::identifierSize)
        .field(match.evseMac, SlacMessages::macSize)
        .field(match.runId, SlacMessages::runIdSize)
        .zeros(reservedSize);
}

void readMatchHeader(BodyReader& reader, SlacMessages::SlacMatch& match)
{
    match.pevId = reader.field(SlacMessages::identifierSize);
    match.pevMac = reader.field(SlacMessages::macSize);
    match.evseId = reader.field(SlacMessages::identifierSize);
    match.evseMac = reader.field(SlacMessages::macSize);
    match.runId = reader.field(SlacMessages::runIdSize);
    reader.skip(reservedSize);
}

BodyWriter& attenCharHeader(BodyWriter& writer, const SlacMessages::AttenChar& atten)
{
    return writer.field(atten.sourceAddress, SlacMessages::macSize)
        .field(atten.runId, SlacMessages::runIdSize)
        .field(atten.sourceId, SlacMessages::identifierSize)
        .field(atten.responseId, SlacMessages::identifierSize);
}

void readAttenCharHeader(BodyReader& reader, SlacMessages::AttenChar& atten)
{
    atten.sourceAddress = reader.field(SlacMessages::macSize);
    atten.runId = reader.field(SlacMessages::runIdSize);
    atten.sourceId = reader.field(SlacMessages::identifierSize);
    atten.responseId = reader.field(SlacMessages::identifierSize);
}

constexpr int setKeyRequestSize = 38;
constexpr int setKeyConfirmSize = 14;
constexpr int paramRequestSize = 10;
constexpr int paramConfirmSize = 25;
constexpr int startAttenSize = 19;
constexpr int soundSize = 52;
constexpr int attenCharFixedSize = 52;
constexpr int attenResponseSize = 51;
constexpr int matchRequestSize = 4 + matchRequestLength;
constexpr int matchConfirmSize = 4 + matchConfirmLength;
}

bool SlacMessages::readFrame(const QByteArray& bytes, Frame& frame)
{
    if (bytes.size() < bodyOffset)
        return false;
    const quint16 type = quint16(quint8(bytes[12]) << 8 | quint8(bytes[13]));
    if (type != etherType || quint8(bytes[14]) != version)
        return false;
    frame.destination = bytes.left(macSize);
    frame.source = bytes.mid(macSize, macSize);
    frame.type = quint16(quint8(bytes[15]) | quint8(bytes[16]) << 8);
    frame.body = bytes.mid(bodyOffset);
    return true;
}

QByteArray SlacMessages::frame(const QByteArray& destination, const QByteArray& source, quint16 type,
                               const QByteArray& body)
{
    BodyWriter writer;
    writer.field(destination, macSize).field(source, macSize);
    writer.byte(quint8(etherType >> 8)).byte(quint8(etherType));
    writer.byte(version).little16(type).little16(0);
    return writer.bytes + body;
}

QByteArray SlacMessages::setKeyRequest(const SetKey& request)
{
    BodyWriter writer;
    writer.byte(keyTypeNmk).little32(request.myNonce).little32(request.yourNonce);
    writer.byte(protocolHle).little16(0).byte(0).byte(0); // run and message numbers, CCo capability
    writer.field(request.nid, nidSize).byte(newEks).field(request.nmk, nmkSize);
    return writer.bytes;
}

bool SlacMessages::readSetKeyRequest(const QByteArray& body, SetKey& request)
{
    if (body.size() < setKeyRequestSize)
        return false;
    BodyReader reader(body);
    const quint8 keyType = reader.byte();
    request.myNonce = reader.little32();
    request.yourNonce = reader.little32();
    reader.skip(5);
    request.nid = reader.field(nidSize);
    reader.skip(1);
    request.nmk = reader.field(nmkSize);
    return keyType == keyTypeNmk;
}

QByteArray SlacMessages::setKeyConfirm(const SetKey& confirm)
{
    BodyWriter writer;
    writer.byte(confirm.result).little32(confirm.myNonce).little32(confirm.yourNonce);
    writer.byte(protocolHle).little16(0).byte(0).byte(0);
    return writer.bytes;
}

bool SlacMessages::readSetKeyConfirm(const QByteArray& body, SetKey& confirm)
{
    if (body.size() < setKeyConfirmSize)
        return false;
    BodyReader reader(body);
    confirm.result = reader.byte();
    confirm.myNonce = reader.little32();
    confirm.yourNonce = reader.little32();
    return true;
}

QByteArray SlacMessages::slacParamRequest(const QByteArray& runId)
{
    return association().field(runId, runIdSize).bytes;
}

bool SlacMessages::readSlacParamRequest(const QByteArray& body, QByteArray& runId)
{
    if (body.size() < paramRequestSize)
        return false;
    BodyReader reader(body);
    const bool ours = isAssociation(reader);
    runId = reader.field(runIdSize);
    return ours;
}

QByteArray SlacMessages::slacParamConfirm(const SlacParam& confirm)
{
    BodyWriter writer;
    writer.field(confirm.mSoundTarget, macSize).byte(confirm.numSounds).byte(confirm.timeOut);
    writer.byte(confirm.responseType).field(confirm.forwardingStation, macSize);
    writer.byte(applicationType).byte(securityType).field(confirm.runId, runIdSize);
    return writer.bytes;
}

bool SlacMessages::readSlacParamConfirm(const QByteArray& body, SlacParam& confirm)
{
    if (body.size() < paramConfirmSize)
        return false;
    BodyReader reader(body);
    confirm.mSoundTarget = reader.field(macSize);
    confirm.numSounds = reader.byte();
    confirm.timeOut = reader.byte();
    confirm.responseType = reader.byte();
    confirm.forwardingStation = reader.field(macSize);
    const bool ours = isAssociation(reader);
    confirm.runId = reader.field(runIdSize);
    return ours;
}

QByteArray SlacMessages::startAttenCharIndication(const SlacParam& parameters)
{
    BodyWriter writer = association();
    writer.byte(parameters.numSounds).byte(parameters.timeOut).byte(parameters.responseType);
    writer.field(parameters.forwardingStation, macSize).field(parameters.runId, runIdSize);
    return writer.bytes;
}

bool SlacMessages::readStartAttenCharIndication(const QByteArray& body, SlacParam& parameters)
{
    if (body.size() < startAttenSize)
        return false;
    BodyReader reader(body);
    const bool ours = isAssociation(reader);
    parameters.numSounds = reader.byte();
    parameters.timeOut = reader.byte();
    parameters.responseType = reader.byte();
    parameters.forwardingStation = reader.field(macSize);
    parameters.runId = reader.field(runIdSize);
    return ours;
}

QByteArray SlacMessages::mSoundIndication(const MSound& sound)
{
    BodyWriter writer = association();
    writer.field(sound.senderId, identifierSize).byte(sound.count).field(sound.runId, runIdSize);
    writer.zeros(reservedSize);
    QByteArray random(soundRandomSize, '\0');
    QRandomGenerator::global()->fillRange(reinterpret_cast<quint32*>(random.data()), soundRandomSize / 4);
    writer.field(random, soundRandomSize);
    return writer.bytes;
}

bool SlacMessages::readMSoundIndication(const QByteArray& body, MSound& sound)
{
    if (body.size() < soundSize)
        return false;
    BodyReader reader(body);
    const bool ours = isAssociation(reader);
    sound.senderId = reader.field(identifierSize);
    sound.count = reader.byte();
    sound.runId = reader.field(runIdSize);
    return ours;
}

QByteArray SlacMessages::attenCharIndication(const AttenChar& indication)
{
    BodyWriter writer = association();
    attenCharHeader(writer, indication).byte(indication.numSounds);
    const QByteArray groups = indication.groups.left(maximumGroups);
    writer.byte(quint8(groups.size())).field(groups, int(groups.size()));
    return writer.bytes;
}

bool SlacMessages::readAttenCharIndication(const QByteArray& body, AttenChar& indication)
{
    if (body.size() < attenCharFixedSize)
        return false;
    BodyReader reader(body);
    const bool ours = isAssociation(reader);
    readAttenCharHeader(reader, indication);
    indication.numSounds = reader.byte();
    const int groups = reader.byte();
    // A count past the standard's groups or past the frame is a broken report.
    if (groups > maximumGroups || attenCharFixedSize + groups > body.size())
        return false;
    indication.groups = reader.field(groups);
    return ours;
}

QByteArray SlacMessages::attenCharResponse(const AttenChar& response)
{
    BodyWriter writer = association();
    attenCharHeader(writer, response).byte(response.result);
    return writer.bytes;
}

bool SlacMessages::readAttenCharResponse(const QByteArray& body, AttenChar& response)
{
    if (body.size() < attenResponseSize)
        return false;
    BodyReader reader(body);
    const bool ours = isAssociation(reader);
    readAttenCharHeader(reader, response);
    response.result = reader.byte();
    return ours;
}

QByteArray SlacMessages::slacMatchRequest(const SlacMatch& request)
{
    BodyWriter writer = association();
    writer.little16(matchRequestLength);
    return matchHeader(writer, request).bytes;
}

bool SlacMessages::readSlacMatchRequest(const QByteArray& body, SlacMatch& request)
{
    if (body.size() < matchRequestSize)
        return false;
    BodyReader reader(body);
    const bool ours = isAssociation(reader);
    const quint16 length = reader.little16();
    readMatchHeader(reader, request);
    return ours && length == matchRequestLength;
}

QByteArray SlacMessages::slacMatchConfirm(const SlacMatch& confirm)
{
    BodyWriter writer = association();
    writer.little16(matchConfirmLength);
    matchHeader(writer, confirm).field(confirm.nid, nidSize).zeros(1).field(confirm.nmk, nmkSize);
    return writer.bytes;
}

bool SlacMessages::readSlacMatchConfirm(const QByteArray& body, SlacMatch& confirm)
{
    if (body.size() < matchConfirmSize)
        return false;
    BodyReader reader(body);
    const bool ours = isAssociation(reader);
    const quint16 length = reader.little16();
    readMatchHeader(reader, confirm);
    confirm.nid = reader.field(nidSize);
    reader.skip(1);
    confirm.nmk = reader.field(nmkSize);
    return ours && length == matchConfirmLength;
}
