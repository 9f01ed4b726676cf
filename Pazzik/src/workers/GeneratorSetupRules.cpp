#include "GeneratorSetupRules.h"

#include "Common/drivers/math/euclideanModulo.h"
#include "Common/structs/ErrorCodes.h"
#include "Common/structs/staticStructs/MeterFormInfo.h"
#include "Linux/workers/I_WfgEngine.h"

#include <QCoreApplication>
#include <QDebug>
#include <QtMath>

#include <complex>

namespace {
constexpr qint32 kNoChannel = -99;
constexpr double kMeterClassMargin = 1.1;

QString setupRulesText(const char* text)
{
    return QCoreApplication::translate("PazzikCore", text);
}

// Into [-180, 180).
double wrapped(double degrees)
{
    return euclideanModulo(degrees + 180.0, 360.0) - 180.0;
}

std::complex<double> phasorOf(const WfgSetup& setup, qint32 first, qint32 second)
{
    const auto channel = [&setup](qint32 index) {
        if (index == kNoChannel)
            return std::complex<double>();
        const WChanSetup_const chan = setup.chan(index);
        return std::polar(chan.rms, qDegreesToRadians(chan.phase));
    };
    return channel(first) - channel(second);
}
}

GeneratorSetupRules::GeneratorSetupRules(const PazzikStatus& status, const PazzikConfig& config,
                                         const WfgCalibration& wfgCal, I_WfgEngine* engine)
    : status(status), config(config), wfgCal(wfgCal), engine(engine)
{
}

const QStringList& GeneratorSetupRules::bcElmentSetups()
{
    static const QStringList names{"BFL", "BLL", "BPF", "BPFL", "CFL", "CLL", "CPF", "CPFL"};
    return names;
}

Meter GeneratorSetupRules::meterOfReference() const
{
    return status.meterInfos.isEmpty() ? Meter(status.meterForm) : status.meterInfos.first();
}

double GeneratorSetupRules::meterClassOfReference() const
{
    return status.meterInfos.isEmpty() ? MeterFormInfo(status.meterForm).meterClass()
                                       : status.meterInfos.first().meterClass;
}

WfgSetup GeneratorSetupRules::loadPoint(const QString& name, const Service& service) const
{
    const Meter meter = meterOfReference();
    return WfgSetup(status.meterForm, meter.meterVoltage, meter.meterTA, name, service);
}

void GeneratorSetupRules::updateWfgSetup(QString& wfgSetupName, WfgSetup& setup, const Service& service) const
{
    if (wfgSetupName != QLatin1String("ADV")) {
        setup = loadPoint(wfgSetupName, service);
        if (isSinglePhaseUnit()) {
            setup.chan(4).clear();
            setup.chan(5).clear();
        }
        return;
    }
    // A negative current is a multiple of the meter's test amps.
    const double meterTA = meterOfReference().meterTA;
    for (int chan = 3; chan < 6; ++chan)
        if (setup.chan(chan).rms < 0)
            setup.chan(chan).rms *= -meterTA;
    for (int chan = 0; chan < 6; ++chan) {
        WChanSetup channel = setup.chan(chan);
        if (channel.rms == 0) {
            channel.phase = 0;
            channel.waveform = SynthWaveform();
        }
    }
    for (const QString& name : service.wfgSetupNames()) {
        if (name == QLatin1String("CL") || name == QLatin1String("ADV"))
            continue;
        if (loadPoint(name, service) == setup) {
            wfgSetupName = name;
            return;
        }
    }
}

ErrorCodeString GeneratorSetupRules::verifyWfgSetup(QString wfgSetupName, const WfgSetup& setup,
                                                    const Service& service) const
{
    if (!service.wfgSetupNames().contains(wfgSetupName))
        return ErrorCodeString(ERR_BAD_DATA, QStringLiteral("Unknonwn wfgSetupName"));
    if (wfgSetupName == QLatin1String("CL"))
        return ErrorCodeString(ERR_BAD_DATA, setupRulesText("Setup name CL is invalid for this device"));
    if (isSinglePhaseUnit() && bcElmentSetups().contains(wfgSetupName))
        return ErrorCodeString(ERR_BAD_DATA, setupRulesText("Cannot run B or C phase elements on this device"));
    const ErrorCodeString valid = setup.isValid(false, service);
    if (valid.errorCode != ERR_NONE)
        return valid;
    if (wfgCal.calibrated) {
        const double maxCurrent = meterClassOfReference() * kMeterClassMargin;
        for (int chan = 3; chan < 6; ++chan)
            if (setup.chan(chan).rms > maxCurrent)
                return ErrorCodeString(ERR_CURRENT_METER_CLASS,
                                       setupRulesText("This meter class can not exceed the given amps"));
    }
    return engine ? engine->verifySetup(setup, eLambda()) : ErrorCodeString();
}

double GeneratorSetupRules::calculateTotalPower(const WfgSetup& setup, TestSetup::MeasureType measureType) const
{
    const MeterFormInfo form(status.meterForm);
    double total = 0;
    for (int index = 0; index < 3; ++index) {
        MetPowerPair pair = form.powerPair(index);
        if (!pair.ena)
            continue;
        if (config.isSpOrSinglePhaseSynth()) {
            if (pair.v1 != kNoChannel)
                pair.v1 = 0;
            pair.v2 = kNoChannel;
        }
        const std::complex<double> voltage = phasorOf(setup, pair.v1, pair.v2);
        const std::complex<double> current = phasorOf(setup, pair.i1, pair.i2);
        const double theta = qDegreesToRadians(
            wrapped(wrapped(qRadiansToDegrees(std::arg(current))) - wrapped(qRadiansToDegrees(std::arg(voltage)))));
        const double apparent = std::abs(voltage) * std::abs(current) * pair.f;
        switch (measureType) {
        case TestSetup::Wh: total += apparent * std::cos(theta); break;
        case TestSetup::VARh: total += apparent * std::sin(theta); break;
        case TestSetup::VAh: total += apparent; break;
        default: qWarning() << Q_FUNC_INFO << "This should never happen"; break;
        }
    }
    return total;
}

double GeneratorSetupRules::calculateSecondsPerPulse(const WfgSetup& setup, TestSetup::MeasureType measureType,
                                                     double meterKt) const
{
    const double absTotalPower = std::abs(calculateTotalPower(setup, measureType));
    return meterKt / (absTotalPower / 3600.0);
}

QString GeneratorSetupRules::getUnitString(TestSetup::MeasureType measureType, TestSetup::TestType)
{
    switch (measureType) {
    case TestSetup::Wh: return QStringLiteral("kW (kilo Watt)");
    case TestSetup::VARh: return QStringLiteral("kVAR (kilo Volt-Amps-Reactive)");
    case TestSetup::VAh: return QStringLiteral("kVA (kilo Volt-Amps)");
    default: return QString();
    }
}

void GeneratorSetupRules::invertCurrentModeBasedOnPhase(const WfgSetup& setup, currentModeFlags& iModes) const
{
    const int reference = setup.rmsIa != 0 ? 3 : setup.rmsIb != 0 ? 4 : 5;
    const double referencePhase = setup.chan(reference).phase;
    if (setup.rmsIb != 0 && setup.phaseIb - referencePhase != 0)
        iModes.modeB = quint8(iModes.modeB + currentInvert);
    if (setup.rmsIc != 0 && setup.phaseIc - referencePhase != 0)
        iModes.modeC = quint8(iModes.modeC + currentInvert);
}

int GeneratorSetupRules::getNumFirstUnpopulatedSocket() const
{
    for (int socket = 0; socket < status.socketMeterStatus.size(); ++socket)
        if (status.socketMeterStatus.at(socket) == MTR_DISCONNECTED)
            return socket + 1;
    return 0;
}
