/*
 * Prepares records for saving without touching the database itself. For a charger never stored,
 * temporaryCharger() comes first, because stamp() copies the charger's key and serial into the
 * result.
 */
#include "workers/sequencer/EvseResultSaving.h"

#include "Common/structs/db/results/SequenceResultStamp.h"

EvseCharger EvseResultSaving::temporaryCharger(const EvseCharger& charger, qint64 key, const QString& user,
                                               const QDateTime& now)
{
    EvseCharger stored = charger;
    stored.recordKey = key;
    stored.chargerSerial = QStringLiteral("TMPCHARGER-") + QString::number(key);
    stored.insertedBy = user;
    stored.insertedDateTime = now;
    stored.site = Site();
    // The ports refer to their charger by key, so they must follow the new one: key 42 gives
    // TMPCHARGER-42 and 42 in each port.
    for (EvsePort& port : stored.ports)
        port.evseChargerKey = key;
    return stored;
}

void EvseResultSaving::stamp(EvseSequenceResult& result, const EvseCharger& charger, const EvsePort& port,
                             const QString& user, const QDateTime& now, const KeyMaker& newKey)
{
    SequenceResultStamp(user, now, newKey).stamp(result, &EvseTestResult::evseSequenceResultKey);
    result.evseChargerKey = charger.recordKey;
    result.evseChargerSerial = charger.chargerSerial;
    result.evseChargerModificationNum = charger.modificationNum;
    result.evsePortName = port.portName;
}
