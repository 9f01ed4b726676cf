#pragma once

#include <QByteArray>
#include <QJsonValue>

// Writes a JSON value as compact text, byte for byte as
// QJsonDocument::toJson(QJsonDocument::Compact) writes it: keys in their
// order, the same escapes, a whole number up to 2^64 in full, any other
// finite number in the shortest form that reads back to it ("0.1", "1e-05",
// "1.5e+21"), a NaN or an infinity as null. Qt's writer makes a text of
// its own for each number; this one writes straight into one buffer, in
// less than half the time for the thousands of figures of a metrology
// result, which every reply of a polled record waits for on the
// connections' shared thread.
class CompactJsonWriter
{
public:
    CompactJsonWriter() = delete;

    // A scalar is written as it stands in an array: 1.5, "text", null (an
    // undefined value too).
    static QByteArray write(const QJsonValue& value);
    // The same after what `out` holds.
    static void append(QByteArray& out, const QJsonValue& value);
};
