/*
 * Tries two widget types in turn; a null or other widget fails both casts.
 */
#include "TextSelection.h"

#include <QAbstractSpinBox>
#include <QLineEdit>

void TextSelection::selectAll(QWidget* widget)
{
    if (auto* lineEdit = qobject_cast<QLineEdit*>(widget))
        lineEdit->selectAll();
    else if (auto* spinBox = qobject_cast<QAbstractSpinBox*>(widget))
        spinBox->selectAll();
}
