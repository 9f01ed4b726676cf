#pragma once

#include "Common/structs/db/results/I_TestResult.h"
#include "Common/structs/db/results/MetrologyResult.h"
#include "Common/structs/db/results/SiteScanChanResult.h"

#include <QMetaType>
#include <QVector>

// One site-scan test of a station run: its metrology snapshot and one result
// per measured channel. The snapshot and the channels are rows of their own;
// the row holds the snapshot's key.
class SiteScanTestResult : public I_TestResult
{
public:
    SiteScanTestResult() = default;
    // Channel results come sorted by channel number.
    explicit SiteScanTestResult(const QJsonValue& json);
    // The snapshot gets its key only and the channels stay empty: the database
    // layer reads their rows.
    explicit SiteScanTestResult(const KeyValues& row);
    explicit SiteScanTestResult(const TestSetup& setup) : I_TestResult(setup) {}

    QJsonObject toJsonObj() const override;
    KeyValues toKeyValues() const override;
    ErrorCodeString isValid(bool checkRecordKey) const override;
    QString getTableName() const override { return QStringLiteral("SiteScanTestResult"); }

    // The first channel result of that number, a default one when none has it.
    SiteScanChanResult getChanResult(qint32 channelNumber) const;

    bool operator==(const SiteScanTestResult& other) const;
    bool operator!=(const SiteScanTestResult& other) const { return !(*this == other); }

    qint64 meterStationSequenceResultKey = 0;
    MetrologyResult metrologyResult;
    QVector<SiteScanChanResult> chanResults;
};

Q_DECLARE_METATYPE(SiteScanTestResult)
