#include "SimKevaruScenario.h"


#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>

namespace {
using S = SimKevaruScenario;

void read(const QJsonObject& o, const char* key, double& value)
{
    const QJsonValue v = o.value(QLatin1String(key));
    if (v.isDouble())
        value = v.toDouble();
}

void read(const QJsonObject& o, const char* key, int& value)
{
    const QJsonValue v = o.value(QLatin1String(key));
    if (v.isDouble())
        value = v.toInt(value);
}

void read(const QJsonObject& o, const char* key, bool& value)
{
    const QJsonValue v = o.value(QLatin1String(key));
    if (v.isBool())
        value = v.toBool();
}

void read(const QJsonObject& o, const char* key, QString& value)
{
    const QJsonValue v = o.value(QLatin1String(key));
    if (v.isString())
        value = v.toString();
}

// [rms, degrees]
void read(const QJsonValue& v, S::Phasor& phasor)
{
    const QJsonArray pair = v.toArray();
    if (pair.size() == 2 && pair.at(0).isDouble() && pair.at(1).isDouble())
        phasor = {pair.at(0).toDouble(), pair.at(1).toDouble()};
}

QJsonArray write(const S::Phasor& phasor)
{
    return {phasor.rms, phasor.degrees};
}

template<typename T, typename Reader>
void readThree(const QJsonObject& o, const char* key, std::array<T, 3>& values, Reader reader)
{
    const QJsonArray array = o.value(QLatin1String(key)).toArray();
    for (int p = 0; p < 3 && p < array.size(); ++p)
        reader(array.at(p), values[size_t(p)]);
}

void readCt(const QJsonValue& v, S::Ct& ct)
{
    const QJsonObject o = v.toObject();
    read(o, "primary", ct.primary);
    read(o, "secondary", ct.secondary);
    read(o, "ratioErrorPercent", ct.ratioErrorPercent);
    read(o, "phaseErrorDegrees", ct.phaseErrorDegrees);
    read(o, "ratioErrorPercentPerOhm", ct.ratioErrorPercentPerOhm);
    read(o, "phaseErrorDegreesPerOhm", ct.phaseErrorDegreesPerOhm);
    read(o, "admittanceMilliSiemens", ct.admittanceMilliSiemens);
    read(o, "bypassed", ct.bypassed);
}

void readAmplifier(const QJsonValue& v, S::Amplifier& amplifier)
{
    const QJsonObject o = v.toObject();
    read(o, "countsPerAmpere", amplifier.countsPerAmpere);
    read(o, "phaseErrorDegrees", amplifier.phaseErrorDegrees);
    read(o, "gainErrorPercent", amplifier.gainErrorPercent);
    read(o, "noiseAmps", amplifier.noiseAmps);
    read(o, "open", amplifier.open);
}

QJsonObject write(const S::Amplifier& amplifier)
{
    return {{"countsPerAmpere", amplifier.countsPerAmpere}, {"phaseErrorDegrees", amplifier.phaseErrorDegrees},
            {"gainErrorPercent", amplifier.gainErrorPercent}, {"noiseAmps", amplifier.noiseAmps},
            {"open", amplifier.open}};
}

void readProbe(const QJsonValue& v, S::Probe& probe)
{
    const QJsonObject o = v.toObject();
    read(o, "present", probe.present);
    read(o, "model", probe.model);
    read(o, "serial", probe.serial);
    read(o, "calibrated", probe.calibrated);
    read(o, "conversionFactor", probe.conversionFactor);
    read(o, "phase", probe.phase);
    read(o, "turns", probe.turns);
    probe.phase = qBound(0, probe.phase, 2);
}
}

SimKevaruScenario::SimKevaruScenario()
{
    const char* letters = "ABC";
    for (int p = 0; p < 3; ++p) {
        probes[size_t(p)].phase = p;
        probes[size_t(p)].serial = QStringLiteral("SIM-PRB-%1").arg(QLatin1Char(letters[p]));
    }
    // IB and IC share one calibration value in the default calibration.
    amplifiers[1].countsPerAmpere = 9711.968955390756;
    amplifiers[2].countsPerAmpere = 9711.968955390756;
}

S::Phasor SimKevaruScenario::primaryCurrent(int phase) const
{
    const Ct& ct = cts[size_t(phase)];
    const Phasor secondary = currents[size_t(phase)];
    const double ratio = ct.secondary != 0 ? ct.primary / ct.secondary : 0;
    return {secondary.rms * ratio / (1 + ct.ratioErrorPercent / 100), secondary.degrees - ct.phaseErrorDegrees};
}

SimKevaruScenario SimKevaruScenario::fromJson(const QJsonObject& o)
{
    SimKevaruScenario s;
    read(o, "service", s.service);
    read(o, "frequency", s.frequency);
    readThree(o, "voltages", s.voltages, [](const QJsonValue& v, Phasor& p) { read(v, p); });
    readThree(o, "currents", s.currents, [](const QJsonValue& v, Phasor& p) { read(v, p); });
    readThree(o, "cts", s.cts, readCt);
    readThree(o, "probes", s.probes, readProbe);
    readThree(o, "amplifiers", s.amplifiers, readAmplifier);
    const QJsonObject meter = o.value(QLatin1String("meter")).toObject();
    read(meter, "kt", s.meter.kt);
    read(meter, "errorPercent", s.meter.errorPercent);
    read(meter, "pulseInput", s.meter.pulseInput);
    read(meter, "pulseWidthMs", s.meter.pulseWidthMs);
    s.meter.pulseInput = qBound(0, s.meter.pulseInput, 4);
    const QJsonObject unit = o.value(QLatin1String("unit")).toObject();
    read(unit, "somDegC", s.unit.somDegC);
    read(unit, "burdenDegC", s.unit.burdenDegC);
    read(unit, "adc0DegC", s.unit.adc0DegC);
    read(unit, "adc1DegC", s.unit.adc1DegC);
    read(unit, "gpsDegC", s.unit.gpsDegC);
    const QJsonArray ct = unit.value(QLatin1String("ctDegC")).toArray();
    for (int p = 0; p < 3 && p < ct.size(); ++p)
        s.unit.ctDegC[size_t(p)] = ct.at(p).toDouble(s.unit.ctDegC[size_t(p)]);
    read(unit, "batteryPresent", s.unit.batteryPresent);
    read(unit, "batteryPercent", s.unit.batteryPercent);
    read(unit, "batteryMilliamps", s.unit.batteryMilliamps);
    read(unit, "latitude", s.unit.latitude);
    read(unit, "longitude", s.unit.longitude);
    read(unit, "dhcp", s.unit.dhcp);
    read(unit, "lightSensorRaw", s.unit.lightSensorRaw);
    read(unit, "macAddress", s.unit.macAddress);
    read(unit, "usbDrive", s.unit.usbDrive);
    read(o, "burdenAdapter", s.burdenAdapter);
    for (const QJsonValue& fault : o.value(QLatin1String("faults")).toArray()) {
        if (fault.isString())
            s.faults << fault.toString();
    }
    return s;
}

SimKevaruScenario SimKevaruScenario::fromFile(const QString& path, ErrorCodeString* error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = ErrorCodeString(ERR_FILE_OPEN, QStringLiteral("Failed to open ") + path);
        return SimKevaruScenario();
    }
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll(), &parseError);
    if (!document.isObject()) {
        if (error)
            *error = ErrorCodeString(ERR_BAD_DATA, QStringLiteral("Scenario is not a JSON object: ")
                                                       + parseError.errorString());
        return SimKevaruScenario();
    }
    if (error)
        *error = ErrorCodeString();
    return fromJson(document.object());
}

QJsonObject SimKevaruScenario::toJson() const
{
    QJsonArray v;
    QJsonArray i;
    QJsonArray c;
    QJsonArray p;
    QJsonArray a;
    for (int k = 0; k < 3; ++k) {
        a.append(write(amplifiers[size_t(k)]));
        v.append(write(voltages[size_t(k)]));
        i.append(write(currents[size_t(k)]));
        const Ct& ct = cts[size_t(k)];
        c.append(QJsonObject{{"primary", ct.primary}, {"secondary", ct.secondary},
                             {"ratioErrorPercent", ct.ratioErrorPercent}, {"phaseErrorDegrees", ct.phaseErrorDegrees},
                             {"ratioErrorPercentPerOhm", ct.ratioErrorPercentPerOhm},
                             {"phaseErrorDegreesPerOhm", ct.phaseErrorDegreesPerOhm},
                             {"admittanceMilliSiemens", ct.admittanceMilliSiemens}, {"bypassed", ct.bypassed}});
        const Probe& probe = probes[size_t(k)];
        p.append(QJsonObject{{"present", probe.present}, {"model", probe.model}, {"serial", probe.serial},
                             {"calibrated", probe.calibrated}, {"conversionFactor", probe.conversionFactor},
                             {"phase", probe.phase}, {"turns", probe.turns}});
    }
    return {{"service", service},
            {"frequency", frequency},
            {"voltages", v},
            {"currents", i},
            {"cts", c},
            {"probes", p},
            {"amplifiers", a},
            {"meter", QJsonObject{{"kt", meter.kt}, {"errorPercent", meter.errorPercent},
                                  {"pulseInput", meter.pulseInput}, {"pulseWidthMs", meter.pulseWidthMs}}},
            {"unit", QJsonObject{{"somDegC", unit.somDegC}, {"burdenDegC", unit.burdenDegC},
                                 {"adc0DegC", unit.adc0DegC}, {"adc1DegC", unit.adc1DegC}, {"gpsDegC", unit.gpsDegC},
                                 {"ctDegC", QJsonArray{unit.ctDegC[0], unit.ctDegC[1], unit.ctDegC[2]}},
                                 {"batteryPresent", unit.batteryPresent}, {"batteryPercent", unit.batteryPercent},
                                 {"batteryMilliamps", unit.batteryMilliamps}, {"latitude", unit.latitude},
                                 {"longitude", unit.longitude}, {"dhcp", unit.dhcp},
                                 {"lightSensorRaw", unit.lightSensorRaw}, {"macAddress", unit.macAddress},
                                 {"usbDrive", unit.usbDrive}}},
            {"burdenAdapter", burdenAdapter},
            {"faults", QJsonArray::fromStringList(faults)}};
}
