#pragma once

#include "Common/structs/db/I_DbRecord.h"

#include <QMetaType>

// A place where equipment is installed: name, postal address, position and
// location code. Revisable: each save stores a new row, and the current site
// is the newest row that is not dirty with its siteName.
class Site : public I_DbRecord
{
public:
    Site() = default;
    explicit Site(const QJsonValue& json);
    explicit Site(const KeyValues& row);

    QJsonObject toJsonObj() const override;
    KeyValues toKeyValues() const override;
    ErrorCodeString isValid(bool checkRecordKey) const override;
    QString getTableName() const override { return QStringLiteral("Site"); }

    // The address on one line or on several, as the station pages and reports show it.
    QString getAddress(bool withSiteName, bool withCountry, bool withNewLine) const;

    // Latitude within [-90, 90] and longitude within [-180, 180]; a value that
    // is not a number is refused.
    static bool validateGps(double lat, double lng);
    static bool validateGps(const QString& gpsStr);
    // "lat, lng"; the outputs may be partly written when the text does not parse.
    static ErrorCodeString parseGps(const QString& gpsStr, double& lat, double& lng);
    static QString toGpsStr(double lat, double lng);

    bool operator==(const Site& other) const;
    bool operator!=(const Site& other) const { return !(*this == other); }

    QString siteName;
    QString siteAddress;
    QString siteAddress2;
    QString siteCity;
    QString siteState = QStringLiteral("AL");
    QString siteZipCode;
    QString siteCountry = QStringLiteral("United States");
    QString siteDescription;
    double siteLatitude = 0;
    double siteLongitude = 0;
    QString siteLocationCode;
    qint32 modificationNum = 0;
    QString revReason;
    qint64 previousKey = 0;
};

Q_DECLARE_METATYPE(Site)
