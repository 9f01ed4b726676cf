/*
 * Parses and prints the three-group serial number, with one pattern guarding both directions. Text
 * that does not match leaves the image zeroed, and JSON strings go through the same text
 * constructor.
 */
#include "SerialNumber.h"

#include "Common/structs/FixedTextFields.h"

namespace {
const QRegularExpression& serialNumberPattern()
{
    thread_local const QRegularExpression expression(QStringLiteral("^(\\d{5})-(\\d{2})-(\\d{4})$"));
    return expression;
}
}

SerialNumber::SerialNumber(const QString& text)
{
    const QStringList groups = FixedTextFields::match(serialNumberPattern(), text);
    if (groups.size() != 3)
        return;
    FixedTextFields::write(serPO, groups.at(0));
    FixedTextFields::write(serLI, groups.at(1));
    FixedTextFields::write(serUniqueID, groups.at(2));
}

SerialNumber::SerialNumber(const QJsonValue& json)
{
    if (json.isString())
        *this = SerialNumber(json.toString());
}

bool SerialNumber::isValid() const
{
    // Looks at the terminators alone, so a zeroed image passes.
    return serPO[5] == 0 && serLI[2] == 0 && serUniqueID[4] == 0;
}

QString SerialNumber::toString() const
{
    const QString text = FixedTextFields::read(serPO, sizeof serPO) + QLatin1Char('-')
                         + FixedTextFields::read(serLI, sizeof serLI) + QLatin1Char('-')
                         + FixedTextFields::read(serUniqueID, sizeof serUniqueID);
    // Images whose groups do not fit the pattern all give an empty string, which makes them equal
    // under operator==.
    return serialNumberPattern().match(text).hasMatch() ? text : QString();
}
