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

    // Names of the current sequences of the device type (current among that
    // type's rows only), ascending by character code.
    QStringList getAllSequenceNames(Sequence::SEQUENCE_DEVICE_TYPE deviceType) const;
    // Those whose current row has the service.
    QStringList getAllSequenceNames(const QString& serviceName, Sequence::SEQUENCE_DEVICE_TYPE deviceType) const;
    // Those of them without a test setup other than "MeterDrive".
    QStringList getAllSequenceNamesByPassComp(const QString& serviceName,
                                              Sequence::SEQUENCE_DEVICE_TYPE deviceType) const;

    // Every distinct value ever stored, old revisions and deletion rows
    // included, ascending; NULL first, as an empty text.
    QStringList getAllSequencPreTestNotes() const;
    QStringList getAllSequencTestReason() const;
    QStringList getAllUniqueMeterFunctionalityCodes() const;

private:
    QStringList sequenceNames(const char* file, const QString& serviceName,
                              Sequence::SEQUENCE_DEVICE_TYPE deviceType) const;
    QStringList distinctValues(const char* table, const char* column) const;

    DbRowReader reader;
};
