#pragma once

#include "Common/structs/Complex.h"
#include "Common/structs/MetHarmonics.h"
#include "Common/structs/staticStructs/AnsiHarmStruct.h"

#include <QString>
#include <QStringList>
#include <QVector>

// The standard distorted test waveforms a generator can play, each a list of
// harmonics. Synthetic waveforms refer to them by name.
class AnsiWaveforms
{
public:
    // The empty waveform: no name, for current, no harmonics.
    AnsiWaveforms() = default;
    AnsiWaveforms(const QString& name, bool forVoltage, const QVector<AnsiHarmStruct>& harms);

    QString name() const { return m_name; }
    bool forVoltage() const { return m_forVoltage; }
    QVector<AnsiHarmStruct> harms() const { return m_harms; }

    // The first waveform with exactly that name, else the empty waveform.
    static AnsiWaveforms getAnsiWaveform(const QString& name);

    // Entry n holds harmonic n as (amplitude, phase), unconverted; harmonics
    // beyond the array are left out.
    MetHarmonics toMetHarm() const;
    QVector<Complex> toHarmVec() const;

    static const AnsiWaveforms& quad_v();
    static const AnsiWaveforms& quad_i();
    static const AnsiWaveforms& pulse_v();
    static const AnsiWaveforms& pulse_i();
    static const AnsiWaveforms& peaked_v();
    static const AnsiWaveforms& peaked_i();
    static const AnsiWaveforms& mzcv_v();
    static const AnsiWaveforms& mzcv_i();
    static const AnsiWaveforms& mzcc_v();
    static const AnsiWaveforms& mzcc_i();
    static const AnsiWaveforms& pFire_v();
    static const AnsiWaveforms& pFire_i();

    static const QVector<AnsiWaveforms> allAnsiWaveforms;
    static const QStringList allAnsiWaveformNames;
    static const QVector<AnsiWaveforms> allVoltageAnsiWaveforms;
    static const QStringList allVoltageAnsiWaveformNames;
    static const QVector<AnsiWaveforms> allCurrentAnsiWaveforms;
    static const QStringList allCurrentAnsiWaveformNames;

private:
    QString m_name;
    bool m_forVoltage = false;
    QVector<AnsiHarmStruct> m_harms;
};
