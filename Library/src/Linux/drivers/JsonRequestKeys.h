#pragma once

#include "Common/structs/ErrorCodeString.h"

#include <QJsonObject>
#include <QString>

#include <initializer_list>

// The keys a request of the JSON command protocol must carry, for the
// commands whose keys, taken as 0 in their absence, would set the
// instrument from values nobody sent. Each is read with its JSON type and,
// where the command bounds it, its range: a key that is absent is refused
// 305, one of another JSON type 306 (nothing is converted: "5" is no
// integer, 1 no boolean), a value the command cannot take 4 "Invalid <key>".
// The first key that fails is the request's refusal; the reads after it give
// 0 or false and leave that refusal standing, so a handler reads all its
// keys in their order and then asks once, before anything is raised.
class JsonRequestKeys
{
public:
    enum Kind { Boolean, Integer, Number, Text, Object, Array };

    explicit JsonRequestKeys(const QJsonObject& request) : request(request) {}

    // A JSON number without fraction that fits 32 bits signed.
    qint32 integer(const QString& key);
    qint32 integer(const QString& key, qint32 low, qint32 high);
    // One of the codes of an enumeration.
    qint32 oneOf(const QString& key, std::initializer_list<qint32> allowed);
    double number(const QString& key);
    bool boolean(const QString& key);

    bool refused() const { return firstRefusal.errorCode != 0; }
    const ErrorCodeString& refusal() const { return firstRefusal; }

    // The field check of one key: 305, 306 or success.
    static ErrorCodeString check(const QJsonObject& request, const QString& key, Kind kind);
    // The refusal of a value of the right type that the command cannot take.
    static ErrorCodeString invalid(const QString& key);

private:
    // Whether the key passed its check; the first failure is kept.
    bool passes(const QString& key, Kind kind);
    qint32 judged(const QString& key, qint32 value, bool allowed);

    const QJsonObject request;
    ErrorCodeString firstRefusal;
};
