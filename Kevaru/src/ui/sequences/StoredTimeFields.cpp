#include "StoredTimeFields.h"

#include <QTimeEdit>

#include <cmath>

namespace {
constexpr qint64 secondsPerDay = 24 * 3600;
}

void StoredTimeFields::showSeconds(QTimeEdit* field, double seconds)
{
    const QTime shown = timeOfSeconds(seconds);
    field->setTime(shown);
    given.insert(field, {seconds, shown});
}

void StoredTimeFields::showTime(QTimeEdit* field, const QTime& time)
{
    given.remove(field);
    field->setTime(time);
}

double StoredTimeFields::seconds(const QTimeEdit* field) const
{
    const auto it = given.constFind(field);
    if (field && it != given.constEnd() && field->time() == it->shown)
        return it->seconds;
    return extractSeconds(field);
}

qint32 StoredTimeFields::extractSeconds(const QTimeEdit* field)
{
    return wholeSeconds(field);
}

QTime StoredTimeFields::timeOfSeconds(double seconds)
{
    // Anything a qint64 cannot hold shows as midnight.
    if (!std::isfinite(seconds) || std::fabs(seconds) >= 9.0e18)
        return QTime(0, 0);
    qint64 wrapped = qint64(std::trunc(seconds)) % secondsPerDay;
    if (wrapped < 0)
        wrapped += secondsPerDay;
    return QTime(0, 0).addSecs(int(wrapped));
}
