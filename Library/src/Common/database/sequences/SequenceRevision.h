#pragma once

#include "Common/structs/db/Sequence.h"

#include <QString>
#include <QVector>

// The rows a sequence editor stores: stored rows are never changed, so a
// saved sequence is a new revision under new keys, and an old name is
// retired by a deletion marker (a dirty copy without its setups) stored
// with it.
class SequenceRevision
{
public:
    SequenceRevision() = delete;

    // New keys for the sequence and each setup (and, with loads, the
    // user-defined load of an "ADV" meter test), inserted by the user now.
    static void giveNewKeys(Sequence& sequence, const QString& user, bool withLoads);
    // The deletion marker of a stored sequence, inserted by the user now.
    static Sequence retired(const Sequence& stored, const QString& user);
    // Whether saving the edited sequence over the stored one (record key 0
    // for a new one) retires the stored name.
    static bool renames(const Sequence& stored, const Sequence& edited);
    // The rows that save the edited sequence over the stored one: the
    // retired old name when it renames it, then the edited sequence, under
    // new keys unless it is the stored one unchanged.
    static QVector<Sequence> rowsToSave(const Sequence& stored, Sequence& edited, const QString& user,
                                        bool withLoads);
    // Each setup's index is its place in the sequence.
    static void numberSetups(Sequence& sequence);
    // The setups in their order, numbered.
    static void setSetups(Sequence& sequence, const QVector<TestSetup>& setups);
    // Why the edited sequence may not be saved over the stored one: its name
    // (trimmed) is another stored sequence's (found under it), or a row's
    // test cannot run on its service; empty when it may.
    static QString refusal(const Sequence& stored, const QString& name, const Sequence& foundByName,
                           bool incompatibleRow);
    // A meter accuracy test as the editors propose it: one run, 0.5 %, Wh, its default tag.
    static TestSetup accuracyTest(const QString& load, qint32 pulses, double weight);
};
