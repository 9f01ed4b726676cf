#pragma once

#include "Linux/workers/I_SequenceRecords.h"

class I_TestBench;

// The results of a station under test: one station sequence result (the
// meter's, each CT's and VT's, the site scans) and one running test result,
// both the bench's. A sequence must run on the station's service; CT and VT
// tests run once a phase; a sequence on the station whose results are still
// open adds its tests to them; a redo of a CT test estimates a primary
// again that the stored station did not know.
class StationSequenceRecords : public I_SequenceRecords
{
public:
    explicit StationSequenceRecords(I_TestBench& bench) : bench(bench) {}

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
    void takePosition();

    I_TestBench& bench;
};
