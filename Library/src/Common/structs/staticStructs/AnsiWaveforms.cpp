/*
 * Keeps a fixed table of standard test waveforms, each a name, a voltage or current kind and a
 * list of harmonics, and derives from it the lists by kind and the lists of names. A waveform is
 * looked up by name and then converted to MetHarmonics or to a plain vector, both indexed by
 * harmonic number. The derived lists are computed from the table during static initialisation, so
 * the order of the definitions matters.
 */
#include "AnsiWaveforms.h"

#include "Common/structs/staticStructs/StaticTable.h"

namespace {
// Readable values for the kind column of the rows and for the argument of waveformsFor.
constexpr bool voltage = true;
constexpr bool current = false;

// A current drawn from 90 degrees of each half cycle on. From harmonic 5 on,
// the odd harmonics come in pairs 4k+1, 4k+3 of equal amplitude at +90 and
// -90 degrees.
QVector<AnsiHarmStruct> phaseFiredCurrent()
{
    // clang-format off
    return {
        {1,  2.095594139, 32.48163659},
        {3,  1.125395395, -90},
        {5,  0.375131798, 90}, {7,  0.375131798, -90},
        {9,  0.225079079, 90}, {11, 0.225079079, -90},
        {13, 0.160770771, 90}, {15, 0.160770771, -90},
        {17, 0.125043933, 90}, {19, 0.125043933, -90},
        {21, 0.102308672, 90}, {23, 0.102308672, -90},
        {25, 0.086568877, 90}, {27, 0.086568877, -90},
        {29, 0.07502636,  90}, {31, 0.07502636,  -90},
        {33, 0.066199729, 90}, {35, 0.066199729, -90},
        {37, 0.059231337, 90}, {39, 0.059231337, -90},
        {41, 0.053590257, 90}, {43, 0.053590257, -90},
        {45, 0.048930235, 90}, {47, 0.048930235, -90},
        {49, 0.045015816, 90}, {51, 0.045015816, -90},
        {53, 0.041681311, 90}, {55, 0.041681311, -90},
        {57, 0.038806738, 90}, {59, 0.038806738, -90},
        {61, 0.036303077, 90}, {63, 0.036303077, -90},
        {65, 0.034102891, 90}, {67, 0.034102891, -90},
        {69, 0.032154154, 90}, {71, 0.032154154, -90},
        {73, 0.030416092, 90}, {75, 0.030416092, -90},
        {77, 0.028856292, 90}, {79, 0.028856292, -90},
        {81, 0.027448668, 90}, {83, 0.027448668, -90},
        {85, 0.026171986, 90}, {87, 0.026171986, -90},
        {89, 0.025008787, 90}, {91, 0.025008787, -90},
        {93, 0.023944583, 90}, {95, 0.023944583, -90},
        {97, 0.022967253, 90}, {99, 0.022967253, -90},
    };
    // clang-format on
}
}

// clang-format off
// Harmonics as {index, amplitude (percent of the fundamental), phase in degrees}.
//                        row function name             kind     harmonics
STATIC_ROW(AnsiWaveforms, quad_v,      "Quad_V.ansi",   voltage, {{1, 100, 0}, {3, 3.8, 180}, {5, 2.4, 180}, {7, 1.7, 180}, {11, 1.1, 180}, {13, 0.8, 180}})
STATIC_ROW(AnsiWaveforms, quad_i,      "Quad_I.ansi",   current, {{1, 100, 0}, {3, 30, 0},    {5, 18, 0},    {7, 14, 0},    {11, 9, 0},     {13, 5, 0}})
STATIC_ROW(AnsiWaveforms, pulse_v,     "Pulse_V.ansi",  voltage, {{1, 100, 0}, {3, 3.8, 0},   {5, 2.4, 0},   {7, 1.7, 0},   {9, 1.5, 0},    {11, 1.1, 0},
                                                                  {13, 0.8, 0}, {15, 0.6, 0},  {17, 0.4, 0},  {19, 0.3, 0}})
STATIC_ROW(AnsiWaveforms, pulse_i,     "Pulse_I.ansi",  current, {{1, 100, 0}, {3, 80, 180},  {5, 60, 0},    {7, 40, 180},  {9, 22, 0},     {11, 12, 180},
                                                                  {13, 5, 0},   {15, 2, 180},  {17, 1, 0},    {19, 0.5, 180}})
STATIC_ROW(AnsiWaveforms, peaked_v,    "Peaked_V.ansi", voltage, {{1, 100, 0}, {3, 3.8, 0},   {5, 2.4, 180}, {7, 1.7, 0},   {11, 1.1, 0},   {13, 0.8, 180}})
STATIC_ROW(AnsiWaveforms, peaked_i,    "Peaked_I.ansi", current, {{1, 100, 0}, {3, 30, 180},  {5, 18, 0},    {7, 14, 180},  {11, 9, 180},   {13, 5, 0}})
STATIC_ROW(AnsiWaveforms, mzcv_v,      "MZCV_V.ansi",   voltage, {{1, 100, 0}, {5, 20, 155},  {7, 25, 155}})
STATIC_ROW(AnsiWaveforms, mzcv_i,      "MZCV_I.ansi",   current, {{1, 100, 0}})
STATIC_ROW(AnsiWaveforms, mzcc_v,      "MZCC_V.ansi",   voltage, {{1, 100, 0}})
STATIC_ROW(AnsiWaveforms, mzcc_i,      "MZCC_I.ansi",   current, {{1, 100, 0}, {2, 5, 90},    {3, 18, 200},  {4, 10, 110},  {5, 66, 130},   {7, 50, 50}})
STATIC_ROW(AnsiWaveforms, pFire_v,     "90_deg_V.ansi", voltage, {{1, 100, 0}})
STATIC_ROW(AnsiWaveforms, pFire_i,     "90_deg_I.ansi", current, phaseFiredCurrent())
// clang-format on

namespace {
// Reads the static table, so it may run only once allAnsiWaveforms is initialised. Rows keep their
// table order: the voltage list starts with Quad_V.ansi, Pulse_V.ansi, Peaked_V.ansi.
QVector<AnsiWaveforms> waveformsFor(bool forVoltage)
{
    QVector<AnsiWaveforms> waveforms;
    for (const AnsiWaveforms& waveform : AnsiWaveforms::allAnsiWaveforms) {
        if (waveform.forVoltage() == forVoltage)
            waveforms.append(waveform);
    }
    return waveforms;
}

// Takes the waveform list as an argument, so the same code serves the full list and both filtered
// ones.
QStringList namesOf(const QVector<AnsiWaveforms>& waveforms)
{
    return StaticTable::keysOf<QStringList>(waveforms, &AnsiWaveforms::name);
}

// Harmonic n into entry n, later rows winning; orders the array cannot hold are left out.
template<typename Entries>
Entries placed(Entries entries, const QVector<AnsiHarmStruct>& harms)
{
    // Harmonics without a row keep the value that entries arrived with. For MZCV_V.ansi only
    // entries 1, 5 and 7 are written.
    for (const AnsiHarmStruct& harm : harms) {
        // Guards the index below: with 100 entries, harmonic 99 is stored and harmonic 100 would
        // be skipped without notice.
        if (harm.index >= 0 && harm.index < int(entries.size()))
            entries[harm.index] = Complex(harm.a, harm.b);
    }
    return entries;
}

// Gives indexes 0 to 99, just enough for harmonic 99, the highest in the tables. Entry 0 is there
// only so that index equals harmonic number; no row uses it.
constexpr int harmVecSize = 100;
}

// Must stay above the five lists below: statics in one source file are initialised in order of
// definition, and those lists are built from this one. Static initialisers in other source files
// cannot count on any of them being ready.
const QVector<AnsiWaveforms> AnsiWaveforms::allAnsiWaveforms = {
    quad_v(), quad_i(), pulse_v(), pulse_i(), peaked_v(), peaked_i(),
    mzcv_v(), mzcv_i(), mzcc_v(),  mzcc_i(),  pFire_v(),  pFire_i(),
};
const QStringList AnsiWaveforms::allAnsiWaveformNames = namesOf(allAnsiWaveforms);
const QVector<AnsiWaveforms> AnsiWaveforms::allVoltageAnsiWaveforms = waveformsFor(voltage);
// Built from the filtered list just above, so that list has to be defined first; the current pair
// below follows the same pattern.
const QStringList AnsiWaveforms::allVoltageAnsiWaveformNames = namesOf(allVoltageAnsiWaveforms);
const QVector<AnsiWaveforms> AnsiWaveforms::allCurrentAnsiWaveforms = waveformsFor(current);
const QStringList AnsiWaveforms::allCurrentAnsiWaveformNames = namesOf(allCurrentAnsiWaveforms);

AnsiWaveforms::AnsiWaveforms(const QString& name, bool forVoltage, const QVector<AnsiHarmStruct>& harms)
    : m_name(name), m_forVoltage(forVoltage), m_harms(harms)
{
}

// Passes a default-constructed AnsiWaveforms as the fallback for a name that no row carries. Names
// include the suffix, as in "Quad_V.ansi".
AnsiWaveforms AnsiWaveforms::getAnsiWaveform(const QString& name)
{
    return StaticTable::firstRow(allAnsiWaveforms, &AnsiWaveforms::name, name, AnsiWaveforms());
}

// Amplitudes are copied as stored, without scaling to a common fundamental: entry 1 gets 100 for
// Quad_I.ansi but 2.095594139 for 90_deg_I.ansi. Only ratios within one waveform are comparable.
MetHarmonics AnsiWaveforms::toMetHarm() const
{
    return placed(MetHarmonics(), m_harms);
}

// The vector has harmVecSize entries however few harmonics the waveform has, so MZCC_V.ansi yields
// 100 entries with only entry 1 written.
QVector<Complex> AnsiWaveforms::toHarmVec() const
{
    return placed(QVector<Complex>(harmVecSize), m_harms);
}
