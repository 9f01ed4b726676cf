#pragma once

#include "Projects/Yarlo/YarloConfig.h"
#include "Projects/Yarlo/YarloFixedConfig.h"
#include "Projects/Yarlo/YarloPreferences.h"
#include "Projects/Yarlo/YarloStatus.h"

#include <QMutex>

#include <memory>

// The core's latest records as the client connections of one kind answer
// from them: replaced from the core's thread at every broadcast, read on the
// connections' thread. A reader holds the set as it was after one broadcast,
// however long it takes to answer.
class SharedConsoleRecords
{
public:
    struct Records
    {
        YarloStatus status;
        YarloPreferences prefs;
        YarloConfig config;
        YarloFixedConfig fixedConfig;
    };

    std::shared_ptr<const Records> get() const;

    void setStatus(const YarloStatus& status);
    void setPrefs(const YarloPreferences& prefs);
    void setConfig(const YarloConfig& config, const YarloFixedConfig& fixedConfig);

private:
    template <typename Change>
    void replace(const Change& change);

    mutable QMutex mutex;
    std::shared_ptr<const Records> current = std::make_shared<const Records>();
};
