#pragma once

#include "Common/structs/db/Sequence.h"

#include <QString>
#include <QVector>

class SequenceStore;

// The ready-made sequences every database carries: meter test board accuracy
// and drive sequences, the field tester's site sequence and the charger
// tester's load sequences. Each has a fixed negative key (never made by the
// key generator) and its setups the keys 10 * key - testIndex; all rows are
// dated 1970-01-01 00:00 local time, so any revision a user saves under the
// same name is newer and stays current, and a user's deletion keeps the
// sequence deleted although the defaults are written again at every start.
class DefaultSequences
{
public:
    struct Entry
    {
        qint64 key;
        // Empty for a key whose old rows are removed and nothing written.
        QString failureText;
        Sequence sequence;
    };

    // In the order they are written.
    static const QVector<Entry>& entries();

    // Deletes each key's rows and writes its current definition; a save that
    // fails is logged under `operation` and the next key follows.
    static void write(SequenceStore& db, const char* operation);
};
