#pragma once

#include "Common/structs/db/Sequence.h"

#include <QString>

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
};
