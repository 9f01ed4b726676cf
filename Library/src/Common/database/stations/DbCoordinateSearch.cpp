#include "DbCoordinateSearch.h"

#include "Common/database/DbScripts.h"
#include "Common/database/DbSession.h"

#include <QtMath>

namespace {
// Kilometres per degree of latitude, and of longitude at the equator.
constexpr double kmPerDegreeLatitude = 110.574;
constexpr double kmPerDegreeLongitude = 111.32;
}

DbCoordinateSearch::Box DbCoordinateSearch::box(double latitude, double longitude, double kmRange)
{
    const double halfHeight = kmRange / kmPerDegreeLatitude;
    const double halfWidth = kmRange / (kmPerDegreeLongitude * qAbs(qCos(qDegreesToRadians(latitude))));
    return Box{latitude - halfHeight, latitude + halfHeight, longitude - halfWidth, longitude + halfWidth};
}

SqlQuery DbCoordinateSearch::genSiteRefTableIdsByCoordinateQuery(const QString& refTable,
                                                                 const QString& refTableUniqCol, double latitude,
                                                                 double longitude, double kmRange)
{
    const Box bounds = box(latitude, longitude, kmRange);
    return SqlTemplate::fromFile(DbScripts::helperSqlScriptsPath
                                 + QStringLiteral("getItemIdsBySiteCoordinates.sql"))
        .setTable(refTable)
        .setIdColumns({refTableUniqCol})
        .setOrder(refTableUniqCol, true)
        .setPage(-1, 0)
        .setValue(QStringLiteral("MIN_LATITUDE"), bounds.minLatitude)
        .setValue(QStringLiteral("MAX_LATITUDE"), bounds.maxLatitude)
        .setValue(QStringLiteral("MIN_LONGITUDE"), bounds.minLongitude)
        .setValue(QStringLiteral("MAX_LONGITUDE"), bounds.maxLongitude)
        .toQuery();
}

QStringList DbCoordinateSearch::idsNear(const QString& table, const QString& idColumn, double latitude,
                                        double longitude, double kmRange) const
{
    return reader.column(genSiteRefTableIdsByCoordinateQuery(table, idColumn, latitude, longitude, kmRange), idColumn);
}
