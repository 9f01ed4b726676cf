/*
 * Converts single field values to and from QJsonValue through two overload sets, toQJsonValue for
 * writing and fromQJsonVal for reading. Numbers up to 32 bits travel as JSON numbers, and integers
 * of the long and long long types travel as decimal text. Integer readers pass the incoming double
 * through truncateClamp before they cast it. A reader given the wrong JSON type leaves its target
 * untouched, whereas text of the right type that does not parse may still reset it, as for 64-bit
 * integers and dates.
 */
#include "JsonConvert.h"

#include <QTime>

#include <cmath>
#include <limits>

namespace {
// A double holds these three limits exactly, so a value clamped to them can be cast to the 32-bit
// type without overflow.
constexpr double int32Min = std::numeric_limits<qint32>::min();
constexpr double int32Max = std::numeric_limits<qint32>::max();
constexpr double uint32Max = std::numeric_limits<quint32>::max();

// Numbers that land in narrow unsigned fields: clamp into uint32, keep the low bits.
template<typename T>
void readUnsignedNarrow(const QJsonValue& json, T& value)
{
    // For an 8-bit target 300 is stored as 44, while -5 is clamped first and is stored as 0, not
    // 251.
    if (json.isDouble())
        value = static_cast<T>(static_cast<quint32>(JsonConvert::truncateClamp(json.toDouble(), 0, uint32Max)));
}

// Numbers that land in narrow signed fields: clamp into int32, keep the low bits.
template<typename T>
void readSignedNarrow(const QJsonValue& json, T& value)
{
    if (json.isDouble()) {
        const auto wide = static_cast<qint32>(JsonConvert::truncateClamp(json.toDouble(), int32Min, int32Max));
        // Goes through unsigned types so that dropping the high bits is plain modulo arithmetic:
        // 200 read into a signed char becomes -56.
        value = static_cast<T>(static_cast<std::make_unsigned_t<T>>(static_cast<quint32>(wide)));
    }
}

template<typename T>
void readInteger64(const QJsonValue& json, T& value)
{
    // Text is required because a double holds whole numbers exactly only up to 2^53. A JSON number
    // is ignored here, but a string that does not parse in full, such as "12x", sets the value to
    // 0.
    if (!json.isString())
        return;
    bool ok = false;
    if constexpr (std::is_signed_v<T>) {
        const qlonglong parsed = json.toString().toLongLong(&ok, 10);
        value = ok ? static_cast<T>(parsed) : 0;
    } else {
        const qulonglong parsed = json.toString().toULongLong(&ok, 10);
        value = ok ? static_cast<T>(parsed) : 0;
    }
}
}

namespace JsonConvert {
const QString dateTimeFormat = QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz");

bool isInt32(const QJsonValue& value)
{
    if (!value.isDouble())
        return false;
    const double number = value.toDouble();
    // The floor comparison turns away 3.5 and NaN; infinity passes it and is stopped by the range
    // check.
    return std::floor(number) == number && number >= std::numeric_limits<qint32>::min()
           && number <= std::numeric_limits<qint32>::max();
}

// Order and length count, and NaN matches NaN at the same index.
bool sameDoubles(const QVector<double>& a, const QVector<double>& b)
{
    if (a.size() != b.size())
        return false;
    for (int i = 0; i < a.size(); ++i) {
        if (!sameDouble(a.at(i), b.at(i)))
            return false;
    }
    return true;
}

double truncateClamp(double value, double lo, double hi)
{
    // Must come first: NaN fails both range comparisons below and would reach the caller's integer
    // cast, which is undefined for it. Infinities need no such test, as they clamp to lo or hi.
    if (std::isnan(value))
        return 0;
    value = std::trunc(value);
    if (value < lo)
        return lo;
    if (value > hi)
        return hi;
    return value;
}
}

QJsonValue toQJsonValue(bool value) { return QJsonValue(value); }
// Going through unsigned char gives 0 to 255 whether or not plain char is signed, which matches
// the unsigned reader for char.
QJsonValue toQJsonValue(char value) { return QJsonValue(int(static_cast<unsigned char>(value))); }
QJsonValue toQJsonValue(signed char value) { return QJsonValue(int(value)); }
QJsonValue toQJsonValue(unsigned char value) { return QJsonValue(int(value)); }
QJsonValue toQJsonValue(short value) { return QJsonValue(int(value)); }
QJsonValue toQJsonValue(unsigned short value) { return QJsonValue(int(value)); }
QJsonValue toQJsonValue(int value) { return QJsonValue(value); }
// Written as a double because values above 2147483647 do not fit an int.
QJsonValue toQJsonValue(unsigned int value) { return QJsonValue(double(value)); }
QJsonValue toQJsonValue(long value) { return QJsonValue(QString::number(value)); }
QJsonValue toQJsonValue(unsigned long value) { return QJsonValue(QString::number(value)); }
QJsonValue toQJsonValue(long long value) { return QJsonValue(QString::number(value)); }
QJsonValue toQJsonValue(unsigned long long value) { return QJsonValue(QString::number(value)); }
QJsonValue toQJsonValue(float value) { return toQJsonValue(double(value)); }

QJsonValue toQJsonValue(double value)
{
    if (std::isfinite(value))
        return QJsonValue(value);
    // Tested before the sign, since NaN > 0 is false and NaN would otherwise be written as
    // "-Infinity".
    if (std::isnan(value))
        return QJsonValue(QStringLiteral("NaN"));
    return QJsonValue(value > 0 ? QStringLiteral("Infinity") : QStringLiteral("-Infinity"));
}
QJsonValue toQJsonValue(const QString& value) { return QJsonValue(value); }

QJsonValue toQJsonValue(const QDateTime& value)
{
    if (!value.isValid())
        return QJsonValue(QString());
    // Only the instant is kept, not the time zone; the reader returns it in local time.
    return QJsonValue(value.toUTC().toString(JsonConvert::dateTimeFormat));
}

QJsonValue toQJsonValue(const QByteArray& value)
{
    return QJsonValue(QString::fromLatin1(value.toBase64()));
}

QJsonValue toQJsonValue(const QStringList& value)
{
    return QJsonArray::fromStringList(value);
}

void fromQJsonVal(const QJsonValue& json, bool& value)
{
    // Numbers are not taken as booleans, so 0 and 1 leave the value alone.
    if (json.isBool())
        value = json.toBool();
}

void fromQJsonVal(const QJsonValue& json, char& value) { readUnsignedNarrow(json, value); }
void fromQJsonVal(const QJsonValue& json, signed char& value) { readSignedNarrow(json, value); }
void fromQJsonVal(const QJsonValue& json, unsigned char& value) { readUnsignedNarrow(json, value); }
void fromQJsonVal(const QJsonValue& json, short& value) { readSignedNarrow(json, value); }
void fromQJsonVal(const QJsonValue& json, unsigned short& value) { readUnsignedNarrow(json, value); }

void fromQJsonVal(const QJsonValue& json, int& value)
{
    if (json.isDouble())
        value = static_cast<int>(JsonConvert::truncateClamp(json.toDouble(), int32Min, int32Max));
}

void fromQJsonVal(const QJsonValue& json, unsigned int& value)
{
    if (json.isDouble())
        value = static_cast<unsigned int>(JsonConvert::truncateClamp(json.toDouble(), 0, uint32Max));
}

void fromQJsonVal(const QJsonValue& json, long& value) { readInteger64(json, value); }
void fromQJsonVal(const QJsonValue& json, unsigned long& value) { readInteger64(json, value); }
void fromQJsonVal(const QJsonValue& json, long long& value) { readInteger64(json, value); }
void fromQJsonVal(const QJsonValue& json, unsigned long long& value) { readInteger64(json, value); }

void fromQJsonVal(const QJsonValue& json, float& value)
{
    // Starts from the present value so that a JSON value the double reader ignores leaves the
    // float as it was.
    double wide = value;
    fromQJsonVal(json, wide);
    value = static_cast<float>(wide);
}

void fromQJsonVal(const QJsonValue& json, double& value)
{
    if (json.isDouble()) {
        value = json.toDouble();
    } else if (json.isString()) {
        const QString text = json.toString();
        if (text == QLatin1String("NaN"))
            value = std::numeric_limits<double>::quiet_NaN();
        else if (text == QLatin1String("Infinity"))
            value = std::numeric_limits<double>::infinity();
        else if (text == QLatin1String("-Infinity"))
            value = -std::numeric_limits<double>::infinity();
    }
}

void fromQJsonVal(const QJsonValue& json, QString& value)
{
    if (json.isString())
        value = json.toString();
}

void fromQJsonVal(const QJsonValue& json, QDateTime& value)
{
    if (!json.isString())
        return;
    // Date and time are parsed apart and joined as UTC, so a wall-clock time
    // that does not exist locally (a DST gap) still names its instant.
    const QString text = json.toString();
    // The fixed positions mirror dateTimeFormat: ten characters of date, a blank at index 10, the
    // time from index 11. A change to that format has to be repeated here.
    const QDate date = QDate::fromString(text.left(10), QStringLiteral("yyyy-MM-dd"));
    const QTime time = text.size() > 11 && text.at(10) == QLatin1Char(' ')
                           ? QTime::fromString(text.mid(11), QStringLiteral("HH:mm:ss.zzz"))
                           : QTime();
    // Text with a bad or absent part clears the value, unlike a JSON value that is not a string.
    if (!date.isValid() || !time.isValid()) {
        value = QDateTime();
        return;
    }
    value = QDateTime(date, time, Qt::UTC).toLocalTime();
}

void fromQJsonVal(const QJsonValue& json, QByteArray& value)
{
    if (json.isString())
        value = QByteArray::fromBase64(json.toString().toUtf8());
}

void fromQJsonVal(const QJsonValue& json, QStringList& value)
{
    if (!json.isArray())
        return;
    const QJsonArray array = json.toArray();
    value.clear();
    value.reserve(array.size());
    // An entry that is not a string becomes a null QString instead of being skipped, so later
    // entries keep their index.
    for (const QJsonValue& entry : array)
        value.append(entry.isString() ? entry.toString() : QString());
}
