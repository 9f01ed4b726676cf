#pragma once

#include "Common/structs/ErrorCodeString.h"

class StationStore;
class I_KevaruBench;
class MeterStation;

// The station the unit tests: set while idle, checked against the stored
// one with the same id (a station new to the database is stored first),
// with the sequence and its results of the previous station dropped; and
// read again when the database changed under it.
class StationSelection
{
public:
    StationSelection(I_KevaruBench& bench, StationStore& db) : bench(bench), db(db) {}

    ErrorCodeString select(const MeterStation& station);
    void refresh();

private:
    I_KevaruBench& bench;
    StationStore& db;
};
