#pragma once

#include "Common/structs/db/results/CtTestResult.h"
#include "Common/structs/db/results/MeterTestResult.h"
#include "Common/structs/db/results/SiteScanTestResult.h"
#include "Common/structs/db/results/VtTestResult.h"
#include "Common/structs/jsonable/I_Jsonable.h"

#include <QMetaType>

#include <memory>

// One per-test result of any kind but EVSE behind one value type, the record
// chosen by its test type: meter (0 to 6), CT (7 to 12), VT (13, 14) or site
// scan (15, 16). Accessors reach a member of the owned record when its kind
// has it and a stand-by member of the wrapper otherwise, so callers read and
// write any field without asking for the kind first. Its JSON is the owned
// record's JSON.
class GenTestResult : public I_Jsonable
{
public:
    // A meter drive result.
    GenTestResult();
    // Copies of the record as given.
    explicit GenTestResult(const MeterTestResult& result);
    explicit GenTestResult(const CtTestResult& result);
    explicit GenTestResult(const SiteScanTestResult& result);
    // A default record of the kind; a type outside the kinds (EVSE, Unknown)
    // is logged and gives a meter drive result.
    explicit GenTestResult(TestSetup::TestType type);
    explicit GenTestResult(const TestSetup& setup);
    explicit GenTestResult(const QJsonValue& json);
    // Copies the owned record as the class it is; stand-by members start fresh.
    GenTestResult(const GenTestResult& other);
    // The source is left owning nothing: it may only be destroyed or assigned to.
    GenTestResult(GenTestResult&& other) noexcept;
    GenTestResult& operator=(const GenTestResult& other);
    GenTestResult& operator=(GenTestResult&& other) noexcept;
    ~GenTestResult() override;

    QJsonValue toJsonVal() const override;

    TestSetup::TestType testType() const { return resultPtr->testType; }
    bool isMeterTestResult() const { return TestSetup::isMeterTest(testType()); }
    bool isCtTestResult() const { return TestSetup::isCtTest(testType()); }
    bool isVtTestResult() const { return TestSetup::isVtTest(testType()); }
    bool isSiteScanTestResult() const { return TestSetup::isSiteScanTest(testType()); }
    bool isCtBurdenAndOrRatioTestResult() const;
    bool includeRatios() const;
    bool includeBurdens() const;
    bool hasMetrologyResults() const;
    bool isMeterAccuracyTestResult() const { return testType() == TestSetup::MeterAccuracy; }
    bool isMeterDriveTestResult() const { return testType() == TestSetup::MeterDrive; }
    bool isMeterTimeRunTestResult() const { return testType() == TestSetup::MeterTimeRun; }
    bool isMeterTimedRegisterTestResult() const { return testType() == TestSetup::MeterTimedRegister; }
    bool isMeterEnergyDeliveryTestResult() const { return testType() == TestSetup::MeterEnergyDelivery; }
    bool isMeterDemandTestResult() const { return testType() == TestSetup::MeterDemand; }
    bool isCtAdmittanceTestResult() const { return testType() == TestSetup::CtAdmittance; }
    bool isCtRatioTestResult() const { return testType() == TestSetup::CtRatio; }
    bool isCtBurdenTestResult() const { return testType() == TestSetup::CtBurden; }
    bool isCtRatioAndBurdenTestResult() const { return testType() == TestSetup::CtRatioAndBurden; }
    bool isCtDemagnetizationTestResult() const { return testType() == TestSetup::CtDemagnetization; }
    bool isCtVerificationTestResult() const { return testType() == TestSetup::CtVerification; }
    bool isVtVerificationTestResult() const { return testType() == TestSetup::VtVerification; }
    bool isSiteScanSimpleTestResult() const { return testType() == TestSetup::SiteScanSimple; }
    bool isSiteScanPlusTestResult() const { return testType() == TestSetup::SiteScanPlus; }

    // The owned record as its class; ask the kind first.
    MeterTestResult& castAsMeterTestResult() { return static_cast<MeterTestResult&>(*resultPtr); }
    CtTestResult& castAsCtTestResult() { return static_cast<CtTestResult&>(*resultPtr); }
    VtTestResult& castAsVtTestResult() { return static_cast<VtTestResult&>(*resultPtr); }
    SiteScanTestResult& castAsSiteScanTestResult() { return static_cast<SiteScanTestResult&>(*resultPtr); }
    const MeterTestResult& castAsMeterTestResult() const { return static_cast<MeterTestResult&>(*resultPtr); }
    const CtTestResult& castAsCtTestResult() const { return static_cast<CtTestResult&>(*resultPtr); }
    const VtTestResult& castAsVtTestResult() const { return static_cast<VtTestResult&>(*resultPtr); }
    const SiteScanTestResult& castAsSiteScanTestResult() const
    {
        return static_cast<SiteScanTestResult&>(*resultPtr);
    }

    qint64& recordKey() { return resultPtr->recordKey; }
    bool& dirty() { return resultPtr->dirty; }
    qint32& testIndex() { return resultPtr->testIndex; }
    qint32& testIteration() { return resultPtr->testIteration; }
    bool& passed() { return resultPtr->passed; }
    QString& testError() { return resultPtr->testError; }

    qint64& meterSiteSequenceResultKey();
    qint64& meterSequenceResultKey();
    qint64& ctSequenceResultKey();
    QString& tag();
    double& weight();
    double& tolerance();
    TestSetup::MeasureType& measureType();
    double& meterMeasured();
    double& percentError();
    WfgTarget& waveformTarget();
    MetrologyResult& metrologyResult();
    double& stabalizingTimeRemaining();
    double& slewTimeRemaining();
    bool& slewWaitingForFirstPulse();
    bool& waitingFor15MinInterval();
    qint32& pulses();
    double& seconds();
    double& energyDelivered();
    double& subIntervalSeconds();
    double& intervalMeasured();
    quint8& phase();
    quint8 phase() const;
    double& millisiemens();
    double& accClassMultiplier();
    QVector<CtBurdenAndRatioMeasurement>& burdenAndRatioMeasurements();
    QVector<SiteScanChanResult>& chanResults();
    QVector<double>& measuredCurrent();

    // Same test type and the owned records equal as their class.
    bool operator==(const GenTestResult& other) const;
    bool operator!=(const GenTestResult& other) const { return !(*this == other); }

private:
    // The member of the owned record when `served` and the record is of class
    // Rec, else the stand-by member.
    template<typename Rec, typename T>
    T& served(bool served, T Rec::*member, T& standBy) const
    {
        Rec* record = served ? dynamic_cast<Rec*>(resultPtr.get()) : nullptr;
        return record ? record->*member : standBy;
    }

    std::unique_ptr<I_TestResult> resultPtr;
    QString dummyString;
    bool dummyBool = false;
    quint8 dummyUint8 = 0;
    qint32 dummyInt = 0;
    double dummyDouble = 0;
    qint64 dummyLongLong = 0;
    TestSetup::MeasureType dummyMeterMeasureType = TestSetup::MeasureTypeUnknown;
    QVector<CtBurdenAndRatioMeasurement> dummyMeasurements;
    QVector<SiteScanChanResult> dummySiteScanChanResults;
    QVector<double> dummyMeasured;
    WfgTarget dummyWaveformTarget;
    MetrologyResult dummyMetrologyResult;
};

Q_DECLARE_METATYPE(GenTestResult)
