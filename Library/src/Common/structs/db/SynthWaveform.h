#pragma once

#include "Common/structs/MetHarmonics.h"
#include "Common/structs/db/I_DbRecord.h"

#include <QMetaType>
#include <QVector>

class AnsiWaveforms;

// The stored wave shape of one generator channel: a pure sine, harmonics by
// amplitude and phase, Fourier coefficients, a standard test waveform named by
// its standard name, or raw samples (512 per cycle). Setups and targets refer
// to a waveform by its name; the database layer loads the newest row of that
// name, or builds a standard waveform with fromAnsi.
class SynthWaveform : public I_DbRecord
{
    Q_GADGET

public:
    enum WaveformType : qint32 {
        Sinusoidal = 0,
        // harm[n] = (amplitude, phase in degrees) of order n
        Harmonic = 1,
        // harm[n] = (cosine, sine) coefficient of order n
        Fourier = 2,
        // named standard waveform; harm as for Harmonic
        Ansi = 3,
        // raw samples in wave
        Wave = 4,
    };
    Q_ENUM(WaveformType)

    enum ChannelType : qint32 {
        ChannelTypeUnknown = 0,
        Voltage = 1,
        Current = 2,
    };
    Q_ENUM(ChannelType)

    static constexpr int samplesPerCycle = 512;
    // The kinds defined by harm, in this order: Ansi, Harmonic, Fourier.
    static const QVector<WaveformType> harmTypes;

    SynthWaveform() = default;
    explicit SynthWaveform(const QJsonValue& json);
    explicit SynthWaveform(const KeyValues& row);

    QJsonObject toJsonObj() const override;
    KeyValues toKeyValues() const override;
    ErrorCodeString isValid(bool checkRecordKey) const override;
    QString getTableName() const override { return QStringLiteral("SynthWaveform"); }

    // Back to the default (sinusoidal) waveform, base fields included.
    void clear();

    static SynthWaveform fromAnsi(const AnsiWaveforms& ansi);

    // The harmonic text, a JSON array of [order, first part, second part] for
    // every order 0 to 50 that is not 0 + 0i, e.g. [[1,100,0],[3,3.8,180]].
    // Numbers keep full precision, so reading gives back what was written.
    static QString metHarmToStr(const MetHarmonics& harm);
    // Bad text is logged: unparsable or misshapen text leaves harm as it is
    // (entries before a misshapen one are taken), an order outside 0 to 50 or
    // given twice clears it.
    static void setStrToMetHarm(const QString& text, MetHarmonics& harm);

    bool operator==(const SynthWaveform& other) const;
    bool operator!=(const SynthWaveform& other) const { return !(*this == other); }

    QString waveformName;
    WaveformType waveformDataType = Sinusoidal;
    ChannelType waveformChannelType = ChannelTypeUnknown;
    MetHarmonics harm;
    QVector<double> wave;

private:
    // Once the kind is read: its definition from the stored harmonic text or samples.
    void define(const QString& harmonicText, const QVector<double>& samples);
    ErrorCodeString kindRules() const;
};

// Rows of other records keep a waveform by its name only.
QString toQString(const SynthWaveform& waveform);
void fromQString(const QString& text, SynthWaveform& waveform);
// Only a JSON object replaces the waveform; anything else leaves it.
void fromQJsonVal(const QJsonValue& json, SynthWaveform& waveform);

// Enumerator names; a value without a name gives the empty text, a text that
// names no enumerator (the class name may stand in front: "SynthWaveform::Wave") -1.
QString toQString(SynthWaveform::WaveformType type);
QString toQString(SynthWaveform::ChannelType type);
void fromQString(const QString& text, SynthWaveform::WaveformType& type);
void fromQString(const QString& text, SynthWaveform::ChannelType& type);
QJsonValue toQJsonValue(SynthWaveform::WaveformType type);
QJsonValue toQJsonValue(SynthWaveform::ChannelType type);
void fromQJsonVal(const QJsonValue& json, SynthWaveform::WaveformType& type);
void fromQJsonVal(const QJsonValue& json, SynthWaveform::ChannelType& type);

Q_DECLARE_METATYPE(SynthWaveform)
