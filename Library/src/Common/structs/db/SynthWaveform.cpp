/*
 * Reads, writes, checks and compares a waveform record whose single waveformData value has a
 * different form for each kind. Both constructors read the base and kindFields first, then pass
 * the data to define, which uses waveformDataType to fill harm, wave or neither. The writers make
 * the reverse choice, so a kind added to one side needs a matching branch on the other and a case
 * in kindRules. Harmonics travel as text made by metHarmToStr and parsed by setStrToMetHarm in
 * both JSON and rows.
 */
#include "SynthWaveform.h"

#include "Common/structs/db/RecordFields.h"
#include "Common/structs/staticStructs/AnsiWaveforms.h"

#include <QDebug>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLocale>
#include <QMetaEnum>
#include <QSet>

#include <cmath>

namespace {
// The fields stored alike for each kind. The waveform data is left out because its form depends on
// waveformDataType, which has to be read first.
constexpr auto kindFields = std::make_tuple(recordField("waveformName", &SynthWaveform::waveformName),
                                            recordField("waveformDataType", &SynthWaveform::waveformDataType),
                                            recordField("waveformChannelType", &SynthWaveform::waveformChannelType));
const char dataKey[] = "waveformData";
// Both the writer and the parser index harm up to this order, so MetHarmonics must hold at least
// 51 entries.
constexpr int lastOrder = 50;

QString numberText(double value)
{
    // Shortest text that reads back as the same double: 3.8 is written as 3.8, while a fixed
    // number of digits would either round some values or add noise to others.
    return QString::number(value, 'g', QLocale::FloatingPointShortest);
}

bool isZero(const Complex& value)
{
    return value == Complex();
}

bool allZero(const MetHarmonics& harm)
{
    return std::all_of(harm.begin(), harm.end(), isZero);
}

template<typename E>
QString enumName(E value)
{
    // valueToKey returns a null pointer for a value without a name, which fromLatin1 turns into an
    // empty text.
    return QString::fromLatin1(QMetaEnum::fromType<E>().valueToKey(value));
}

template<typename E>
void enumFromName(const QString& text, E& value)
{
    bool ok = false;
    const int read = QMetaEnum::fromType<E>().keyToValue(text.toLatin1().constData(), &ok);
    // No enumerator of either type is -1, so a bad name stays apart from the real kinds: define
    // treats it like harmonic text and kindRules then refuses it.
    value = static_cast<E>(ok ? read : -1);
}
}

const QVector<SynthWaveform::WaveformType> SynthWaveform::harmTypes = {Ansi, Harmonic, Fourier};

SynthWaveform::SynthWaveform(const QJsonValue& json) : I_DbRecord(json)
{
    if (!json.isObject())
        return;
    const QJsonObject object = json.toObject();
    RecordFields::readJson(object, *this, kindFields);
    // The same value is read as text and as samples, and define uses the one that suits the kind.
    // For an array, toString gives an empty text.
    const QJsonValue data = object.value(QLatin1String(dataKey));
    QVector<double> samples;
    fromQJsonVal(data, samples);
    define(data.toString(), samples);
}

SynthWaveform::SynthWaveform(const KeyValues& row) : I_DbRecord(row)
{
    RecordFields::readRow(row, *this, kindFields);
    const QString data = row.value(QLatin1String(dataKey));
    QVector<double> samples;
    // In a row the data is text for each kind, so only the kind tells samples from harmonics.
    // Harmonic text must not reach the sample parser.
    if (waveformDataType == Wave)
        fromQString(data, samples);
    define(data, samples);
}

// Relies on waveformDataType and waveformName being read already, and on harm and wave still being
// at their defaults, since most branches set just one of them.
void SynthWaveform::define(const QString& harmonicText, const QVector<double>& samples)
{
    switch (waveformDataType) {
    case Sinusoidal:
        // Nothing defines a sine but its kind: whatever else came with it goes.
        clear();
        // The whole object was reassigned, so the base fields and channel type read by the
        // constructor are back at their defaults too.
        break;
    case Ansi:
        // The harmonics come from the table by name; the stored text is not looked at, even though
        // the writers include it.
        harm = AnsiWaveforms::getAnsiWaveform(waveformName).toMetHarm();
        break;
    case Wave:
        wave = samples;
        break;
    // Harmonic and Fourier share one text form; they differ only in what the two numbers of an
    // entry mean. An unnamed kind (-1) lands here as well.
    default:
        setStrToMetHarm(harmonicText, harm);
        break;
    }
}

QJsonObject SynthWaveform::toJsonObj() const
{
    QJsonObject object = I_DbRecord::toJsonObj();
    RecordFields::writeJson(object, *this, kindFields);
    // Samples become a JSON array, while harmonics stay a text inside a JSON string, the same text
    // a row holds.
    QJsonValue data;
    if (waveformDataType == Sinusoidal)
        data = QString();
    else if (waveformDataType == Wave)
        data = toQJsonValue(wave);
    else
        data = metHarmToStr(harm);
    object.insert(QLatin1String(dataKey), data);
    return object;
}

KeyValues SynthWaveform::toKeyValues() const
{
    KeyValues row = I_DbRecord::toKeyValues();
    RecordFields::writeRow(row, *this, kindFields);
    // The column is inserted for a sine too, so rows of each kind have the same set of columns.
    QString data;
    if (waveformDataType == Wave)
        data = toQString(wave);
    else if (waveformDataType != Sinusoidal)
        data = metHarmToStr(harm);
    row.insert(QLatin1String(dataKey), data);
    return row;
}

ErrorCodeString SynthWaveform::isValid(bool checkRecordKey) const
{
    // A sine and a standard waveform are made on the spot, never stored under a key.
    if (waveformDataType != Sinusoidal && waveformDataType != Ansi) {
        if (ErrorCodeString base = I_DbRecord::isValid(checkRecordKey); base.errorCode != ERR_NONE)
            return base;
    }
    // Tested before kindRules, so a standard waveform without a name gets this message and not the
    // one about an invalid ANSI name.
    if (waveformDataType != Sinusoidal && waveformName.isEmpty())
        return invalidEntry(QStringLiteral("waveformName should not be empty"));
    return kindRules();
}

// Reports the first broken rule only. The kinds that use harm must have no samples, and the sample
// kind must have all harmonics zero, because the writers would drop the unused buffer.
ErrorCodeString SynthWaveform::kindRules() const
{
    const QString type = toQString(waveformDataType);
    switch (waveformDataType) {
    case Sinusoidal:
        if (!waveformName.isEmpty())
            return invalidEntry(QStringLiteral("waveformName should be empty for %1 type").arg(type));
        if (!allZero(harm) || !wave.isEmpty())
            return invalidEntry(QStringLiteral("wave and harm buffer should be empty for %1 type").arg(type));
        return ErrorCodeString();
    case Ansi:
        if (!AnsiWaveforms::allAnsiWaveformNames.contains(waveformName))
            return invalidEntry(QStringLiteral("waveformName is not a valid ANSI waveform"));
        // The channel type narrows the allowed names only when it is set; with ChannelTypeUnknown,
        // a name from the full list is enough.
        if (waveformChannelType == Current && !AnsiWaveforms::allCurrentAnsiWaveformNames.contains(waveformName))
            return invalidEntry(
                QStringLiteral("waveformChannelType is Current but waveformName is not for ANSI current waveform"));
        if (waveformChannelType == Voltage && !AnsiWaveforms::allVoltageAnsiWaveformNames.contains(waveformName))
            return invalidEntry(
                QStringLiteral("waveformChannelType is Voltage but waveformName is not for ANSI voltage waveform"));
        // A standard waveform is held in harm like the next two kinds, so it shares their check on
        // wave.
        Q_FALLTHROUGH();
    case Harmonic:
    case Fourier:
        if (!wave.isEmpty())
            return invalidEntry(QStringLiteral("wave should be empty for %1 type").arg(type));
        return ErrorCodeString();
    case Wave:
        if (wave.isEmpty())
            return invalidEntry(QStringLiteral("wave should not be empty for %1 type").arg(type));
        // Only whole cycles are accepted: 1024 samples pass as two cycles, while 700 leave a
        // remainder of 188 and are refused.
        if (wave.size() % samplesPerCycle != 0)
            return invalidEntry(
                QStringLiteral("Number of wave points should be a multiple of %1").arg(samplesPerCycle));
        if (!allZero(harm))
            return invalidEntry(QStringLiteral("harm should be empty for %1 type").arg(type));
        return ErrorCodeString();
    }
    // Reached by values outside the enumeration, such as the -1 that enumFromName gives for an
    // unknown name. The type text is empty for these.
    return invalidEntry(QStringLiteral("Unsupported waveformDataType: ") + type);
}

void SynthWaveform::clear()
{
    *this = SynthWaveform();
}

SynthWaveform SynthWaveform::fromAnsi(const AnsiWaveforms& ansi)
{
    // The base fields stay at their defaults; isValid skips the base check for this kind, so no
    // record key is needed.
    SynthWaveform waveform;
    waveform.waveformName = ansi.name();
    waveform.waveformDataType = Ansi;
    waveform.waveformChannelType = ansi.forVoltage() ? Voltage : Current;
    waveform.harm = ansi.toMetHarm();
    return waveform;
}

QString SynthWaveform::metHarmToStr(const MetHarmonics& harm)
{
    QStringList entries;
    for (int order = 0; order <= lastOrder; ++order) {
        const Complex& value = harm[order];
        // The first arg fills %1, then the two-text arg fills %2 and %3 in one pass. If each order
        // is zero, the result is [].
        if (!isZero(value))
            entries << QStringLiteral("[%1,%2,%3]").arg(order).arg(numberText(value.a), numberText(value.b));
    }
    return QLatin1Char('[') + entries.join(QLatin1Char(',')) + QLatin1Char(']');
}

// Writes over the harm passed in without clearing it first, so orders the text does not name keep
// their values. A caller that wants only the text's harmonics must pass an empty harm.
void SynthWaveform::setStrToMetHarm(const QString& text, MetHarmonics& harm)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(text.toLocal8Bit(), &error);
    if (error.error != QJsonParseError::NoError) {
        qWarning().noquote() << Q_FUNC_INFO << "Failed to parse Str to MetHarmonics:" << error.errorString();
        return;
    }
    const QJsonArray entries = document.array();
    // Holds the orders seen in this text only, so replacing a value that harm held before the call
    // is not taken for a duplicate.
    QSet<int> accepted;
    for (int i = 0; i < entries.size(); ++i) {
        const QJsonArray entry = entries.at(i).toArray();
        const auto isNumber = [](const QJsonValue& v) { return v.isDouble(); };
        const bool numbers = entries.at(i).isArray() && entry.size() == 3
                             && std::all_of(entry.begin(), entry.end(), isNumber);
        if (!numbers) {
            qWarning() << Q_FUNC_INFO << "Harm[" << i << "] malformed!";
            return;
        }
        const double number = entry.at(0).toDouble();
        const int order = static_cast<int>(number);
        // The cast cuts off fractions, so the first comparison catches them: 2.5 becomes 2,
        // differs from it and is refused instead of landing in order 2.
        if (number != order || order < 0 || order > lastOrder) {
            qWarning() << Q_FUNC_INFO << "Harm[" << i << "] index is not between 0 to" << lastOrder;
            harm = MetHarmonics();
            return;
        }
        if (accepted.contains(order)) {
            qWarning() << Q_FUNC_INFO << "Harm[" << i << "] index is a duplicate";
            harm = MetHarmonics();
            return;
        }
        harm[order] = Complex(entry.at(1).toDouble(), entry.at(2).toDouble());
        accepted.insert(order);
    }
}

bool SynthWaveform::operator==(const SynthWaveform& other) const
{
    // Both buffers are compared whatever the kind, so leftover data that the writers would omit
    // still makes two waveforms differ.
    return I_DbRecord::operator==(other) && RecordFields::equal(*this, other, kindFields)
        && JsonConvert::sameDoubles(wave, other.wave) && harm == other.harm;
}

QString toQString(const SynthWaveform& waveform)
{
    return waveform.waveformName;
}

void fromQString(const QString& text, SynthWaveform& waveform)
{
    // Kind, harm and wave keep what they held, so the name alone does not make the waveform
    // usable.
    waveform.waveformName = text;
}

void fromQJsonVal(const QJsonValue& json, SynthWaveform& waveform)
{
    if (json.isObject())
        waveform = SynthWaveform(json);
}

QString toQString(SynthWaveform::WaveformType type) { return enumName(type); }
QString toQString(SynthWaveform::ChannelType type) { return enumName(type); }
void fromQString(const QString& text, SynthWaveform::WaveformType& type) { enumFromName(text, type); }
void fromQString(const QString& text, SynthWaveform::ChannelType& type) { enumFromName(text, type); }
QJsonValue toQJsonValue(SynthWaveform::WaveformType type) { return enumName(type); }
QJsonValue toQJsonValue(SynthWaveform::ChannelType type) { return enumName(type); }

// A value that is not a string leaves type as it was, so a default set by the caller survives; a
// string that names no kind replaces it with -1.
void fromQJsonVal(const QJsonValue& json, SynthWaveform::WaveformType& type)
{
    if (json.isString())
        enumFromName(json.toString(), type);
}

void fromQJsonVal(const QJsonValue& json, SynthWaveform::ChannelType& type)
{
    if (json.isString())
        enumFromName(json.toString(), type);
}
