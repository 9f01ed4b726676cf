#include "SequenceStore.h"

#include "Common/database/DbKeyDeletes.h"
#include "Common/database/DbLatestRecordSearch.h"
#include "Common/database/DbRecordWriter.h"
#include "Common/database/DbRevisionQuery.h"
#include "Common/database/DbRowReader.h"
#include "Common/database/DbSession.h"
#include "Common/database/libraries/DbLibraryReader.h"
#include "Common/database/sequences/DbNameListReader.h"
#include "Common/database/sequences/DefaultSequences.h"
#include "Common/structs/staticStructs/AnsiWaveforms.h"

#include <algorithm>

// A sequence is read with its test setups, and the generator setup of an
// "ADV" meter test with the wave shape of every channel resolved. A result is
// whole or default: a setup whose channel cannot be resolved gives the
// default setup, a test setup whose stored setup is missing empties the list
// of setups. Every read logs under the operation it serves.
namespace {
bool resolveChannel(DbRowReader& reader, WfgSetup& setup, int channel)
{
    WChanSetup chan = setup.chan(channel);
    const QString name = chan.waveform.waveformName;
    const bool voltage = channel < I_WfgChannelRecord::firstCurrent;
    const QString kind = voltage ? QStringLiteral("Voltage") : QStringLiteral("Current");
    if (chan.rms == 0 || name.isEmpty()) {
        chan.waveform = SynthWaveform();
        return true;
    }
    if (AnsiWaveforms::allAnsiWaveformNames.contains(name)) {
        const AnsiWaveforms ansi = AnsiWaveforms::getAnsiWaveform(name);
        if (ansi.forVoltage() != voltage) {
            reader.warn(QStringLiteral("Channel %1 ANSI waveform is not for %2")
                            .arg(I_WfgChannelRecord::channelName(channel), kind));
            return false;
        }
        chan.waveform = SynthWaveform::fromAnsi(ansi);
        return true;
    }
    const SynthWaveform stored = DbLibraryReader(reader.db, reader.operationName()).get<SynthWaveform>(name);
    if (stored.waveformChannelType == SynthWaveform::ChannelTypeUnknown) {
        reader.warn(QStringLiteral("Failed to find in data ") + stored.getTableName() + QStringLiteral(" named '")
                    + name + QLatin1Char('\''));
        return false;
    }
    if (stored.waveformChannelType != (voltage ? SynthWaveform::Voltage : SynthWaveform::Current)) {
        reader.warn(QStringLiteral("Waveform data from DB for Channel ") + I_WfgChannelRecord::channelName(channel)
                    + QStringLiteral(" is for ") + kind);
        return false;
    }
    chan.waveform = stored;
    return true;
}

std::optional<WfgSetup> waveformSetup(DbRowReader& reader, qint64 recordKey)
{
    std::optional<WfgSetup> setup =
        reader.first<WfgSetup>(DbRevisionQuery::byKey(QStringLiteral("WfgSetup"), recordKey));
    if (!setup)
        return std::nullopt;
    for (int channel = 0; channel < I_WfgChannelRecord::channelCount; ++channel) {
        if (!resolveChannel(reader, *setup, channel))
            return std::nullopt;
    }
    return setup;
}

QVector<TestSetup> testSetups(DbRowReader& reader, qint64 sequenceKey)
{
    QVector<TestSetup> setups = reader.all<TestSetup>(
        DbRevisionQuery::childRows(QStringLiteral("TestSetup"), QStringLiteral("sequenceKey"), sequenceKey));
    for (TestSetup& setup : setups) {
        // Only "ADV" meter tests keep a setup row of their own; the others are built from the meter.
        if (!setup.isMeterTest() || setup.wfgSetup.recordKey == 0 || setup.wfgSetupName != QLatin1String("ADV"))
            continue;
        const std::optional<WfgSetup> stored = waveformSetup(reader, setup.wfgSetup.recordKey);
        if (!stored) {
            reader.warn(QStringLiteral("Found bad MeterTestSetup"));
            return {};
        }
        setup.wfgSetup = *stored;
    }
    std::stable_sort(setups.begin(), setups.end(),
                     [](const TestSetup& a, const TestSetup& b) { return a.testIndex < b.testIndex; });
    return setups;
}

Sequence withSetups(DbRowReader& reader, std::optional<Sequence> sequence)
{
    if (!sequence)
        return Sequence();
    sequence->setups = testSetups(reader, sequence->recordKey);
    return *sequence;
}
}

ErrorCodeString SequenceStore::deleteSequence(qint64 recordKey)
{
    return DbKeyDeletes(session, Q_FUNC_INFO).remove<Sequence>(recordKey);
}

ErrorCodeString SequenceStore::saveSequence(const Sequence& sequence)
{
    return DbRecordWriter(session, trees, Q_FUNC_INFO).save(sequence);
}

ErrorCodeString SequenceStore::saveSequence(const QVector<Sequence>& sequences)
{
    return DbRecordWriter(session, trees, Q_FUNC_INFO).save(sequences);
}

void SequenceStore::createDefaultSequences()
{
    DefaultSequences::write(*this, Q_FUNC_INFO);
}

WfgSetup SequenceStore::getWaveformSetup(qint64 recordKey)
{
    DbRowReader reader(session, Q_FUNC_INFO);
    return waveformSetup(reader, recordKey).value_or(WfgSetup());
}

QVector<TestSetup> SequenceStore::getTestSetupsBySequenceKey(qint64 recordKey)
{
    DbRowReader reader(session, Q_FUNC_INFO);
    return testSetups(reader, recordKey);
}

Sequence SequenceStore::getSequence(qint64 recordKey)
{
    DbRowReader reader(session, Q_FUNC_INFO);
    return withSetups(reader, reader.first<Sequence>(DbRevisionQuery::byKey(QStringLiteral("Sequence"), recordKey)));
}

Sequence SequenceStore::getSequence(const QString& sequenceName, Sequence::SEQUENCE_DEVICE_TYPE devType)
{
    DbRowReader reader(session, Q_FUNC_INFO);
    // Grouped by the device type too: one name has a history of its own under each type.
    const QString type = QStringLiteral("deviceType");
    const QString name = QStringLiteral("sequenceName");
    const SqlQuery query = DbRowReader::latest(QStringLiteral("Sequence"), {type, name})
                               .setColumns({})
                               .addCondition(type, QStringLiteral("="), Sequence::toDeviceTypeString(devType))
                               .addCondition(name, QStringLiteral("="), sequenceName)
                               .setOrder(QStringLiteral("insertedDateTime"), false)
                               .setPage(-1, 0)
                               .toQuery();
    return withSetups(reader, reader.first<Sequence>(query));
}

QStringList SequenceStore::getAllSequenceNames(Sequence::SEQUENCE_DEVICE_TYPE deviceType)
{
    // Grouping by the device type too keeps each type's revision history
    // apart, as if its rows were taken alone.
    const QString name = QStringLiteral("sequenceName");
    return DbRowReader(session, Q_FUNC_INFO)
        .column(DbRowReader::latest(QStringLiteral("Sequence"), {QStringLiteral("deviceType"), name})
                    .setColumns({name})
                    .addCondition(QStringLiteral("deviceType"), QStringLiteral("="),
                                  Sequence::toDeviceTypeString(deviceType))
                    .setOrder(name, true)
                    .setPage(-1, 0)
                    .toQuery(),
                name);
}

QStringList SequenceStore::getAllSequenceNames(const QString& serviceName, Sequence::SEQUENCE_DEVICE_TYPE deviceType)
{
    return DbNameListReader(session, Q_FUNC_INFO)
        .sequenceNames("getAllSequenceNamesByDevTypeAndService.sql", serviceName, deviceType);
}

QStringList SequenceStore::getAllSequenceNamesByPassComp(const QString& serviceName,
                                                          Sequence::SEQUENCE_DEVICE_TYPE deviceType)
{
    return DbNameListReader(session, Q_FUNC_INFO)
        .sequenceNames("getAllSequenceNamesByDevTypeAndServiceByPassComp.sql", serviceName, deviceType);
}

QStringList SequenceStore::getAllSequencPreTestNotes()
{
    return DbNameListReader(session, Q_FUNC_INFO).distinctValues("MeterSequenceResult", "preTestNotes");
}

QStringList SequenceStore::getAllSequencTestReason()
{
    return DbNameListReader(session, Q_FUNC_INFO).distinctValues("MeterSequenceResult", "testReason");
}

QStringList SequenceStore::searchTestReason(const QString& searchStr)
{
    // Each table grouped by the reason itself.
    const QString reason = QStringLiteral("testReason");
    return DbLatestRecordSearch(session, Q_FUNC_INFO)
        .containing({{QStringLiteral("Sequence"), {reason}},
                     {QStringLiteral("MeterSequenceResult"), {reason}},
                     {QStringLiteral("MeterStationSequenceResult"), {reason}}},
                    reason, searchStr);
}

QVector<qint64> SequenceStore::getRecordKeysOfLatestSequences(Sequence::SEQUENCE_DEVICE_TYPE deviceType)
{
    // Grouped by the device type too: each type's rows have their own history.
    const QString type = QStringLiteral("deviceType");
    return DbLatestRecordSearch(session, Q_FUNC_INFO)
        .currentKeys({QStringLiteral("Sequence"), {type, QStringLiteral("sequenceName")}}, type,
                     Sequence::toDeviceTypeString(deviceType));
}
