/*
 * Recognises main board part numbers by pattern and rewrites the older form; a number that does
 * not match is returned unchanged.
 */
#include "workers/MainBoardPartNumber.h"

#include <QRegularExpression>

PartNumber MainBoardPartNumber::current(const PartNumber& stored)
{
    static const QRegularExpression older(QStringLiteral("^846-0540-\\d00\\d-00B\\d"));
    const QString text = stored.toString();
    if (!older.match(text).hasMatch())
        return stored;
    // "846-0540-1002-00B3" becomes "846-0540-0001-0B03": only the last character survives.
    return PartNumber(QStringLiteral("846-0540-0001-0B0%1").arg(text.right(1)));
}

bool MainBoardPartNumber::isFirstRevision(const PartNumber& partNumber)
{
    static const QRegularExpression first(QStringLiteral("^846-0540-0001-0B\\d\\d"));
    return first.match(partNumber.toString()).hasMatch();
}
