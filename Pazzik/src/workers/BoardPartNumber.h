#pragma once

#include "Common/structs/PartNumber.h"

#include <QString>

// A board's part number made from the revision an older installation kept
// (such as "C4"): the family's prefix, then the revision's letter part and
// number part, each padded to two characters. A revision that does not
// start with an optional 0 and a letter, or that makes no part number,
// gives the all-zero number.
class BoardPartNumber
{
public:
    BoardPartNumber() = delete;

    static const QString ludran2MainBoard;
    static const QString ludran4MainBoard;
    static const QString ludran3Board;

    static PartNumber fromRevision(const QString& prefix, const QString& revision);
};
