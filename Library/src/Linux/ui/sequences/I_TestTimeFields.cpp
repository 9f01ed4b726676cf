#include "I_TestTimeFields.h"

#include <QTimeEdit>

qint32 I_TestTimeFields::wholeSeconds(const QTimeEdit* field)
{
    if (!field)
        return 0;
    const QTime time = field->time();
    return time.hour() * 3600 + time.minute() * 60 + time.second();
}
