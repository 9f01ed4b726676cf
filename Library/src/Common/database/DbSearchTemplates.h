#pragma once

#include "Common/database/SqlTemplate.h"

#include <QString>
#include <QStringList>

// The search templates of the table pages ("searchMeter.sql", ...) with the
// result columns each one presents: the only names a page may sort by, list
// or add a condition on.
class DbSearchTemplates
{
public:
    static QStringList fileNames();
    // Empty for a file that is no search template.
    static QStringList resultColumns(const QString& fileName);
    // The template read from the resources, its result columns in force.
    static SqlTemplate load(const QString& fileName);
};
