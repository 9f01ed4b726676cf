#pragma once

#include <QRegularExpression>
#include <QString>
#include <QStringList>

// Zero-terminated character groups of the fixed-layout identity images
// (serial and part numbers) that boards keep in their memories.
namespace FixedTextFields {
// The characters of a field up to its first zero byte, at most size of them.
QString read(const char* field, int size);

// Copies text (Latin-1) into the start of a field; the caller zeroed it.
void write(char* field, const QString& text);

// The groups of a text that matches pattern (one capture per group), or an
// empty list.
QStringList match(const QRegularExpression& pattern, const QString& text);
}
