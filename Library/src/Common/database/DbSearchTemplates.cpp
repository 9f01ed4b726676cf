/*
 * Ties each search script to the column names it presents and hands out both together. One
 * constant table, keyed by file name, answers for the list of files and for the columns of one
 * file; loading reads the script from the dbTable helper folder and then puts its columns in
 * force. A new search script needs its entry here, since the columns are not derived from the SQL.
 */
#include "DbSearchTemplates.h"

#include "Common/database/DbScripts.h"
#include "Common/database/DbSession.h"

#include <QMap>

namespace {
// The lookup is by exact file name, case included, so a key must be spelt as the script is. The
// column names are not always worded like the file: searchPt.sql presents "VT Serial".
const QMap<QString, QStringList>& catalogue()
{
    // Built at the first call instead of at program start, so it does not depend on the order in
    // which static objects of other files are set up. C++ makes that first call thread-safe, and
    // the map is constant afterwards, so the returned reference can be shared without a lock.
    static const QMap<QString, QStringList> templates = {
        {QStringLiteral("searchCt.sql"),
         {"CT Serial", "Ratio", "Acc. Class", "Burden Class", "Rating Factor", "Model", "Manufacturer",
          "Last Test Date"}},
        {QStringLiteral("searchCtSequenceResult.sql"),
         {"CT Serial", "Date Performed", "Performed By", "Test Device", "Ratio", "ctSequenceResultKey"}},
        {QStringLiteral("searchDromilSequence.sql"),
         {"Sequence Name", "# Of Tests", "AC / DC", "Tolerance", "recordKey"}},
        {QStringLiteral("searchEvseCharger.sql"),
         {"Charger Serial", "Model", "Manufacturer", "Customer", "Number of Ports", "Latest Test Date",
          "Site Name", "Site Address", "Location Code", "Last Updated", "recordKey"}},
        {QStringLiteral("searchEvseSequenceResult.sql"),
         {"Charger Serial", "Site Name", "Site Address", "Location Code", "Date Performed", "Performed By",
          "AC / DC", "Test Device", "Port Name", "Port Type", "evseSequenceResultKey"}},
        {QStringLiteral("searchKevaruSequence.sql"),
         {"Sequence Name", "# Of Tests", "Service", "Tolerance", "recordKey"}},
        {QStringLiteral("searchMeter.sql"),
         {"Meter Serial", "Meter Form", "Utility Serial", "Comm. Serial", "Model", "Manufacturer",
          "Demand Capable", "Kh / Kt", "TA", "Class", "Acc. Class", "Last Test Date", "Last Updated", "recordKey"}},
        {QStringLiteral("searchMeterSequenceResult.sql"),
         {"Meter Serial", "Date Performed", "Performed By", "Service", "Test Device", "Tolerance",
          "Average Error", "Pass / Fail", "meterSequenceResultKey"}},
        {QStringLiteral("searchMeterStation.sql"),
         {"Station ID", "Service", "Site Name", "Site Address", "Location Code", "Last Visit", "Meter Serial",
          "Utility Serial", "Comm. Serial", "CT A Serial", "CT B Serial", "CT C Serial", "VT A Serial",
          "VT B Serial", "VT C Serial", "Customer", "Last Updated", "recordKey"}},
        {QStringLiteral("searchMeterStationSequenceResult.sql"),
         {"Meter Station ID", "Site Name", "Site Address", "Location Code", "Date Performed", "Performed By",
          "Service", "Test Device", "Meter Test Results", "CT Test Results", "VT Test Results",
          "Site Scan Test Results", "meterStationSequenceResultKey"}},
        {QStringLiteral("searchPazzikSeriesParallelSequence.sql"),
         {"Sequence Name", "# Of Tests", "Service", "Tolerance", "recordKey"}},
        {QStringLiteral("searchPazzikThreePhaseSequence.sql"),
         {"Sequence Name", "# Of Tests", "Service", "Tolerance", "recordKey"}},
        {QStringLiteral("searchPt.sql"),
         {"VT Serial", "Ratio", "Acc. Class", "Burden Class", "Model", "Manufacturer", "Last Test Date"}},
        {QStringLiteral("searchPtSequenceResult.sql"),
         {"VT Serial", "Date Performed", "Performed By", "Test Device", "Ratio", "vtSequenceResultKey"}},
    };
    return templates;
}
}

// The names come in ascending order of the keys, as QMap keeps them, whatever the order of the
// entries above.
QStringList DbSearchTemplates::fileNames()
{
    return catalogue().keys();
}

QStringList DbSearchTemplates::resultColumns(const QString& fileName)
{
    // value() gives an empty list for an unknown name and, unlike a non-const operator[], adds no
    // entry to the map.
    return catalogue().value(fileName);
}

// The name is not checked against the catalogue first: an unknown one is still passed to
// fromFile() and then gets an empty column list.
SqlTemplate DbSearchTemplates::load(const QString& fileName)
{
    SqlTemplate search = SqlTemplate::fromFile(DbScripts::dbTableHelperSqlScriptsPath + fileName);
    search.setResultColumns(resultColumns(fileName));
    return search;
}
