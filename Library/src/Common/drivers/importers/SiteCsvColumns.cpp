/*
 * Builds the table that turns the text of one CSV cell into a field of a MeterStation. Four
 * templates combine a part selector and a member pointer into an apply function, and build() lists
 * the columns with them, repeating the CT and VT groups for three slots each. The table is made on
 * the first call of all() and shared by later callers. A number, integer or flag that does not
 * convert ends as 0 or false, so apply gives its caller no sign of a bad cell.
 */
#include "SiteCsvColumns.h"

namespace {
using Column = SiteCsvColumns::Column;

double number(const QString& text)
{
    bool ok = false;
    const double value = text.toDouble(&ok);
    return ok ? value : 0;
}

// An empty cell, "12.0" and a value beyond the qint32 range such as "3000000000" give 0; "010" is
// 10, since a leading zero does not mean octal here.
qint32 integer(const QString& text)
{
    bool ok = false;
    const qint32 value = text.toInt(&ok, 10);
    return ok ? value : 0;
}

// part picks the object inside the station and field the member to set on it, so one template
// serves the station itself, its site, meter, transformers and their ratios.
template<typename Part, typename Field>
Column textColumn(const char* name, Part part, Field field)
{
    // Captured by value, because the function stays in the table long after this call's parameters
    // are gone.
    return {QString::fromLatin1(name), [=](MeterStation& s, const QString& cell) { part(s).*field = cell; }};
}

template<typename Part, typename Field>
Column numberColumn(const char* name, Part part, Field field)
{
    return {QString::fromLatin1(name), [=](MeterStation& s, const QString& cell) { part(s).*field = number(cell); }};
}

template<typename Part, typename Field>
Column integerColumn(const char* name, Part part, Field field)
{
    return {QString::fromLatin1(name), [=](MeterStation& s, const QString& cell) { part(s).*field = integer(cell); }};
}

// Goes through integer(): "1", "2" and "-1" give true, while "0", an empty cell and words such as
// "true" or "yes" give false.
template<typename Part, typename Field>
Column flagColumn(const char* name, Part part, Field field)
{
    return {QString::fromLatin1(name), [=](MeterStation& s, const QString& cell) { part(s).*field = integer(cell) != 0; }};
}

QVector<Column> build()
{
    // The reference return types matter: with a deduced type these lambdas would return copies,
    // and the assignment in apply would not reach the station.
    const auto station = [](MeterStation& s) -> MeterStation& { return s; };
    const auto site = [](MeterStation& s) -> Site& { return s.site; };
    const auto meter = [](MeterStation& s) -> Meter& { return s.meter; };
    // meterImage has a lambda of its own because its cell is decoded into bytes. fromBase64 by
    // default skips characters outside its alphabet, so bad text raises no error at this point.
    QVector<Column> columns = {
        textColumn("siteId", station, &MeterStation::meterStationId),
        textColumn("siteCustomerName", station, &MeterStation::customerName),
        textColumn("siteService", station, &MeterStation::stationService),
        textColumn("siteDefaultSequence", station, &MeterStation::defaultSequence),
        integerColumn("siteCalFrequency", station, &MeterStation::stationCalPeriod),
        textColumn("siteNotes", station, &MeterStation::stationNotes),
        textColumn("siteName", site, &Site::siteName),
        textColumn("siteAddress", site, &Site::siteAddress),
        textColumn("siteAddress2", site, &Site::siteAddress2),
        textColumn("siteCity", site, &Site::siteCity),
        textColumn("siteState", site, &Site::siteState),
        textColumn("siteZipCode", site, &Site::siteZipCode),
        textColumn("siteCountry", site, &Site::siteCountry),
        textColumn("siteLocationCode", site, &Site::siteLocationCode),
        textColumn("siteDescription", site, &Site::siteDescription),
        numberColumn("siteLongitude", site, &Site::siteLongitude),
        numberColumn("siteLatitude", site, &Site::siteLatitude),
        textColumn("meterSerialNumber", meter, &Meter::meterSerial),
        textColumn("meterBase", meter, &Meter::meterBase),
        numberColumn("meterVoltage", meter, &Meter::meterVoltage),
        numberColumn("meterKh", meter, &Meter::meterKh),
        numberColumn("meterKt", meter, &Meter::meterKt),
        integerColumn("meterClass", meter, &Meter::meterClass),
        numberColumn("meterTA", meter, &Meter::meterTA),
        numberColumn("meterAccuracyClass", meter, &Meter::meterAccuracyClass),
        textColumn("meterManufacturer", meter, &Meter::meterManufacturer),
        textColumn("meterModel", meter, &Meter::meterModel),
        textColumn("meterCatalogNum", meter, &Meter::meterCatalogNum),
        textColumn("meterUtilitySerial", meter, &Meter::meterUtilitySerial),
        textColumn("meterComSerial", meter, &Meter::meterComSerial),
        textColumn("meterFunctionalityCode", meter, &Meter::meterFunctionalityCode),
        flagColumn("meterHasDemand", meter, &Meter::hasDemand),
        flagColumn("meterHasKYZ", meter, &Meter::hasKYZ),
        flagColumn("meterIsBidirectional", meter, &Meter::isBidirectional),
        flagColumn("meterVectorialArithmatic", meter, &Meter::vectorialArithmatic),
        {QStringLiteral("meterImage"),
         [](MeterStation& s, const QString& cell) { s.meter.meterImage = QByteArray::fromBase64(cell.toLatin1()); }},
        textColumn("meterNotes", meter, &Meter::meterNotes),
        flagColumn("meterRetired", meter, &Meter::meterRetired),
        textColumn("meterDefaultSequence", meter, &Meter::defaultSequence),
    };
    for (int slot = 0; slot < 3; ++slot) {
        // Slots 0, 1 and 2 give the prefixes ctA, ctB and ctC, so the letter in the file's header
        // decides the array index.
        const QString prefix = QStringLiteral("ct") + QChar('A' + slot);
        const auto ct = [slot](MeterStation& s) -> Ct& { return s.ct[slot]; };
        // The file describes one ratio per transformer, which goes to entry 0; other entries are
        // not touched.
        const auto ratio = [slot](MeterStation& s) -> CtRatio& { return s.ct[slot].ctRatios[0]; };
        const QVector<Column> ctColumns = {
            textColumn("Serial", ct, &Ct::ctSerial),
            numberColumn("PriNoml", ratio, &CtRatio::priNoml),
            numberColumn("SecNoml", ratio, &CtRatio::secNoml),
            textColumn("AccClass", ratio, &CtRatio::accClass),
            textColumn("BurdenClass", ratio, &CtRatio::burdenClass),
            numberColumn("RatingFactor", ratio, &CtRatio::ratingFactor),
            numberColumn("MaxTestBurden", ratio, &CtRatio::maxTestBurden),
            textColumn("Model", ct, &Ct::ctModel),
            textColumn("Manufacturer", ct, &Ct::ctManufacturer),
            textColumn("Notes", ct, &Ct::ctNotes),
            flagColumn("Retired", ct, &Ct::ctRetired),
        };
        // Taken by value so that the name can be changed: "Serial" becomes "ctASerial" before the
        // column joins the table.
        for (Column column : ctColumns) {
            column.name.prepend(prefix);
            columns << column;
        }
    }
    // Same scheme for vtA to vtC, but without the rating factor and maximum test burden that the
    // CT group has.
    for (int slot = 0; slot < 3; ++slot) {
        const QString prefix = QStringLiteral("vt") + QChar('A' + slot);
        const auto vt = [slot](MeterStation& s) -> Vt& { return s.vt[slot]; };
        const auto ratio = [slot](MeterStation& s) -> VtRatio& { return s.vt[slot].vtRatios[0]; };
        const QVector<Column> vtColumns = {
            textColumn("Serial", vt, &Vt::vtSerial),
            numberColumn("PriNoml", ratio, &VtRatio::priNoml),
            numberColumn("SecNoml", ratio, &VtRatio::secNoml),
            textColumn("AccClass", ratio, &VtRatio::accClass),
            textColumn("BurdenClass", ratio, &VtRatio::burdenClass),
            textColumn("Model", vt, &Vt::vtModel),
            textColumn("Manufacturer", vt, &Vt::vtManufacturer),
            textColumn("Notes", vt, &Vt::vtNotes),
            flagColumn("Retired", vt, &Vt::vtRetired),
        };
        for (Column column : vtColumns) {
            column.name.prepend(prefix);
            columns << column;
        }
    }
    return columns;
}
}

const QVector<SiteCsvColumns::Column>& SiteCsvColumns::all()
{
    // Initialised once even when several threads call first, and the reference stays valid until
    // the program ends.
    static const QVector<Column> columns = build();
    return columns;
}

const QStringList& SiteCsvColumns::required()
{
    // meterForm is required although all() has no column for it, so looking up these names in
    // all() does not find every one.
    static const QStringList names = {QStringLiteral("siteId"), QStringLiteral("siteService"),
                                      QStringLiteral("siteName"), QStringLiteral("meterSerialNumber"),
                                      QStringLiteral("meterForm")};
    return names;
}
