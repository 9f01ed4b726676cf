#pragma once

#include <QtGlobal>

class QTime;
class QTimeEdit;

// How a test setup form's time fields show a stored number of seconds and
// give one back. The programs differ on a value a one-day field cannot show.
class I_TestTimeFields
{
public:
    virtual ~I_TestTimeFields() = default;

    // Shows the seconds of a stored test.
    virtual void showSeconds(QTimeEdit* field, double seconds) = 0;
    // Shows a time of the wizard's own (a default).
    virtual void showTime(QTimeEdit* field, const QTime& time) = 0;
    // The seconds the field stands for.
    virtual double seconds(const QTimeEdit* field) const = 0;

    // Hours x 3600 + minutes x 60 + seconds of the field's time; 0 for no field.
    static qint32 wholeSeconds(const QTimeEdit* field);
};
