#pragma once

#include <QMap>
#include <QString>

// One database row: column name to text, numbers included. Column names equal
// the JSON keys of the record.
using KeyValues = QMap<QString, QString>;
