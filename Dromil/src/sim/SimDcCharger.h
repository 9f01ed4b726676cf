#pragma once

#include "Common/drivers/I_Clock.h"
#include "sim/SimDcOutput.h"

#include <QByteArray>
#include <QMutex>
#include <QString>
#include <QStringList>

#include <memory>

// What a DC charger does at each step of a session, whichever protocol
// carries it: busy answers to authorisation and parameter discovery,
// cable check Ongoing for a set time from its first request, its output
// following pre-charge and current demand, switched off when charging
// stops or the session ends; isolation, status code and a failed step as
// the scenario says. The SECC's codecs turn its answers into messages.
// Thread-safe.
class SimDcCharger
{
public:
    // In session order; a status from one step on holds for those after it.
    enum class Step {
        SessionSetup,
        ServiceDiscovery,
        PaymentSelection,
        Authorization,
        ChargeParameterDiscovery,
        CableCheck,
        PreCharge,
        PowerDelivery,
        CurrentDemand,
        WeldingDetection,
        SessionStop,
    };
    // The numbering both protocols give the isolation levels and status codes.
    enum Isolation { Invalid = 0, Valid = 1, Warning = 2, Fault = 3 };
    enum StatusCode { NotReady = 0, Ready = 1, Shutdown = 2, UtilityInterrupt = 3, IsolationMonitoring = 4,
                      EmergencyShutdown = 5, Malfunction = 6 };

    struct Settings
    {
        qint64 cableCheckMs = 2000;
        int authorizationBusy = 0; // Ongoing answers before Finished
        int parameterBusy = 0;
        int isolation = Valid;     // from cable check on
        int statusCode = Ready;
        Step statusFrom = Step::CableCheck; // steps before it answer Ready
        bool failing = false;      // failedAt is answered FAILED
        Step failedAt = Step::SessionSetup;
        double maxPower = 100000;  // W
        double minVoltage = 50;
        double minCurrent = 0;
    };

    struct Request
    {
        Step step = Step::SessionSetup;
        double targetVoltage = 0;
        bool start = false; // power delivery: start or stop
    };

    struct Answer
    {
        Step step = Step::SessionSetup;
        qint64 atMs = 0; // on the charger's clock
        bool failed = false;
        bool ongoing = false;
        int statusCode = Ready;
        int isolation = Invalid;
        bool isolationKnown = false;
        double presentVoltage = 0;
        double presentCurrent = 0;
        double maxVoltage = 0;
        double maxCurrent = 0;
        double maxPower = 0;
        double minVoltage = 0;
        double minCurrent = 0;
        QByteArray sessionId; // the charger's, new at each session setup
    };

    // The steps' names, in order.
    static const QStringList& stepNames();
    static bool stepFromName(const QString& name, Step& step);

    SimDcCharger(std::shared_ptr<SimDcOutput> output, std::shared_ptr<I_Clock> clock);

    void setSettings(const Settings& settings);
    Settings settings() const;
    SimDcOutput& output() const { return *dc; }

    Answer answer(const Request& request);
    // The connection is gone: the output switches off, the next session starts anew.
    void connectionClosed();
    // The last step answered and how, for whoever follows the session.
    Answer lastAnswer() const;
    int answered() const;

private:
    void react(const Request& request, Answer& answer);

    std::shared_ptr<SimDcOutput> dc;
    std::shared_ptr<I_Clock> clock;
    mutable QMutex mutex;
    Settings values;
    int authorizationAnswers = 0;
    int parameterAnswers = 0;
    qint64 cableCheckSinceMs = -1;
    Answer last;
    int count = 0;
    quint32 sessions = 0;
    QByteArray session = QByteArray(8, '\0');
};
