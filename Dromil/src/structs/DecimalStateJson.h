#pragma once

#include <QJsonValue>
#include <QString>

#include <type_traits>

// The state enumerations of the charger controller and the serial
// peripheral worker travel as JSON text holding the state number in decimal
// ("39"), not by name and not as a JSON number: clients compare the texts.
namespace DecimalStateJson {
template<typename E>
QJsonValue toJson(E state)
{
    return QJsonValue(QString::number(static_cast<std::underlying_type_t<E>>(state)));
}

// Taken only from text of decimal digits; anything else leaves the state.
template<typename E>
void fromJson(const QJsonValue& json, E& state)
{
    if (!json.isString())
        return;
    bool ok = false;
    const auto number = json.toString().toUInt(&ok, 10);
    if (ok)
        state = static_cast<E>(static_cast<std::underlying_type_t<E>>(number));
}
}
