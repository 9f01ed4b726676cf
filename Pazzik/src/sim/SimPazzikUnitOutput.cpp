/*
 * Passes one cycle of amplifier output between processes through a binary file and plays it back
 * at any time. The file holds a mark, the frequency and both dimensions, then the samples channel
 * by channel; write() and read() must keep the same order and types.
 */
#include "sim/SimPazzikUnitOutput.h"

#include <QDataStream>
#include <QFile>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {
constexpr quint32 magic = 0x50554f31; // "PUO1"
}

std::array<double, SimPazzikUnitOutput::channels> SimPazzikUnitOutput::Cycle::at(double seconds) const
{
    std::array<double, channels> out{};
    if (!playing())
        return out;
    double phase = seconds * frequency;
    // Keeps the fraction of the cycle, also for negative times. At 60 Hz and 0.005 s the phase is
    // 0.3, the position 76.8, and the result lies 0.8 of the way from point 76 to point 77.
    phase -= std::floor(phase);
    const double position = phase * points;
    // Rounding can lift the phase to exactly 1, giving position 256; the limit then keeps the
    // index at 255 with a weight of 1, which yields point 0.
    const int before = std::min(points - 1, int(position));
    const int after = (before + 1) % points;
    const double w = position - before;
    for (size_t chan = 0; chan < size_t(channels); ++chan)
        out[chan] = values[chan][size_t(before)] + w * (values[chan][size_t(after)] - values[chan][size_t(before)]);
    return out;
}

bool SimPazzikUnitOutput::write(const QString& path, const Cycle& cycle)
{
    const QString next = path + QStringLiteral(".next");
    {
        QFile file(next);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return false;
        QDataStream out(&file);
        out << magic << cycle.frequency << qint32(channels) << qint32(points);
        for (const auto& channel : cycle.values) {
            for (double value : channel)
                out << value;
        }
        if (out.status() != QDataStream::Ok)
            return false;
    }
    // rename() replaces the old cycle in one step, which QFile::rename does not.
    return std::rename(QFile::encodeName(next).constData(), QFile::encodeName(path).constData()) == 0;
}

bool SimPazzikUnitOutput::read(const QString& path, Cycle& cycle)
{
    cycle = Cycle();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    QDataStream in(&file);
    quint32 mark = 0;
    double frequency = 0;
    qint32 chans = 0;
    qint32 count = 0;
    in >> mark >> frequency >> chans >> count;
    if (mark != magic || chans != channels || count != points)
        return false;
    // Samples go into a local cycle, so a file cut short leaves the caller's cycle silent.
    Cycle read;
    read.frequency = frequency;
    for (auto& channel : read.values) {
        for (double& value : channel)
            in >> value;
    }
    // The stream keeps its first error, so one test after the loops covers every sample.
    if (in.status() != QDataStream::Ok || !std::isfinite(frequency))
        return false;
    cycle = read;
    return true;
}
