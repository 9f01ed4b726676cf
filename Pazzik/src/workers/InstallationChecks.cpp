#include "workers/InstallationChecks.h"

#include "Linux/drivers/linuxDrivers/GPIO.h"
#include "Linux/drivers/linuxDrivers/PWM.h"

#include <QCoreApplication>
#include <QFile>
#include <QJsonDocument>

#include <cmath>

const QString InstallationChecks::newerDefaultCalibration = QStringLiteral(":/resources/defaultCals/MET_Calibration.json");
const QString InstallationChecks::olderDefaultCalibration =
    QStringLiteral(":/resources/defaultCals/MET_Calibration_Old.json");

namespace {
QString installText(const char* source)
{
    return QCoreApplication::translate("PazzikCore", source);
}

// The instrument models whose calibration is compared with the default.
const QStringList checkedModels{QStringLiteral("Fexo3"), QStringLiteral("Fexo4"),  QStringLiteral("Fexo5"),
                                QStringLiteral("Fexo6"), QStringLiteral("Fexo7"),  QStringLiteral("Fexo8"),
                                QStringLiteral("Fexo9"), QStringLiteral("Fexo10"), QStringLiteral("Fexo13"),
                                QStringLiteral("Fexo17")};

struct ModelPrefix
{
    const char* model;
    const char* prefix;
};
const ModelPrefix modelPrefixes[] = {
    {"Ludran2", "846-0027"},
    {"Ludran1", "846-0546"},
    {"Ludran4", "846-0013"},
};

void drive(qint32 pin, bool high)
{
    GPIO gpio(pin);
    gpio.setDirection(GPIO_OUT);
    gpio.setValue(high ? GPIO_HIGH : GPIO_LOW);
}
}

QVector<ErrorCodeString> InstallationChecks::run(const QString& model, const PazzikConfig& config,
                                                 const MetCalibration_3_0_0& metCal)
{
    QVector<ErrorCodeString> errors;
    const auto fail = [&errors](const QString& message) { errors << ErrorCodeString(ERR_INTERNAL, message); };
    if (config.sysProduct.isEmpty())
        fail(installText("Set the system product name!"));
    if (config.sysSerialNumber.isEmpty())
        fail(installText("Set the system serial number!"));
    const QString partNumber = config.mainBoardPN.toString();
    if (partNumber.isEmpty())
        fail(installText("Set the MB part number!"));
    for (const ModelPrefix& row : modelPrefixes) {
        if (model == QLatin1String(row.model) && !partNumber.startsWith(QLatin1String(row.prefix)))
            fail(QStringLiteral("FPGA is for %1, but main board PN does not start with %2")
                     .arg(QLatin1String(row.model), QLatin1String(row.prefix)));
    }
    const ErrorCodeString plausible = calibrationPlausibility(metCal, defaultCalibration(model, config));
    if (plausible.errorCode != ERR_NONE)
        errors << plausible;
    return errors;
}

ErrorCodeString InstallationChecks::calibrationPlausibility(const MetCalibration_3_0_0& metCal,
                                                            const MetCalibration_3_0_0& defaultCal)
{
    if (!checkedModels.contains(metCal.model))
        return ErrorCodeString();
    for (int i = 0; i < metCal.chan.size() && i < defaultCal.chan.size(); ++i) {
        const double coefficient = metCal.chan.at(i).engCoef[1];
        if (coefficient == 1.0)
            continue;
        const double reference = defaultCal.chan.at(i).engCoef[1];
        const double deviation = std::fabs(coefficient - reference) * 100.0 / reference;
        const double limit = i < 3 ? 10.0 : 15.0;
        if (deviation >= limit)
            return ErrorCodeString(ERR_INTERNAL, installText("Invalid Metrology Calibration detected"));
    }
    return ErrorCodeString();
}

MetCalibration_3_0_0 InstallationChecks::defaultCalibration(const QString& model, const PazzikConfig& config)
{
    const QString revision = config.mainBoardPN.toString().section(QLatin1Char('-'), 3, 3);
    const bool newer = model == QLatin1String("Ludran1") || revision.compare(QLatin1String("0D00"), Qt::CaseSensitive) >= 0;
    QFile file(newer ? newerDefaultCalibration : olderDefaultCalibration);
    if (!file.open(QIODevice::ReadOnly))
        return MetCalibration_3_0_0();
    return MetCalibration_3_0_0(QJsonDocument::fromJson(file.readAll()).object());
}

bool InstallationChecks::isSingleSocketModel(const QString& metCalModel)
{
    return metCalModel == QLatin1String("Fexo16");
}

void InstallationChecks::setUpModelPins(const QString& model, const QString& metCalModel)
{
    if (model == QLatin1String("Ludran1")) {
        drive(61, true);
        drive(43, true);
        drive(44, true);
        drive(179, false);
        PWM pwm(0);
        pwm.setFrequency(1000.0);
        pwm.setDutyCycle(90.0);
        pwm.setEnabled(true);
    }
    if (isSingleSocketModel(metCalModel)) {
        drive(143, true);
        drive(109, false);
        drive(110, true);
        drive(115, false);
    }
}
