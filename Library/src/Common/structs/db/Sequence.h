#pragma once

#include "Common/structs/db/I_DbRecord.h"
#include "Common/structs/db/TestSetup.h"

#include <QMetaType>
#include <QVector>

// A named, stored list of tests that one kind of instrument runs in order,
// with the service all its tests share, a pass/fail limit and a repeat count.
// Its JSON carries the tests; its row does not: each test is a row of table
// "TestSetup" pointing back by sequenceKey.
class Sequence : public I_DbRecord
{
public:
    enum SEQUENCE_DEVICE_TYPE : qint32 {
        PAZZIK_SERIES_PARALLEL = 0,
        PAZZIK_THREE_PHASE = 1,
        YARLO = 2,
        FEXO19 = 3,
        FEXO1 = 4,
        BORALT3 = 5,
    };

    static const QVector<SEQUENCE_DEVICE_TYPE> allSequenceDevices;

    Sequence() = default;
    // Setups come out ordered by testIndex.
    explicit Sequence(const QJsonValue& json);
    // Without setups; the database layer reads them separately.
    explicit Sequence(const KeyValues& row);

    QJsonObject toJsonObj() const override;
    KeyValues toKeyValues() const override;
    ErrorCodeString isValid(bool checkRecordKey) const override;
    QString getTableName() const override { return QStringLiteral("Sequence"); }

    // A meter test board sequence of drive tests only, which meters on bypass can run.
    bool compatibleWithBypassMeters() const;
    bool hasVtVerificationTests() const;
    bool onlyContainsVtVerificationTests() const;

    // The name of a device type ("FEXO. 19"); empty for a value outside the table.
    static QString toDeviceTypeString(SEQUENCE_DEVICE_TYPE type);
    // PAZZIK_SERIES_PARALLEL for a text that names no device type.
    static SEQUENCE_DEVICE_TYPE toDeviceType(const QString& name);

    bool operator==(const Sequence& other) const;
    bool operator!=(const Sequence& other) const { return !(*this == other); }

    QString sequenceName;
    SEQUENCE_DEVICE_TYPE deviceType = FEXO19;
    // A meter service name or "Universal"; "AC" or "DC" for the charger tester.
    QString service = QStringLiteral("Universal");
    // -1: each meter's own tolerance applies.
    double tolerance = -1;
    qint32 iterations = 1;
    QString sequenceReason;
    QString testReason;
    QString preTestNotes;
    QVector<TestSetup> setups;

private:
    ErrorCodeString serviceRules() const;
    ErrorCodeString setupRules(const TestSetup& setup, bool checkRecordKey) const;
};

QString toQString(Sequence::SEQUENCE_DEVICE_TYPE type);
void fromQString(const QString& text, Sequence::SEQUENCE_DEVICE_TYPE& type);
QJsonValue toQJsonValue(Sequence::SEQUENCE_DEVICE_TYPE type);
void fromQJsonVal(const QJsonValue& json, Sequence::SEQUENCE_DEVICE_TYPE& type);

Q_DECLARE_METATYPE(Sequence)
