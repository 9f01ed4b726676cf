/*
 * Converts a site to and from JSON and rows through one field list, checks it, formats its postal
 * address and handles GPS text. Record validation and the check of a GPS text end in the same
 * numeric range test, so the limits stand in one place. parseGps splits and converts without
 * judging the range, and toGpsStr writes a rounded text in the form parseGps reads.
 */
#include "Site.h"

#include "Common/structs/db/RecordFields.h"
#include "Common/structs/staticStructs/LocationArea.h"

#include <QStringList>

#include <cmath>

namespace {
// modificationNum, revReason and previousKey are compared as well, so two revisions of a site with
// the same address are unequal.
constexpr auto siteFields = std::make_tuple(recordField("siteName", &Site::siteName),
                                            recordField("siteAddress", &Site::siteAddress),
                                            recordField("siteAddress2", &Site::siteAddress2),
                                            recordField("siteCity", &Site::siteCity),
                                            recordField("siteState", &Site::siteState),
                                            recordField("siteZipCode", &Site::siteZipCode),
                                            recordField("siteCountry", &Site::siteCountry),
                                            recordField("siteDescription", &Site::siteDescription),
                                            recordField("siteLatitude", &Site::siteLatitude),
                                            recordField("siteLongitude", &Site::siteLongitude),
                                            recordField("siteLocationCode", &Site::siteLocationCode),
                                            recordField("modificationNum", &Site::modificationNum),
                                            recordField("revReason", &Site::revReason),
                                            recordField("previousKey", &Site::previousKey));
}

Site::Site(const QJsonValue& json) : I_DbRecord(json)
{
    RecordFields::readJson(json.toObject(), *this, siteFields);
}

Site::Site(const KeyValues& row) : I_DbRecord(row)
{
    RecordFields::readRow(row, *this, siteFields);
}

QJsonObject Site::toJsonObj() const
{
    QJsonObject object = I_DbRecord::toJsonObj();
    RecordFields::writeJson(object, *this, siteFields);
    return object;
}

KeyValues Site::toKeyValues() const
{
    KeyValues row = I_DbRecord::toKeyValues();
    RecordFields::writeRow(row, *this, siteFields);
    return row;
}

ErrorCodeString Site::isValid(bool checkRecordKey) const
{
    if (ErrorCodeString base = I_DbRecord::isValid(checkRecordKey); base.errorCode != ERR_NONE)
        return base;
    // A blank name is refused only together with the key check; without it, validation goes on to
    // the country and GPS rules.
    if (checkRecordKey && siteName.isEmpty())
        return invalidEntry(QStringLiteral("Site Name cannot be blank."));
    if (!LocationArea::isValid(siteCountry, siteState))
        return invalidEntry(QStringLiteral("Country and/or state is not valid! Make sure 'state' belongs to correct "
                                           "'country' and vice versa."));
    if (!validateGps(siteLatitude, siteLongitude))
        return invalidEntry(QStringLiteral("Invalid GPS value! Latitude value should be between -90 and 90, "
                                           "Longitude value should be between -180 and 180"));
    return ErrorCodeString();
}

QString Site::getAddress(bool withSiteName, bool withCountry, bool withNewLine) const
{
    QStringList lines;
    if (withSiteName)
        lines << siteName + QLatin1Char(':');
    // Punctuation is fixed, so empty fields still leave their separators. The comma ends the
    // street line in the one-line form as well, where the lines are joined by spaces.
    lines << siteAddress + QLatin1Char(' ') + siteAddress2 + QLatin1Char(',');
    lines << siteCity + QStringLiteral(", ") + siteState + QLatin1Char(' ') + siteZipCode;
    if (withCountry)
        lines << (siteCountry == QLatin1String("United States") ? QStringLiteral("USA") : siteCountry);
    return lines.join(withNewLine ? QStringLiteral("\n") : QStringLiteral(" "));
}

bool Site::validateGps(double lat, double lng)
{
    // Both ends are included: 90 and -180 pass. NaN fails, because a comparison with it is false.
    return std::fabs(lat) <= 90 && std::fabs(lng) <= 180;
}

bool Site::validateGps(const QString& gpsStr)
{
    double lat = 0;
    double lng = 0;
    return parseGps(gpsStr, lat, lng).errorCode == ERR_NONE && validateGps(lat, lng);
}

ErrorCodeString Site::parseGps(const QString& gpsStr, double& lat, double& lng)
{
    // Empty pieces are dropped before counting, so "10,20," and "10,,20" both give 10 and 20,
    // while "10" fails. The comma separates and is never a decimal sign: "1,5" is latitude 1,
    // longitude 5.
    const QStringList pieces = gpsStr.split(QLatin1Char(','), Qt::SkipEmptyParts);
    if (pieces.size() != 2)
        return ErrorCodeString(ERR_BAD_DATA, QStringLiteral("Failed to parse GPS String"));
    bool ok = false;
    lat = pieces.at(0).trimmed().toDouble(&ok);
    if (!ok)
        return ErrorCodeString(ERR_BAD_DATA, QStringLiteral("Latitude is not a double"));
    // lat is already written here, so a bad longitude still changes the caller's latitude; the
    // pair is meaningful only with ERR_NONE.
    lng = pieces.at(1).trimmed().toDouble(&ok);
    if (!ok)
        return ErrorCodeString(ERR_BAD_DATA, QStringLiteral("Longitude is not a double"));
    return ErrorCodeString();
}

QString Site::toGpsStr(double lat, double lng)
{
    // Five significant digits, not five decimals: 37.77493 gives 37.775 and -122.41942 gives
    // -122.42, so reading the text back can shift the point.
    return QString::number(lat, 'g', 5) + QStringLiteral(", ") + QString::number(lng, 'g', 5);
}

bool Site::operator==(const Site& other) const
{
    return I_DbRecord::operator==(other) && RecordFields::equal(*this, other, siteFields);
}
