#include "Projects/Pazzik/PazzikPreferences.h"

#include "Common/structs/db/RecordFields.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <QSet>

#include <tuple>

namespace {
using PP = PazzikPreferences;

constexpr auto pazzikPreferenceIdentityFields = std::make_tuple(
    recordField("rev", &PP::rev), recordField("beeperSound", &PP::beeperSound),
    recordField("titleFlashing", &PP::titleFlashing), recordField("useFahrenheit", &PP::useFahrenheit),
    recordField("useRegistration", &PP::useRegistration), recordField("userName", &PP::userName),
    recordField("sysName", &PP::sysName), recordField("calDueNotifyDays", &PP::calDueNotifyDays),
    recordField("locationCode", &PP::locationCode), recordField("captureTestNotes", &PP::captureTestNotes),
    recordField("nomMeterSN", &PP::nomMeterSN), recordField("nomUtilitySerial", &PP::nomUtilitySerial),
    recordField("nomCommSerial", &PP::nomCommSerial), recordField("nomLocCode", &PP::nomLocCode),
    recordField("language", &PP::language));

constexpr auto pazzikPreferenceStampFields = std::make_tuple(recordField("insertedBy", &PP::insertedBy),
                                                             recordField("insertedDateTime", &PP::insertedDateTime));

// Anchored at the very end: "$" alone would let a name end in a line feed.
bool onlyLettersDigitsAndSpaces(const QString& text)
{
    static const QRegularExpression pattern(QRegularExpression::anchoredPattern(QStringLiteral("[a-zA-Z0-9 ]+")));
    return pattern.match(text).hasMatch();
}

bool nomenclaturesRepeat(const PP& p)
{
    const QSet<QString> distinct{p.nomMeterSN, p.nomUtilitySerial, p.nomCommSerial, p.nomLocCode};
    return distinct.size() != 4;
}

struct PreferenceRule
{
    bool (*fails)(const PP&);
    qint32 code;
    const char* message;
};

// In the order they are checked; the first that fails is the answer.
const PreferenceRule preferenceRules[] = {
    {[](const PP& p) { return p.rev != Version(1, 0, 0, 'r'); }, ERR_BAD_DATA, "Rev is invalid"},
    {[](const PP& p) { return !onlyLettersDigitsAndSpaces(p.userName); }, ERR_BAD_DATA,
     "Username can only contain letters and numbers"},
    {[](const PP& p) { return p.userName.size() < 2; }, ERR_BAD_DATA, "Username should be at least 2 chars"},
    {nomenclaturesRepeat, ERR_TDM_PREFS_INVALID, "Nomenclature values are not unique"},
};
}

PazzikPreferences::PazzikPreferences()
    : nomMeterSN(QCoreApplication::translate("PazzikPreferences", "Meter SN")),
      nomUtilitySerial(QCoreApplication::translate("PazzikPreferences", "Utility Serial")),
      nomCommSerial(QCoreApplication::translate("PazzikPreferences", "Comm Serial")),
      nomLocCode(QCoreApplication::translate("PazzikPreferences", "Loc. Code"))
{
}

PazzikPreferences::PazzikPreferences(const QJsonValue& json) : PazzikPreferences()
{
    if (!json.isObject())
        return;
    const QJsonObject object = json.toObject();
    RecordFields::readJson(object, *this, pazzikPreferenceIdentityFields);
    RecordFields::readJson(object, *this, pazzikPreferenceStampFields);
}

QJsonObject PazzikPreferences::toJsonObj() const
{
    QJsonObject object;
    RecordFields::writeJson(object, *this, pazzikPreferenceIdentityFields);
    RecordFields::writeJson(object, *this, pazzikPreferenceStampFields);
    return object;
}

ErrorCodeString PazzikPreferences::isValid() const
{
    for (const PreferenceRule& rule : preferenceRules) {
        if (rule.fails(*this))
            return ErrorCodeString(rule.code, QString::fromLatin1(rule.message));
    }
    return ErrorCodeString();
}

bool PazzikPreferences::operator==(const PazzikPreferences& other) const
{
    return RecordFields::equal(*this, other, pazzikPreferenceIdentityFields);
}
