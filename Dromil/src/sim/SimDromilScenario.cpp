/*
 * Ties the scenario's fields to the keys of its JSON file and answers what they mean for the DC
 * side. fromFile leaves the reading to readFile; members supplies the table of keys, each with its
 * field and the values it may take. The name lists serve as allowed values in that table, so a
 * name added to one is accepted from the file too. hasDcOutput and dcConnectorPlugged combine
 * several fields, so that callers need not know which connector counts.
 */
#include "SimDromilScenario.h"

#include "sim/SimDcCharger.h"
#include "sim/SimDromilFaults.h"

// The position is the level's number, from 0 for "Invalid" to 3 for "Fault", so the order must
// stay. The list is built at the first call and shared by later ones.
const QStringList& SimDromilScenario::isolationNames()
{
    static const QStringList names{QStringLiteral("Invalid"), QStringLiteral("Valid"), QStringLiteral("Warning"),
                                   QStringLiteral("Fault")};
    return names;
}

// Positions run from 0 for EVSE_NotReady to 6 for EVSE_Malfunction; a name put in between would
// shift the codes after it.
const QStringList& SimDromilScenario::statusNames()
{
    static const QStringList names{QStringLiteral("EVSE_NotReady"),
                                   QStringLiteral("EVSE_Ready"),
                                   QStringLiteral("EVSE_Shutdown"),
                                   QStringLiteral("EVSE_UtilityInterruptEvent"),
                                   QStringLiteral("EVSE_IsolationMonitoringActive"),
                                   QStringLiteral("EVSE_EmergencyShutdown"),
                                   QStringLiteral("EVSE_Malfunction")};
    return names;
}

ErrorCodeString SimDromilScenario::fromFile(const QString& path, SimDromilScenario& scenario)
{
    return readFile(path, scenario);
}

bool SimDromilScenario::hasDcOutput() const
{
    // "chademo" is enough by itself, even with dcCharger false.
    return dcCharger || canCharger == QLatin1String("chademo");
}

bool SimDromilScenario::dcConnectorPlugged() const
{
    // A CHAdeMO charger has its own plug field and ignores plug: with the defaults it stands
    // unplugged although plug says "plugged". For the others "buttonPressed" still counts as
    // plugged, since only "unplugged" is tested for.
    if (canCharger == QLatin1String("chademo"))
        return chademoPlugged;
    return plug != QLatin1String("unplugged");
}

const SimFaultCatalogue& SimDromilScenario::faultCatalogue() const
{
    return SimDromilFaults::catalogue();
}

// A new field needs an entry here before the file can set it, and its default should lie within
// the limits given.
QVector<SimScenarioMember> SimDromilScenario::members()
{
    using M = SimScenarioMember;
    // Numbers carry their lower and upper limit in the field's own unit: gfRatingAmps from 0.001
    // to 0.1 is 1 to 100 mA, and the delays of up to 3,600,000 ms reach one hour. powerFactor
    // stays within -1 to 1, the range for which the sampler can work out a phase lag. outputSettle
    // may exceed 1 to bring the output to rest above what was asked: 1.2 of 400 V is 480 V.
    // gfciPartNumber has no list of accepted texts. seccFailedAt takes the step names and an empty
    // entry, while seccStatusFrom must name a step.
    return {M::text(QStringLiteral("plug"), plug,
                    {QStringLiteral("plugged"), QStringLiteral("unplugged"), QStringLiteral("buttonPressed")}),
            M::number(QStringLiteral("offerAmps"), offerAmps, 6, 80),
            M::boolean(QStringLiteral("pwmOffered"), pwmOffered),
            M::number(QStringLiteral("pilotDuty"), pilotDuty, 0, 100),
            M::integer(QStringLiteral("pilotDutyMs"), pilotDutyMs, 0, 3600000),
            M::number(QStringLiteral("lowerOfferTo"), lowerOfferTo, 0, 80),
            M::integer(QStringLiteral("lowerOfferAfterMs"), lowerOfferAfterMs, 0, 3600000),
            M::integer(QStringLiteral("dropStateCAfterMs"), dropStateCAfterMs, 0, 3600000),
            M::number(QStringLiteral("lineVoltage"), lineVoltage, 0, 600),
            M::number(QStringLiteral("lineFrequency"), lineFrequency, 45, 65),
            M::number(QStringLiteral("dcVoltage"), dcVoltage, 0, 1000),
            M::boolean(QStringLiteral("chademoPlugged"), chademoPlugged),
            M::boolean(QStringLiteral("chademoStarted"), chademoStarted),
            M::text(QStringLiteral("canCharger"), canCharger,
                    {QStringLiteral("none"), QStringLiteral("tesla"), QStringLiteral("chademo")}),
            M::number(QStringLiteral("gfRatingAmps"), gfRatingAmps, 0.001, 0.1),
            M::number(QStringLiteral("gfciGainError"), gfciGainError, -0.5, 0.5),
            M::integer(QStringLiteral("lockTravelMs"), lockTravelMs, 0, 10000),
            M::text(QStringLiteral("gfciPartNumber"), gfciPartNumber),
            M::text(QStringLiteral("peripheral"), peripheral,
                    {QStringLiteral("Dornel7"), QStringLiteral("Dornel5"), QStringLiteral("MITM"), QStringLiteral("none")}),
            M::integer(QStringLiteral("peripheralBootMs"), peripheralBootMs, 0, 10000),
            M::number(QStringLiteral("loadCurrentError"), loadCurrentError, -0.5, 0.5),
            M::integer(QStringLiteral("selfTestErrCode"), selfTestErrCode, 0, 99999),
            M::number(QStringLiteral("ambientTemp"), ambientTemp, -40, 85),
            M::number(QStringLiteral("boardTemp"), boardTemp, -40, 125),
            M::number(QStringLiteral("latitude"), latitude, -90, 90),
            M::number(QStringLiteral("longitude"), longitude, -180, 180),
            M::integer(QStringLiteral("plcAttenuationDb"), plcAttenuationDb, 0, 255),
            M::number(QStringLiteral("powerFactor"), powerFactor, -1, 1),
            M::number(QStringLiteral("dcOfferAmps"), dcOfferAmps, 0, 500),
            M::number(QStringLiteral("meterErrorPercent"), meterErrorPercent, -10, 10),
            M::number(QStringLiteral("unitPrice"), unitPrice, 0, 100),
            M::number(QStringLiteral("vehicleAmps"), vehicleAmps, 0, 500),
            M::number(QStringLiteral("vehicleKWhToFull"), vehicleKWhToFull, 0, 200),
            M::boolean(QStringLiteral("dcCharger"), dcCharger),
            M::number(QStringLiteral("dcMaxVoltage"), dcMaxVoltage, 0, 1000),
            M::number(QStringLiteral("dcMaxPower"), dcMaxPower, 0, 1000000),
            M::text(QStringLiteral("seccProtocol"), seccProtocol,
                    {QStringLiteral("any"), QStringLiteral("din"), QStringLiteral("iso")}),
            M::number(QStringLiteral("preChargeSlew"), preChargeSlew, 0.1, 10000),
            M::number(QStringLiteral("outputSettle"), outputSettle, 0, 1.5),
            M::number(QStringLiteral("outputFallSlew"), outputFallSlew, 0.1, 10000),
            M::integer(QStringLiteral("cableCheckMs"), cableCheckMs, 0, 600000),
            M::integer(QStringLiteral("authorizationBusy"), authorizationBusy, 0, 1000),
            M::integer(QStringLiteral("parameterBusy"), parameterBusy, 0, 1000),
            M::text(QStringLiteral("seccIsolation"), seccIsolation, isolationNames()),
            M::text(QStringLiteral("seccStatus"), seccStatus, statusNames()),
            M::text(QStringLiteral("seccStatusFrom"), seccStatusFrom, SimDcCharger::stepNames()),
            M::text(QStringLiteral("seccFailedAt"), seccFailedAt, QStringList{QString()} + SimDcCharger::stepNames())};
}
