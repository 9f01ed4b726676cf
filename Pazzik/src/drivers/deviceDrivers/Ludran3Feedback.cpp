#include "Ludran3Feedback.h"

#include <cstring>

namespace {
template<typename Chans, typename Value>
ErrorCodeString floatsOf(const Chans& channels, Value value, QByteArray& body)
{
    if (channels.size() < Ludran3Feedback::channelCount)
        return ErrorCodeString(ERR_BAD_DATA, QStringLiteral("Invalid param"));
    QByteArray bytes(Ludran3Feedback::channelCount * int(sizeof(float)), '\0');
    for (int i = 0; i < Ludran3Feedback::channelCount; ++i) {
        const float narrowed = float(value(channels.at(i)));
        std::memcpy(bytes.data() + i * int(sizeof narrowed), &narrowed, sizeof narrowed);
    }
    body = bytes;
    return ErrorCodeString();
}

template<typename Results, typename Setter>
bool resultsOfFloats(const QByteArray& body, Results& results, Setter set)
{
    if (body.size() != Ludran3Feedback::channelCount * int(sizeof(float)))
        return false;
    Results read;
    read.chanInst.resize(Ludran3Feedback::channelCount);
    read.chanAvg.resize(Ludran3Feedback::channelCount);
    read.chanStdev.resize(Ludran3Feedback::channelCount);
    read.chanSum.resize(Ludran3Feedback::channelCount);
    for (int i = 0; i < Ludran3Feedback::channelCount; ++i) {
        float value = 0;
        std::memcpy(&value, body.constData() + i * int(sizeof value), sizeof value);
        set(read.chanInst[i], double(value));
    }
    results = read;
    return true;
}
}

ErrorCodeString Ludran3Feedback::body(const MetTdResults& results, QByteArray& body)
{
    return floatsOf(results.chanInst, [](const MetTdChan& chan) { return chan.acRms; }, body);
}

ErrorCodeString Ludran3Feedback::body(const MetFdResults& results, QByteArray& body)
{
    return floatsOf(results.chanInst, [](const MetFdChan& chan) { return chan.phase; }, body);
}

bool Ludran3Feedback::resultsOf(const QByteArray& body, MetTdResults& results)
{
    return resultsOfFloats(body, results, [](MetTdChan& chan, double value) { chan.acRms = value; });
}

bool Ludran3Feedback::resultsOf(const QByteArray& body, MetFdResults& results)
{
    return resultsOfFloats(body, results, [](MetFdChan& chan, double value) { chan.phase = value; });
}
