#pragma once

#include "Linux/ui/sequences/I_TestTimeFields.h"

// The meter test board's time fields cover one day: a stored time beyond it
// shows as the day's end, not wrapped round midnight into a short one, and
// a field gives back the whole seconds it shows.
class DayEndTimeFields : public I_TestTimeFields
{
public:
    void showSeconds(QTimeEdit* field, double seconds) override;
    void showTime(QTimeEdit* field, const QTime& time) override;
    double seconds(const QTimeEdit* field) const override;
};
