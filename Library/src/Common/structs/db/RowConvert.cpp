/*
 * Converts field values to the text of a database row and back. Numbers are read first by
 * NumberText, with Qt's own parsing as the fallback for text it refuses, and date-times first by a
 * fixed-position reader, with the JSON conversion as the fallback. Date-times and arrays of
 * doubles share the JSON kit's conversions, so a change there also changes what rows hold.
 */
#include "RowConvert.h"

#include "Common/structs/db/LocalTimeScope.h"
#include "Common/structs/jsonable/JsonConvert.h"
#include "Common/structs/jsonable/NumberText.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QLocale>

#include <limits>

QString toQString(qint64 value) { return QString::number(value); }
QString toQString(qint32 value) { return QString::number(value); }
QString toQString(bool value) { return value ? QStringLiteral("1") : QStringLiteral("0"); }

QString toQString(double value)
{
    return QString::number(value, 'g', QLocale::FloatingPointShortest);
}

QString toQString(const QString& value) { return value; }
QString toQString(const QDateTime& value) { return toQJsonValue(value).toString(); }
QString toQString(const Version& value) { return value.toString(); }
QString toQString(const QByteArray& value) { return QString::fromLatin1(value.toBase64()); }

QString toQString(const QVector<double>& values)
{
    QJsonArray array;
    for (double value : values)
        array.append(toQJsonValue(value));
    return QString::fromUtf8(QJsonDocument(array).toJson(QJsonDocument::Compact));
}

void fromQString(const QString& text, qint64& value)
{
    if (!NumberText::integer(text, value))
        value = text.toLongLong(nullptr, 10);
}

void fromQString(const QString& text, qint32& value)
{
    // Read at 64 bits first so that the range can be tested: "3000000000" does not fit qint32 and
    // gives 0, where a plain cast would wrap it to -1294967296.
    qint64 number = 0;
    // Out of range is a failed conversion to Qt's reader: 0.
    if (NumberText::integer(text, number))
        value = number >= std::numeric_limits<qint32>::min() && number <= std::numeric_limits<qint32>::max() ? qint32(number) : 0;
    else
        value = text.toInt(nullptr, 10);
}

void fromQString(const QString& text, bool& value)
{
    qint32 number = 0;
    fromQString(text, number);
    value = number != 0;
}
void fromQString(const QString& text, double& value)
{
    if (!NumberText::number(text, value))
        value = text.toDouble();
}
void fromQString(const QString& text, QString& value) { value = text; }

namespace {
// Digits at [at, at + count) of the text, or -1.
int digits(const QString& text, int at, int count)
{
    // Just '0' to '9' count: a sign, a space or a digit of another script gives -1, which no
    // number read here can equal. The caller must have checked that the text reaches at + count.
    int number = 0;
    for (int i = at; i < at + count; ++i) {
        const ushort c = text.at(i).unicode();
        if (c < '0' || c > '9')
            return -1;
        number = number * 10 + (c - '0');
    }
    return number;
}

// The stored form "yyyy-MM-dd HH:mm:ss.zzz" read field by field: every stored
// row has its dates in it, and format-driven parsing costs more than the rest
// of the row. Anything else gives false.
bool readStoredForm(const QString& text, QDateTime& value)
{
    // A '0' in the shape stands for a digit, which digits() checks later; the other characters
    // must match exactly. sizeof counts the closing zero byte, hence the 1 taken off, which leaves
    // 23 characters.
    static const char shape[] = "0000-00-00 00:00:00.000";
    if (text.size() != int(sizeof(shape)) - 1)
        return false;
    for (int i = 0; i < text.size(); ++i) {
        if (shape[i] != '0' && text.at(i) != QLatin1Char(shape[i]))
            return false;
    }
    const int year = digits(text, 0, 4), month = digits(text, 5, 2), day = digits(text, 8, 2);
    const int hour = digits(text, 11, 2), minute = digits(text, 14, 2), second = digits(text, 17, 2),
              milli = digits(text, 20, 3);
    if (year < 0 || month < 0 || day < 0 || hour < 0 || minute < 0 || second < 0 || milli < 0)
        return false;
    // Digits alone do not make a date: a 30th of February passes the shape but is no day, so it
    // gives false with value left untouched.
    const QDate date(year, month, day);
    if (!date.isValid() || !QTime::isValid(hour, minute, second, milli))
        return false;
    value = LocalTimeScope::toLocal(QDateTime(date, QTime(hour, minute, second, milli), Qt::UTC));
    return true;
}
}

void fromQString(const QString& text, QDateTime& value)
{
    // Cleared first, so that an empty text leaves an unset date-time rather than the target's
    // earlier value.
    value = QDateTime();
    if (!text.isEmpty() && !readStoredForm(text, value))
        fromQJsonVal(QJsonValue(text), value);
}

void fromQString(const QString& text, Version& value) { value = Version(text); }
void fromQString(const QString& text, QByteArray& value) { value = QByteArray::fromBase64(text.toLatin1()); }

void fromQString(const QString& text, QVector<double>& values)
{
    values.clear();
    fromQJsonVal(QJsonValue(QJsonDocument::fromJson(text.toUtf8()).array()), values);
}

void fromQVariant(const QVariant& variant, QString& value) { value = variant.toString(); }
void fromQVariant(const QVariant& variant, double& value) { value = variant.toDouble(); }
void fromQVariant(const QVariant& variant, QDateTime& value) { value = variant.toDateTime(); }
void fromQVariant(const QVariant& variant, bool& value) { value = variant.toBool(); }
