#pragma once

// The charger tester's own types that cross its threads in queued signals,
// registered under the names the signal signatures spell, after the
// library's. Registers on the first call only.
class DromilMetaTypes
{
public:
    DromilMetaTypes() = delete;

    static void registerAll();
};
