#pragma once

#include "Common/structs/ErrorCodeString.h"
#include "Projects/Kevaru/KevaruPreferences1_0_1.h"
#include "Projects/Kevaru/KevaruStatus.h"

#include <QDateTime>

class DatabaseHandle;

// Saves the gathered results of the unit's station: a station never stored
// goes to the database first, then the result tree under one stamp. The
// status takes the stored records (their keys) only once each is saved, so
// a failed save leaves it as it was and can be tried again.
class ResultStorage
{
public:
    explicit ResultStorage(DatabaseHandle& db) : db(db) {}

    ErrorCodeString store(KevaruStatus& status, const KevaruPreferences1_0_1& prefs, const QDateTime& now);

private:
    DatabaseHandle& db;
};
