#include "CsvRecordReader.h"

#include <QIODevice>

namespace {
void dropLineEnd(QByteArray& line)
{
    if (line.endsWith('\n'))
        line.chop(1);
    if (line.endsWith('\r'))
        line.chop(1);
    for (const char* literal : {"\\r\\n", "\\n", "\\r"}) {
        if (line.endsWith(literal)) {
            line.chop(int(qstrlen(literal)));
            break;
        }
    }
}

// Whether the text leaves a quoted field open: every quote toggles it, so a
// doubled quote inside a value leaves it as it was.
bool opensQuote(const QByteArray& bytes, bool open)
{
    for (const char c : bytes) {
        if (c == '"')
            open = !open;
    }
    return open;
}
}

QByteArray CsvRecordReader::readLine()
{
    ++m_line;
    return m_device.readLine();
}

QString CsvRecordReader::headerLine()
{
    QByteArray line = readLine();
    line.replace("\\r\n", "");
    line.replace("\r", "");
    line.replace("\n", "");
    // The decoder would drop a byte-order mark; the file's first name then
    // does not match, as with any other stray character.
    const bool bom = line.startsWith("\xEF\xBB\xBF");
    return (bom ? QString(QChar(0xFEFF)) : QString()) + QString::fromUtf8(line);
}

bool CsvRecordReader::next(QString* record, int* firstLine)
{
    if (m_device.atEnd())
        return false;
    *firstLine = m_line + 1;
    QByteArray bytes = readLine();
    bool open = opensQuote(bytes, false);
    while (open && bytes.endsWith('\n') && !m_device.atEnd()) {
        const QByteArray more = readLine();
        open = opensQuote(more, open);
        bytes += more;
    }
    dropLineEnd(bytes);
    *record = QString::fromUtf8(bytes);
    return true;
}
