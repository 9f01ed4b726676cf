// The reader of a received database's CREATE statements (their text is the
// peer's): any bytes are read without a fault, and the frame and the list's
// entries put back together give the tokens again.

#include "Common/database/SqlDefinition.h"

#include <QString>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const SqlDefinition definition(QString::fromUtf8(reinterpret_cast<const char*>(data), int(size)));
    const QStringList& frame = definition.frame();
    const int open = frame.indexOf(QStringLiteral("("));
    if (open < 0) {
        if (frame != definition.tokens())
            abort();
        return 0;
    }
    QStringList joined = frame.mid(0, open + 1);
    for (int i = 0; i < definition.items().size(); ++i) {
        if (i > 0)
            joined << QStringLiteral(",");
        joined += definition.items().at(i);
    }
    joined += frame.mid(open + 1);
    if (joined != definition.tokens())
        abort();
    return 0;
}
