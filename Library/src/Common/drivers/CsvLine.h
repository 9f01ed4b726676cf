#pragma once

#include <QString>
#include <QStringList>

// Splits one line of a comma-separated file into its fields. A field may be
// enclosed in double quotes, and may then hold commas and doubled quotes
// standing for one quote; the enclosing quotes are not part of the value.
// Quoted fields do not span lines. An empty line is one empty field.
class CsvLine
{
public:
    static QStringList split(const QString& line);
};
