#pragma once

// The meter test board's records and callbacks that travel in queued
// signals, registered once before any thread runs.
class PazzikMetaTypes
{
public:
    PazzikMetaTypes() = delete;

    static void registerAll();
};
