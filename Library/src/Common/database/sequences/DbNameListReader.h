#pragma once

#include "Common/database/DbRowReader.h"
#include "Common/structs/db/Sequence.h"

#include <QStringList>

// The plain lists of texts behind the pages' choice lists: the names of the
// sequences a device may run, and the notes, reasons and functionality codes
// stored before, offered as suggestions while a user types.
class DbNameListReader
{
public:
    DbNameListReader(DbSession& db, const char* operation) : reader(db, operation) {}

    // The "Sequence Name" column of a stored name-list template, filled with
    // the device type and the service.
    QStringList sequenceNames(const char* file, const QString& serviceName,
                              Sequence::SEQUENCE_DEVICE_TYPE deviceType) const;
    // Every distinct value of the column ever stored, old revisions and
    // deletion rows included, ascending; NULL first, as an empty text.
    QStringList distinctValues(const char* table, const char* column) const;

private:
    DbRowReader reader;
};
