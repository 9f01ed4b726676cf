/*
 * Builds the name and version pair from C text or JSON and turns it back into JSON or display
 * text. The name is a fixed 64-byte field.
 */
#include "McSwRevName.h"

#include "Common/structs/FixedTextFields.h"

#include <cstring>

McSwRevName::McSwRevName(const char* text, const Version& version) : rev(version)
{
    // A null text leaves the name all zero. A text of 64 bytes or more fills the field and leaves
    // no terminator, so read it through getSwName().
    if (text)
        std::memcpy(name, text, strnlen(text, nameSize));
}

// The name is always taken: a missing or non-text "name" empties it.
McSwRevName::McSwRevName(const QJsonValue& json)
{
    // Anything but an object keeps the defaults.
    if (!json.isObject())
        return;
    const QJsonObject object = json.toObject();
    if (object.contains(QStringLiteral("rev")))
        rev = Version(object.value(QStringLiteral("rev")));
    FixedTextFields::writeUtf8(name, nameSize, object.value(QStringLiteral("name")).toString());
}

QJsonObject McSwRevName::toJsonObj() const
{
    return {
        {QStringLiteral("rev"), rev.toJsonVal()},
        {QStringLiteral("name"), getSwName()},
    };
}

QString McSwRevName::getSwName() const
{
    return FixedTextFields::readUtf8(name, nameSize);
}

QString McSwRevName::toString() const
{
    return getSwName() + QStringLiteral(", ") + rev.toString();
}

bool McSwRevName::operator==(const McSwRevName& other) const
{
    return std::memcmp(this, &other, sizeof(McSwRevName)) == 0;
}
