#pragma once

#include <QJsonValue>
#include <QList>
#include <QMap>
#include <QStringList>
#include <QString>

#include <initializer_list>
#include <utility>

// Name table of an enumeration that travels by name (JSON, database text).
// Values without a name and names without a value take the fallback the
// caller states; reading a JSON value that is not a string changes nothing.
template<typename E>
class EnumNameMap
{
public:
    EnumNameMap(std::initializer_list<std::pair<E, QString>> rows) : m_names(rows) {}

    QString name(E value, const QString& fallback) const { return m_names.value(value, fallback); }
    // Falls back to the name of another value.
    QString name(E value, E fallback) const { return m_names.value(value, m_names.value(fallback)); }

    // Walks the values in ascending order; names are unique, so the first hit is the only one.
    E value(const QString& name, E fallback) const
    {
        for (auto it = m_names.cbegin(); it != m_names.cend(); ++it) {
            if (it.value() == name)
                return it.key();
        }
        return fallback;
    }

    QJsonValue toJson(E value, const QString& fallback) const { return QJsonValue(name(value, fallback)); }
    QJsonValue toJson(E value, E fallback) const { return QJsonValue(name(value, fallback)); }

    void fromJson(const QJsonValue& json, E& value, E fallback) const
    {
        if (json.isString())
            value = this->value(json.toString(), fallback);
    }

    bool contains(E value) const { return m_names.contains(value); }
    QList<E> values() const { return m_names.keys(); }
    QStringList names() const { return m_names.values(); }

private:
    QMap<E, QString> m_names;
};
