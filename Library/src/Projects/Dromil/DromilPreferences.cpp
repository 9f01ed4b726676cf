/*
 * Reads and writes the user's settings as JSON, checks them against an ordered rule table and
 * compares two records. Two tuples tie the JSON keys to their members, and the constructor, the
 * writer and the comparison walk these tuples instead of naming members themselves. Construction
 * does not validate, so values out of range are kept until a caller asks isValid.
 */
#include "Projects/Dromil/DromilPreferences.h"

#include "Common/structs/db/RecordFields.h"
#include "Common/structs/staticStructs/LocationArea.h"

#include <QRegularExpression>

#include <tuple>

namespace {
using DP = DromilPreferences;

// A new member must be listed here to be loaded, saved and compared; left out, it would keep its
// default after a load. The strings are the stored keys: after renaming one, the value saved under
// the old key is no longer found and the default is used.
constexpr auto dromilPreferenceIdentityFields = std::make_tuple(
    recordField("rev", &DP::rev), recordField("beeperSound", &DP::beeperSound),
    recordField("useFahrenheit", &DP::useFahrenheit), recordField("brightnessAutoAdjust", &DP::brightnessAutoAdjust),
    recordField("brightnessLevel", &DP::brightnessLevel), recordField("userName", &DP::userName),
    recordField("sysName", &DP::sysName), recordField("calDueNotifyDays", &DP::calDueNotifyDays),
    recordField("digitsForKWh", &DP::digitsForKWh), recordField("use50HzFreq", &DP::use50HzFreq),
    recordField("defaultCountry", &DP::defaultCountry), recordField("defaultState", &DP::defaultState),
    recordField("rampRateValue", &DP::rampRateValue), recordField("rampRatePeriod", &DP::rampRatePeriod),
    recordField("includeDin70121", &DP::includeDin70121), recordField("includeIso15118_2", &DP::includeIso15118_2),
    recordField("includeIso15118_20", &DP::includeIso15118_20),
    recordField("pwrDelToB2Interval", &DP::pwrDelToB2Interval), recordField("showInstValues", &DP::showInstValues),
    recordField("skipLoadboxSelfTest", &DP::skipLoadboxSelfTest),
    recordField("dornel5HeaterBoardToUse", &DP::dornel5HeaterBoardToUse),
    recordField("allow800VTest", &DP::allow800VTest), recordField("acTolType", &DP::acTolType),
    recordField("dcTolType", &DP::dcTolType));

// Held apart from the identity fields so that a new stamp alone does not make two records differ,
// while reading and writing still cover it.
constexpr auto dromilPreferenceStampFields = std::make_tuple(recordField("insertedBy", &DP::insertedBy),
                                                             recordField("insertedDateTime", &DP::insertedDateTime));

// Anchored at the very end: "$" alone would let a name end in a line feed.
bool onlyLettersDigitsAndSpaces(const QString& text)
{
    // Built once, on the first call. The "+" needs at least one character, so an empty name fails
    // here, before the length rule is reached. "Bob 7" passes and "Bob_7" does not; accented
    // letters fail too, as only the ASCII ranges are listed.
    static const QRegularExpression pattern(QRegularExpression::anchoredPattern(QStringLiteral("[a-zA-Z0-9 ]+")));
    return pattern.match(text).hasMatch();
}

struct PreferenceRule
{
    // Returns true when the rule is broken, not when it holds. Being a plain function pointer, it
    // accepts only lambdas that capture nothing.
    bool (*fails)(const DP&);
    const char* message;
};

// In the order they are checked; the first that fails is the answer.
const PreferenceRule preferenceRules[] = {
    {[](const DP& p) { return !p.brightnessAutoAdjust && p.brightnessLevel < 40.0; },
     "BrightnessLevel cannot be less than 40"},
    {[](const DP& p) { return !p.brightnessAutoAdjust && p.brightnessLevel > 100.0; },
     "BrightnessLevel cannot be more than 100"},
    {[](const DP& p) { return !onlyLettersDigitsAndSpaces(p.userName); },
     "Username can only contain letters and numbers"},
    {[](const DP& p) { return p.userName.size() < 3; }, "Username should be at least 3 characters"},
    {[](const DP& p) { return p.sysName.size() < 3; }, "System name should be at least 3 characters"},
    {[](const DP& p) { return p.digitsForKWh < 3 || p.digitsForKWh > 5; },
     "Number of digits for kWh should be at least 3"},
    {[](const DP& p) { return !LocationArea::isValid(p.defaultCountry, p.defaultState); },
     "Country and|or state is not valid"},
    {[](const DP& p) { return p.acTolType < 0; }, "Invalid AC tolerance"},
    {[](const DP& p) { return p.dcTolType == 0; }, "Invalid DC tolerance"},
    {[](const DP& p) { return p.rampRatePeriod < 1; }, "Ramp rate period should always be positive and never zero"},
    {[](const DP& p) { return !p.includeDin70121 && !p.includeIso15118_2; }, "No DC Test protocol selected"},
    {[](const DP& p) { return p.pwrDelToB2Interval < 100 || p.pwrDelToB2Interval > 99999; },
     "Invalid Power delivery off to State B2 interval"},
};
}

// The members already hold their in-class defaults when the body runs, so returning early leaves a
// complete default record.
DromilPreferences::DromilPreferences(const QJsonValue& json)
{
    if (!json.isObject())
        return;
    const QJsonObject object = json.toObject();
    RecordFields::readJson(object, *this, dromilPreferenceIdentityFields);
    RecordFields::readJson(object, *this, dromilPreferenceStampFields);
}

QJsonObject DromilPreferences::toJsonObj() const
{
    QJsonObject object;
    RecordFields::writeJson(object, *this, dromilPreferenceIdentityFields);
    RecordFields::writeJson(object, *this, dromilPreferenceStampFields);
    return object;
}

ErrorCodeString DromilPreferences::isValid() const
{
    // The table order decides which message the user gets. The name "A_" breaks both the character
    // rule and the length rule, but only the character message is returned. A brightness level of
    // 30 is refused with automatic adjustment off and accepted with it on.
    for (const PreferenceRule& rule : preferenceRules) {
        if (rule.fails(*this))
            return ErrorCodeString(ERR_BAD_DATA, QString::fromLatin1(rule.message));
    }
    return ErrorCodeString();
}

bool DromilPreferences::operator==(const DromilPreferences& other) const
{
    // The revision is among the identity fields, so records with equal settings but different
    // revisions are unequal.
    return RecordFields::equal(*this, other, dromilPreferenceIdentityFields);
}
