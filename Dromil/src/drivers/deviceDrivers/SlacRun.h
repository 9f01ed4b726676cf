#pragma once

#include "Common/drivers/I_Clock.h"
#include "Linux/drivers/linuxDrivers/I_PlatformFactory.h"
#include "drivers/deviceDrivers/SlacMessages.h"
#include "drivers/deviceDrivers/SlacSession.h"

#include <QString>

#include <functional>
#include <memory>

// The vehicle side of one SLAC association, from opening the raw channel to
// closing it: set the configured key into the modem, then probe, sound,
// match and set the key the charger handed over. It ends matched, on a stop
// request (checked between steps) or on a fatal error (no channel, a frame
// that cannot be sent, a key the modem does not take at the start, an
// illegal state); a fatal error ends only the run.
class SlacRun
{
public:
    enum class Outcome { Matched, Stopped, Failed };

    struct Options
    {
        std::shared_ptr<I_PlatformFactory> platform;
        std::shared_ptr<I_Clock> clock;
        QString configPath; // resolved under the path root
        QString interfaceName = QStringLiteral("eth1");
        int readTimeoutMs = 1000;
        std::function<bool()> stopRequested;
    };

    static constexpr int startAttenCharRepeats = 3;

    explicit SlacRun(Options options);

    Outcome run();
    const SlacSession& session() const { return current; }

private:
    enum class Step { Done, Failed, Fatal };

    void act();
    void disconnectedState();
    void unmatchedState();
    void matchedState();
    Step setKey(const QByteArray& nmk, const QByteArray& nid);
    Step probe();
    Step sound();
    Step match();
    bool connected(const SlacMessages::AttenChar& report);

    Step send(const QByteArray& destination, quint16 type, const QByteArray& body, const char* function);
    bool await(quint16 type, qint64 timeoutMs, SlacMessages::Frame& frame,
               const std::function<bool(const SlacMessages::Frame&)>& accept);
    bool stopRequested() const { return options.stopRequested && options.stopRequested(); }
    void settle();

    Options options;
    SlacSession current;
    std::unique_ptr<I_RawEthernetChannel> channel;
    SlacMessages::AttenChar lastReport;
    quint32 nonce = 0;
    bool fatal = false;
};
