#include "SlacRun.h"

#include "Common/drivers/DeviceDeadline.h"
#include "drivers/deviceDrivers/SlacDebug.h"

#include <utility>

SlacRun::SlacRun(Options runOptions) : options(std::move(runOptions)) {}

SlacRun::Outcome SlacRun::run()
{
    current = SlacSession();
    channel = options.platform->openRawEthernet(options.interfaceName, SlacMessages::etherType);
    if (!channel->isOpen()) {
        slac_debug(current, 1, __func__, "Can't open channel on %s: %s", qPrintable(options.interfaceName),
                   qPrintable(channel->failure()));
        channel.reset();
        return Outcome::Failed;
    }
    current.pevMac = channel->hardwareAddress();
    current.configure(SlacConfig::fromFile(options.configPath));
    current.state = SlacSession::Disconnected;

    const Step keySet = setKey(current.nmk, current.nid);
    if (keySet != Step::Done) {
        if (keySet == Step::Failed)
            slac_debug(current, 1, __func__, "Can't set key");
        channel.reset();
        return Outcome::Failed;
    }
    settle();
    while (current.state != SlacSession::Ended && !stopRequested() && !fatal)
        act();
    channel.reset();
    if (fatal)
        return Outcome::Failed;
    return current.state == SlacSession::Ended ? Outcome::Matched : Outcome::Stopped;
}

void SlacRun::act()
{
    switch (current.state) {
    case SlacSession::Disconnected:
        return disconnectedState();
    case SlacSession::Unmatched:
        return unmatchedState();
    case SlacSession::Matched:
        return matchedState();
    default:
        slac_debug(current, 1, __func__, "Illegal state!");
        fatal = true;
    }
}

void SlacRun::disconnectedState()
{
    slac_debug(current, 0, "DisconnectedState", "Probing ...");
    ++current.runId;
    Step probed = Step::Failed;
    while (probed == Step::Failed && !stopRequested())
        probed = probe();
    if (probed == Step::Fatal)
        fatal = true;
    else if (probed == Step::Done)
        current.state = SlacSession::Unmatched;
}

void SlacRun::unmatchedState()
{
    slac_debug(current, 0, "UnmatchedState", "Sounding ...");
    Step step = sound();
    if (step == Step::Done) {
        slac_debug(current, 0, "UnmatchedState", "Matching ...");
        step = match();
    }
    fatal = step == Step::Fatal;
    current.state = step == Step::Done ? SlacSession::Matched : SlacSession::Disconnected;
}

void SlacRun::matchedState()
{
    slac_debug(current, 0, "MatchedState", "Connecting ...");
    const Step step = setKey(current.nmk, current.nid);
    if (step == Step::Done) {
        settle();
        current.state = SlacSession::Ended;
        return;
    }
    fatal = step == Step::Fatal;
    current.state = SlacSession::Disconnected;
}

SlacRun::Step SlacRun::setKey(const QByteArray& nmk, const QByteArray& nid)
{
    SlacMessages::SetKey request;
    request.myNonce = ++nonce;
    request.nmk = nmk;
    request.nid = nid;
    const Step sent = send(SlacMessages::localModemAddress(), SlacMessages::CM_SET_KEY_REQ,
                           SlacMessages::setKeyRequest(request), __func__);
    if (sent != Step::Done)
        return sent;
    SlacMessages::Frame frame;
    SlacMessages::SetKey confirm;
    const auto answered = [&confirm](const SlacMessages::Frame& reply) {
        return SlacMessages::readSetKeyConfirm(reply.body, confirm);
    };
    if (!await(SlacMessages::CM_SET_KEY_CNF, options.readTimeoutMs, frame, answered)) {
        slac_debug(current, 0, __func__, "No key confirmation from the modem");
        return Step::Failed;
    }
    // The modem answers a non-zero result when it took the key.
    if (confirm.result == 0) {
        slac_debug(current, 0, __func__, "The modem refused the key");
        return Step::Failed;
    }
    return Step::Done;
}

SlacRun::Step SlacRun::probe()
{
    const Step sent = send(SlacMessages::broadcastAddress(), SlacMessages::CM_SLAC_PARAM_REQ,
                           SlacMessages::slacParamRequest(current.runIdBytes()), __func__);
    if (sent != Step::Done)
        return sent;
    SlacMessages::Frame frame;
    SlacMessages::SlacParam confirm;
    const QByteArray runId = current.runIdBytes();
    // A reply must answer this run, not an earlier one still on the wire.
    const auto ours = [&confirm, &runId](const SlacMessages::Frame& reply) {
        return SlacMessages::readSlacParamConfirm(reply.body, confirm) && confirm.runId == runId;
    };
    if (!await(SlacMessages::CM_SLAC_PARAM_CNF, options.readTimeoutMs, frame, ours))
        return Step::Failed;
    current.evseMac = frame.source;
    current.mSoundTarget = confirm.mSoundTarget;
    current.numSounds = confirm.numSounds;
    current.timeOut = confirm.timeOut;
    current.responseType = confirm.responseType;
    current.forwardingStation = confirm.forwardingStation;
    return Step::Done;
}

SlacRun::Step SlacRun::sound()
{
    SlacMessages::SlacParam start;
    start.numSounds = current.numSounds;
    start.timeOut = current.timeOut;
    start.responseType = current.responseType;
    start.forwardingStation = current.forwardingStation;
    start.runId = current.runIdBytes();
    for (int repeat = 0; repeat < startAttenCharRepeats; ++repeat) {
        const Step sent = send(SlacMessages::broadcastAddress(), SlacMessages::CM_START_ATTEN_CHAR_IND,
                               SlacMessages::startAttenCharIndication(start), __func__);
        if (sent != Step::Done)
            return sent;
    }
    for (int left = current.numSounds - 1; left >= 0; --left) {
        SlacMessages::MSound sound;
        sound.senderId = current.pevId;
        sound.count = quint8(left);
        sound.runId = current.runIdBytes();
        const Step sent = send(SlacMessages::broadcastAddress(), SlacMessages::CM_MNBC_SOUND_IND,
                               SlacMessages::mSoundIndication(sound), __func__);
        if (sent != Step::Done)
            return sent;
        options.clock->sleepMs(current.mSoundPause);
    }
    SlacMessages::Frame frame;
    SlacMessages::AttenChar report;
    const QByteArray runId = current.runIdBytes();
    const auto ours = [&report, &runId](const SlacMessages::Frame& indication) {
        return SlacMessages::readAttenCharIndication(indication.body, report) && report.runId == runId;
    };
    // The charger reports once its sounding time-out has passed.
    if (!await(SlacMessages::CM_ATTEN_CHAR_IND, qint64(current.timeOut) * 100 + options.readTimeoutMs, frame, ours)) {
        slac_debug(current, 0, __func__, "No attenuation report");
        return Step::Failed;
    }
    current.evseId = report.responseId;
    SlacMessages::AttenChar response = report;
    response.result = 0;
    const Step sent = send(frame.source, SlacMessages::CM_ATTEN_CHAR_RSP, SlacMessages::attenCharResponse(response), __func__);
    if (sent != Step::Done)
        return sent;
    return connected(report) ? Step::Done : Step::Failed;
}

bool SlacRun::connected(const SlacMessages::AttenChar& report)
{
    // A report without groups measured nothing: no evidence of a connection.
    if (report.groups.isEmpty()) {
        slac_debug(current, 0, __func__, "Attenuation report without groups");
        return false;
    }
    quint64 total = 0;
    for (const char level : report.groups)
        total += quint8(level);
    const quint64 groups = quint64(report.groups.size());
    slac_debug(current, 0, __func__, "Average attenuation %llu dB over %llu groups, threshold %u dB",
               static_cast<unsigned long long>(total / groups), static_cast<unsigned long long>(groups),
               current.attenuationThreshold);
    return total <= quint64(current.attenuationThreshold) * groups;
}

SlacRun::Step SlacRun::match()
{
    SlacMessages::SlacMatch request;
    request.pevId = current.pevId;
    request.pevMac = current.pevMac;
    request.evseId = current.evseId;
    request.evseMac = current.evseMac;
    request.runId = current.runIdBytes();
    const Step sent = send(current.evseMac, SlacMessages::CM_SLAC_MATCH_REQ, SlacMessages::slacMatchRequest(request), __func__);
    if (sent != Step::Done)
        return sent;
    SlacMessages::Frame frame;
    SlacMessages::SlacMatch confirm;
    const QByteArray runId = request.runId;
    const auto ours = [&confirm, &runId](const SlacMessages::Frame& reply) {
        return SlacMessages::readSlacMatchConfirm(reply.body, confirm) && confirm.runId == runId;
    };
    if (!await(SlacMessages::CM_SLAC_MATCH_CNF, options.readTimeoutMs, frame, ours)) {
        slac_debug(current, 0, __func__, "No match confirmation");
        return Step::Failed;
    }
    current.nid = confirm.nid;
    current.nmk = confirm.nmk;
    return Step::Done;
}

SlacRun::Step SlacRun::send(const QByteArray& destination, quint16 type, const QByteArray& body, const char* function)
{
    if (channel->send(SlacMessages::frame(destination, current.pevMac, type, body)))
        return Step::Done;
    slac_debug(current, 1, function, "Send timeout or network error");
    return Step::Fatal;
}

bool SlacRun::await(quint16 type, qint64 timeoutMs, SlacMessages::Frame& frame,
                    const std::function<bool(const SlacMessages::Frame&)>& accept)
{
    const DeviceDeadline deadline(timeoutMs, options.clock);
    for (;;) {
        const qint64 before = options.clock->nowMs();
        const qint64 left = deadline.nextWaitMs();
        if (left <= 0)
            return false;
        QByteArray bytes;
        if (!channel->receive(bytes, int(qMin<qint64>(left, options.readTimeoutMs)))) {
            // A read that returns at once without a frame has lost its channel.
            if (options.clock->nowMs() == before)
                return false;
            continue;
        }
        if (SlacMessages::readFrame(bytes, frame) && frame.type == type && accept(frame))
            return true;
    }
}

void SlacRun::settle()
{
    options.clock->sleepMs(qint64(current.settleTime) * 1000);
}
