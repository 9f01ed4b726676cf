#pragma once

#include "Linux/ui/sequences/I_TestTimeFields.h"

#include <QHash>
#include <QTime>

class QTimeEdit;

// The time fields of the test setup wizard show hours, minutes and seconds of
// one day. A stored number of seconds that such a field cannot show exactly
// (a day or more, a fraction of a second) is shown wrapped and whole, and is
// given back unchanged as long as the field still shows what it was given,
// so that looking at a test never alters it.
class StoredTimeFields : public I_TestTimeFields
{
public:
    // Shows the stored seconds and remembers them for the field.
    void showSeconds(QTimeEdit* field, double seconds) override;
    // Shows a time of the wizard's own (a default); the field forgets any
    // stored seconds.
    void showTime(QTimeEdit* field, const QTime& time) override;
    // The stored seconds while the field shows them, else its own seconds.
    double seconds(const QTimeEdit* field) const override;

    // Hours x 3600 + minutes x 60 + seconds of the field's time; 0 for no field.
    static qint32 extractSeconds(const QTimeEdit* field);
    // 00:00:00 plus the whole seconds, wrapped at 24 hours.
    static QTime timeOfSeconds(double seconds);

private:
    struct Given
    {
        double seconds;
        QTime shown;
    };
    QHash<const QTimeEdit*, Given> given;
};
