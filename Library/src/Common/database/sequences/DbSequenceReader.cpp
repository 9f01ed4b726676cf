#include "DbSequenceReader.h"

#include "Common/database/DbRevisionQuery.h"
#include "Common/database/libraries/DbLibraryReader.h"
#include "Common/structs/staticStructs/AnsiWaveforms.h"

#include <algorithm>

std::optional<WfgSetup> DbSequenceReader::findWaveformSetup(qint64 recordKey)
{
    std::optional<WfgSetup> setup =
        reader.first<WfgSetup>(DbRevisionQuery::byKey(QStringLiteral("WfgSetup"), recordKey));
    if (!setup)
        return std::nullopt;
    for (int channel = 0; channel < I_WfgChannelRecord::channelCount; ++channel) {
        if (!resolveChannel(*setup, channel))
            return std::nullopt;
    }
    return setup;
}

bool DbSequenceReader::resolveChannel(WfgSetup& setup, int channel)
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

QVector<TestSetup> DbSequenceReader::getTestSetupsBySequenceKey(qint64 sequenceKey)
{
    QVector<TestSetup> setups = reader.all<TestSetup>(
        DbRevisionQuery::childRows(QStringLiteral("TestSetup"), QStringLiteral("sequenceKey"), sequenceKey));
    for (TestSetup& setup : setups) {
        // Only "ADV" meter tests keep a setup row of their own; the others are built from the meter.
        if (!setup.isMeterTest() || setup.wfgSetup.recordKey == 0 || setup.wfgSetupName != QLatin1String("ADV"))
            continue;
        const std::optional<WfgSetup> stored = findWaveformSetup(setup.wfgSetup.recordKey);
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

Sequence DbSequenceReader::withSetups(std::optional<Sequence> sequence)
{
    if (!sequence)
        return Sequence();
    sequence->setups = getTestSetupsBySequenceKey(sequence->recordKey);
    return *sequence;
}

Sequence DbSequenceReader::getSequence(qint64 recordKey)
{
    return withSetups(reader.first<Sequence>(DbRevisionQuery::byKey(QStringLiteral("Sequence"), recordKey)));
}

Sequence DbSequenceReader::getSequence(const QString& sequenceName, Sequence::SEQUENCE_DEVICE_TYPE devType)
{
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
    return withSetups(reader.first<Sequence>(query));
}
