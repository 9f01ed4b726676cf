/*
 * Builds a part number by splitting a short revision into letter and number and padding both
 * behind a board family's prefix.
 */
#include "workers/BoardPartNumber.h"

#include <QRegularExpression>

const QString BoardPartNumber::ludran2MainBoard = QStringLiteral("846-0027-0001-");
const QString BoardPartNumber::ludran4MainBoard = QStringLiteral("846-0013-0001-");
const QString BoardPartNumber::ludran3Board = QStringLiteral("846-0019-0001-");

PartNumber BoardPartNumber::fromRevision(const QString& prefix, const QString& revision)
{
    // Anchored only at the start, so text after the digits is ignored: "C4" gives "0C" and "04",
    // "0C12x" gives "0C" and "12".
    static const QRegularExpression pattern(QStringLiteral("^(0?[a-zA-Z])(\\d+)"));
    const QRegularExpressionMatch match = pattern.match(revision);
    if (!match.hasMatch())
        return PartNumber();
    const auto padded = [](const QString& part) { return part.size() <= 1 ? QStringLiteral("0") + part : part; };
    return PartNumber(prefix + padded(match.captured(1)) + padded(match.captured(2)));
}
