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
}

ErrorCodeString Ludran3Feedback::body(const MetTdResults& results, QByteArray& body)
{
    return floatsOf(results.chanInst, [](const MetTdChan& chan) { return chan.acRms; }, body);
}

ErrorCodeString Ludran3Feedback::body(const MetFdResults& results, QByteArray& body)
{
    return floatsOf(results.chanInst, [](const MetFdChan& chan) { return chan.phase; }, body);
}
