#pragma once

#include <QtGlobal>

// One harmonic of a standard test waveform.
struct AnsiHarmStruct
{
    AnsiHarmStruct(qint32 index, double a, double b) : index(index), a(a), b(b) {}

    qint32 index; // harmonic number, 1 the fundamental
    double a; // amplitude, relative to the waveform's other harmonics
    double b; // phase in degrees
};
