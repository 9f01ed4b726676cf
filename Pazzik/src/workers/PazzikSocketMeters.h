#pragma once

#include "Common/structs/ErrorCodeString.h"
#include "Common/structs/db/Meter.h"
#include "Projects/Pazzik/PazzikConfig.h"
#include "Projects/Pazzik/PazzikFixedConfig.h"
#include "Projects/Pazzik/PazzikStatus.h"
#include "Projects/Pazzik/VrmStatus.h"

#include <QVector>

class StationStore;

// The meters in the sockets: what a client or the window sets, checked
// against the unit and the database, and the sockets as the modules report
// them.
class PazzikSocketMeters
{
public:
    PazzikSocketMeters(PazzikStatus& status, const PazzikConfig& config, const PazzikFixedConfig& fixedConfig,
                       StationStore& db);

    void resize(qint32 sockets);
    // Success (also when nothing changes), or the refusal; once taken
    // (*taken) the status holds the meters and the sequence results start again.
    ErrorCodeString set(const QVector<Meter>& meters, const QString& service, bool* taken);
    // Whether the sockets' connections changed.
    bool takeModuleStatus(const VrmStatus& moduleStatus);
    // The meters with those of emptied sockets stripped of their identity.
    QVector<Meter> withoutRemovedMeters() const;
    // The sockets' meters with the stored ones read again (a page changed the database).
    QVector<Meter> asStored() const;

private:
    PazzikStatus& status;
    const PazzikConfig& config;
    const PazzikFixedConfig& fixedConfig;
    StationStore& db;
    QVector<VrmStatus> moduleStatus;
};
