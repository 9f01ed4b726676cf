#pragma once

#include "Common/structs/ErrorCodeString.h"
#include "drivers/deviceDrivers/V2gMessageLink.h"
#include "drivers/exi/AppHandshakeDocument.h"

#include <QString>

// The application-protocol handshake: the protocols the vehicle offers, and
// the charger's choice of DIN 70121 or ISO 15118-2.
class AppProtocolHandshake
{
public:
    explicit AppProtocolHandshake(V2gMessageLink& link) : link(link) {}

    // schemaID takes the charger's answer even when it is not one of ours;
    // appProtocol is set only for an answer we speak.
    ErrorCodeString run(bool offerDin, bool offerIso, qint32& schemaID, QString& appProtocol);

private:
    V2gMessageLink& link;
    AppHandshakeDocument request;
    AppHandshakeDocument response;
};
