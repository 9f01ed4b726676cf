#pragma once

// The types that cross the field tester's threads in queued signals,
// registered under the names the signal signatures spell.
class KevaruMetaTypes
{
public:
    KevaruMetaTypes() = delete;

    static void registerAll();
};
