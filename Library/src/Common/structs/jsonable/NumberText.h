#pragma once

#include <QString>

// Decimal numbers read straight from stored text, for the places that read
// thousands of them per result tree (data points, harmonics, real columns).
// Qt's readers cost five times as much per number, and a JSON document built
// only to read an array of numbers from it costs more again.
//
// Only the plain form is taken, -?(0|[1-9][0-9]*)(.[0-9]+)?([eE][+-]?[0-9]+)?,
// and only when the value is finite and no non-zero number is lost to 0. Such
// a value is the correctly rounded double, which is what Qt's readers give for
// the same text, bit for bit. Every other text is refused (false), so that
// callers read it the way they always did: white space, a leading '+' or
// zeros, "nan", "inf", overflow, underflow, escapes, other JSON values.
class NumberText
{
public:
    // The whole text is one number of the plain form.
    static bool number(const QString& text, double& value);
    static bool number(const char* text, int size, double& value);

    // The whole text is a whole number of at most 18 digits, -?[0-9]+ (the
    // form of a stored integer); such a value is what Qt's readers give.
    static bool integer(const QString& text, qint64& value);

    // The whole text is a compact JSON array of exactly `count` entries, each
    // a number of the plain form or one of the strings "NaN", "Infinity" and
    // "-Infinity"; values as the JSON readers give them (-0 reads as 0).
    // `values` may be written to even when the text is refused.
    static bool jsonArray(const QString& text, double* values, int count);
    // The same with `count` entries that are arrays of two such values each,
    // read into values[2 * i] and values[2 * i + 1].
    static bool jsonPairs(const QString& text, double* values, int count);
};
