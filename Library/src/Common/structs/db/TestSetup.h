#pragma once

#include "Common/structs/db/I_DbRecord.h"
#include "Common/structs/db/WfgSetup.h"

#include <QMetaType>
#include <QStringList>
#include <QVector>

// One test of a stored sequence: its kind, its place, how often it runs and
// the parameters of its kind. Both forms carry only the parameters of the
// setup's own kind. A meter test on the load point "ADV" carries its own
// generator setup, which its row refers to by key.
class TestSetup : public I_DbRecord
{
public:
    enum TestType : qint32 {
        TestTypeUnknown = -1,
        MeterAccuracy = 0,
        MeterDrive = 1,
        MeterTimeRun = 2,
        MeterTimedRegister = 3,
        MeterEnergyDelivery = 4,
        MeterDemand = 5,
        MeterReadings = 6,
        CtAdmittance = 7,
        CtRatio = 8,
        CtBurden = 9,
        CtRatioAndBurden = 10,
        CtDemagnetization = 11,
        CtVerification = 12,
        VtRatioAndBurden = 13,
        VtVerification = 14,
        SiteScanSimple = 15,
        SiteScanPlus = 16,
        EvseSimulation = 17,
        EvseManInTheMiddle = 18,
        EvsePub14 = 19,
        EvseGfci = 20,
        EvseDiode = 21,
    };

    enum MeasureType : qint32 {
        MeasureTypeUnknown = -1,
        Wh = 0,
        VARh = 1,
        VAh = 2,
    };

    TestSetup() = default;
    explicit TestSetup(const QJsonValue& json);
    explicit TestSetup(const KeyValues& row);

    QJsonObject toJsonObj() const override;
    KeyValues toKeyValues() const override;
    ErrorCodeString isValid(bool checkRecordKey) const override;
    // Whether the test fits the service of its sequence or station.
    ErrorCodeString isValidBasedOnService(const QString& service) const;
    QString getTableName() const override { return QStringLiteral("TestSetup"); }

    // The short tag a new test gets ("FL ACC"), empty for a kind without one.
    QString getDefaultTag() const;
    // The readable title in sequence lists, empty when none can be made.
    QString getDescription() const;

    // Resets the parameters of every kind before a popup fills in those of the
    // chosen test; keeps identity, kind, transformer targets and phase.
    void clearTestParameters();

    bool isMeterTest() const { return isMeterTest(testType); }
    bool isCtTest() const { return isCtTest(testType); }
    bool isVtTest() const { return isVtTest(testType); }
    bool isSiteScanTest() const { return isSiteScanTest(testType); }
    bool isEvseTest() const { return isEvseTest(testType); }
    static bool isMeterTest(TestType type) { return type >= MeterAccuracy && type <= MeterReadings; }
    static bool isCtTest(TestType type) { return type >= CtAdmittance && type <= CtVerification; }
    static bool isVtTest(TestType type) { return type == VtRatioAndBurden || type == VtVerification; }
    static bool isSiteScanTest(TestType type) { return type == SiteScanSimple || type == SiteScanPlus; }
    static bool isEvseTest(TestType type) { return type >= EvseSimulation && type <= EvseDiode; }

    // 0 to 21 in ascending order.
    static const QVector<TestType>& allTestTypes();
    static const QVector<MeasureType>& allMeasureTypes();
    // The load-point names of meter tests.
    static const QStringList& allValidWfgSetupNames();

    // "Unknown" for a value without a name.
    static QString toTestTypeString(const TestType& type);
    // TestTypeUnknown for a text that names no kind.
    static TestType toTestType(const QString& text);
    // "MeasureTypeUnknown" for a value without a name.
    static QString toMeasureTypeString(const MeasureType& type);
    // MeasureTypeUnknown for a text that names no measure type.
    static MeasureType toMeasureType(const QString& text);

    bool operator==(const TestSetup& other) const;
    bool operator!=(const TestSetup& other) const { return !(*this == other); }

    qint64 sequenceKey = 0;
    qint32 testIndex = 0;
    qint32 testIterations = 1;
    TestType testType = TestTypeUnknown;
    // Meter tests.
    QString mtTag;
    double mtWeight = 1.0;
    // Percent; -1 stands for the accuracy class of the meter under test.
    double mtTolerance = 0.5;
    MeasureType mtMeasureType = Wh;
    qint32 mtTargetPulses = 1;
    double mtTargetSeconds = 5.0;
    double mtTargetEnergyDeliver = 10.0;
    double mtTargetIntervalSeconds = 900.0;
    double mtTargetSubIntervalSeconds = 180.0;
    bool mtSyncToClock = false;
    QString wfgSetupName;
    WfgSetup wfgSetup;
    // Charger tests.
    double evseTolerance = 1.0;
    QString evseSimTestName = QStringLiteral("NL");
    // Amperes when positive, a percentage with a minus sign when negative.
    double evseSimTargetCurrent = 0.0;
    // Carried with copies only: in no form, no rule and no comparison.
    double evseSimTargetVoltage = 0.0;
    double evseSimTargetSeconds = 600.0;
    double evseSimTargetEnergy = 500.0;
    bool evseSimIs800Vdc = false;
    // CT and VT tests; an empty burden stands for the external burden "EXT".
    QString xfrmTargetBurden;
    double xfrmTargetSec = -1.0;
    // Set by the core per transformer phase; in no form.
    qint32 phase = 0;
};

QString toQString(TestSetup::TestType type);
void fromQString(const QString& text, TestSetup::TestType& type);
QJsonValue toQJsonValue(TestSetup::TestType type);
void fromQJsonVal(const QJsonValue& json, TestSetup::TestType& type);
QString toQString(TestSetup::MeasureType type);
void fromQString(const QString& text, TestSetup::MeasureType& type);
QJsonValue toQJsonValue(TestSetup::MeasureType type);
void fromQJsonVal(const QJsonValue& json, TestSetup::MeasureType& type);

Q_DECLARE_METATYPE(TestSetup)
