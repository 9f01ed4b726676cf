/*
 * Maps a phase index to its letter; an index outside 0 to 2 gives a null string, not a
 * placeholder.
 */
#include "Common/ui/utils/PhaseName.h"

#include <QDebug>

QString PhaseName::of(qint32 phase)
{
    switch (phase) {
    case 0:
        return QStringLiteral("A");
    case 1:
        return QStringLiteral("B");
    case 2:
        return QStringLiteral("C");
    default:
        qWarning() << Q_FUNC_INFO << "This should never happen!";
        return QString();
    }
}
