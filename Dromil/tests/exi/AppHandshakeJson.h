/*
 * Maps the handshake request and response to JSON with one set of map overloads that both fromJson
 * and toJson run, so a key or optional flag named once holds in each direction.
 */
#pragma once

// The handshake document's fields under the vectors' JSON keys.
#include "ExiJsonSides.h"
#include "drivers/exi/AppHandshakeDocument.h"

namespace AppHandshakeJson {

// A literal's index is the enumerator's number, so the order is binding: index 2 is
// Failed_NoNegotiation.
inline const QStringList responseCodes = {"OK_SuccessfulNegotiation", "OK_SuccessfulNegotiationWithMinorDeviation",
                                          "Failed_NoNegotiation"};

template <typename J>
void map(J& j, AppProtocolType& v)
{
    j.string("ProtocolNamespace", v.ProtocolNamespace);
    j.number("VersionNumberMajor", v.VersionNumberMajor);
    j.number("VersionNumberMinor", v.VersionNumberMinor);
    j.number("SchemaID", v.SchemaID);
    j.number("Priority", v.Priority);
}

template <typename J>
void map(J& j, SupportedAppProtocolReqType& v)
{
    j.array("AppProtocol", v.AppProtocol, [](auto& side, AppProtocolType& item) { map(side, item); });
}

template <typename J>
void map(J& j, SupportedAppProtocolResType& v)
{
    j.enumeration("ResponseCode", v.ResponseCode, responseCodes);
    // Optional here, unlike SchemaID in AppProtocolType: the flag follows the key's presence.
    j.number("SchemaID", v.SchemaID, &v.SchemaID_isUsed);
}

template <typename J>
void map(J& j, AppHandshakeDocument& v)
{
    // One generic lambda serves both messages, since the type of value picks the map overload.
    const auto any = [](auto& side, auto& value) { map(side, value); };
    j.object("supportedAppProtocolReq", v.supportedAppProtocolReq, any, &v.supportedAppProtocolReq_isUsed);
    j.object("supportedAppProtocolRes", v.supportedAppProtocolRes, any, &v.supportedAppProtocolRes_isUsed);
}

inline AppHandshakeDocument fromJson(const QJsonObject& fields)
{
    return ExiJson::fill<AppHandshakeDocument>(fields, [](auto& side, auto& document) { map(side, document); });
}

inline QJsonObject toJson(const AppHandshakeDocument& document)
{
    return ExiJson::read(document, [](auto& side, auto& value) { map(side, value); });
}

}
