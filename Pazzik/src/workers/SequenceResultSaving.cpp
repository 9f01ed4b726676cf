#include "workers/SequenceResultSaving.h"

#include "Common/database/DatabaseHandle.h"
#include "Common/structs/db/results/SequenceResultStamp.h"

#include <QDebug>
#include <QJsonDocument>

void SequenceResultSaving::stamp(MeterSequenceResult& r, const Meter& meter, const QString& user,
                                 const QDateTime& when, const std::function<qint64()>& newKey)
{
    const SequenceResultStamp saving(user, when, newKey);
    saving.stamp(r, &MeterTestResult::meterSequenceResultKey);
    r.meterKey = meter.recordKey;
    r.meterSerial = meter.meterSerial;
    r.meterModificationNum = meter.modificationNum;
    // The embedded rows share their test result's key.
    for (MeterTestResult& test : r.results) {
        test.metrologyResult.recordKey = test.recordKey;
        saving.row(test.metrologyResult);
        test.wfgTarget.recordKey = test.recordKey;
        saving.row(test.wfgTarget);
    }
}

ErrorCodeString SequenceResultSaving::save(PazzikStatus& status, qint32 sockets, const QString& user,
                                           const QDateTime& when, const Store& store)
{
    ErrorCodeString firstFailure;
    bool savedAny = false;
    const int count = std::min({int(sockets), status.meterInfos.size(), status.meterSequenceResults.size()});
    for (int i = 0; i < count; ++i) {
        Meter meter = status.meterInfos.at(i);
        if (meter.meterSerial.isEmpty())
            continue;
        if (meter.recordKey == 0) {
            meter.recordKey = store.newKey();
            SequenceResultStamp(user, when, store.newKey).row(meter);
            const ErrorCodeString saved = store.saveMeter(meter);
            if (saved.errorCode != ERR_NONE) {
                qWarning().noquote() << Q_FUNC_INFO << "Failed to save new meter info"
                                     << QJsonDocument(meter.toJsonObj()).toJson(QJsonDocument::Compact);
                return saved;
            }
            status.meterInfos[i] = meter;
        }
        MeterSequenceResult result = status.meterSequenceResults.at(i);
        stamp(result, meter, user, when, store.newKey);
        const ErrorCodeString saved = store.saveSequenceResult(result);
        if (saved.errorCode != ERR_NONE) {
            qWarning().noquote() << Q_FUNC_INFO << "Failed to save sequence result of socket" << i + 1
                                 << saved.toString();
            if (firstFailure.errorCode == ERR_NONE)
                firstFailure = saved;
            continue;
        }
        status.meterSequenceResults[i] = result;
        savedAny = true;
    }
    if (savedAny && firstFailure.errorCode == ERR_NONE)
        status.resultsSaved = true;
    return firstFailure;
}

SequenceResultSaving::Store SequenceResultSaving::storeIn(DatabaseHandle& db)
{
    Store store;
    store.newKey = [] { return DatabaseHandle::generateUniqueKey(); };
    store.saveMeter = [&db](const Meter& meter) { return db.saveMeter(meter); };
    store.saveSequenceResult = [&db](const MeterSequenceResult& result) { return db.saveMeterSequenceResult(result); };
    return store;
}
