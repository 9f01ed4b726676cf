/*
 * Fills two lookup tables from CSV files and uses them to complete a meter record from its code.
 * Both loaders go through readCsv, which finds the wanted columns by header name and passes each
 * row's values to a lambda that builds and inserts one entry. The constructor loads the built-in
 * resources by way of initializeMetersCodeFromCsv, which works on copies and stores them only when
 * both loads succeed. getMeterInfoByCode then only reads the maps, so it depends on an earlier
 * load having filled them.
 */
#include "snAepCodeHandler.h"

#include "Common/drivers/CsvLine.h"
#include "Common/structs/db/MeterRules.h"
#include "Common/structs/staticStructs/MeterClassInfo.h"

#include <QDebug>
#include <QFile>
#include <QFileInfo>

#include <functional>

namespace {
const QString char12Name = QStringLiteral("Char 1-2");
const QString char3Name = QStringLiteral("Char 3");

ErrorCodeString formatError(const QString& text, const QString& tableName)
{
    return ErrorCodeString(ERR_BAD_DATA, text + QStringLiteral(" for ") + tableName + QLatin1Char('.'));
}

// Reads the file line by line: the header names the columns, and each further
// line hands `takeRow` the values of `columns`, in that order. A file without
// even a header is an empty table.
ErrorCodeString readCsv(const QString& filePath, const QString& tableName, const QStringList& columns,
                        const std::function<void(const QStringList&)>& takeRow)
{
    if (!QFileInfo(filePath).isFile())
        return formatError(QStringLiteral("File could not be opened or may not exist"), tableName);
    QFile file(filePath);
    if (!file.open(QIODevice::ReadOnly))
        return formatError(QStringLiteral("File could not be opened"), tableName);
    const auto nextLine = [&file] {
        // readLine keeps the line end. Left in place, it would stick to the last column, and
        // neither that column's header name nor a last cell such as OBSOLETE would compare equal.
        return QString::fromUtf8(file.readLine()).remove(QLatin1Char('\r')).remove(QLatin1Char('\n'));
    };
    if (file.atEnd())
        return ErrorCodeString();

    const QStringList header = CsvLine::split(nextLine());
    QVector<int> positions;
    for (const QString& column : columns) {
        // The match is exact, including case and inner spaces. If a heading occurs twice, the
        // first one counts.
        const int position = header.indexOf(column);
        // Taking a value from another position would fill the wrong field.
        if (position < 0)
            return formatError(QStringLiteral("CSV file does not match expected format. Column '") + column
                                   + QStringLiteral("' is missing"),
                               tableName);
        positions.append(position);
    }
    while (!file.atEnd()) {
        const QStringList fields = CsvLine::split(nextLine());
        // Measured against the whole header and not just the wanted columns, so that
        // fields.at(position) below is in range for each position. Longer rows pass, and their
        // extra fields are ignored.
        if (fields.size() < header.size())
            return formatError(QStringLiteral("CSV file does not match expected format. A row column size is less "
                                              "than the header column size"),
                               tableName);
        QStringList values;
        for (int position : positions)
            values.append(fields.at(position));
        // Rows ahead of a faulty one have been handed over by the time the error is returned, so a
        // caller must discard its table on failure.
        takeRow(values);
    }
    return ErrorCodeString();
}

// Fields that are not numbers ("", " ", "120-480", "2C") read as 0.
qint32 integerOf(const QString& text)
{
    return text.toInt(nullptr, 10);
}

double realOf(const QString& text)
{
    return text.toDouble();
}

// A field left at zero (or empty) takes the fallback.
template<typename T>
void orDefault(T& value, const T& fallback)
{
    // T() is zero for numbers and the empty string for QString; a string holding a single space is
    // not replaced. Both arguments deduce the same T, so a row field and the Meter field it falls
    // back on must have the same type to compile.
    if (value == T())
        value = fallback;
}
}

const QString snAepCodeHandler::char12ResourcePath = QStringLiteral(":/Library/AEPdefault/AEP Codes 1,2.csv");
const QString snAepCodeHandler::char3ResourcePath = QStringLiteral(":/Library/AEPdefault/AEP chr 3.csv");

snAepCodeHandler::snAepCodeHandler()
{
    // The returned error is not kept. After a failure the maps are empty, so a later call of
    // initializeMetersCodeFromCsv tries both files again.
    initializeMetersCodeFromCsv(char12ResourcePath, char3ResourcePath);
}

ErrorCodeString snAepCodeHandler::initializeMetersCodeFromCsv(QString filePath, QString filePath2)
{
    // A table that already has entries is not read again, so calling this with other paths changes
    // nothing once both are filled.
    QMap<QString, MeterInfoChar2> codes = metersCode;
    QMap<QString, MeterInfoChar3> codes3 = metersCode3;
    ErrorCodeString result;
    if (codes.isEmpty())
        result = loadChar12(filePath, codes);
    // Skipped after a first failure, so the error reported is that of the first file.
    if (result.errorCode == ERR_NONE && codes3.isEmpty())
        result = loadChar3(filePath2, codes3);
    // This also drops a table that was filled before this call: if only the second one was empty
    // and its load fails, the first is cleared too.
    if (result.errorCode != ERR_NONE) {
        qWarning() << Q_FUNC_INFO << "meter-code tables not loaded:" << result.toString();
        metersCode.clear();
        metersCode3.clear();
        return result;
    }
    metersCode = codes;
    metersCode3 = codes3;
    return result;
}

ErrorCodeString snAepCodeHandler::loadChar12(const QString& filePath, QMap<QString, MeterInfoChar2>& table)
{
    // The order here is the contract with the values.at() indexes in the lambda below; a column
    // inserted in the middle shifts the indexes after it.
    static const QStringList columns = {QStringLiteral("TEST CODE"),
                                        QStringLiteral("FORM"),
                                        QStringLiteral("BASE"),
                                        QStringLiteral("VOLTS"),
                                        QStringLiteral("TA"),
                                        QStringLiteral("Kh (Watthours per disk revolution)"),
                                        QStringLiteral("RR"),
                                        QStringLiteral("Phase"),
                                        QStringLiteral("Wire"),
                                        QStringLiteral("Kt (electronic test pulse value)")};
    table.clear();
    return readCsv(filePath, char12Name, columns, [&table](const QStringList& values) {
        MeterInfoChar2 info;
        info.code = values.at(0);
        info.meterForm = integerOf(values.at(1));
        info.meterBase = values.at(2);
        info.meterVoltage = realOf(values.at(3));
        info.meterTA = realOf(values.at(4));
        info.meterKh = realOf(values.at(5));
        info.rr = static_cast<float>(realOf(values.at(6)));
        info.phase = integerOf(values.at(7));
        info.wire = integerOf(values.at(8));
        info.meterKt = realOf(values.at(9));

        // What the row leaves at zero, the form's default meter gives; Kt falls back on the row's own Kh.
        const Meter formDefault(MeterRules::isKnownForm(info.meterForm) ? quint8(info.meterForm) : quint8(0));
        // Only a zero form is replaced. A non-zero form that isKnownForm rejects keeps its number,
        // while its blank fields are filled from Meter(0).
        orDefault(info.meterForm, formDefault.meterForm);
        orDefault(info.meterBase, formDefault.meterBase);
        orDefault(info.meterVoltage, formDefault.meterVoltage);
        orDefault(info.meterTA, formDefault.meterTA);
        orDefault(info.meterKh, formDefault.meterKh);
        orDefault(info.rr, formDefault.RR);
        orDefault(info.phase, formDefault.phase);
        orDefault(info.wire, formDefault.wire);
        // Has to come after the Kh default. With Kh and Kt both 0 in the row and a form default Kh
        // of 7.2, both end as 7.2; in the other order Kt would stay 0.
        orDefault(info.meterKt, info.meterKh);
        // insert replaces an existing key, so the last row wins when a code is repeated.
        table.insert(info.code, info);
    });
}

ErrorCodeString snAepCodeHandler::loadChar3(const QString& filePath, QMap<QString, MeterInfoChar3>& table)
{
    // These must equal the file's headings to the character, the double space in the second
    // included. The last one heads the column that marks obsolete rows.
    static const QStringList columns = {QStringLiteral("Barcode Character"),
                                        QStringLiteral("AEP Internal  Meter Data System Code"),
                                        QStringLiteral("Manufacturer Name"), QStringLiteral("LAST UPDATE 1/10/2018")};
    table.clear();
    return readCsv(filePath, char3Name, columns, [&table](const QStringList& values) {
        MeterInfoChar3 info;
        info.code = values.at(0);
        info.MeterDataSystemCode = static_cast<float>(realOf(values.at(1)));
        info.meterManufacturer = values.at(2);
        // Only this exact upper-case text sets the flag. Decoding does not look at it, so an
        // obsolete entry still supplies its manufacturer.
        info.Obsolete = values.at(3) == QLatin1String("OBSOLETE");
        table.insert(info.code, info);
    });
}

Meter snAepCodeHandler::getMeterInfoByCode(const Meter& meter, const QString& code) const
{
    Meter result = meter;
    // Too short to name a type, so it is taken as a bare serial number; an empty code empties the
    // serial.
    if (code.size() <= 1) {
        result.meterSerial = code;
        return result;
    }
    // Looked up independently of the type: for "AB3075" the key is "3", and the manufacturer is
    // set even if "AB" is unknown.
    if (code.size() >= 3) {
        const auto maker = metersCode3.constFind(code.mid(2, 1));
        if (maker != metersCode3.constEnd())
            result.meterManufacturer = maker->meterManufacturer;
    }
    // The serial is written together with a known type; otherwise it stays as in the given meter.
    const auto type = metersCode.constFind(code.left(2));
    if (type != metersCode.constEnd()) {
        result.meterSerial = code;
        result.meterForm = type->meterForm;
        result.meterBase = type->meterBase;
        result.meterVoltage = type->meterVoltage;
        result.meterKh = type->meterKh;
        result.meterKt = type->meterKt;
        result.meterTA = type->meterTA;
        // The amperes here may be the form's default, filled in by loadChar12 when the row had
        // none.
        result.meterClass = MeterClassInfo::getMeterClassByTA(type->meterTA);
    }
    return result;
}
