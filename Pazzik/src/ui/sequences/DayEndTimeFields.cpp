/*
 * Converts between stored seconds and the QTime a field shows, clamped to one day.
 */
#include "DayEndTimeFields.h"

#include <QTimeEdit>

namespace {
constexpr int lastSecondOfDay = 86399;
}

void DayEndTimeFields::showSeconds(QTimeEdit* field, double seconds)
{
    // 90000 is held at 86399 and shows 23:59:59; the cast drops fractions, so 59.9 gives 59.
    const int whole = int(qBound(0.0, seconds, double(lastSecondOfDay)));
    field->setTime(QTime(0, 0).addSecs(whole));
}

void DayEndTimeFields::showTime(QTimeEdit* field, const QTime& time)
{
    field->setTime(time);
}

double DayEndTimeFields::seconds(const QTimeEdit* field) const
{
    return wholeSeconds(field);
}
