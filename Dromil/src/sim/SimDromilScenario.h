#pragma once

#include "Common/structs/ErrorCodeString.h"
#include "Sim/SimScenarioBase.h"

#include <QJsonObject>
#include <QString>
#include <QStringList>

// What the simulated charger tester stands at: the charger (its connector,
// what its pilot offers, its line, its DC output and the rating of its
// ground-fault protection), the GFCI board's gain error and lock travel, the
// peripheral behind the GFCI board with its current error and self-test
// result, the air temperature and the attenuation the charger's power-line
// modem measures. Read from the `--scenario` JSON file
// whose keys are the member names, plus "faults" (SimDromilFaults); a key
// that is unknown, of the wrong type or out of range is refused naming it,
// and a missing key keeps its default.
class SimDromilScenario : public SimScenarioBase
{
public:
    SimDromilScenario() = default;
    SimDromilScenario(const SimDromilScenario&) = default;
    SimDromilScenario& operator=(const SimDromilScenario&) = default;

    // A file that cannot be read or holds an invalid scenario gives its
    // error and leaves `scenario` as it was.
    static ErrorCodeString fromFile(const QString& path, SimDromilScenario& scenario);

    const SimFaultCatalogue& faultCatalogue() const override;

    // A CCS1 DC or CHAdeMO charger: its DC output (SimDcOutput) is what VD
    // and ID carry, while its connector (the CCS one, or the CHAdeMO one)
    // is plugged.
    bool hasDcOutput() const;
    bool dcConnectorPlugged() const;

    // The SECC's isolation levels and status codes, in the order both
    // protocols number them.
    static const QStringList& isolationNames();
    static const QStringList& statusNames();

    QString plug = QStringLiteral("plugged"); // "unplugged", "buttonPressed"
    double offerAmps = 32;
    bool pwmOffered = true;
    // The pilot's misbehaviours (see SimChargerModel::Settings): a fixed
    // duty cycle for a while after it sees the vehicle (0 ms: for ever), an
    // offer lowered once the vehicle has asked for power that long, an
    // oscillator that stops that long into state C.
    double pilotDuty = 0;
    qint32 pilotDutyMs = 0;
    double lowerOfferTo = 0;
    qint32 lowerOfferAfterMs = 0;
    qint32 dropStateCAfterMs = 0;
    double lineVoltage = 240;
    double lineFrequency = 60;
    // The voltage a DC charger (CCS1 DC, CHAdeMO) regulates its output to
    // in place of what the vehicle asks (0: what it asks); an AC charger
    // puts it on VD while its contactor is closed (0: nothing).
    double dcVoltage = 0;
    bool chademoPlugged = false;
    bool chademoStarted = false; // the charger's start signal
    // The charger's CAN node on "can0" once the instrument is attached:
    // "tesla" (Tesla AC, 33300 bit/s), "chademo" (500000 bit/s) or "none".
    QString canCharger = QStringLiteral("none");
    double gfRatingAmps = 0.02;
    double gfciGainError = 0;
    qint32 lockTravelMs = 300;
    // The default is an HD board; "846-0541-0001-0Bnn" makes it an XL one.
    QString gfciPartNumber = QStringLiteral("846-0541-0002-0A01");
    QString peripheral = QStringLiteral("Dornel7"); // "Dornel5", "MITM", "none"
    qint32 peripheralBootMs = 1000; // silent after its supply comes on
    double loadCurrentError = 0;
    qint32 selfTestErrCode = 0;
    double ambientTemp = 25;
    // The unit itself: its main board's ADC sensor (above the fixed
    // configuration's cut-off the unit is too hot) and its GPS fix.
    double boardTemp = 31;
    double latitude = 32.7767;
    double longitude = -96.797;
    qint32 plcAttenuationDb = 20; // what the charger's modem measures of each M-Sound
    // As the engine measures it: the load's power factor on IA, what the
    // charger lets a DC load draw (a CHAdeMO charger's offer; 50 A, the
    // Dornel7's most), the charger's meter (error and price), and the
    // vehicle behind a MITM cable, which draws until it has taken its
    // energy.
    double powerFactor = 1;
    double dcOfferAmps = 50;
    double meterErrorPercent = 0.5;
    double unitPrice = 0.30;
    double vehicleAmps = 32;
    double vehicleKWhToFull = 0.5;
    // A DC charger: a 5 % pilot, no line on VA, and its SECC on the power
    // line once SLAC has matched, offering "any", "din" or "iso". Its
    // output (dcMaxVoltage, dcOfferAmps, dcMaxPower; a CHAdeMO charger's
    // too) rises at preChargeSlew (V/s) toward what it is asked (or
    // dcVoltage), stopping at outputSettle of it, and falls at
    // outputFallSlew once it stops; cable check is Ongoing for
    // cableCheckMs; authorisation and parameter discovery answer Ongoing
    // that many times first. From seccStatusFrom on (a step's name) its
    // status is seccStatus and from cable check on its isolation
    // seccIsolation; the step seccFailedAt names ("": none) answers FAILED.
    bool dcCharger = false;
    double dcMaxVoltage = 500;
    double dcMaxPower = 100000;
    QString seccProtocol = QStringLiteral("any");
    double preChargeSlew = 100;
    double outputSettle = 1;
    double outputFallSlew = 200;
    qint32 cableCheckMs = 2000;
    qint32 authorizationBusy = 0;
    qint32 parameterBusy = 0;
    QString seccIsolation = QStringLiteral("Valid");
    QString seccStatus = QStringLiteral("EVSE_Ready");
    QString seccStatusFrom = QStringLiteral("CableCheck");
    QString seccFailedAt;

protected:
    QVector<SimScenarioMember> members() override;
};
