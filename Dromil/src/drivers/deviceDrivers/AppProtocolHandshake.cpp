#include "drivers/deviceDrivers/AppProtocolHandshake.h"

#include "drivers/deviceDrivers/ExiStringWriter.h"
#include "drivers/deviceDrivers/PlcError.h"
#include "drivers/exi/AppHandshakeCodec.h"

namespace {
struct OfferedProtocol
{
    const char* ProtocolNamespace;
    uint8_t SchemaID;
};

constexpr OfferedProtocol dinOffer{"urn:din:70121:2012:MsgDef", 0};
constexpr OfferedProtocol isoOffer{"urn:iso:15118:2:2013:MsgDef", 1};

void addOffer(SupportedAppProtocolReqType& request, const OfferedProtocol& offer)
{
    AppProtocolType& entry = request.AppProtocol.array[request.AppProtocol.arrayLen];
    entry = AppProtocolType();
    writeStringToEXIString(offer.ProtocolNamespace, entry.ProtocolNamespace);
    entry.VersionNumberMajor = 2;
    entry.VersionNumberMinor = 0;
    entry.SchemaID = offer.SchemaID;
    entry.Priority = uint8_t(request.AppProtocol.arrayLen + 1);
    ++request.AppProtocol.arrayLen;
}

}

ErrorCodeString AppProtocolHandshake::run(bool offerDin, bool offerIso, qint32& schemaID, QString& appProtocol)
{
    request = AppHandshakeDocument();
    request.supportedAppProtocolReq_isUsed = true;
    if (offerDin || !offerIso)
        addOffer(request.supportedAppProtocolReq, dinOffer);
    if (offerIso)
        addOffer(request.supportedAppProtocolReq, isoOffer);

    const ErrorCodeString exchanged = link.exchange(
        [this](uint8_t* buffer, size_t capacity, size_t& position) {
            return AppHandshakeCodec::encode(request, buffer, capacity, &position);
        },
        [this](const uint8_t* buffer, size_t length, size_t& position) {
            response = AppHandshakeDocument();
            return AppHandshakeCodec::decode(buffer, length, &position, &response);
        },
        V2gMessageLink::responseWindowMs, true);
    if (exchanged.errorCode == ERR_CUSTOM_MSG && exchanged.errorString == QLatin1String("Failed to receive data!"))
        return PlcError::failure("Charger failed to respond on the supported app protocol request!");
    if (exchanged.errorCode != 0)
        return exchanged;
    if (!response.supportedAppProtocolRes_isUsed)
        return PlcError::failure("Wrong response type received!");
    const SupportedAppProtocolResType& answer = response.supportedAppProtocolRes;
    if (answer.ResponseCode == AppHandshakeResponseCode::Failed_NoNegotiation)
        return PlcError::failure("Failed to get OK_SuccessfulNegotiation response!");
    schemaID = answer.SchemaID;
    if (schemaID == dinOffer.SchemaID)
        appProtocol = QStringLiteral("DIN 70121");
    else if (schemaID == isoOffer.SchemaID)
        appProtocol = QStringLiteral("ISO 15118");
    else
        return PlcError::failure("SchemaID is not valid!");
    return ErrorCodeString();
}
