#pragma once

#include <QRect>
#include <QString>

class QComboBox;
class QGroupBox;
class QLabel;
class QTableWidget;
class QWidget;

// The pieces the CT result forms share: the multiplier group, the grey plot
// group and the centred CT name and badge labels.
namespace CtResultFormKit
{
// The untitled group holding the label and the multiplier combo box.
QGroupBox* multiplierGroup(QWidget* parent, const QRect& geometry, const QString& text, const QRect& labelRect,
                           const QRect& comboRect, QComboBox** combo);
QGroupBox* plotGroup(QWidget* parent, const QRect& geometry, const char* name);
QWidget* plotHost(QWidget* parent, const QRect& geometry, const char* name);
QLabel* centred(QWidget* parent, const char* name, const QString& text, const QRect& geometry);
// "PASSED" with the passed badge, word-wrapped.
QLabel* badge(QWidget* parent, const char* name, const QRect& geometry);
}
