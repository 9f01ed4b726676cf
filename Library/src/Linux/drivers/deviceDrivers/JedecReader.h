#pragma once

#include "Common/structs/ErrorCodeString.h"
#include "Linux/drivers/deviceDrivers/XO2_JEDEC_Orvane.h"

#include <QString>

class QIODevice;

// Reads a MachXO2 JEDEC fuse file (a resource of the program) into page
// images. Rows are placed by the device the file names, so a file must name
// a known device before its first fuse row.
class JedecReader
{
public:
    ErrorCodeString readJedec(const QString& fileName);
    const XO2_JEDEC_Orvane& getJedec() const { return jedec; }

private:
    ErrorCodeString readLine(const QByteArray& line, QIODevice& file);
    ErrorCodeString readNote(QByteArray note);
    ErrorCodeString readFuseRow(const QByteArray& line);

    XO2_JEDEC_Orvane jedec;
    bool deviceNamed = false;
    int fuseRows = 0;
};
