#pragma once

#include "Common/structs/ErrorCodeString.h"
#include "Common/structs/db/Sequence.h"
#include "Common/structs/db/TestSetup.h"
#include "Common/structs/db/WfgSetup.h"

#include <QString>
#include <QStringList>
#include <QVector>

class DbRecordTrees;
class DbSession;

// Test sequences with their test setups and generator setups, and the texts
// offered while a sequence is chosen or a test is started.
class SequenceStore
{
public:
    SequenceStore(DbSession& session, DbRecordTrees& trees) : session(session), trees(trees) {}

    // A waveform setup comes with the wave shape of every channel that has an
    // amplitude: a standard waveform by its name, else the current stored
    // waveform of that name; a shape that is missing or not for the channel's
    // kind gives the default setup. Test setups are every row of the
    // sequence, by ascending testIndex, "ADV" meter tests with their stored
    // setup; one that is missing empties the list.
    WfgSetup getWaveformSetup(qint64 recordKey);
    QVector<TestSetup> getTestSetupsBySequenceKey(qint64 recordKey);
    Sequence getSequence(qint64 recordKey);
    // The current sequence of that name among the rows of the device type.
    Sequence getSequence(const QString& sequenceName, Sequence::SEQUENCE_DEVICE_TYPE devType);

    // Current rows only; a failure is logged and reads as an empty answer.
    // Names of the current sequences of the device type (current among that
    // type's rows only), ascending by character code; those whose current
    // row has the service; those of them without a test setup other than
    // "MeterDrive".
    QStringList getAllSequenceNames(Sequence::SEQUENCE_DEVICE_TYPE deviceType);
    QStringList getAllSequenceNames(const QString& serviceName, Sequence::SEQUENCE_DEVICE_TYPE deviceType);
    QStringList getAllSequenceNamesByPassComp(const QString& serviceName, Sequence::SEQUENCE_DEVICE_TYPE deviceType);
    // Every distinct value ever stored, old revisions and deletion rows
    // included, ascending; NULL first, as an empty text.
    QStringList getAllSequencPreTestNotes();
    QStringList getAllSequencTestReason();
    // Substring matches; the user's "%", "_" and quotes are plain text. The
    // distinct test reasons of the current rows of sequences, meter runs and
    // station results, ascending; empty when any of the three reads fails.
    QStringList searchTestReason(const QString& searchStr);
    // The key of every current sequence, oldest first; a name kept under two
    // device types has a current revision under each.
    QVector<qint64> getRecordKeysOfLatestSequences(Sequence::SEQUENCE_DEVICE_TYPE deviceType);

    // Saves follow "Record writing" (DatabaseHandle).
    ErrorCodeString saveSequence(const Sequence& sequence);
    ErrorCodeString saveSequence(const QVector<Sequence>& sequences);
    // The row, its test setups and the generator setups only they used; one
    // transaction.
    ErrorCodeString deleteSequence(qint64 recordKey);

protected:
    // Rewrites the built-in sequences (DefaultSequences) at every start;
    // failures are logged and the next sequence follows.
    void createDefaultSequences();

private:
    DbSession& session;
    DbRecordTrees& trees;
};
