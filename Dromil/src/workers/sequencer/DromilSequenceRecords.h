#pragma once

#include "Linux/workers/I_SequenceRecords.h"

class I_EvseBench;
struct EvseRunState;

// The results of a charger under test: one charger sequence result on the
// charger's port and the running test's result, both in the unit's status.
// A sequence on the same stored charger, port and tolerance adds its tests
// to the results gathered; a run filed again (a redo, a skip of a redo)
// replaces its earlier result. A test that winds down after a skip or a
// cancel keeps its result only when it had measured one. A spoilt test
// shows its reason and no verdict, and files so whatever it graded.
class DromilSequenceRecords : public I_SequenceRecords
{
public:
    DromilSequenceRecords(I_EvseBench& bench, EvseRunState& run) : bench(bench), run(run) {}

    ErrorCodeString prepare(Sequence& sequence) override;
    QVector<TestSetup> open(Sequence& sequence) override;
    void startRun(const TestSetup& setup) override;
    TestSetup::TestType runningType() const override;
    void fileRunning() override;
    void fileUnlessHeld(const TestSetup& setup, const QString& errorText) override;
    void markSpoilt(const QString& reason) override;
    void clearSpoilt() override {}
    void close(const QDateTime& end) override;
    void clearRunning() override;
    ErrorCodeString redoRuns(qint32 index, qint32 iteration, qint32 redoMode, quint8 phase,
                             const QVector<TestSetup>& queue, QVector<TestSetup>& runs) override;

    // The unit's position, where it has one, on the sequence result.
    void takePosition();
private:
    I_EvseBench& bench;
    EvseRunState& run;
};
