#pragma once

#include "Common/database/DbRowReader.h"
#include "Common/structs/db/Sequence.h"
#include "Common/structs/db/TestSetup.h"
#include "Common/structs/db/WfgSetup.h"

#include <QVector>

#include <optional>

class DbSession;

// Reads sequences with their test setups, and the waveform-generator setups
// of "ADV" meter tests with the wave shape of every channel resolved. A
// result is whole or default: a setup whose channel cannot be resolved gives
// the default setup, a test setup whose stored setup is missing empties the
// list of setups.
class DbSequenceReader
{
public:
    // `operation`: the full signature of the store's member, for the log.
    DbSequenceReader(DbSession& db, const char* operation) : reader(db, operation) {}

    WfgSetup getWaveformSetup(qint64 recordKey) { return findWaveformSetup(recordKey).value_or(WfgSetup()); }
    // Every test setup row of the sequence, dirty or not, by ascending testIndex.
    QVector<TestSetup> getTestSetupsBySequenceKey(qint64 sequenceKey);
    Sequence getSequence(qint64 recordKey);
    // The current sequence of that name among the rows of the device type.
    Sequence getSequence(const QString& sequenceName, Sequence::SEQUENCE_DEVICE_TYPE devType);

private:
    std::optional<WfgSetup> findWaveformSetup(qint64 recordKey);
    // The wave shape a channel of a stored setup names; false when it cannot be used there.
    bool resolveChannel(WfgSetup& setup, int channel);
    Sequence withSetups(std::optional<Sequence> sequence);

    DbRowReader reader;
};
