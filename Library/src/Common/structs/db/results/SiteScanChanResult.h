#pragma once

#include "Common/structs/MetHarmonics.h"
#include "Common/structs/MetWaveform.h"
#include "Common/structs/db/I_DbRecord.h"

#include <QMetaType>
#include <QVector>

// What one channel of the unit measured in one site-scan test: the probe of a
// probe channel, the averaged values, the 51 harmonics and the 1024 data
// points they were computed from. A row of its own under its site-scan test
// result; harmonics and data points are stored as compact JSON text.
class SiteScanChanResult : public I_DbRecord
{
public:
    enum ChannelType : qint32 {
        ChannelTypeUnknown = -1,
        Voltage = 0,
        Current = 1,
        PrimaryVoltage = 2,
        PrimaryCurrent = 3,
    };

    SiteScanChanResult() = default;
    explicit SiteScanChanResult(const QJsonValue& json);
    explicit SiteScanChanResult(const KeyValues& row);

    QJsonObject toJsonObj() const override;
    KeyValues toKeyValues() const override;
    ErrorCodeString isValid(bool checkRecordKey) const override;
    QString getTableName() const override { return QStringLiteral("SiteScanChanResult"); }

    // The four known types in enumerator order.
    static const QVector<ChannelType>& allChannelTypes();
    // "ChannelTypeUnknown" for a value without a name.
    static QString toChannelTypeString(ChannelType type);
    // Exact names ("Primary Current"); anything else is ChannelTypeUnknown.
    static ChannelType toChannelType(const QString& text);

    bool operator==(const SiteScanChanResult& other) const;
    bool operator!=(const SiteScanChanResult& other) const { return !(*this == other); }

    qint64 siteScanTestResultKey = 0;
    qint32 channelNumber = 0;
    ChannelType channelType = ChannelTypeUnknown;
    // Probe channels only.
    QString probeSerial;
    QString probeModel;
    QString probeSoftwareRev;
    QDateTime probeCalDate;
    double rms = 0;
    double phase = 0;
    double offset = 0;
    double rmsFundamental = 0;
    double thd = 0;
    // Measuring time in seconds.
    double period = 0;
    MetHarmonics harms;
    MetWaveform datapoints;
};

QString toQString(SiteScanChanResult::ChannelType type);
void fromQString(const QString& text, SiteScanChanResult::ChannelType& type);
QJsonValue toQJsonValue(SiteScanChanResult::ChannelType type);
// Only a JSON string changes the value.
void fromQJsonVal(const QJsonValue& json, SiteScanChanResult::ChannelType& type);

// Compact JSON arrays; text that does not hold an array of the exact size
// reads as all zeros.
QString toQString(const MetHarmonics& harms);
QString toQString(const MetWaveform& datapoints);
void fromQString(const QString& text, MetHarmonics& harms);
void fromQString(const QString& text, MetWaveform& datapoints);

Q_DECLARE_METATYPE(SiteScanChanResult)
