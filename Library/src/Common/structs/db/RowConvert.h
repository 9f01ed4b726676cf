#pragma once

// The text form of every field type in a database row, fixed once for all
// records and for the conditions the database layer builds on column values.
//
// toQString(v) writes one value; fromQString(text, v) reads one and never
// fails: an empty or unparsable text gives a fixed result (0, false, an empty
// text, an unset date-time, version 0.0.0A, an empty array). Enumerations
// stored by name add their own pair next to the enumeration.

#include "Common/structs/Version.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QVariant>
#include <QVector>

// A type without its own pair does not compile, rather than silently taking
// the integer form through a promotion (an enumeration without a name table).
template<typename T>
QString toQString(const T&) = delete;
template<typename T>
void fromQString(const QString&, T&) = delete;

QString toQString(qint64 value);
QString toQString(qint32 value);
// "1" or "0".
QString toQString(bool value);
// The shortest text that reads back to the same double, so a value read back
// from its row equals the value saved.
QString toQString(double value);
QString toQString(const QString& value);
// UTC, "yyyy-MM-dd HH:mm:ss.zzz"; an unset date-time gives the empty text.
QString toQString(const QDateTime& value);
QString toQString(const Version& value);
// Standard Base64.
QString toQString(const QByteArray& value);
// Compact JSON array of numbers, e.g. [0,0.5,1].
QString toQString(const QVector<double>& values);

void fromQString(const QString& text, qint64& value);
void fromQString(const QString& text, qint32& value);
// Any integer other than 0 is true; a text that is no integer ("true") is false.
void fromQString(const QString& text, bool& value);
void fromQString(const QString& text, double& value);
void fromQString(const QString& text, QString& value);
// Taken as UTC and held in local time; a text without milliseconds is unset.
void fromQString(const QString& text, QDateTime& value);
void fromQString(const QString& text, Version& value);
void fromQString(const QString& text, QByteArray& value);
// Read as the JSON kit reads an array of doubles (an entry that is not a number
// gives 0, "NaN" and "Infinity" give those values); text that is no JSON array
// empties the vector.
void fromQString(const QString& text, QVector<double>& values);

// Values handed over by a query as variants; an empty variant gives an empty
// text, 0, an unset date-time and false.
void fromQVariant(const QVariant& variant, QString& value);
void fromQVariant(const QVariant& variant, double& value);
void fromQVariant(const QVariant& variant, QDateTime& value);
void fromQVariant(const QVariant& variant, bool& value);
