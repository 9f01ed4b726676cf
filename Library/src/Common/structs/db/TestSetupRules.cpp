#include "TestSetupRules.h"

#include "Common/structs/db/TestSetup.h"
#include "Common/structs/staticStructs/CtBurdenClass.h"
#include "Common/structs/staticStructs/Service.h"
#include "Common/structs/staticStructs/VtBurdenClass.h"

#include <cmath>

namespace {
using T = TestSetup;

// Written so that NaN counts as out of range.
bool below(double value, double limit)
{
    return !(value >= limit);
}
bool above(double value, double limit)
{
    return !(value <= limit);
}
bool outside(double value, double low, double high)
{
    return below(value, low) || above(value, high);
}

bool setupCheckFailed(const ErrorCodeString& result)
{
    return result.errorCode != ERR_NONE;
}

ErrorCodeString plain(const char* message)
{
    return ErrorCodeString(ERR_BAD_DATA, QString::fromUtf8(message));
}
}

ErrorCodeString TestSetupRules::isValid(const TestSetup& setup, bool checkRecordKey)
{
    if (ErrorCodeString base = setup.I_DbRecord::isValid(checkRecordKey); setupCheckFailed(base))
        return base;
    if (checkRecordKey && setup.sequenceKey == 0)
        return plain("TestSetup sequenceKey is empty!");
    if (setup.testIndex < 0)
        return plain("Index cannot be negative");
    if (setup.testIterations < 1)
        return plain("Iterations must be 1 or more");
    if (!T::allTestTypes().contains(setup.testType))
        return setup.invalidEntry(QStringLiteral("Unsupported testType!"));
    if (setup.isMeterTest())
        return meterRules(setup, checkRecordKey);
    if (setup.isCtTest() || setup.isVtTest())
        return transformerRules(setup);
    if (setup.isEvseTest())
        return chargerRules(setup);
    return ErrorCodeString();
}

ErrorCodeString TestSetupRules::meterRules(const TestSetup& setup, bool checkRecordKey)
{
    if (setup.mtTag.isEmpty())
        return setup.invalidEntry(QStringLiteral("mtTag should not be empty!"));
    if (setup.testType == T::MeterReadings)
        return ErrorCodeString();
    if (below(setup.mtWeight, 0))
        return setup.invalidEntry(QStringLiteral("mtWeight should not be negative!"));
    if (below(setup.mtTolerance, 0.01) && setup.mtTolerance != -1)
        return setup.invalidEntry(QStringLiteral("mtTolerance should be at least 0.01 or equal to -1!"));
    if (!T::allMeasureTypes().contains(setup.mtMeasureType))
        return setup.invalidEntry(QStringLiteral("Unsupported mtMeasureType!: %1").arg(setup.mtMeasureType));
    if (setup.wfgSetupName.isEmpty())
        return setup.invalidEntry(QStringLiteral("wfgSetupName must not be blank"));
    if (!T::allValidWfgSetupNames().contains(setup.wfgSetupName))
        return setup.invalidEntry(QStringLiteral("wfgSetup is not a valid waveform setup name"));
    if (setup.wfgSetupName == QLatin1String("ADV")) {
        if (ErrorCodeString embedded = setup.wfgSetup.isValid(checkRecordKey); setupCheckFailed(embedded))
            return embedded;
    }
    return meterTargetRules(setup);
}

ErrorCodeString TestSetupRules::meterTargetRules(const TestSetup& setup)
{
    switch (setup.testType) {
    case T::MeterAccuracy:
        if (setup.mtTargetPulses < 1)
            return setup.invalidEntry(QStringLiteral("mtTargetPulses should be at least 1!"));
        break;
    case T::MeterDrive:
    case T::MeterTimeRun:
    case T::MeterTimedRegister:
        if (below(setup.mtTargetSeconds, 1))
            return setup.invalidEntry(QStringLiteral("mtTargetSeconds should be at least 1!"));
        break;
    case T::MeterEnergyDelivery:
        if (!(setup.mtTargetEnergyDeliver > 0))
            return setup.invalidEntry(QStringLiteral("mtTargerEnergyDeliver should be greater than 0!"));
        break;
    case T::MeterDemand:
        if (below(setup.mtTargetIntervalSeconds, 1))
            return setup.invalidEntry(QStringLiteral("mtTargetIntervalSeconds should be at least 1!"));
        if (below(setup.mtTargetSubIntervalSeconds, 1))
            return setup.invalidEntry(QStringLiteral("mtTargetSubIntervalSeconds should be at least 1!"));
        break;
    default:
        break;
    }
    return ErrorCodeString();
}

ErrorCodeString TestSetupRules::transformerRules(const TestSetup& setup)
{
    bool burdenKnown = true;
    bool secondaryInRange = true;
    if (setup.isCtTest() && setup.testType != T::CtVerification) {
        burdenKnown = !CtBurdenClass::getBurdenClass(setup.xfrmTargetBurden).className().isEmpty();
        secondaryInRange = !outside(setup.xfrmTargetSec, -4, 20);
    } else if (setup.testType == T::VtRatioAndBurden) {
        burdenKnown = !VtBurdenClass::getBurdenClass(setup.xfrmTargetBurden).className().isEmpty();
        secondaryInRange = !outside(setup.xfrmTargetSec, -1.1, 132);
    }
    if (!burdenKnown)
        return setup.invalidEntry(QStringLiteral("Invalid XFRM target burden!"));
    if (!secondaryInRange)
        return setup.invalidEntry(QStringLiteral("Invalid XFRM target secondary!"));
    return ErrorCodeString();
}

ErrorCodeString TestSetupRules::chargerRules(const TestSetup& setup)
{
    if (setup.testType != T::EvseSimulation && setup.testType != T::EvseManInTheMiddle)
        return ErrorCodeString();
    if (below(setup.evseTolerance, 0))
        return setup.invalidEntry(QStringLiteral("Invalid tolerance!"));
    if (below(setup.evseSimTargetSeconds, 0))
        return setup.invalidEntry(QStringLiteral("evseSimTargetSeconds should not be less than 0!"));
    if (below(setup.evseSimTargetEnergy, 0))
        return setup.invalidEntry(QStringLiteral("evseSimTargetEnergy should not be less than 0!"));
    if (setup.testType == T::EvseSimulation)
        return simulationLoadRules(setup);
    return ErrorCodeString();
}

// The load current is in amperes when positive and a percentage with a minus
// sign when negative; each simulated load takes its own range.
ErrorCodeString TestSetupRules::simulationLoadRules(const TestSetup& setup)
{
    const QString& name = setup.evseSimTestName;
    const double current = setup.evseSimTargetCurrent;
    const double percent = std::fabs(current);
    if (name == QLatin1String("NL")) {
        if (current != 0)
            return setup.invalidEntry(QStringLiteral("A NL test must have 0 amps!"));
        if (setup.evseSimTargetSeconds == 0)
            return setup.invalidEntry(QStringLiteral("A NL test cannot have 0 seconds!"));
    } else if (name == QLatin1String("SL")) {
        if (below(current, 0))
            return setup.invalidEntry(QStringLiteral("A SL test must use absolute amps!"));
        if (outside(current, 0.5, 3))
            return setup.invalidEntry(QStringLiteral("A SL test must be between 0.5 and 3 Amps!"));
    } else if (name == QLatin1String("LL")) {
        if (above(current, 0))
            return setup.invalidEntry(QStringLiteral("A LL test load should be in percent not in Amps!"));
        if (outside(percent, 5, 60))
            return setup.invalidEntry(QStringLiteral("A LL test load must be from 5% to 60%!"));
    } else if (name == QLatin1String("FL")) {
        if (above(current, 0))
            return setup.invalidEntry(QStringLiteral("A FL test load should be in percent not in Amps!"));
        if (outside(percent, 70, 100))
            return setup.invalidEntry(QStringLiteral("A FL test load must be from 70% to 100%!"));
    } else if (name == QLatin1String("ADV")) {
        if (below(current, -100))
            return setup.invalidEntry(QStringLiteral("An ADV test load should not be above 100%!"));
        if (current > 0 && current < 0.5)
            return setup.invalidEntry(QStringLiteral("An ADV test load should not be below 0.5A!"));
        if (above(current, 375))
            return setup.invalidEntry(QStringLiteral("Current must be less than or equal to 375A!"));
    }
    return ErrorCodeString();
}

ErrorCodeString TestSetupRules::isValidBasedOnService(const TestSetup& setup, const QString& service)
{
    if (setup.isMeterTest() && setup.testType != T::MeterReadings)
        return meterServiceRules(setup, service);
    if (setup.isEvseTest())
        return chargerServiceRules(setup, service);
    return ErrorCodeString();
}

ErrorCodeString TestSetupRules::meterServiceRules(const TestSetup& setup, const QString& serviceName)
{
    const Service service(serviceName);
    if (service.serviceName().isEmpty())
        return setup.invalidEntry(QStringLiteral("Unsupported service"));
    const QString& load = setup.wfgSetupName;
    if (!service.wfgSetupNames().contains(load))
        return setup.invalidEntry(QStringLiteral("Waveform setup name is invalid: ") + load
                                  + QStringLiteral(" against its service!"));
    if (load == QLatin1String("CL")) {
        if (setup.testType == T::MeterEnergyDelivery)
            return setup.invalidEntry(QStringLiteral("Energy delivery tests cannot use a CL as load type"));
        if (setup.testType == T::MeterDemand && !setup.mtSyncToClock)
            return setup.invalidEntry(
                QStringLiteral("Demand tests with interval/subinterval parameters cannot use a CL as load type"));
        if (setup.testType == T::MeterTimedRegister)
            return setup.invalidEntry(QStringLiteral("Timed register tests cannot use a CL as load type"));
    }
    if (load == QLatin1String("ADV"))
        return setup.wfgSetup.isValid(false, service);
    return ErrorCodeString();
}

ErrorCodeString TestSetupRules::chargerServiceRules(const TestSetup& setup, const QString& service)
{
    if (service == QLatin1String("AC"))
        return ErrorCodeString();
    if (service != QLatin1String("DC"))
        return setup.invalidEntry(QStringLiteral("Unsupported service"));
    const QString& name = setup.evseSimTestName;
    const bool lowLoad = setup.testType == T::EvseSimulation
                         && (name == QLatin1String("NL") || name == QLatin1String("SL"));
    if (setup.testType == T::EvseDiode || lowLoad)
        return plain("NL, SL & Diode are not allowed in DC mode");
    return ErrorCodeString();
}
