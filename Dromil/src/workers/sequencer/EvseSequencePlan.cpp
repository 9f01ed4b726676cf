#include "workers/sequencer/EvseSequencePlan.h"

ErrorCodeString EvseSequencePlan::isSequenceApplicable(const Sequence& sequence, bool allow800VTest)
{
    if (sequence.deviceType != Sequence::FEXO1)
        return ErrorCodeString(ERR_BAD_DATA, QStringLiteral("The selected sequence is not compatible with this device!"));
    if (!allow800VTest) {
        for (const TestSetup& setup : sequence.setups) {
            if (setup.testType == TestSetup::EvseSimulation && setup.evseSimIs800Vdc)
                return ErrorCodeString(ERR_BAD_DATA, QStringLiteral("800V DC testing is not yet supported!"));
        }
    }
    return sequence.isValid(false);
}

Sequence EvseSequencePlan::numbered(const Sequence& sequence, qint32 firstIndex)
{
    Sequence copy = sequence;
    for (qint32 i = 0; i < copy.setups.size(); ++i)
        copy.setups[i].testIndex = firstIndex + i;
    return copy;
}

bool EvseSequencePlan::continuesResult(const EvseCharger& charger, const EvsePort& port,
                                       const EvseSequenceResult& current, const Sequence& currentSequence,
                                       const Sequence& next)
{
    return !charger.chargerSerial.isEmpty() && port.portName == current.evsePortName
        && next.tolerance == currentSequence.tolerance;
}

EvseSequenceResult EvseSequencePlan::openResult(const EvseCharger& charger, const EvsePort& port,
                                                const Sequence& sequence, const DromilFixedConfig& fixedConfig,
                                                const QString& userName, const QDateTime& now)
{
    EvseSequenceResult result;
    result.evseChargerKey = charger.recordKey;
    result.evseChargerSerial = charger.chargerSerial;
    result.evseChargerModificationNum = charger.modificationNum;
    result.evsePortName = port.portName;
    result.sequenceName = sequence.sequenceName;
    result.testReason = sequence.testReason;
    result.preTestNotes = sequence.preTestNotes;
    result.deviceSerial = fixedConfig.deviceSerial;
    result.deviceModel = fixedConfig.deviceModel;
    result.deviceSoftwareRev = fixedConfig.softwareRev;
    result.deviceCalDate = fixedConfig.deviceCalDate;
    result.userName = userName;
    result.startTime = now;
    result.endTime = now;
    return result;
}

QVector<TestSetup> EvseSequencePlan::buildQueue(const Sequence& sequence)
{
    QVector<TestSetup> queue;
    for (const TestSetup& setup : sequence.setups) {
        for (qint32 i = 0; i < setup.testIterations; ++i) {
            TestSetup run = setup;
            run.testIterations = i;
            queue << run;
        }
    }
    return queue;
}
