/*
 * Publishes the records as snapshots: get hands out the current one, and the setters swap in a
 * changed copy through replace. A reader's snapshot stays unchanged for as long as it is held.
 */
#include "SharedConsoleRecords.h"

#include <QMutexLocker>

std::shared_ptr<const SharedConsoleRecords::Records> SharedConsoleRecords::get() const
{
    QMutexLocker locker(&mutex);
    return current;
}

template <typename Change>
void SharedConsoleRecords::replace(const Change& change)
{
    // The lock spans copy, change and swap, so simultaneous setters cannot lose each other's
    // update.
    QMutexLocker locker(&mutex);
    auto next = std::make_shared<Records>(*current);
    change(*next);
    current = std::move(next);
}

void SharedConsoleRecords::setStatus(const YarloStatus& status)
{
    replace([&status](Records& records) { records.status = status; });
}

void SharedConsoleRecords::setPrefs(const YarloPreferences& prefs)
{
    replace([&prefs](Records& records) { records.prefs = prefs; });
}

void SharedConsoleRecords::setConfig(const YarloConfig& config, const YarloFixedConfig& fixedConfig)
{
    // Both change in one swap, so no reader sees a new one beside an old one.
    replace([&config, &fixedConfig](Records& records) {
        records.config = config;
        records.fixedConfig = fixedConfig;
    });
}
