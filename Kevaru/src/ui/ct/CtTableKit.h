#pragma once

#include <QColor>
#include <QFont>
#include <QString>
#include <QVector>

class QTableWidget;

// The texts of the CT pages' result tables (made by FormTable) and the phase
// colours of their value columns.
namespace CtTableKit
{
void clearTexts(QTableWidget* table);
void setText(QTableWidget* table, int row, int column, const QString& text);
QString text(const QTableWidget* table, int row, int column);
// Rows 1 and below of columns 1 to 3 in their CT's light colour, or all in
// the colour of one CT (phase 0 to 2); row 0 white; text black.
void colour(QTableWidget* table, const QVector<QColor>& colours, int phase);
}
