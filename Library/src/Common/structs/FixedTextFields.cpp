#include "FixedTextFields.h"

#include <cstring>

namespace {
int lengthInField(const char* field, int size)
{
    const void* end = std::memchr(field, 0, static_cast<size_t>(size));
    return end ? int(static_cast<const char*>(end) - field) : size;
}
}

namespace FixedTextFields {
QString read(const char* field, int size)
{
    return QString::fromLatin1(field, lengthInField(field, size));
}

void write(char* field, const QString& text)
{
    const QByteArray bytes = text.toLatin1();
    std::memcpy(field, bytes.constData(), static_cast<size_t>(bytes.size()));
}

QString readUtf8(const char* field, int size)
{
    return QString::fromUtf8(field, lengthInField(field, size));
}

void writeUtf8(char* field, int size, const QString& text)
{
    const QByteArray bytes = text.toUtf8();
    std::memset(field, 0, static_cast<size_t>(size));
    std::memcpy(field, bytes.constData(), static_cast<size_t>(qMin(size, bytes.size())));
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
