#pragma once

#include <QJsonValue>

// Base of every record that travels as JSON. Each derived constructor from a
// QJsonValue reads its own keys; this one reads nothing.
class I_Jsonable
{
public:
    I_Jsonable() = default;
    explicit I_Jsonable(const QJsonValue&) {}
    I_Jsonable(const I_Jsonable&) = default;
    I_Jsonable(I_Jsonable&&) = default;
    I_Jsonable& operator=(const I_Jsonable&) = default;
    I_Jsonable& operator=(I_Jsonable&&) = default;
    virtual ~I_Jsonable();

    virtual QJsonValue toJsonVal() const = 0;
    operator QJsonValue() const { return toJsonVal(); }
};
