#include "workers/SequenceResultSaving.h"

#include "Common/database/DatabaseHandle.h"

#include <QDebug>
#include <QJsonDocument>

namespace {
template<typename Record>
void stampRow(Record& record, const QString& user, const QDateTime& when)
{
    record.insertedBy = user;
    record.insertedDateTime = when;
}
}

void SequenceResultSaving::stamp(MeterSequenceResult& r, const Meter& meter, const QString& user,
                                 const QDateTime& when, const std::function<qint64()>& newKey)
{
    if (r.recordKey == 0) {
        r.recordKey = newKey();
        r.sequenceResultId = QString::number(r.recordKey);
    }
    r.meterKey = meter.recordKey;
    r.meterSerial = meter.meterSerial;
    r.meterModificationNum = meter.modificationNum;
    stampRow(r, user, when);
    for (MeterTestResult& test : r.results) {
        if (test.recordKey == 0)
            test.recordKey = newKey();
        test.meterSequenceResultKey = r.recordKey;
        stampRow(test, user, when);
        // The embedded rows share their test result's key.
        test.metrologyResult.recordKey = test.recordKey;
        stampRow(test.metrologyResult, user, when);
        test.wfgTarget.recordKey = test.recordKey;
        stampRow(test.wfgTarget, user, when);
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
            stampRow(meter, user, when);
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
