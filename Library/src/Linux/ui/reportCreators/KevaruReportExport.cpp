/*
 * Turns one station result into a PDF and puts it on a USB drive. exportToDrive looks up the
 * station and passes writeReport as a callback to UsbReportCopy, which chooses the path and copies
 * the file. writeReport groups the stored results by test, has the creator draw them section by
 * section, and collects each failure in one list instead of stopping. That list becomes the
 * returned error, so an error can come with a finished report.
 */
#include "KevaruReportExport.h"

#include "Common/database/DatabaseHandle.h"
#include "Common/ui/reportCreators/KevaruReportCreator.h"
#include "Common/ui/reportCreators/MeterTestFigures.h"
#include "Linux/ui/reportCreators/UsbReportCopy.h"

#include <QDebug>

#include <algorithm>
#include <map>

namespace {
// Index and iteration count from 0 but are shown from 1: index 0 with iteration 2 gives "1-3".
QString testNumber(const I_TestResult& result)
{
    return QStringLiteral("%1-%2").arg(result.testIndex + 1).arg(result.testIteration + 1);
}

// Results grouped by test index, then iteration, in ascending order.
template<typename R>
std::map<std::pair<qint32, qint32>, QVector<R>> byTest(const QVector<R>& results)
{
    // Results within a group keep their input order. Input of tests (1,0), (0,0), (1,0) gives
    // group (0,0) with one result, then (1,0) with two.
    std::map<std::pair<qint32, qint32>, QVector<R>> groups;
    for (const R& result : results)
        groups[{result.testIndex, result.testIteration}].append(result);
    return groups;
}

// Joins the results of phases 0, 1 and 2 in that order, so runs must be indexable from 0 to 2. R
// cannot be deduced from the argument, so callers name both template arguments.
template<typename Runs, typename R>
QVector<R> allResults(const Runs& runs)
{
    QVector<R> all;
    for (int phase = 0; phase < 3; ++phase)
        all += runs[phase].results;
    return all;
}

// Keeps the results whose type is listed, in their input order; the result may be empty, and
// byTest then yields no group.
template<typename R>
QVector<R> ofTypes(const QVector<R>& results, std::initializer_list<TestSetup::TestType> types)
{
    QVector<R> kept;
    for (const R& result : results) {
        if (std::find(types.begin(), types.end(), result.testType) != types.end())
            kept.append(result);
    }
    return kept;
}

QString kindName(TestSetup::TestType type)
{
    static const QMap<TestSetup::TestType, QString> names = {
        {TestSetup::MeterReadings, QStringLiteral("Meter readings")},
        {TestSetup::CtBurden, QStringLiteral("CT burden")},
        {TestSetup::CtDemagnetization, QStringLiteral("CT demagnetization")},
        {TestSetup::VtRatioAndBurden, QStringLiteral("VT ratio with burden")},
    };
    // A kind without a name here still gets a text with its number, so the note about it stays
    // readable.
    return names.value(type, QStringLiteral("Test type %1").arg(qint32(type)));
}
}

MeterStation KevaruReportExport::stationOf(const MeterStationSequenceResult& result)
{
    // A key of 0 means that the result names no revision. A lookup that comes back with recordKey
    // 0 counts as not found and also falls through to the lookup by id.
    if (result.meterStationKey != 0) {
        const MeterStation tested = m_db.getMeterStation(result.meterStationKey, false);
        if (tested.recordKey != 0)
            return tested;
    }
    return m_db.getMeterStation(result.meterStationId);
}

ErrorCodeString KevaruReportExport::writeReport(const MeterStationSequenceResult& result, const MeterStation& station,
                                                ReportCreatorPrefs prefs, const QString& pdfPath, int* pages)
{
    // prefs is a copy, so setting the path does not change the caller's preferences.
    prefs.reportFileName = pdfPath;
    KevaruReportCreator creator(prefs, result, station);
    // This is the one failure that ends the report early; *pages is then left untouched.
    if (!creator.isOpen())
        return ErrorCodeString(ERR_FILE_OPEN, QStringLiteral("Failed to open ") + pdfPath);
    QStringList missing;
    // Logs an error and adds it to the list as "section (reason)"; ERR_NONE adds nothing. The
    // check before the harmonics notes searches these entries for "Site scan", so that section
    // name must stay the same in both places.
    const auto note = [&](const QString& section, const ErrorCodeString& error) {
        if (error.errorCode == ERR_NONE)
            return;
        qWarning().noquote() << Q_FUNC_INFO << section << error.toString();
        missing << section + QStringLiteral(" (") + error.errorString + QLatin1Char(')');
    };
    const auto notDrawn = [&](const I_TestResult& test) {
        note(kindName(test.testType) + QStringLiteral(" test ") + testNumber(test),
             ErrorCodeString(ERR_BAD_DATA, QStringLiteral("the report has no section for this kind of test")));
    };

    note(QStringLiteral("First page"), creator.addSiteTestFirstPage());
    if (!result.ssResults.isEmpty())
        note(QStringLiteral("Site scan"), creator.drawSiteScanInfo());
    note(QStringLiteral("As found as left table"), creator.drawAFALTable());

    using Draw = ErrorCodeString (KevaruReportCreator::*)(const MeterTestResult&);
    // The drawing methods share one signature, so a single loop serves them all. A kind absent
    // from this map yields nullptr and is noted as not drawn, unless it is a drive test.
    static const QMap<TestSetup::TestType, Draw> meterSections = {
        {TestSetup::MeterAccuracy, &KevaruReportCreator::drawMeterAccuracyData},
        {TestSetup::MeterTimeRun, &KevaruReportCreator::drawMeterTimeRunData},
        {TestSetup::MeterTimedRegister, &KevaruReportCreator::drawMeterTimedRegisterData},
        {TestSetup::MeterEnergyDelivery, &KevaruReportCreator::drawMeterEnergyDeliveryData},
        {TestSetup::MeterDemand, &KevaruReportCreator::drawMeterDemandData},
    };
    for (const MeterTestResult& test : result.meterSequenceResult.results) {
        if (const Draw draw = meterSections.value(test.testType, nullptr))
            note(QStringLiteral("Meter test ") + testNumber(test), (creator.*draw)(test));
        // A drive test only runs the meter in: it has no figures to report.
        else if (test.testType != TestSetup::MeterDrive)
            notDrawn(test);
    }

    // Every iteration of a test is a section of its own: a section takes one
    // result per CT.
    const QVector<CtTestResult> cts = allResults<decltype(result.ctSequenceResult), CtTestResult>(result.ctSequenceResult);
    for (const auto& [test, group] : byTest(ofTypes(cts, {TestSetup::CtVerification})))
        note(QStringLiteral("CT Verification Test %1-%2").arg(test.first + 1).arg(test.second + 1),
             creator.drawCtVerificationData(group));
    for (const auto& [test, group] : byTest(ofTypes(cts, {TestSetup::CtRatio, TestSetup::CtBurden, TestSetup::CtRatioAndBurden}))) {
        // A group of burden results alone has no ratio to draw, and one note stands for the whole
        // group. A group of one CtRatio and two CtBurden results is passed on complete, burden
        // results included.
        const QVector<CtTestResult> burdenOnly = ofTypes(group, {TestSetup::CtBurden});
        if (burdenOnly.size() == group.size()) {
            notDrawn(group.first());
            continue;
        }
        note(QStringLiteral("Ratio with Burden Test %1-%2").arg(test.first + 1).arg(test.second + 1),
             creator.drawRatioWithBurdenData(group));
    }
    for (const CtTestResult& test : ofTypes(cts, {TestSetup::CtDemagnetization}))
        notDrawn(test);

    // These results only decide whether a missing reading is reported; the figures drawn come from
    // the database rows.
    const QVector<CtTestResult> admittance = ofTypes(cts, {TestSetup::CtAdmittance});
    // The time limit for the queries lies one second past the start of the run: a start at
    // 10:00:00 gives 10:00:01.
    const QDateTime before = result.startTime.addSecs(1);
    const KeyValueArray newest = m_db.getAdmittanceResultsByStationId(result.meterStationId, before, 1, Qt::DescendingOrder);
    // The newest row must belong to this run, or readings of another run would appear as this
    // run's. Only then are up to ten rows fetched, newest first, for the section.
    if (!newest.isEmpty()
        && newest.first().value(QStringLiteral("meterStationSequenceResultId")) == result.sequenceResultId) {
        const KeyValueArray rows = m_db.getAdmittanceResultsByStationId(result.meterStationId, before, 10,
                                                                        Qt::DescendingOrder);
        note(QStringLiteral("Admittance Test"), creator.drawAdmittanceData(rows));
    } else if (!admittance.isEmpty()) {
        note(QStringLiteral("Admittance Test"),
             ErrorCodeString(ERR_BAD_DATA, QStringLiteral("no stored error-free reading of this run")));
    }

    const QVector<VtTestResult> vts = allResults<decltype(result.vtSequenceResult), VtTestResult>(result.vtSequenceResult);
    for (const auto& [test, group] : byTest(ofTypes(vts, {TestSetup::VtVerification})))
        note(QStringLiteral("VT Verification Test %1-%2").arg(test.first + 1).arg(test.second + 1),
             creator.drawVtVerificationData(group));
    // Verification is the one VT kind with a section; other kinds are noted once per result, not
    // once per group.
    for (const VtTestResult& test : vts) {
        if (test.testType != TestSetup::VtVerification)
            notDrawn(test);
    }

    // Without any site scan the harmonics charts have nothing to show; that
    // is no loss. With scans that all failed, the site scan says so already.
    const ErrorCodeString linear = creator.drawLinearHarmonicsChart();
    // Both charts are attempted in any case; only the reporting of their errors depends on the
    // site scans.
    const ErrorCodeString logarithmic = creator.drawLogarithmicHarmonicsChart();
    // A failed site scan is thus listed once and not again for each chart.
    if (!result.ssResults.isEmpty() && missing.filter(QStringLiteral("Site scan")).isEmpty()) {
        note(QStringLiteral("Linear Harmonics Chart"), linear);
        note(QStringLiteral("Logarithmic Harmonics Chart"), logarithmic);
    }
    creator.finishDocument();
    if (pages)
        *pages = creator.pageCount();
    // The document is already finished here: this error names what is absent from it and does not
    // mean that no file exists.
    if (!missing.isEmpty())
        return ErrorCodeString(ERR_BAD_DATA, QStringLiteral("Report written without: ") + missing.join(QStringLiteral("; ")));
    return ErrorCodeString();
}

QString KevaruReportExport::reportFileName(const QString& stationId, const QDateTime& startTime, qint64 nowMs)
{
    return UsbReportCopy::reportFileName(stationId, startTime, nowMs);
}

ErrorCodeString KevaruReportExport::exportToDrive(const MeterStationSequenceResult& result,
                                                  const QString& driveFolder, const ReportCreatorPrefs& prefs,
                                                  QString* copiedTo)
{
    // A recordKey of 0 marks a result that is not saved; it is refused before any file is made.
    if (result.recordKey == 0)
        return ErrorCodeString(ERR_BAD_DATA, QStringLiteral("Save the test results before exporting a report"));
    // The time of the export is part of the name, so exporting the same result again later does
    // not collide with the earlier file on the drive.
    const QString name = reportFileName(result.meterStationId, result.startTime, QDateTime::currentMSecsSinceEpoch());
    const MeterStation station = stationOf(result);
    // The lambda captures by reference, which holds because writeAndCopy calls it before
    // returning.
    return UsbReportCopy::writeAndCopy(
        driveFolder, name, [&](const QString& pdf) { return writeReport(result, station, prefs, pdf); }, copiedTo);
}
