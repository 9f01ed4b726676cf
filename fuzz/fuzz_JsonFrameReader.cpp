// Feeds arbitrary bytes, in chunks of arbitrary size, through what a JSON
// connection does with what its peer sends: the frame reader, the peer
// parser under a request budget, and the uuid check. Checks that frames keep
// their bound, that what passes the parser is Qt's reading of the text with
// no member dropped (a dropped member is a repeated key, on which Qt 5.15's
// parser leaks), and that refusals say why.
#include "Common/structs/jsonable/PeerJsonParser.h"
#include "Linux/drivers/JsonEnvelope.h"
#include "Linux/drivers/JsonFrameReader.h"

#include <QJsonArray>

#include <cstddef>
#include <cstdint>

namespace {
constexpr int maxFrame = 4096;

void require(bool condition)
{
    if (!condition)
        __builtin_trap();
}

qint64 members(const QJsonValue& value)
{
    qint64 count = 0;
    if (value.isObject()) {
        const QJsonObject object = value.toObject();
        count += object.size();
        for (const QJsonValue& member : object)
            count += members(member);
    } else if (value.isArray()) {
        for (const QJsonValue& element : value.toArray())
            count += members(element);
    }
    return count;
}

void checkFrame(const PeerJsonParser& parser, const QByteArray& frame)
{
    require(frame.size() <= maxFrame && !frame.contains('\0'));
    const PeerJsonParser::Result result = parser.parse(frame);
    switch (result.verdict) {
    case PeerJsonParser::Parsed: {
        require(members(result.object) == result.members);
        QString uuid;
        const ErrorCodeString check = JsonEnvelope::checkUuid(result.object, &uuid);
        require((check.errorCode == 0) == JsonEnvelope::isUuid(uuid));
        break;
    }
    case PeerJsonParser::Refused:
        require(result.error.errorCode == ERR_BAD_DATA && !result.error.errorString.isEmpty());
        break;
    case PeerJsonParser::Invalid:
        require(result.object.isEmpty());
        break;
    }
}
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 2)
        return 0;
    // The first byte sets the read size, the second the request budget.
    const int chunk = 1 + data[0] % 128;
    const PeerJsonParser parser(qint64(512) << (data[1] % 8));
    const char* bytes = reinterpret_cast<const char*>(data + 2);
    const int length = int(size - 2);

    JsonFrameReader reader(maxFrame);
    for (int at = 0; at < length; at += chunk) {
        reader.append(QByteArray::fromRawData(bytes + at, qMin(chunk, length - at)));
        for (bool more = true; more;) {
            QByteArray frame;
            switch (reader.next(&frame)) {
            case JsonFrameReader::Frame:
                checkFrame(parser, frame);
                break;
            case JsonFrameReader::Incomplete:
                require(reader.held() <= maxFrame);
                more = false;
                break;
            case JsonFrameReader::TooLong:
                // The connection drops its peer here.
                reader.clear();
                more = false;
                break;
            }
        }
    }
    return 0;
}
