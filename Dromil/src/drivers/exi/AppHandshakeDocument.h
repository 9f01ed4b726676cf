#pragma once

#include "drivers/exi/ExiFixedTypes.h"

#include <cstdint>

// The application-protocol handshake documents, fixed in size; field names
// are the schema's element names.

enum class AppHandshakeResponseCode : uint8_t {
    OK_SuccessfulNegotiation = 0,
    OK_SuccessfulNegotiationWithMinorDeviation = 1,
    Failed_NoNegotiation = 2,
};

struct AppProtocolType
{
    ExiString<100> ProtocolNamespace;
    uint32_t VersionNumberMajor = 0;
    uint32_t VersionNumberMinor = 0;
    uint8_t SchemaID = 0;
    uint8_t Priority = 1;
};

struct SupportedAppProtocolReqType
{
    ExiArray<AppProtocolType, 20> AppProtocol;
};

struct SupportedAppProtocolResType
{
    AppHandshakeResponseCode ResponseCode = AppHandshakeResponseCode::OK_SuccessfulNegotiation;
    uint8_t SchemaID = 0;
    bool SchemaID_isUsed = false;
};

// Exactly one of the two roots is used.
struct AppHandshakeDocument
{
    SupportedAppProtocolReqType supportedAppProtocolReq;
    bool supportedAppProtocolReq_isUsed = false;
    SupportedAppProtocolResType supportedAppProtocolRes;
    bool supportedAppProtocolRes_isUsed = false;
};
