#pragma once

#include <QColor>
#include <QString>

class u_CustomTableWidget;

// The cell texts and colours the sequence status and summary tables share.
class ResultCells
{
public:
    ResultCells() = delete;

    static const QColor passColor;
    static const QColor failColor;
    static const QColor otherColor;

    // "3-2": the 0-based index and iteration, counted from 1.
    static QString indexText(int testIndex, int testIteration);
    // The error rounded to 3 decimals; with registration 100 plus it.
    static double shownError(double percentError, bool useRegistration);
    // Fixed, 3 decimals.
    static QString fixed3(double value);
    // Whole seconds after midnight as "hh:mm:ss"; a day or more, or a
    // negative or undefined time, cannot be shown that way and is empty.
    static QString clockTime(double seconds);
    // Colours every non-empty cell of the column: PASS green, FAIL red,
    // anything else (an error text, SKIPPED) yellow; RUNNING and PENDING
    // keep the row's own background.
    static void colourVerdicts(u_CustomTableWidget* table, int column);
    static bool isSkipped(const QString& testError);
};
