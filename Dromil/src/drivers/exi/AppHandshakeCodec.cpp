/*
 * Runs one set of grammar templates with an encoding or a decoding Side, so that both directions
 * keep the same element order. encode() and decode() handle the EXI header and the root's event
 * code, and body() then goes on to the request or the response. The templates return nothing:
 * errors gather in the writer or reader, and the two entry points look at them afterwards.
 */
#include "drivers/exi/AppHandshakeCodec.h"

#include "drivers/exi/ExiDecodeSide.h"
#include "drivers/exi/ExiEncodeSide.h"

namespace {
// The schema's global elements in event code order, then SE(*).
enum AppHandshakeRoot : unsigned { RootReq = 0, RootRes = 1, RootCount = 2 };
// The bounds are part of the format: EXI writes a value from so small a range as its offset from
// the minimum, so priority 20 goes out as 19 in 5 bits.
constexpr unsigned priorityMinimum = 1;
constexpr unsigned priorityMaximum = 20;
constexpr unsigned responseCodeLiterals = 3;
// The one name whose values go into the string table.
constexpr unsigned ProtocolNamespaceName = 0;

template <typename Side>
void appProtocol(Side& io, AppProtocolType& v)
{
    static constexpr ExiParticle content[] = {exiRequired, exiRequired, exiRequired, exiRequired, exiRequired};
    typename Side::Sequence s(io, content);
    if (s.required(0))
        io.stringValue(v.ProtocolNamespace, ProtocolNamespaceName);
    if (s.required(1))
        io.unsignedValue(v.VersionNumberMajor);
    if (s.required(2))
        io.unsignedValue(v.VersionNumberMinor);
    if (s.required(3))
        io.rangedValue(v.SchemaID, 0, 255);
    if (s.required(4))
        io.rangedValue(v.Priority, priorityMinimum, priorityMaximum);
    s.end();
}

template <typename Side>
void supportedAppProtocolReq(Side& io, SupportedAppProtocolReqType& v)
{
    // At least one entry, at most 20, one possible element; 20 is also the size of the AppProtocol
    // array.
    static constexpr ExiParticle content[] = {{1, 20, 1}};
    typename Side::Sequence s(io, content);
    s.repeated(0, v.AppProtocol, [&io](AppProtocolType& item) { appProtocol(io, item); });
    s.end();
}

template <typename Side>
void supportedAppProtocolRes(Side& io, SupportedAppProtocolResType& v)
{
    static constexpr ExiParticle content[] = {exiRequired, exiOptional};
    typename Side::Sequence s(io, content);
    if (s.required(0))
        io.enumerationValue(v.ResponseCode, responseCodeLiterals);
    if (s.optional(1, v.SchemaID_isUsed))
        io.rangedValue(v.SchemaID, 0, 255);
    s.end();
}

template <typename Side>
void body(Side& io, unsigned root, AppHandshakeDocument& document)
{
    if (root == RootReq)
        supportedAppProtocolReq(io, document.supportedAppProtocolReq);
    else
        supportedAppProtocolRes(io, document.supportedAppProtocolRes);
}
}

int AppHandshakeCodec::encode(const AppHandshakeDocument& document, uint8_t* buffer, size_t capacity, size_t* position)
{
    ExiPrimitiveWriter writer(buffer, capacity, *position);
    // Equal flags mean both roots or none. This returns before a byte is written.
    if (document.supportedAppProtocolReq_isUsed == document.supportedAppProtocolRes_isUsed)
        return EXI_BAD_DOCUMENT;
    const unsigned root = document.supportedAppProtocolReq_isUsed ? RootReq : RootRes;
    writer.writeHeader();
    writer.writeEventCode(exiBitWidth(RootCount + 1), root);
    ExiEncodeSide io(writer);
    // The sides share one grammar; the encoding side only reads the document.
    body(io, root, const_cast<AppHandshakeDocument&>(document));
    // After a failure the caller's position stays where it was, though the buffer may hold part of
    // a stream.
    if (writer.ok())
        *position = writer.bytePosition();
    return writer.error();
}

int AppHandshakeCodec::decode(const uint8_t* buffer, size_t length, size_t* position, AppHandshakeDocument* document)
{
    ExiPrimitiveReader reader(buffer, length, *position);
    reader.readHeader();
    const unsigned root = reader.readEventCode(exiBitWidth(RootCount + 1), RootCount);
    // Both flags come out false if the header or the event code could not be read.
    document->supportedAppProtocolReq_isUsed = reader.ok() && root == RootReq;
    document->supportedAppProtocolRes_isUsed = reader.ok() && root == RootRes;
    if (!reader.ok())
        return reader.error();
    ExiDecodeSide io(reader);
    body(io, root, *document);
    // The content may be half filled by now; clearing the flags keeps it from being taken for a
    // received message.
    if (!reader.ok()) {
        document->supportedAppProtocolReq_isUsed = false;
        document->supportedAppProtocolRes_isUsed = false;
        return reader.error();
    }
    *position = reader.bytePosition();
    return EXI_OK;
}
