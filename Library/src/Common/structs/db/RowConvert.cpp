#include "RowConvert.h"

#include "Common/structs/jsonable/JsonConvert.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QLocale>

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

void fromQString(const QString& text, qint64& value) { value = text.toLongLong(nullptr, 10); }
void fromQString(const QString& text, qint32& value) { value = text.toInt(nullptr, 10); }
void fromQString(const QString& text, bool& value) { value = text.toInt(nullptr, 10) != 0; }
void fromQString(const QString& text, double& value) { value = text.toDouble(); }
void fromQString(const QString& text, QString& value) { value = text; }

void fromQString(const QString& text, QDateTime& value)
{
    value = QDateTime();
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
