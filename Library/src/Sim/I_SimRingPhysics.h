#pragma once

#include <QtGlobal>

#include <array>

// What a program's simulated instrument puts in one record of the companion
// core's sample ring: the converter counts of its channels and the status
// inputs. The ring writer (SimSampleRingWriter) asks for records in time
// order and does the rest (tags, record count, heartbeat, pacing, faults).
class I_SimRingPhysics
{
public:
    static constexpr int maxChannels = 14;
    static constexpr int statusInputs = 5;

    struct Record
    {
        std::array<qint32, maxChannels> counts{};      // signed 24-bit converter counts
        quint8 levels = 0;                             // bit k: status input k
        std::array<quint8, statusInputs> edges{};      // last edge, 1/256 of the record period
    };

    virtual ~I_SimRingPhysics() = default;

    // The record taken at `seconds` of core time, `dt` after the previous
    // one; `streamIndex` counts the records of this stream from 0.
    virtual void record(qint64 streamIndex, double seconds, double dt, Record& out) = 0;
};
