// What the power-line link brings the vehicle during a SLAC association:
// frames of any content, answered to each frame the vehicle sends, read by
// the vehicle's run (key setting, probe, sounding, match) on virtual time
// until the frames run out. Every frame is also read by each SLAC message
// reader, and what a reader takes is built again and must read back the
// same. Checks that every frame the vehicle sends is one of its messages,
// whole, and that the run ends.
#include "Sim/SimClock.h"
#include "Sim/SimPlatformFactory.h"
#include "Sim/SimRawEthernetChannel.h"
#include "drivers/deviceDrivers/SlacMessages.h"
#include "drivers/deviceDrivers/SlacRun.h"

#include <QByteArray>
#include <QVector>
#include <QtGlobal>

#include <cstddef>
#include <cstdint>

namespace {
using M = SlacMessages;

void require(bool condition)
{
    if (!condition)
        __builtin_trap();
}

bool same(const M::SetKey& a, const M::SetKey& b)
{
    return a.result == b.result && a.myNonce == b.myNonce && a.yourNonce == b.yourNonce && a.nid == b.nid
           && a.nmk == b.nmk;
}

bool same(const M::SlacParam& a, const M::SlacParam& b)
{
    return a.mSoundTarget == b.mSoundTarget && a.numSounds == b.numSounds && a.timeOut == b.timeOut
           && a.responseType == b.responseType && a.forwardingStation == b.forwardingStation && a.runId == b.runId;
}

bool same(const M::AttenChar& a, const M::AttenChar& b)
{
    return a.sourceAddress == b.sourceAddress && a.runId == b.runId && a.sourceId == b.sourceId
           && a.responseId == b.responseId && a.numSounds == b.numSounds && a.groups == b.groups
           && a.result == b.result;
}

bool same(const M::SlacMatch& a, const M::SlacMatch& b)
{
    return a.pevId == b.pevId && a.pevMac == b.pevMac && a.evseId == b.evseId && a.evseMac == b.evseMac
           && a.runId == b.runId && a.nid == b.nid && a.nmk == b.nmk;
}

// A message a reader took, built again, reads back the same.
template<typename Message>
void readsBack(const QByteArray& body, bool (*read)(const QByteArray&, Message&),
               QByteArray (*build)(const Message&))
{
    Message first;
    if (!read(body, first))
        return;
    Message again;
    require(read(build(first), again) && same(first, again));
}

void readEveryWay(const QByteArray& body)
{
    readsBack<M::SetKey>(body, &M::readSetKeyConfirm, &M::setKeyConfirm);
    readsBack<M::SetKey>(body, &M::readSetKeyRequest, &M::setKeyRequest);
    readsBack<M::SlacParam>(body, &M::readSlacParamConfirm, &M::slacParamConfirm);
    readsBack<M::SlacParam>(body, &M::readStartAttenCharIndication, &M::startAttenCharIndication);
    readsBack<M::AttenChar>(body, &M::readAttenCharIndication, &M::attenCharIndication);
    readsBack<M::AttenChar>(body, &M::readAttenCharResponse, &M::attenCharResponse);
    readsBack<M::SlacMatch>(body, &M::readSlacMatchConfirm, &M::slacMatchConfirm);
    readsBack<M::SlacMatch>(body, &M::readSlacMatchRequest, &M::slacMatchRequest);
    QByteArray runId;
    if (M::readSlacParamRequest(body, runId)) {
        QByteArray again;
        require(M::readSlacParamRequest(M::slacParamRequest(runId), again) && again == runId);
    }
    M::MSound sound;
    if (M::readMSoundIndication(body, sound)) {
        M::MSound again;
        require(M::readMSoundIndication(M::mSoundIndication(sound), again));
        require(again.senderId == sound.senderId && again.count == sound.count && again.runId == sound.runId);
    }
}

// What the vehicle sends: one of its own messages, each read whole by its reader.
void checkSent(const QByteArray& bytes)
{
    M::Frame frame;
    require(M::readFrame(bytes, frame));
    M::SetKey key;
    M::SlacParam parameters;
    M::MSound sound;
    M::AttenChar atten;
    M::SlacMatch match;
    QByteArray runId;
    switch (frame.type) {
    case M::CM_SET_KEY_REQ: require(M::readSetKeyRequest(frame.body, key)); break;
    case M::CM_SLAC_PARAM_REQ: require(M::readSlacParamRequest(frame.body, runId)); break;
    case M::CM_START_ATTEN_CHAR_IND: require(M::readStartAttenCharIndication(frame.body, parameters)); break;
    case M::CM_MNBC_SOUND_IND: require(M::readMSoundIndication(frame.body, sound)); break;
    case M::CM_ATTEN_CHAR_RSP: require(M::readAttenCharResponse(frame.body, atten)); break;
    case M::CM_SLAC_MATCH_REQ: require(M::readSlacMatchRequest(frame.body, match)); break;
    default: require(false);
    }
}

// The platform's one link, new for every input.
class LinkPlatform : public SimPlatformFactory
{
public:
    std::unique_ptr<I_RawEthernetChannel> openRawEthernet(const QString&, quint16 etherType) override
    {
        return std::make_unique<SimRawEthernetChannel>(link, etherType);
    }
    std::shared_ptr<SimRawEthernetModel> link;
};

// Records: a byte of flags (bit 0: a whole frame as given, else the type,
// little-endian, and body behind a header of ours to the vehicle; bit 1: the
// last of the answers to one sent frame), a big-endian 16-bit length, then
// that many bytes.
struct Record
{
    QByteArray frame;
    bool lastOfAnswer = false;
};

QVector<Record> recordsOf(const uint8_t* data, size_t size, const QByteArray& vehicle)
{
    QVector<Record> records;
    for (size_t at = 0; at + 3 <= size && records.size() < 256;) {
        const quint8 flags = data[at];
        const size_t length = qMin<size_t>(size_t(data[at + 1]) << 8 | data[at + 2], size - at - 3);
        const QByteArray bytes(reinterpret_cast<const char*>(data + at + 3), int(length));
        Record record;
        record.lastOfAnswer = flags & 2;
        if (flags & 1)
            record.frame = bytes;
        else
            record.frame = M::frame(vehicle, QByteArray::fromHex("00b0520000aa"),
                                    bytes.size() >= 2 ? quint16(quint8(bytes[0]) | quint8(bytes[1]) << 8) : 0,
                                    bytes.mid(2));
        records.append(record);
        at += 3 + length;
    }
    return records;
}

void quiet(QtMsgType, const QMessageLogContext&, const QString&) {}
}

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    qInstallMessageHandler(quiet);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const auto platform = std::make_shared<LinkPlatform>();
    auto clock = std::make_shared<SimClock>();
    auto link = std::make_shared<SimRawEthernetModel>();
    link->setClock(clock);
    platform->link = link;
    const QVector<Record> records = recordsOf(data, size, link->hardwareAddress());
    for (const Record& record : records)
        readEveryWay(record.frame.mid(M::bodyOffset));

    int next = 0;
    int sent = 0;
    link->setListener([&](const QByteArray& frame) {
        checkSent(frame);
        ++sent;
        while (next < records.size()) {
            link->inject(records.at(next).frame);
            if (records.at(next++).lastOfAnswer)
                break;
        }
    });
    SlacRun::Options options;
    options.platform = platform;
    options.clock = clock;
    // No file: the built-in settings.
    options.configPath = QString();
    // The charger is gone once its frames are: the run stops between steps.
    options.stopRequested = [&] { return next == records.size() || sent > 4096; };
    SlacRun run(options);
    const SlacRun::Outcome outcome = run.run();
    require(outcome != SlacRun::Outcome::Matched || run.session().state == SlacSession::Ended);
    link->setListener(nullptr);
    return 0;
}
