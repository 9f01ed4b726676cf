#pragma once

// The field tester's own types that cross its threads in queued signals,
// registered under the names the signal signatures spell, after the
// library's. Registers on the first call only.
class KevaruMetaTypes
{
public:
    KevaruMetaTypes() = delete;

    static void registerAll();
};
