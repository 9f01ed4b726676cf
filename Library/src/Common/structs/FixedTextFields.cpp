#include "FixedTextFields.h"

#include <cstring>

namespace FixedTextFields {
QString read(const char* field, int size)
{
    const void* end = std::memchr(field, 0, static_cast<size_t>(size));
    const int length = end ? int(static_cast<const char*>(end) - field) : size;
    return QString::fromLatin1(field, length);
}

void write(char* field, const QString& text)
{
    const QByteArray bytes = text.toLatin1();
    std::memcpy(field, bytes.constData(), static_cast<size_t>(bytes.size()));
}

QStringList match(const QRegularExpression& pattern, const QString& text)
{
    const QRegularExpressionMatch found = pattern.match(text);
    if (!found.hasMatch())
        return {};
    QStringList groups = found.capturedTexts();
    groups.removeFirst();
    return groups;
}
}
