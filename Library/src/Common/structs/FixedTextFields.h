#pragma once

#include <QRegularExpression>
#include <QString>
#include <QStringList>

// Zero-terminated character groups of the fixed-layout images that boards and
// probes keep in their memories: serial and part numbers (Latin-1), software
// names and probe texts (UTF-8).
namespace FixedTextFields {
// The characters of a field up to its first zero byte, at most size of them.
QString read(const char* field, int size);

// Copies text (Latin-1) into the start of a field; the caller zeroed it.
void write(char* field, const QString& text);

// The bytes of a field up to its first zero byte, at most size, as UTF-8.
QString readUtf8(const char* field, int size);

// Zeroes a field of size bytes, then copies at most size bytes of the text's
// UTF-8 form; a cut may split a character, and a full field has no terminator.
void writeUtf8(char* field, int size, const QString& text);

// The groups of a text that matches pattern (one capture per group), or an
// empty list.
QStringList match(const QRegularExpression& pattern, const QString& text);
}
