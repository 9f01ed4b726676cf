#include "ResultCells.h"

#include "Common/ui/utils/u_CustomTableWidget.h"

#include <QTableWidgetItem>

#include <cmath>

const QColor ResultCells::passColor(62, 201, 0);
const QColor ResultCells::failColor(255, 0, 0);
const QColor ResultCells::otherColor(255, 238, 0);

QString ResultCells::indexText(int testIndex, int testIteration)
{
    return QString::number(testIndex + 1) + QLatin1Char('-') + QString::number(testIteration + 1);
}

double ResultCells::shownError(double percentError, bool useRegistration)
{
    const double rounded = std::round(percentError * 1000.0) / 1000.0;
    return useRegistration ? rounded + 100.0 : rounded;
}

QString ResultCells::fixed3(double value)
{
    return QString::number(value, 'f', 3);
}

QString ResultCells::clockTime(double seconds)
{
    if (!std::isfinite(seconds) || seconds < 0 || seconds >= 86400)
        return QString();
    const int whole = int(seconds);
    const QChar zero(QLatin1Char('0'));
    return QStringLiteral("%1:%2:%3")
        .arg(whole / 3600, 2, 10, zero)
        .arg(whole / 60 % 60, 2, 10, zero)
        .arg(whole % 60, 2, 10, zero);
}

void ResultCells::colourVerdicts(u_CustomTableWidget* table, int column)
{
    for (int row = 0; row < table->rowCount(); ++row) {
        const QTableWidgetItem* cell = table->item(row, column);
        const QString text = cell ? cell->text() : QString();
        // A test still to come has no verdict to colour.
        if (text.isEmpty() || text == QLatin1String("RUNNING") || text == QLatin1String("PENDING"))
            continue;
        table->setCellColor(row, column,
                            text == QLatin1String("PASS")   ? passColor
                            : text == QLatin1String("FAIL") ? failColor
                                                            : otherColor);
    }
}

bool ResultCells::isSkipped(const QString& testError)
{
    return testError.contains(QLatin1String("Skipped"));
}
