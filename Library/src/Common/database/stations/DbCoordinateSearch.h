#pragma once

#include "Common/database/DbRowReader.h"

#include <QStringList>

// Lists the items whose site lies near a position: the current revision of
// each meter station or charger whose site (any revision of it, not a
// deletion row) lies inside a box around the position.
class DbCoordinateSearch
{
public:
    // Bounds in degrees, included.
    struct Box
    {
        double minLatitude = 0;
        double maxLatitude = 0;
        double minLongitude = 0;
        double maxLongitude = 0;
    };

    DbCoordinateSearch(DbSession& db, const char* operation) : reader(db, operation) {}

    // A box, not a circle: `kmRange` north and south, and east and west
    // measured at the position's latitude; near a pole it spans every longitude.
    static Box box(double latitude, double longitude, double kmRange);

    // `idColumn` of each current item of `table`, ascending.
    QStringList idsNear(const QString& table, const QString& idColumn, double latitude, double longitude,
                        double kmRange) const;

private:
    static SqlQuery genSiteRefTableIdsByCoordinateQuery(const QString& refTable, const QString& refTableUniqCol,
                                                        double latitude, double longitude, double kmRange);

    DbRowReader reader;
};
