/*
 * Frames one message: the EXI header, the root's event code, then the shared grammar's walk with a
 * side that writes or reads. Both directions start at *position and store the new one after
 * success alone.
 */
#include "drivers/exi/Iso1Codec.h"

#include "drivers/exi/ExiBitWidth.h"
#include "drivers/exi/ExiDecodeSide.h"
#include "drivers/exi/ExiEncodeSide.h"
#include "drivers/exi/Iso1Grammar.h"

int Iso1Codec::encode(const Iso1EXIDocument& document, uint8_t* buffer, size_t capacity, size_t* position)
{
    if (!document.V2G_Message_isUsed)
        return EXI_BAD_DOCUMENT;
    using Grammar = Iso1Grammar<ExiEncodeSide>;
    ExiPrimitiveWriter writer(buffer, capacity, *position);
    writer.writeHeader();
    writer.writeEventCode(exiBitWidth(Grammar::rootProductions), Grammar::v2gMessageRoot);
    ExiEncodeSide io(writer);
    // The sides share one grammar; the encoding side only reads the document.
    Grammar::v2gMessage(io, const_cast<Iso1EXIDocument&>(document).V2G_Message);
    // The document's end is its only production: no bits.
    if (writer.ok())
        *position = writer.bytePosition();
    // After a failure the buffer may already hold part of a stream.
    return writer.error();
}

int Iso1Codec::decode(const uint8_t* buffer, size_t length, size_t* position, Iso1EXIDocument* document)
{
    using Grammar = Iso1Grammar<ExiDecodeSide>;
    initIso1EXIDocument(document);
    ExiPrimitiveReader reader(buffer, length, *position);
    reader.readHeader();
    const unsigned root = reader.readEventCode(exiBitWidth(Grammar::rootProductions), Grammar::rootProductions);
    // V2G_Message is the only root the vehicle side exchanges.
    if (reader.ok() && root != Grammar::v2gMessageRoot)
        reader.fail(EXI_UNSUPPORTED);
    if (reader.ok()) {
        // Marked before the walk; a failure inside it is undone below.
        document->V2G_Message_isUsed = true;
        ExiDecodeSide io(reader);
        Grammar::v2gMessage(io, document->V2G_Message);
    }
    if (!reader.ok()) {
        // The walk fills fields as it reads, so a failure midway leaves some set; clearing all of
        // them keeps a partial message from being used.
        initIso1EXIDocument(document);
        return reader.error();
    }
    *position = reader.bytePosition();
    return EXI_OK;
}
