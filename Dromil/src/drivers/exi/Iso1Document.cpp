#include "drivers/exi/Iso1Document.h"

#include <cstring>

// The documents are plain data: zero bytes are every field's empty value.
void initIso1EXIDocument(Iso1EXIDocument* document)
{
    std::memset(static_cast<void*>(document), 0, sizeof(*document));
}

void initIso1BodyType(Iso1BodyType* body)
{
    std::memset(static_cast<void*>(body), 0, sizeof(*body));
}
