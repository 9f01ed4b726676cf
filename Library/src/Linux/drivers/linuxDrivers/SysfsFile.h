#pragma once

#include <QByteArray>
#include <QString>

// Access to sysfs attribute files as the kernel presents them: one value, a
// line feed at the end. Failures are silent by design: a line that is not
// there reads 0 and ignores writes, so the instrument keeps running with a
// missing or unexported device. Paths are taken as given (already resolved).
class SysfsFile
{
public:
    // Whole content less its final line feed; empty when it cannot be opened.
    static QByteArray read(const QString& path);
    // Decimal value of the content; 0 when unreadable or not a number.
    static qint64 readNumber(const QString& path);
    // Reads up to `attempts` times until a read gives any bytes (the kernel
    // sometimes returns nothing for a busy ADC or thermal zone). Returns that
    // content less its final line feed, or empty; *attemptsUsed gets the
    // number of reads made.
    static QByteArray readFirstNonEmpty(const QString& path, int attempts, int* attemptsUsed = nullptr);

    // Never creates a file: a sysfs attribute that does not exist cannot be
    // written on the instrument either, and a fake tree stays as it was built.
    // False when the file could not be opened or took less than the text.
    static bool write(const QString& path, const QByteArray& text);
    static void writeNumber(const QString& path, qint64 value);
};
