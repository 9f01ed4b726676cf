#pragma once

#include "Linux/workers/I_SequenceRecords.h"
#include "Projects/Pazzik/PazzikConfig.h"
#include "Projects/Pazzik/PazzikFixedConfig.h"
#include "Projects/Pazzik/PazzikPreferences.h"
#include "Projects/Pazzik/PazzikStatus.h"
#include "workers/SequenceEntryRules.h"

#include <functional>

// The results of the meters in the board's sockets: one meter sequence
// result and one running meter test result a socket, in the core's status
// (held by reference). A run is a setup copy whose testIterations holds its
// 0-based number; a tolerance of -1 is each socket's meter's class. A
// sequence is checked and completed by the entry rules with the errors the
// core keeps; a redo names a test of the sequence and a run of it that is
// neither running nor queued. Runs on the core's thread.
class SocketSequenceRecords : public I_SequenceRecords
{
public:
    using PendingErrors = SequenceEntryRules::PendingErrors;

    SocketSequenceRecords(PazzikStatus& status, const PazzikConfig& config, const PazzikFixedConfig& fixedConfig,
                          const PazzikPreferences& prefs, const SequenceEntryRules& entryRules,
                          std::function<PendingErrors()> pendingErrors, std::function<QDateTime()> now);

    ErrorCodeString prepare(Sequence& sequence) override;
    QVector<TestSetup> open(Sequence& sequence) override;
    void startRun(const TestSetup& run) override;
    TestSetup::TestType runningType() const override;
    void fileRunning() override;
    void fileUnlessHeld(const TestSetup& run, const QString& errorText) override;
    void markSpoilt(const QString& reason) override;
    void clearSpoilt() override;
    void close(const QDateTime& end) override;
    void clearRunning() override;
    ErrorCodeString redoRuns(qint32 index, qint32 iteration, qint32 redoMode, quint8 phase,
                             const QVector<TestSetup>& queue, QVector<TestSetup>& runs) override;

private:
    MeterSequenceResult openResult(const Meter& meter, const Sequence& sequence, const QString& serviceName) const;
    // The run's result for socket i, its tolerance resolved.
    MeterTestResult resultOf(const TestSetup& run, int socket) const;

    PazzikStatus& status;
    const PazzikConfig& config;
    const PazzikFixedConfig& fixedConfig;
    const PazzikPreferences& prefs;
    const SequenceEntryRules& entryRules;
    std::function<PendingErrors()> pendingErrors;
    std::function<QDateTime()> now;
};
