#pragma once

#include "Common/structs/db/MeterStation.h"

#include <QString>
#include <QVector>

#include <functional>

// The 100 columns a site import file may have, each with the station field it
// fills and how its text converts: text as it is, numbers with a point (0 when
// not a number), base-10 integers, flags (an integer other than 0) and Base64.
// "meterForm" is not among them: its number and letter are split apart by the
// importer itself.
class SiteCsvColumns
{
public:
    struct Column
    {
        QString name;
        std::function<void(MeterStation&, const QString&)> apply;
    };

    SiteCsvColumns() = delete;

    static const QVector<Column>& all();
    static const QStringList& required();
};
