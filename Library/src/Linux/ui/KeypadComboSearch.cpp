#include "KeypadComboSearch.h"

#include <QComboBox>

int KeypadComboSearch::typeDigit(QComboBox* comboBox, QChar digit)
{
    if (searchTimer.hasExpired(repeatWindowMs))
        search.clear();
    searchTimer.start();
    search.append(digit);

    // Leading zeros and the like would match almost anything.
    const bool keepLoneZero = style == Style::Page && search == QLatin1String("0");
    if (search.toInt() == 0 && !keepLoneZero)
        search.clear();

    const int index = findItem(comboBox);
    if (index < 0)
        return -1;
    comboBox->setCurrentIndex(index);
    if (style == Style::Page) {
        emit comboBox->activated(index);
        emit comboBox->textActivated(comboBox->itemText(index));
    }
    return index;
}

int KeypadComboSearch::findItem(const QComboBox* comboBox) const
{
    if (style == Style::Page) {
        for (int i = comboBox->count() - 1; i >= 0; --i) {
            if (comboBox->itemText(i).contains(search, Qt::CaseSensitive))
                return i;
        }
        return -1;
    }
    for (int i = 0; i < comboBox->count(); ++i) {
        if (comboBox->itemText(i).contains(search, Qt::CaseInsensitive))
            return i;
    }
    return -1;
}
