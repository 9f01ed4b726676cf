/*
 * Reads the stored hardware configuration in either of two key sets, writes it in the current one
 * and checks its layout revision. The presence of a "rev" key decides which reader runs; the older
 * one converts front-end numbers to today's form and stamps the current revision. Two field lists
 * separate what is stored from what counts in a comparison.
 */
#include "Projects/Yarlo/YarloConfig.h"

#include "Common/structs/FixedTextFields.h"
#include "Common/structs/db/RecordFields.h"

#include <QRegularExpression>

#include <tuple>

namespace {
using YarloCfg = YarloConfig;

// A new hardware field belongs in this list, from which it reaches the JSON as well; a field that
// should be stored but not compared goes in allFields alone.
constexpr auto comparedFields = std::make_tuple(
    recordField("rev", &YarloCfg::rev),
    recordField("mainBoardSN", &YarloCfg::mainBoardSN),
    recordField("relayBoardSN", &YarloCfg::relayBoardSN),
    recordField("frontEndSN", &YarloCfg::frontEndSN),
    recordField("mainBoardPN", &YarloCfg::mainBoardPN),
    recordField("relayBoardPN", &YarloCfg::relayBoardPN),
    recordField("frontEndPN", &YarloCfg::frontEndPN),
    recordField("hwRev", &YarloCfg::hwRev),
    recordField("SOM", &YarloCfg::SOM));

constexpr auto allFields = std::tuple_cat(comparedFields,
                                          std::make_tuple(recordField("insertedBy", &YarloCfg::insertedBy),
                                                          recordField("insertedDateTime", &YarloCfg::insertedDateTime)));

QString olderText(const QJsonObject& object, const QString& key)
{
    // A missing key or a value of another type both end as an empty text.
    const QJsonValue value = object.value(key);
    return value.isString() ? value.toString() : QString();
}

// Front-end serials once had a three-digit unique part: 12345-67-890 is 12345-67-0890.
QString convertedSerial(const QString& text)
{
    static const QRegularExpression older(QStringLiteral("^(\\d{5})-(\\d{2})-(\\d{3})$"));
    const QStringList groups = FixedTextFields::match(older, text);
    // Three groups mean the older pattern matched; a serial in any other form goes through
    // SerialNumber unchanged.
    if (groups.size() == 3)
        return QStringLiteral("%1-%2-0%3").arg(groups.at(0), groups.at(1), groups.at(2));
    return SerialNumber(text).toString();
}

// Front-end part numbers once had letters in their middle groups; they read as 0.
QString convertedPart(const QString& text)
{
    static const QRegularExpression older(QStringLiteral("^(\\d{3})-(\\w{4})-(\\w{4})-(\\d{4})$"));
    QStringList groups = FixedTextFields::match(older, text);
    if (groups.size() != 4)
        return PartNumber(text).toString();
    // Only the two middle groups can hold letters, so 123-AB12-4C56-7890 becomes
    // 123-0012-4056-7890. The loop edits the list in place, and the join below puts it together
    // again.
    for (int g : {1, 2}) {
        for (QChar& c : groups[g]) {
            if (!c.isDigit())
                c = QLatin1Char('0');
        }
    }
    return groups.join(QLatin1Char('-'));
}
}

YarloConfig::YarloConfig(const QJsonValue& json)
{
    if (!json.isObject())
        return;
    const QJsonObject object = json.toObject();
    // Only the key's presence is tested, so a record with a different revision is still read by
    // the current keys and is left for isValid to refuse.
    if (object.contains(QLatin1String("rev")))
        RecordFields::readJson(object, *this, allFields);
    else
        readOlderKeys(object);
}

void YarloConfig::readOlderKeys(const QJsonObject& object)
{
    mainBoardSN = SerialNumber(olderText(object, QStringLiteral("mainBoardSerialNum")));
    mainBoardPN = PartNumber(olderText(object, QStringLiteral("mainBoardPartNum")));
    relayBoardSN = SerialNumber(olderText(object, QStringLiteral("relayBoardSerialNum")));
    relayBoardPN = PartNumber(olderText(object, QStringLiteral("relayBoardPartNum")));
    // The older format has a separate key per board, numbered from 0: frontEndSerialNum0 to
    // frontEndSerialNum5, and likewise for the part numbers.
    for (int i = 0; i < numFrontEnds; ++i) {
        const QString digit = QString::number(i);
        frontEndSN[i] = SerialNumber(convertedSerial(olderText(object, QStringLiteral("frontEndSerialNum") + digit)));
        frontEndPN[i] = PartNumber(convertedPart(olderText(object, QStringLiteral("frontEndBoardPartNum") + digit)));
    }
    // The content now has the current layout, so the converted record passes isValid. Members
    // without an older key, such as hwRev and SOM, keep their defaults.
    rev = layoutRev();
}

QJsonObject YarloConfig::toJsonObj() const
{
    QJsonObject object;
    RecordFields::writeJson(object, *this, allFields);
    return object;
}

ErrorCodeString YarloConfig::isValid() const
{
    if (rev != layoutRev())
        return ErrorCodeString(ERR_BAD_DATA, QStringLiteral("Rev is invalid"));
    return ErrorCodeString();
}

bool YarloConfig::operator==(const YarloConfig& other) const
{
    return RecordFields::equal(*this, other, comparedFields);
}
