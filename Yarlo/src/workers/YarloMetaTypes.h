#pragma once

// The types that cross the console's threads in queued signals, registered
// under the names the signal signatures spell.
class YarloMetaTypes
{
public:
    YarloMetaTypes() = delete;

    static void registerAll();
};
