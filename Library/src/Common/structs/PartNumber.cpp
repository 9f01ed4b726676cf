/*
 * Parses and prints the four-group part number and matches single groups by prefix. The text
 * constructor and toString() use the same pattern: text that fails it leaves the image zeroed, and
 * an image whose groups do not fit it prints as an empty string. JSON input takes the same path
 * through the text constructor.
 */
#include "PartNumber.h"

#include "Common/structs/FixedTextFields.h"

#include <cstring>

namespace {
const QRegularExpression& pattern()
{
    // Each thread compiles its own expression once, and the returned reference stays good until
    // that thread ends.
    thread_local const QRegularExpression expression(
        QStringLiteral("^(\\d{3})-(\\d{4})-(\\d{4})-([0-9A-Z]{4})$"));
    return expression;
}

bool prefixMatch(const char* field, quint8 maxLen, const char* text, quint8 len)
{
    // This has to come before the memcmp, which would otherwise read past the group. With "12" and
    // len 2 the class "123" matches; len 0 matches any group.
    if (len > maxLen)
        return false;
    return std::memcmp(field, text, len) == 0;
}
}

PartNumber::PartNumber(const QString& text)
{
    const QStringList groups = FixedTextFields::match(pattern(), text);
    if (groups.size() != 4)
        return;
    FixedTextFields::write(pnClass, groups.at(0));
    FixedTextFields::write(pnID, groups.at(1));
    FixedTextFields::write(pnVariant, groups.at(2));
    FixedTextFields::write(pnRev, groups.at(3));
}

PartNumber::PartNumber(const QJsonValue& json)
{
    if (json.isString())
        *this = PartNumber(json.toString());
}

bool PartNumber::isValid() const
{
    // Only the terminators are checked, so a zeroed image passes; toString() is the test of the
    // characters.
    return pnClass[3] == 0 && pnID[4] == 0 && pnVariant[4] == 0 && pnRev[4] == 0;
}

QString PartNumber::toString() const
{
    const QString text = FixedTextFields::read(pnClass, sizeof pnClass) + QLatin1Char('-')
                         + FixedTextFields::read(pnID, sizeof pnID) + QLatin1Char('-')
                         + FixedTextFields::read(pnVariant, sizeof pnVariant) + QLatin1Char('-')
                         + FixedTextFields::read(pnRev, sizeof pnRev);
    return pattern().match(text).hasMatch() ? text : QString();
}

bool PartNumber::classMatch(const char* text, quint8 len) const { return prefixMatch(pnClass, 3, text, len); }
bool PartNumber::idMatch(const char* text, quint8 len) const { return prefixMatch(pnID, 4, text, len); }
bool PartNumber::variantMatch(const char* text, quint8 len) const { return prefixMatch(pnVariant, 4, text, len); }
bool PartNumber::revMatch(const char* text, quint8 len) const { return prefixMatch(pnRev, 4, text, len); }
