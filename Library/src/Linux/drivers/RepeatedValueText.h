#pragma once

#include "Common/structs/jsonable/JsonConvert.h"
#include "Linux/drivers/CompactJsonWriter.h"

#include <QByteArray>

// The compact JSON text of the value that a query was last answered with on
// the calling thread. Every JSON connection lives on one thread, and the
// clients that poll an engine's latest result at its own rate all get the
// same value until the next result: they share one text of it instead of
// each reply serialising the whole record again. A value that differs (or
// does not equal itself, holding a NaN) is written anew.
template <typename T>
class RepeatedValueText
{
public:
    static QByteArray of(const T& value)
    {
        thread_local Last last;
        if (!last.made || !(last.value == value)) {
            last.value = value;
            last.text = CompactJsonWriter::write(toQJsonValue(value));
            last.made = true;
        }
        return last.text;
    }

private:
    struct Last
    {
        T value;
        QByteArray text;
        bool made = false;
    };
};
