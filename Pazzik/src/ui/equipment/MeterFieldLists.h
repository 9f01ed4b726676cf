#pragma once

#include <QStringList>

class StationStore;
class QComboBox;
class QLineEdit;
class QObject;

// The lists the meter fields offer from the database: the functionality
// codes stored (a completer on the code field) and the manufacturers.
class MeterFieldLists
{
public:
    MeterFieldLists() = delete;

    // The completer's popup gets `keypad` as event filter, so that keypad
    // entry works there as in the field.
    static void attachCodeCompleter(QLineEdit* field, QObject* keypad, StationStore& db);
    // Reads the codes again; logs and leaves the completer when its model is
    // not a list of strings.
    static void refreshCodes(QLineEdit* field, StationStore& db);
    // Returns the manufacturers it put in the box, ascending.
    static QStringList fillManufacturers(QComboBox* box, StationStore& db);
};
