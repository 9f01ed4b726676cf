#include "KevaruConfig_2_0_0.h"

#include "Common/structs/db/RecordFields.h"

#include <initializer_list>

namespace {
using C = KevaruConfig_2_0_0;

constexpr auto identityFields = std::make_tuple(
    recordField("rev", &C::rev), recordField("maxSynCurrent", &C::maxSynCurrent),
    recordField("minSynCurrent", &C::minSynCurrent), recordField("maxSynFrequency", &C::maxSynFrequency),
    recordField("minSynFrequency", &C::minSynFrequency), recordField("defaultFrequency", &C::defaultFrequency),
    recordField("feedbackAmplitudeCorrection", &C::feedbackAmplitudeCorrection),
    recordField("feedbackPhaseCorrection", &C::feedbackPhaseCorrection),
    recordField("mainBoardSN", &C::mainBoardSN), recordField("ctBoardSN", &C::ctBoardSN),
    recordField("gpsBoardSN", &C::gpsBoardSN), recordField("pbBoardSN", &C::pbBoardSN),
    recordField("i2cBoardSN", &C::i2cBoardSN), recordField("mainBoardPN", &C::mainBoardPN),
    recordField("ctBoardPN", &C::ctBoardPN), recordField("gpsBoardPN", &C::gpsBoardPN),
    recordField("pbBoardPN", &C::pbBoardPN), recordField("i2cBoardPN", &C::i2cBoardPN),
    recordField("hwRev", &C::hwRev), recordField("SOM", &C::SOM));

constexpr auto stampFields = std::make_tuple(recordField("insertedBy", &C::insertedBy),
                                             recordField("insertedDateTime", &C::insertedDateTime));

bool anyBelowZero(std::initializer_list<double> values)
{
    for (double value : values) {
        if (value < 0)
            return true;
    }
    return false;
}

struct LimitCheck
{
    bool (*fails)(const C&);
    const char* message;
};

const LimitCheck limitChecks[] = {
    {[](const C& c) { return anyBelowZero({c.minSynCurrent, c.maxSynCurrent}); },
     "Syn currents cannot be negative!"},
    {[](const C& c) { return c.minSynCurrent > c.maxSynCurrent; },
     "Minimum syn current cannot be greater than maximum syn current!"},
    {[](const C& c) { return anyBelowZero({c.minSynFrequency, c.maxSynFrequency, c.defaultFrequency}); },
     "Syn frequencies cannot be negative!"},
    {[](const C& c) { return c.minSynFrequency > c.maxSynFrequency; },
     "Minimum syn frequency cannot be greater than maximum syn frequency!"},
    {[](const C& c) { return c.minSynFrequency > c.defaultFrequency; },
     "Default syn frequency cannot be lesser than minimum syn frequency!"},
    {[](const C& c) { return c.maxSynFrequency < c.defaultFrequency; },
     "Default syn frequency cannot be greater than maximum syn frequency!"},
    {[](const C& c) { return anyBelowZero({c.feedbackAmplitudeCorrection, c.feedbackPhaseCorrection}); },
     "Feedback correction factors cannot be negative!"},
};
}

KevaruConfig_2_0_0::KevaruConfig_2_0_0(const QJsonValue& json)
{
    if (!json.isObject())
        return;
    const QJsonObject object = json.toObject();
    RecordFields::readJson(object, *this, identityFields);
    RecordFields::readJson(object, *this, stampFields);
}

QJsonObject KevaruConfig_2_0_0::toJsonObj() const
{
    QJsonObject object;
    RecordFields::writeJson(object, *this, identityFields);
    RecordFields::writeJson(object, *this, stampFields);
    return object;
}

ErrorCodeString KevaruConfig_2_0_0::isValid() const
{
    for (const LimitCheck& check : limitChecks) {
        if (check.fails(*this))
            return ErrorCodeString(ERR_BAD_DATA, QString::fromLatin1(check.message));
    }
    return ErrorCodeString();
}

bool KevaruConfig_2_0_0::operator==(const KevaruConfig_2_0_0& other) const
{
    return RecordFields::equal(*this, other, identityFields);
}
