#pragma once

#include "Common/structs/ErrorCodeString.h"
#include "Common/structs/db/Meter.h"

#include <QMap>
#include <QString>

// Decodes the meter code a utility prints as a barcode on its meters: the
// first two characters name the meter type, the third the manufacturer, and
// the whole code is the serial number. The two lookup tables come from CSV
// files compiled in as resources (AEPdefault.qrc).
class snAepCodeHandler
{
public:
    // One row of the table of characters one and two.
    struct MeterInfoChar2
    {
        QString code;
        QString meterSerial;
        qint32 meterForm = 0;
        QString meterBase;
        double meterVoltage = 0;
        double meterTA = 0;
        double meterKh = 0;
        float rr = 0;
        qint32 phase = 0;
        qint32 wire = 0;
        double meterKt = 0;
        // Never filled: decoding takes the class from the test amperes.
        qint32 meterClass = 0;
    };

    // One row of the table of character three.
    struct MeterInfoChar3
    {
        QString code;
        float MeterDataSystemCode = 0;
        QString meterManufacturer;
        bool Obsolete = false;
    };

    static const QString char12ResourcePath;
    static const QString char3ResourcePath;

    // Loads the two resources; a failure is logged and leaves both tables empty.
    snAepCodeHandler();

    // Loads each table that is still empty. All or nothing: on the first
    // failure both tables are emptied, so no code is decoded from half a
    // table, and the failure is logged as well as returned.
    ErrorCodeString initializeMetersCodeFromCsv(QString filePath, QString filePath2);

    // A copy of `meter` with the serial number, type and manufacturer that the
    // code tells; what the code does not tell stays as in `meter`.
    Meter getMeterInfoByCode(const Meter& meter, const QString& code) const;

    // Keyed by the code, case-sensitive.
    QMap<QString, MeterInfoChar2> metersCode;
    QMap<QString, MeterInfoChar3> metersCode3;

private:
    static ErrorCodeString loadChar12(const QString& filePath, QMap<QString, MeterInfoChar2>& table);
    static ErrorCodeString loadChar3(const QString& filePath, QMap<QString, MeterInfoChar3>& table);
};
