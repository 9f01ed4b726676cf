#pragma once

#include "Linux/drivers/PublishedJsonTexts.h"

#include <QByteArray>
#include <QJsonValue>
#include <QMutex>
#include <QMutexLocker>
#include <QString>

#include <memory>

// The core's latest records as a program's remote clients (JSON and HTTP)
// answer from them: replaced from the core's thread at each broadcast, read
// on the clients' threads. A reader holds the set as it was after one
// broadcast, however long it takes to answer, and a broadcast copies only
// the record it replaces, into its old storage when no reader holds it. The
// status' polled views are kept as JSON texts, made once per published status
// and shared by every reply.
template <typename Status, typename Prefs, typename Config, typename FixedConfig>
class ClientRecords
{
public:
    using StatusType = Status;
    using PrefsType = Prefs;
    using ConfigType = Config;

    struct Snapshot
    {
        std::shared_ptr<const Status> status;
        std::shared_ptr<const Prefs> prefs;
        std::shared_ptr<const Config> config;
        std::shared_ptr<const FixedConfig> fixedConfig;
    };

    using StatusView = QJsonValue (*)(const Status&);

    Snapshot get() const
    {
        QMutexLocker locker(&mutex);
        return current;
    }

    void setStatus(const Status& status)
    {
        replace(&Snapshot::status, status);
        statusTexts.invalidate();
    }
    void setPrefs(const Prefs& prefs) { replace(&Snapshot::prefs, prefs); }
    // A reader takes both from one broadcast.
    void setConfig(const Config& config, const FixedConfig& fixedConfig)
    {
        std::shared_ptr<const Config> nextConfig = std::make_shared<Config>(config);
        std::shared_ptr<const FixedConfig> nextFixed = std::make_shared<FixedConfig>(fixedConfig);
        QMutexLocker locker(&mutex);
        current.config.swap(nextConfig);
        current.fixedConfig.swap(nextFixed);
    }

    // The compact JSON text of view(status) under name, for the latest status.
    QByteArray statusText(const QString& name, StatusView view)
    {
        return statusTexts.text(name, [this, view] { return view(*get().status); });
    }

private:
    // A record no reader holds is overwritten in place, as none can take it
    // while the lock is held: a broadcast costs a copy, not an allocation.
    // One that a reader holds stays as it is for that reader and is freed
    // after the lock is left.
    template <typename Record>
    void replace(std::shared_ptr<const Record> Snapshot::*member, const Record& record)
    {
        {
            QMutexLocker locker(&mutex);
            const std::shared_ptr<const Record>& kept = current.*member;
            if (kept.use_count() == 1) {
                *const_cast<Record*>(kept.get()) = record;
                return;
            }
        }
        std::shared_ptr<const Record> next = std::make_shared<Record>(record);
        QMutexLocker locker(&mutex);
        (current.*member).swap(next);
    }

    mutable QMutex mutex;
    // Made mutable, handed out const: replace() may overwrite what no reader holds.
    Snapshot current{std::make_shared<Status>(), std::make_shared<Prefs>(), std::make_shared<Config>(),
                     std::make_shared<FixedConfig>()};
    PublishedJsonTexts statusTexts;
};
