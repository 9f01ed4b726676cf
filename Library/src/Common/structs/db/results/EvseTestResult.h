#pragma once

#include "Common/structs/db/results/I_TestResult.h"

#include <QMetaType>

// The outcome of one charger test on one port: a load test with a simulated
// vehicle, a man-in-the-middle measurement with a real vehicle, a ground-fault
// trip or a pilot diode test. The forms and equality carry the members of the
// result's own test type. Load and man-in-the-middle results grade themselves
// from the measured and the charger's readings.
class EvseTestResult : public I_TestResult
{
public:
    EvseTestResult() = default;
    explicit EvseTestResult(const QJsonValue& json);
    explicit EvseTestResult(const KeyValues& row);
    explicit EvseTestResult(const TestSetup& setup);

    QJsonObject toJsonObj() const override;
    KeyValues toKeyValues() const override;
    ErrorCodeString isValid(bool checkRecordKey) const override;
    QString getTableName() const override { return QStringLiteral("EvseTestResult"); }

    // Computed sale, sale and energy errors and the verdict of a load or
    // man-in-the-middle test; other kinds are left as they are. An energy
    // error that is not a number never passes.
    void calculateAndAssessLoadResult();
    // As the result pages name the test ("FL", "MITM", "GFCI"...).
    QString getEvseTestNameStr() const;

    bool operator==(const EvseTestResult& other) const;
    bool operator!=(const EvseTestResult& other) const { return !(*this == other); }

    qint64 evseSequenceResultKey = 0;
    // "NL", "SL", "LL", "FL" or "ADV".
    QString simTestName;
    double simTargetCurrent = 0;
    double simTargetVoltage = 0;
    double simTargetSeconds = 0;
    // Wh, DC tests.
    double simTargetEnergy = 0;
    bool simIs800Vdc = false;
    double seconds = 0;
    // Wh measured by the instrument: the reference.
    double measuredEnergy = 0;
    // Wh the charger reports.
    double evseEnergyReading = 0;
    double pricePerKWh = 0;
    // Working values of a running test: in no form.
    double measuredTestEnergy = 0;
    double measuredPreTestEnergy = 0;
    double computedSalesAmount = 0;
    double evseSalesAmount = 0;
    double avgVoltage = 0;
    double avgCurrent = 0;
    double avgPower = 0;
    double maxRatedVoltage = 0;
    double maxRatedCurrent = 0;
    // Series of a man-in-the-middle test, kept as the text they came in.
    QString voltageMeasurements;
    QString currentMeasurements;
    QString powerMeasurements;
    QString timeStamps;
    QString vehicleVin;
    qint32 vehicleYear = 0;
    QString vehicleMake;
    QString vehicleModel;
    QString vehicleModelTrim;
    // Percent of absolute energy error allowed; negative when none was given.
    double tolerance = -1;
    double energyErr = 0;
    // Rounded to cents.
    double salesAmountErr = 0;
    double evseMaxCurrent = 0;
    double evseMaxVoltage = 0;
    double liveMaxCurrent = 0;
    double liveMaxVoltage = 0;
    double powerFactor = 0;
    QString protocolUsed;
    QString testStatus;

private:
    void assessAgainstTolerance();
};

Q_DECLARE_METATYPE(EvseTestResult)
