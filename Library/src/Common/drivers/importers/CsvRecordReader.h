#pragma once

#include <QByteArray>
#include <QString>

class QIODevice;

// Reads the records of a comma-separated file one by one. A record ends at a
// line feed outside double quotes; the line end (LF or CR LF, and a literal
// "\r\n", "\r" or "\n" text written just before it by some exporters) is
// removed, while line breaks and backslash sequences inside values are kept.
class CsvRecordReader
{
public:
    explicit CsvRecordReader(QIODevice& device) : m_device(device) {}

    // False at the end of the file. *firstLine gets the line the record
    // starts on, counting from 1.
    bool next(QString* record, int* firstLine);
    // The first line as it is, without its line end: the header is split at
    // every comma, quotes or not.
    QString headerLine();

private:
    QByteArray readLine();

    QIODevice& m_device;
    int m_line = 0;
};
