#pragma once

#include "Common/structs/db/Meter.h"

class MeterFieldsForm;

// Moves a meter into the fields and back. A field shows what it can of its
// value (a voltage, class or accuracy class outside its list shows no item, a
// Kh above the box's range its maximum, a value with more decimals rounded);
// a field the operator has not touched reads back as the value it was shown
// from, so writing the form back never changes a stored meter silently.
class MeterFieldMapping
{
public:
    explicit MeterFieldMapping(MeterFieldsForm* form) : form(form) {}

    // Every mapped field but the serial.
    void show(const Meter& meter);
    // `base` with the mapped fields from the form: the texts as they stand
    // (serial included), the other fields only where the operator changed
    // them, else as the meter last shown had them.
    Meter read(const Meter& base) const;

    // Selections by value; no item when none matches.
    static void selectData(class QComboBox* combo, const QVariant& data);
    static void selectText(class QComboBox* combo, const QString& text);
    // The item of a voltage, the first one (600) when none matches.
    static void selectVoltageOrFirst(class QComboBox* combo, double volts);

private:
    struct Shown
    {
        int form = -1;
        int base = -1;
        int voltage = -1;
        int meterClass = -1;
        int accuracyClass = -1;
        double kh = 0;
        double kt = 0;
        double ta = 0;
        double multiplier = 0;
    };

    MeterFieldsForm* form;
    Meter shownMeter;
    Shown shown;
};
