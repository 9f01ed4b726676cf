#pragma once

#include "Projects/Pazzik/PazzikStatus.h"

#include <QString>

// Which page the core's operating mode asks to be shown, from the mode of the
// status before, the page now current and the page a sequence returns to.
class ModePageDispatch
{
public:
    ModePageDispatch() = delete;

    struct Outcome
    {
        // Empty: the current page stays.
        QString page;
        // The page a sequence returns to, after this status.
        QString seqReturnPage;
    };

    static Outcome decide(PazzikStatus::PZ_OPERATING_MODE previous, PazzikStatus::PZ_OPERATING_MODE mode,
                          const QString& current, const QString& seqReturnPage);

    // The pages among which the user moves freely in drive and pulse-align modes.
    static const QStringList& driveModePages();
};
