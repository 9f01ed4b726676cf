#include "SimSlacPeer.h"

#include "drivers/deviceDrivers/SlacMessages.h"

#include <QMutexLocker>

#include <utility>

namespace {
const QByteArray modemAddress = QByteArray::fromHex("00b052000002");
const QByteArray chargerId = QByteArray(SlacMessages::identifierSize, '\x42');
}

SimSlacPeer::SimSlacPeer(std::shared_ptr<SimRawEthernetModel> rawLink) : link(std::move(rawLink))
{
    link->setListener([this](const QByteArray& frame) { hear(frame); });
}

SimSlacPeer::~SimSlacPeer()
{
    link->setListener(nullptr);
}

void SimSlacPeer::setAttenuation(quint8 dB)
{
    QMutexLocker locker(&mutex);
    attenuation = dB;
}

void SimSlacPeer::setFault(Fault newFault)
{
    QMutexLocker locker(&mutex);
    fault = newFault;
}

void SimSlacPeer::setNetwork(const QByteArray& key, const QByteArray& identifier)
{
    QMutexLocker locker(&mutex);
    nmk = key;
    nid = identifier;
}

QVector<quint16> SimSlacPeer::heard() const
{
    QMutexLocker locker(&mutex);
    return types;
}

QVector<QByteArray> SimSlacPeer::keysSet() const
{
    QMutexLocker locker(&mutex);
    return keys;
}

void SimSlacPeer::hear(const QByteArray& bytes)
{
    SlacMessages::Frame frame;
    if (!SlacMessages::readFrame(bytes, frame))
        return;
    {
        QMutexLocker locker(&mutex);
        types.append(frame.type);
    }
    switch (frame.type) {
    case SlacMessages::CM_SET_KEY_REQ:
        return answerKey(frame.source, frame.body);
    case SlacMessages::CM_SLAC_PARAM_REQ:
        return answerParam(frame.source, frame.body);
    case SlacMessages::CM_MNBC_SOUND_IND:
        return countSound(frame.source, frame.body);
    case SlacMessages::CM_SLAC_MATCH_REQ:
        return answerMatch(frame.source, frame.body);
    default:
        return;
    }
}

void SimSlacPeer::answerKey(const QByteArray& vehicle, const QByteArray& body)
{
    SlacMessages::SetKey request;
    if (!SlacMessages::readSetKeyRequest(body, request))
        return;
    SlacMessages::SetKey confirm;
    {
        QMutexLocker locker(&mutex);
        keys.append(request.nmk);
        if (fault == Fault::SilentModem)
            return;
        confirm.result = fault == Fault::KeyRefused ? 0x00 : 0x01;
    }
    confirm.myNonce = 0x5A5A5A5A;
    confirm.yourNonce = request.myNonce;
    reply(vehicle, modemAddress, SlacMessages::CM_SET_KEY_CNF, SlacMessages::setKeyConfirm(confirm));
}

void SimSlacPeer::answerParam(const QByteArray& vehicle, const QByteArray& body)
{
    SlacMessages::SlacParam confirm;
    if (!SlacMessages::readSlacParamRequest(body, confirm.runId))
        return;
    {
        QMutexLocker locker(&mutex);
        if (fault == Fault::SilentCharger)
            return;
        soundsHeard = 0;
        isMatched = false;
    }
    confirm.mSoundTarget = SlacMessages::broadcastAddress();
    confirm.numSounds = numSounds;
    confirm.timeOut = timeOut;
    confirm.forwardingStation = vehicle;
    reply(vehicle, chargerAddress(), SlacMessages::CM_SLAC_PARAM_CNF, SlacMessages::slacParamConfirm(confirm));
}

void SimSlacPeer::countSound(const QByteArray& vehicle, const QByteArray& body)
{
    SlacMessages::MSound sound;
    if (!SlacMessages::readMSoundIndication(body, sound))
        return;
    SlacMessages::AttenChar report;
    {
        QMutexLocker locker(&mutex);
        ++soundsHeard;
        if (sound.count != 0)
            return;
        report.numSounds = quint8(soundsHeard);
        if (fault != Fault::NoGroups)
            report.groups = QByteArray(groups, char(attenuation));
    }
    report.sourceAddress = vehicle;
    report.runId = sound.runId;
    report.sourceId = sound.senderId;
    report.responseId = chargerId;
    reply(vehicle, chargerAddress(), SlacMessages::CM_ATTEN_CHAR_IND, SlacMessages::attenCharIndication(report));
}

void SimSlacPeer::answerMatch(const QByteArray& vehicle, const QByteArray& body)
{
    SlacMessages::SlacMatch confirm;
    if (!SlacMessages::readSlacMatchRequest(body, confirm))
        return;
    {
        QMutexLocker locker(&mutex);
        confirm.nmk = nmk;
        confirm.nid = nid;
        isMatched = true;
    }
    reply(vehicle, chargerAddress(), SlacMessages::CM_SLAC_MATCH_CNF, SlacMessages::slacMatchConfirm(confirm));
}

void SimSlacPeer::dropMatch()
{
    QMutexLocker locker(&mutex);
    isMatched = false;
}

bool SimSlacPeer::matched() const
{
    QMutexLocker locker(&mutex);
    return isMatched;
}

void SimSlacPeer::reply(const QByteArray& destination, const QByteArray& source, quint16 type, const QByteArray& body)
{
    link->inject(SlacMessages::frame(destination, source, type, body));
}
