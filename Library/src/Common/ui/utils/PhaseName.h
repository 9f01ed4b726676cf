#pragma once

#include <QString>
#include <QtGlobal>

// The letter a phase index 0 to 2 is shown by on result tables and the
// generator's channels; none (and a warning) for any other index.
class PhaseName
{
public:
    PhaseName() = delete;

    static QString of(qint32 phase);
};
