// A saved meter sequence result printed as the library's meter report: what
// an office program would make of the unit's database. The meter test board
// itself makes no report, so its end-to-end checks read the result they ran
// back through this.
//   pazzik_saved_report DATABASE RESULT_KEY PDF
// Reads the result by its record key (with its tests) and its meter by the
// result's meter key, writes the report with percent errors to PDF and
// prints the number of pages. Exits 1 when the result is not stored or the
// report is incomplete.
#include "Common/database/DatabaseHandle.h"
#include "Common/drivers/RootPath.h"
#include "Common/structs/ErrorCodes.h"
#include "Common/ui/reportCreators/PazzikReportCreator.h"

#include <QApplication>
#include <QFileInfo>
#include <QTextStream>

int main(int argc, char** argv)
{
    // The report's tables are widgets: an application, drawn off screen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTextStream err(stderr);
    const QStringList args = QCoreApplication::arguments();
    bool keyRead = false;
    const qint64 key = args.value(2).toLongLong(&keyRead);
    if (args.size() != 4 || !keyRead || !QFileInfo(args.at(1)).isFile()) {
        err << "usage: pazzik_saved_report DATABASE RESULT_KEY PDF\n";
        return 2;
    }
    // The file named, not one under a simulated unit's root.
    RootPath::setRoot(QString());
    DatabaseHandle db(QFileInfo(args.at(1)).absoluteFilePath(), true);
    const MeterSequenceResult result = db.getMeterSequenceResult(key);
    if (result.recordKey != key) {
        err << "no meter sequence result " << key << " in " << args.at(1) << "\n";
        return 1;
    }
    const Meter meter = db.getMeter(result.meterKey, false);

    ReportCreatorPrefs prefs;
    prefs.useRegistration = false;
    prefs.reportFileName = QFileInfo(args.at(3)).absoluteFilePath();
    prefs.nomMeterSN = QStringLiteral("Meter SN");
    int pages = 0;
    ErrorCodeString printed;
    {
        // The file is complete once the creator is gone.
        PazzikReportCreator creator(prefs, result, meter);
        printed = creator.printReportToPdf();
        pages = creator.pageCount();
    }
    if (printed.errorCode != ERR_NONE) {
        err << "report of " << key << ": " << printed.toString() << "\n";
        return 1;
    }
    QTextStream(stdout) << pages << " pages\n";
    return 0;
}
