#pragma once

#include "Common/structs/db/I_DbRecord.h"

#include <QMetaType>

// The metrology snapshot of one meter or site-scan test: averages per power
// pair and per channel, energies, frequency, duration and pulses, as the core
// accumulated them while the test ran. Stored as a row of its own that the
// test result refers to by key.
class MetrologyResult : public I_DbRecord
{
public:
    MetrologyResult() = default;
    explicit MetrologyResult(const QJsonValue& json);
    // Takes the three power-pair voltages from the names the table declares
    // (pp1Vrms...) when the row lacks the member names.
    explicit MetrologyResult(const KeyValues& row);

    QJsonObject toJsonObj() const override;
    KeyValues toKeyValues() const override;
    ErrorCodeString isValid(bool checkRecordKey) const override { return I_DbRecord::isValid(checkRecordKey); }
    QString getTableName() const override { return QStringLiteral("MetrologyResult"); }

    bool operator==(const MetrologyResult& other) const;
    bool operator!=(const MetrologyResult& other) const { return !(*this == other); }

    double pp1VRms = 0;
    double pp2VRms = 0;
    double pp3VRms = 0;
    double pp1VPhase = 0;
    double pp2VPhase = 0;
    double pp3VPhase = 0;
    double pp1IRms = 0;
    double pp2IRms = 0;
    double pp3IRms = 0;
    double pp1IPhase = 0;
    double pp2IPhase = 0;
    double pp3IPhase = 0;
    double pp1Wh = 0;
    double pp2Wh = 0;
    double pp3Wh = 0;
    double pp1Varh = 0;
    double pp2Varh = 0;
    double pp3Varh = 0;
    double pp1Vah = 0;
    double pp2Vah = 0;
    double pp3Vah = 0;
    double totalWh = 0;
    double totalVarh = 0;
    // Vector sum.
    double totalVah = 0;
    double pF = 0;
    // Va is the phase reference, so it has no phase.
    double rmsVa = 0;
    double rmsVb = 0;
    double phaseVb = 0;
    double rmsVc = 0;
    double phaseVc = 0;
    double rmsIa = 0;
    double phaseIa = 0;
    double rmsIb = 0;
    double phaseIb = 0;
    double rmsIc = 0;
    double phaseIc = 0;
    double frequency = 60;
    double seconds = 0;
    // -1 when the test counts no pulses.
    qint32 pulses = -1;
};

Q_DECLARE_METATYPE(MetrologyResult)
