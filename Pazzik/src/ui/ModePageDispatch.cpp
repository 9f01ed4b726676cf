/*
 * Picks the page for a new operating mode by comparing the mode and the current page with short
 * lists of page names. Nothing is remembered between calls, so the caller keeps the previous mode
 * and the sequence return page and passes them in with the next status.
 */
#include "ModePageDispatch.h"

#include <QStringList>

const QStringList& ModePageDispatch::driveModePages()
{
    static const QStringList pages = {
        QStringLiteral("u_DriveSetup"),       QStringLiteral("u_MeterInfo"),      QStringLiteral("u_MeterTestResult"),
        QStringLiteral("u_SequenceSelector"), QStringLiteral("u_SequenceStatus"), QStringLiteral("u_SequenceSummary"),
        QStringLiteral("u_TemperatureInfo"),  QStringLiteral("u_UnitTestSetup"),  QStringLiteral("u_ViewMetrology"),
    };
    return pages;
}

ModePageDispatch::Outcome ModePageDispatch::decide(PazzikStatus::PZ_OPERATING_MODE previous,
                                                   PazzikStatus::PZ_OPERATING_MODE mode, const QString& current,
                                                   const QString& seqReturnPage)
{
    using S = PazzikStatus;
    Outcome out{QString(), seqReturnPage};
    switch (mode) {
    case S::PZ_MODE_DRIVE:
    case S::PZ_MODE_PULSE_ALIGN:
        if (!driveModePages().contains(current))
            out.page = QStringLiteral("u_DriveActive");
        break;
    case S::PZ_MODE_SEQUENCE: {
        // The return page is chosen only on entry. At the next status the current page can be
        // u_MeterTestResult, which is in neither list, so a second pass would replace a stored
        // u_UnitTestSetup with u_DriveSetup.
        if (previous != S::PZ_MODE_SEQUENCE) {
            static const QStringList returnHere = {QStringLiteral("u_DriveActive"), QStringLiteral("u_SequenceSelector"),
                                                   QStringLiteral("u_UnitTestSetup")};
            static const QStringList keepReturn = {QStringLiteral("u_SequenceStatus"),
                                                   QStringLiteral("u_SequenceSummary")};
            if (returnHere.contains(current))
                out.seqReturnPage = current;
            else if (!keepReturn.contains(current))
                out.seqReturnPage = QStringLiteral("u_DriveSetup");
        }
        if (current != QLatin1String("u_SequenceStatus"))
            out.page = QStringLiteral("u_MeterTestResult");
        break;
    }
    case S::PZ_MODE_DISCONNECT:
        out.page = QStringLiteral("u_DisconnectMode");
        break;
    case S::PZ_MODE_PLC:
        out.page = QStringLiteral("u_PlcMode");
        break;
    case S::PZ_MODE_EXT_CALIBRATION:
        // Asked for on entry only, so the user may leave u_DriveActive while the mode lasts;
        // PZ_MODE_WFG_CALIBRATION asks for it at each status.
        if (previous != S::PZ_MODE_EXT_CALIBRATION)
            out.page = QStringLiteral("u_DriveActive");
        break;
    case S::PZ_MODE_WFG_CALIBRATION:
        out.page = QStringLiteral("u_DriveActive");
        break;
    default:
        break;
    }
    return out;
}
