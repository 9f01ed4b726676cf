#pragma once

#include "Common/structs/PartNumber.h"

// The main board's part number as the unit stores it: boards of the older
// numbering ("846-0540-?00?-00B?") are renamed to the current one, whose
// revision keeps the old revision's last character.
class MainBoardPartNumber
{
public:
    MainBoardPartNumber() = delete;

    static PartNumber current(const PartNumber& stored);
    // A board of the first revisions, which used one calibration for both
    // CCS1 families.
    static bool isFirstRevision(const PartNumber& partNumber);
};
