#pragma once

#include "Common/structs/staticStructs/YarloModel.h"
#include "Projects/Yarlo/YarloBoralt.h"
#include "Projects/Yarlo/YarloPreferences.h"

#include <QByteArray>

// The fixed-width text record of one comparison result for the serial
// printer: a heading naming the transformer kind and the units, then the
// test current or voltage, the ratio (correction factor or percent error),
// the phase error (minutes or milliradians) and the accuracy class. Lines end
// in CR LF; fields are right-aligned and never cut, so a value wider than its
// field makes the record longer than its usual 218 bytes.
class ResultsPrintout
{
public:
    static constexpr int usualLength = 218;

    static QByteArray record(const YarloBoralt& result, YarloPreferences::RsultType ratioAs,
                             YarloPreferences::PhaseType phaseAs, YarloModel::BORX_TYPE comparator);
};
