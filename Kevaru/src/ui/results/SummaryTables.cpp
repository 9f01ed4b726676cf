/*
 * Sorts a station's sequence result into nine lists and writes one list at a time into a table
 * widget. sort() fills the lists; build() clears the table, sets header and column widths, then
 * passes the list to the setup method of its category. The category number indexes headers,
 * widths, titles and button texts alike, so these lists must keep the order of the enum. The setup
 * methods cast results without asking their kind first, so a list must be built under the category
 * it was sorted into.
 */
#include "SummaryTables.h"

#include "ui/KevaruTheme.h"

#include "Common/structs/staticStructs/CtBurdenClass.h"
#include "Common/ui/utils/PhaseName.h"
#include "Common/ui/utils/u_CustomTableWidget.h"
#include "rules/MeterResultFigures.h"
#include "ui/u_Page.h"

#include <QDebug>
#include <QMap>
#include <QTime>

#include <algorithm>
#include <cmath>
#include <numeric>

namespace {
// These texts are compared as well as shown: testError is tested against the skipped text, and the
// colouring finds its column and picks its colour by them. The skipped text must therefore stay
// equal to the one the results carry.
const QString pass = QStringLiteral("PASS");
const QString fail = QStringLiteral("FAIL");
const QString skipped = QStringLiteral("Skipped");
const QString passFailHeader = QStringLiteral("PASS/FAIL");
const QString delta = QString(QChar(0x0394));

QString fixed(double value, int decimals)
{
    return QString::number(value, 'f', decimals);
}

QString verdict(const I_TestResult& result)
{
    return result.passed ? pass : fail;
}

// Registration shows 100 + the error, without a percent sign.
QString errorCell(double percentError, bool useRegistration)
{
    // An error of -0.25 reads "99.750" under registration and "-0.250%" without.
    return useRegistration ? fixed(100 + percentError, 3) : fixed(percentError, 3) + QLatin1Char('%');
}

// The fraction is cut off, not rounded, and whole days drop out because a QTime covers a single
// day: 90061.9 becomes 90061, then 3661, shown as "01:01:01".
QString timeOfDay(double seconds)
{
    const qint64 whole = qint64(std::trunc(seconds));
    return QTime(0, 0).addSecs(int(whole % 86400)).toString(QStringLiteral("hh:mm:ss"));
}

// Guards the access to station.ct, which is indexed by phase; the unsigned type already rules out
// negative values.
bool isPhase(quint8 phase)
{
    return phase <= 2;
}

// Pads a row whose first cells are given, so that it still has one cell per column: 3 + 5 for the
// ratio tables, 3 + 4 for the burden table.
QStringList blanks(int count)
{
    QStringList cells;
    for (int i = 0; i < count; ++i)
        cells << QString();
    return cells;
}

// Acts on the row appended last, so it has to follow appendRow() directly, before another row
// comes in.
void halveLastRow(u_CustomTableWidget* table)
{
    const int row = table->getNumRows() - 1;
    table->setRowHeight(row, table->rowHeight(row) / 2);
}
}

// One list per category, in enum order. Each setup method appends as many cells as its list has
// titles, so a new column needs a change in both places and in columnWidths. The two ratio lists
// are alike because setupRatioTable() writes both, and the last three because setupVerdictTable()
// does.
const QVector<QStringList> SummaryTables::headersList = {
    {QStringLiteral("INDEX"), QStringLiteral("LOAD"), QStringLiteral("TEST"), passFailHeader, QStringLiteral("%ERR"),
     QStringLiteral("PARAM")},
    {QStringLiteral("INDEX"), QStringLiteral("PHASE"), passFailHeader, QStringLiteral("MEASURED(PRI:SEC)"),
     QStringLiteral("RATIO"), QStringLiteral("RCF"), delta + QStringLiteral("ph"), QStringLiteral("ACC. CLASS")},
    {QStringLiteral("INDEX"), QStringLiteral("PHASE"), passFailHeader, QStringLiteral("MEASURED(PRI:SEC)"),
     QStringLiteral("RATIO"), QStringLiteral("RCF"), delta + QStringLiteral("ph"), QStringLiteral("ACC. CLASS")},
    {QStringLiteral("INDEX"), QStringLiteral("PHASE"), passFailHeader, delta + QStringLiteral("I(%)"),
     delta + QStringLiteral("I"), QStringLiteral("MAX I"), QStringLiteral("MAX BURDEN")},
    {QStringLiteral("INDEX"), QStringLiteral("# VOLTAGES"), QStringLiteral("# CURRENTS"), QStringLiteral("# PROBES")},
    {QStringLiteral("INDEX"), QStringLiteral("PHASE"), passFailHeader, QStringLiteral("ADM")},
    {QStringLiteral("INDEX"), QStringLiteral("PHASE"), passFailHeader},
    {QStringLiteral("INDEX"), QStringLiteral("PHASE"), passFailHeader},
    {QStringLiteral("INDEX"), QStringLiteral("PHASE"), passFailHeader},
};

const QStringList SummaryTables::btnF1Text = {
    QStringLiteral("METER"), QStringLiteral("RwB"), QStringLiteral("RATIO"), QStringLiteral("BURDEN"),
    QStringLiteral("SITESCAN"), QStringLiteral("ADM"), QStringLiteral("DEMAG"), QStringLiteral("CT VRFY"),
    QStringLiteral("VT VRFY"),
};

const QStringList SummaryTables::tableTitle = {
    QStringLiteral("Meter Test Results"), QStringLiteral("Ratio With Burden Test Results"),
    QStringLiteral("Ratio Test Results"), QStringLiteral("Burden Test Results"), QStringLiteral("SiteScan Results"),
    QStringLiteral("Admittance Test Results"), QStringLiteral("Demag Results"), QStringLiteral("CT Verification Results"),
    QStringLiteral("VT Verification Results"),
};

// Wanted widths in pixels, one per header. build() uses them as they are if they fit and shrinks
// them if not: the meter columns add up to 970, the ratio columns to 1004.
const QVector<QVector<int>> SummaryTables::columnWidths = {
    {160, 100, 100, 170, 220, 220},
    {90, 90, 124, 220, 150, 110, 110, 110},
    {90, 90, 124, 220, 150, 110, 110, 110},
    {142, 124, 142, 142, 142, 142, 142},
    {142, 142, 142, 142},
    {142, 142, 142, 142},
    {142, 124, 142},
    {142, 124, 142},
    {142, 124, 142},
};

const QColor SummaryTables::passColor(62, 201, 0);
const QColor SummaryTables::failColor(255, 0, 0);
// For a verdict cell that holds neither PASS nor FAIL, such as a skipped test or an error text.
const QColor SummaryTables::otherColor(255, 238, 0);
const QColor SummaryTables::asFoundColor(255, 230, 153);

// The reference points into the given result and must not outlive it. A result that is neither CT,
// VT nor SiteScan is taken as a meter result.
const I_TestResult& SummaryTables::head(const GenTestResult& result)
{
    if (result.isCtTestResult())
        return result.castAsCtTestResult();
    if (result.isVtTestResult())
        return result.castAsVtTestResult();
    if (result.isSiteScanTestResult())
        return result.castAsSiteScanTestResult();
    return result.castAsMeterTestResult();
}

// Every phase's results are shown, interleaved by turn: a phase with more
// results than phase A (or a run without phase A) must not lose rows.
SummaryTables::Sorted SummaryTables::sort(const MeterStationSequenceResult& result)
{
    // Every category gets a list, even if it stays empty, so a caller can index the return value
    // by category without checking its size.
    Sorted sorted(NUM_TEST_RESULT_TYPES);
    for (const MeterTestResult& test : result.meterSequenceResult.results)
        sorted[MET_INDEX].append(GenTestResult(test));
    for (const SiteScanTestResult& scan : result.ssResults)
        sorted[SS_INDEX].append(GenTestResult(scan));

    // Built once, on the first call. CT test types that are not listed here have no table.
    static const QMap<TestSetup::TestType, int> ctCategory = {
        {TestSetup::CtRatioAndBurden, RWB_INDEX}, {TestSetup::CtRatio, RAT_INDEX},
        {TestSetup::CtBurden, BUR_INDEX},         {TestSetup::CtAdmittance, ADM_INDEX},
        {TestSetup::CtDemagnetization, DEMAG_INDEX}, {TestSetup::CtVerification, CT_VRFY_INDEX},
    };
    // The phase with the most results sets the number of turns. With 3, 1 and 2 results on phases
    // 0, 1 and 2 the rows come in the phase order 0, 1, 2, 0, 2, 0.
    int ctTurns = 0;
    int vtTurns = 0;
    for (int phase = 0; phase < 3; ++phase) {
        ctTurns = std::max(ctTurns, int(result.ctSequenceResult[phase].results.size()));
        vtTurns = std::max(vtTurns, int(result.vtSequenceResult[phase].results.size()));
    }
    for (int turn = 0; turn < ctTurns; ++turn) {
        for (int phase = 0; phase < 3; ++phase) {
            const QVector<CtTestResult>& tests = result.ctSequenceResult[phase].results;
            // A phase that has run out is passed over rather than ending the turn, since a later
            // phase may still have a result.
            if (turn >= tests.size())
                continue;
            // The -1 stands for a type without a category; such a result is left out.
            const int category = ctCategory.value(tests.at(turn).testType, -1);
            if (category >= 0)
                sorted[category].append(GenTestResult(tests.at(turn)));
        }
    }
    for (int turn = 0; turn < vtTurns; ++turn) {
        for (int phase = 0; phase < 3; ++phase) {
            const QVector<VtTestResult>& tests = result.vtSequenceResult[phase].results;
            if (turn >= tests.size() || tests.at(turn).testType != TestSetup::VtVerification)
                continue;
            // The wrapper is made for the VT type first, because the assignment goes through
            // castAsVtTestResult() into the result it holds.
            GenTestResult wrapped(TestSetup::VtVerification);
            wrapped.castAsVtTestResult() = tests.at(turn);
            sorted[VT_VRFY_INDEX].append(wrapped);
        }
    }
    return sorted;
}

QStringList SummaryTables::headers(int category, bool useRegistration)
{
    // A working copy, so the title replaced below does not reach the shared list. An unknown
    // category gives an empty list.
    QStringList shown = headersList.value(category);
    if (category == MET_INDEX && useRegistration)
        shown[4] = QStringLiteral("REG");
    return shown;
}

void SummaryTables::build(u_CustomTableWidget* table, int category, const QVector<GenTestResult>& results,
                          const Context& context)
{
    table->clearTable();
    // The header has to be in place before the rows are written, because setPassFailColors() and
    // clearSkippedValues() look for their column by its title.
    table->setHeader(headers(category, context.useRegistration));
    // The CT tables' headers are longer than their columns are wide, and the
    // ratio tables' columns wider than the table: a smaller header font, and
    // the columns narrowed in proportion, keep every title whole on screen.
    const QVector<int>& widths = columnWidths.value(category);
    if (category == RWB_INDEX || category == RAT_INDEX || category == BUR_INDEX) {
        const QFont header = KevaruTheme::paintFont(QStringLiteral("tableSmallHeader"));
        table->setHeaderFont(header.family(), KevaruTheme::look().colour(QStringLiteral("text")),
                             header.pointSize(), header.weight());
    }
    const int total = std::accumulate(widths.begin(), widths.end(), 0);
    // The frame takes its width on both sides. The table needs its proper size before this call,
    // since the columns are fitted to the width it has now.
    const int room = table->width() - 2 * table->frameWidth();
    // Multiplying before dividing matters, as room / total alone would be 0 in integers. With room
    // 998 and total 1004, a width of 220 becomes 218 and 90 becomes 89; rounding down keeps the
    // sum within the room.
    for (int c = 0; c < widths.size(); ++c)
        table->setColumnWidth(c, total > room ? widths.at(c) * room / total : widths.at(c));
    switch (category) {
    case MET_INDEX:
        setupMetTable(table, results, context);
        break;
    case RWB_INDEX:
    case RAT_INDEX:
        setupRatioTable(table, results, context.station);
        break;
    case BUR_INDEX:
        setupBurTable(table, results, context.station);
        break;
    case SS_INDEX:
        setupSSTable(table, results);
        break;
    case ADM_INDEX:
        setupAdmTable(table, results);
        break;
    // Demag, CT verification and VT verification have nothing but a verdict to show and share one
    // layout.
    default:
        setupVerdictTable(table, results);
        break;
    }
}

// Both numbers are stored from 0 and shown from 1: testIndex 2 with testIteration 0 gives "3-1".
QString SummaryTables::indexText(const GenTestResult& result)
{
    const I_TestResult& test = head(result);
    return QString::number(test.testIndex + 1) + QLatin1Char('-') + QString::number(test.testIteration + 1);
}

// Checks the kind before the cast, for callers that hold a result of unknown kind. setupMetTable()
// has the meter result already and calls meterParam() directly.
QString SummaryTables::getMeterTestParamStr(const GenTestResult& result)
{
    if (!result.isMeterTestResult()) {
        qWarning() << Q_FUNC_INFO << "This should ever happen 2!";
        return QString();
    }
    return meterParam(result.castAsMeterTestResult());
}

// The test type decides which field is the parameter: a pulse count, a duration, an energy or the
// length of a subinterval. A targetSeconds of 90 gives "00:01:30", and a targetEnergyDeliver of
// 1.5 in Wh gives "1.500 Wh". Other types leave the cell blank.
QString SummaryTables::meterParam(const MeterTestResult& test)
{
    switch (test.testType) {
    case TestSetup::MeterAccuracy: {
        const qint32 pulses = MeterResultFigures::countedPulses(test);
        return fixed(pulses, 0) + (pulses == 1 ? QStringLiteral(" pulse") : QStringLiteral(" pulses"));
    }
    case TestSetup::MeterDrive:
    case TestSetup::MeterTimeRun:
    case TestSetup::MeterTimedRegister:
        return timeOfDay(test.targetSeconds);
    case TestSetup::MeterEnergyDelivery: {
        static const QMap<TestSetup::MeasureType, QString> units = {
            {TestSetup::Wh, QStringLiteral(" Wh")}, {TestSetup::VARh, QStringLiteral(" VARh")},
            {TestSetup::VAh, QStringLiteral(" VAh")}};
        // Without a known unit the figure would be ambiguous, so the cell stays blank and a
        // warning is logged.
        if (!units.contains(test.measureType)) {
            qWarning() << Q_FUNC_INFO << "This should ever happen 1!";
            return QString();
        }
        return fixed(test.targetEnergyDeliver, 3) + units.value(test.measureType);
    }
    case TestSetup::MeterDemand:
        return timeOfDay(test.targetSubIntervalSeconds);
    default:
        return QString();
    }
}

void SummaryTables::setPassFailColors(u_CustomTableWidget* table)
{
    // The verdict column is found by title because its place varies: column 3 in the meter table,
    // column 2 in the others that have one. A table without that title is left uncoloured.
    int column = -1;
    for (int c = 0; c < table->getNumColumns(); ++c) {
        if (table->horizontalHeaderItem(c) && table->horizontalHeaderItem(c)->text() == passFailHeader)
            column = c;
    }
    if (column < 0)
        return;
    for (int row = 0; row < table->getNumRows(); ++row) {
        const QString text = table->getRow(row).value(column);
        // Separator rows have no verdict and keep their plain look. value() also yields empty text
        // for a row that is too short.
        if (text.isEmpty())
            continue;
        table->setCellColor(row, column, text == pass ? passColor : text == fail ? failColor : otherColor);
    }
}

// Blanks the cells to the right of the verdict in skipped rows, so that no figure is shown for a
// test that was not run. The verdict cell and its colour stay.
void SummaryTables::clearSkippedValues(u_CustomTableWidget* table)
{
    int column = -1;
    for (int c = 0; c < table->getNumColumns(); ++c) {
        if (table->horizontalHeaderItem(c) && table->horizontalHeaderItem(c)->text() == passFailHeader)
            column = c;
    }
    if (column < 0)
        return;
    for (int row = 0; row < table->getNumRows(); ++row) {
        if (table->getRow(row).value(column) != skipped)
            continue;
        for (int c = column + 1; c < table->getNumColumns(); ++c)
            table->replaceCell(row, c, QString());
    }
}

// The column count is passed in because the blank row must be as wide as the header of the table
// it goes into.
void SummaryTables::appendSeparator(u_CustomTableWidget* table, int columns)
{
    table->appendRow(blanks(columns));
    halveLastRow(table);
}

void SummaryTables::setupMetTable(u_CustomTableWidget* table, const QVector<GenTestResult>& results,
                                  const Context& context)
{
    const int columns = headersList.at(MET_INDEX).size();
    // The groups hold pointers into the results, so that list must stay unchanged until the rows
    // are written.
    QVector<QVector<const MeterTestResult*>> groups;
    for (const GenTestResult& result : results) {
        const MeterTestResult& test = result.castAsMeterTestResult();
        // Iteration 0 opens a new group: iterations 0, 1, 2, 0, 1 make one group of three and one
        // of two. The very first result opens a group whatever its iteration, so that last() has
        // one to work on.
        if (test.testIteration == 0 || groups.isEmpty())
            groups.append(QVector<const MeterTestResult*>());
        groups.last().append(&test);
    }

    int shownTotal = 0;
    for (int g = 0; g < groups.size(); ++g) {
        const QVector<const MeterTestResult*>& group = groups.at(g);
        int shown = 0;
        double errorSum = 0;
        int counted = 0;
        for (const MeterTestResult* test : group) {
            // The tag's first word goes under LOAD and its second under TEST; value() gives an
            // empty cell where a word is missing.
            const QStringList tagParts = test->tag.split(QLatin1Char(' '));
            const QString load = tagParts.value(0);
            const QString kind = tagParts.value(1);
            const QString index = QString::number(test->testIndex + 1) + QLatin1Char('-')
                                  + QString::number(test->testIteration + 1);
            // Only tests without an error text enter the mean. Errors of 0.2 and 0.4 beside a
            // third test that ended in an error give 0.3, not 0.2.
            if (test->testError.isEmpty()) {
                errorSum += test->percentError;
                ++counted;
            }
            // A skipped test keeps its row but does not count as shown, so it cannot bring about
            // an average row.
            if (test->testError == skipped) {
                table->appendRow({index, load, kind, skipped, QString(), QString()});
                continue;
            }
            ++shown;
            const QString verdictText = test->testError.isEmpty() ? verdict(*test) : test->testError;
            // Whether the error means anything for this test is left to hasErrorFigure(); if not,
            // the cell is blank instead of showing a number.
            const QString error =
                MeterResultFigures::hasErrorFigure(*test) ? errorCell(test->percentError, context.useRegistration) : QString();
            table->appendRow({index, load, kind, verdictText, error, meterParam(*test)});
        }
        shownTotal += shown;
        // A single shown test would only be repeated by its average, so the AVG row needs at least
        // two.
        if (shown > 1) {
            // The first test lends the group its load, kind and tolerance. The mean is judged by
            // its size, so -0.3 passes within a tolerance of 0.5.
            const MeterTestResult* first = group.first();
            const double mean = counted ? errorSum / counted : 0;
            const QStringList tagParts = first->tag.split(QLatin1Char(' '));
            table->appendRow({QStringLiteral("AVG"), tagParts.value(0), tagParts.value(1),
                              std::fabs(mean) <= first->tolerance ? pass : fail,
                              errorCell(mean, context.useRegistration), QString()});
            table->setRowColor(table->getNumRows() - 1, u_Page::mintGreen);
        }
        // Separators stand between groups; the last group gets none here, which is why the
        // weighted average and the AF/AL block each add their own.
        if (g + 1 < groups.size())
            appendSeparator(table, columns);
    }
    // Error and verdict of this row come from the meter run itself and are not worked out from the
    // rows above. With a single group, or with every test skipped, the row is left out.
    if (shownTotal > 0 && groups.size() > 1) {
        appendSeparator(table, columns);
        table->appendRow({QStringLiteral("Weighted AVG"), QString(), QString(),
                          context.meterRun.passed ? pass : fail,
                          errorCell(context.meterRun.averageError, context.useRegistration), QString()});
        table->setRowColor(table->getNumRows() - 1, u_Page::blue);
    }
    // Comes after the row colours, so that the verdict cells of the average rows are coloured
    // last, and before the AF/AL block, whose rows have no verdict.
    setPassFailColors(table);
    appendAsFoundBlock(table, context.meterRun, context.useRegistration);
}

void SummaryTables::appendAsFoundBlock(u_CustomTableWidget* table, const MeterSequenceResult& meterRun,
                                       bool useRegistration)
{
    // The first index is the side, AF or AL, and the second the load in the order of the labels
    // below, so each row of the block reads one load across both sides.
    const QString values[2][3] = {{meterRun.getAF_FL(), meterRun.getAF_LL(), meterRun.getAF_PF()},
                                  {meterRun.getAL_FL(), meterRun.getAL_LL(), meterRun.getAL_PF()}};
    bool any = false;
    for (const auto& side : values) {
        for (const QString& value : side)
            any = any || !value.isEmpty();
    }
    // With all six values empty the block is dropped whole, separator and title row included.
    if (!any)
        return;
    const int columns = headersList.at(MET_INDEX).size();
    appendSeparator(table, columns);
    // The block borrows the meter table's columns: labels in the first, AF in the second, AL in
    // the third, the rest blank.
    table->appendRow({QString(), QStringLiteral("AF"), QStringLiteral("AL"), QString(), QString(), QString()});
    const int titleRow = table->getNumRows() - 1;
    table->setCellColor(titleRow, 1, asFoundColor);
    table->setCellColor(titleRow, 2, asFoundColor);
    const QString labels[3] = {QStringLiteral("FL"), QStringLiteral("LL"), QStringLiteral("PF")};
    const auto cell = [useRegistration](const QString& text) {
        return text.isEmpty() ? QString() : errorCell(text.toDouble(), useRegistration);
    };
    for (int i = 0; i < 3; ++i) {
        table->appendRow({labels[i], cell(values[0][i]), cell(values[1][i]), QString(), QString(), QString()});
        table->setCellColor(table->getNumRows() - 1, 0, asFoundColor);
    }
}

// A zero secondary current has no ratio, and a phase outside A to C has no
// station CT to take the nominal ratio from: such cells stay blank or "-".
void SummaryTables::setupRatioTable(u_CustomTableWidget* table, const QVector<GenTestResult>& results,
                                    const MeterStation& station)
{
    for (const GenTestResult& result : results) {
        const CtTestResult& test = result.castAsCtTestResult();
        const QString index = indexText(result);
        const QString phase = PhaseName::of(test.phase);
        // This must come before first() is called on the measurements, which needs a non-empty
        // list. The row then shows the error text alone.
        if (test.testError == skipped || test.burdenAndRatioMeasurements.isEmpty()) {
            table->appendRow(QStringList{index, phase, test.testError} + blanks(5));
            continue;
        }
        // An error text other than the skipped one reads "Invalid" here, but the measured figures
        // are still shown beside it.
        const QString verdictText = test.testError.isEmpty() ? verdict(test) : QStringLiteral("Invalid");
        // Must stand before station.ct is indexed with the phase.
        if (!isPhase(test.phase)) {
            table->appendRow(QStringList{index, phase, verdictText} + blanks(5));
            continue;
        }
        const CtBurdenAndRatioMeasurement& m = test.burdenAndRatioMeasurements.first();
        const Ct& ct = station.ct[test.phase];
        const CtRatio r = ct.getCtRatio(ct.ctDefaultRatioIndex);
        // The measured ratio is scaled to the nominal secondary current: 200 primary and 2.5
        // secondary with a secNoml of 5 give 200 / 2.5 * 5, shown as "400.000 : 5".
        const QString ratio = m.secCurrent == 0
                                  ? QStringLiteral("-")
                                  : fixed(m.priCurrent / m.secCurrent * r.secNoml, 3) + QStringLiteral(" : ")
                                        + fixed(r.secNoml, 0);
        table->appendRow({index, phase, verdictText,
                          fixed(m.priCurrent, 3) + QStringLiteral(" : ") + fixed(m.secCurrent, 3), ratio,
                          fixed(m.rcf, 4), fixed(m.deltaPhase, 3) + QChar(0x00B0), fixed(m.computedAccClass, 3)});
    }
    setPassFailColors(table);
}

void SummaryTables::setupBurTable(u_CustomTableWidget* table, const QVector<GenTestResult>& results,
                                  const MeterStation& station)
{
    for (const GenTestResult& result : results) {
        const CtTestResult& test = result.castAsCtTestResult();
        const QString index = indexText(result);
        const QString phase = PhaseName::of(test.phase);
        // Both first() and last() below need at least one measurement, so an empty list ends here
        // with the error text alone.
        if (test.testError == skipped || test.burdenAndRatioMeasurements.isEmpty()) {
            table->appendRow(QStringList{index, phase, test.testError} + blanks(4));
            continue;
        }
        const QString verdictText = test.testError.isEmpty() ? verdict(test) : QStringLiteral("Invalid");
        if (!isPhase(test.phase)) {
            table->appendRow(QStringList{index, phase, verdictText} + blanks(4));
            continue;
        }
        const Ct& ct = station.ct[test.phase];
        const CtRatio r = ct.getCtRatio(ct.ctDefaultRatioIndex);
        // The burden class belongs to the CT's default ratio, so the station's setup decides which
        // measurement is compared below.
        const double classImpedance = CtBurdenClass::getBurdenClass(r.burdenClass).impedance();
        const QVector<CtBurdenAndRatioMeasurement>& points = test.burdenAndRatioMeasurements;
        const CtBurdenAndRatioMeasurement& m0 = points.first();
        // The last point stands in when none was taken at the class impedance.
        const CtBurdenAndRatioMeasurement* mi = &points.last();
        for (const CtBurdenAndRatioMeasurement& point : points) {
            // The comparison is exact: targetBurden must hold the very same double as the class
            // impedance to be picked.
            if (point.targetBurden == classImpedance) {
                mi = &point;
                break;
            }
        }
        // The first point is the base, and the change keeps its sign while the percentage does
        // not. From 5.000 to 4.900 amps the row shows "-0.100 amps" and "2.000%". A base of 0
        // allows no percentage and gives "-".
        const double change = mi->secCurrent - m0.secCurrent;
        const QString percent = m0.secCurrent == 0
                                    ? QStringLiteral("-")
                                    : fixed(std::fabs(change) / m0.secCurrent * 100, 3) + QLatin1Char('%');
        table->appendRow({index, phase, verdictText, percent, fixed(change, 3) + QStringLiteral(" amps"),
                          fixed(m0.secCurrent, 3) + QStringLiteral(" amps"), fixed(r.maxTestBurden, 2)});
    }
    setPassFailColors(table);
}

void SummaryTables::setupSSTable(u_CustomTableWidget* table, const QVector<GenTestResult>& results)
{
    for (const GenTestResult& result : results) {
        int voltages = 0;
        int currents = 0;
        int probes = 0;
        for (const SiteScanChanResult& channel : result.castAsSiteScanTestResult().chanResults) {
            // Channel numbers up to 2 are voltages, 3 to 5 currents and higher ones probes:
            // channels 0, 1, 2, 3 and 6 count as 3, 1 and 1. The table has no verdict column, so
            // no colouring follows.
            if (channel.channelNumber <= 2)
                ++voltages;
            else if (channel.channelNumber <= 5)
                ++currents;
            else
                ++probes;
        }
        table->appendRow({indexText(result), QString::number(voltages), QString::number(currents),
                          QString::number(probes)});
    }
}

void SummaryTables::setupAdmTable(u_CustomTableWidget* table, const QVector<GenTestResult>& results)
{
    for (const GenTestResult& result : results) {
        const CtTestResult& test = result.castAsCtTestResult();
        // Unlike the ratio and burden tables, this one shows the error text itself. Skipped tests
        // are written with their mS figure too and lose it in the clearing step after the loop.
        table->appendRow({indexText(result), PhaseName::of(test.phase),
                          test.testError.isEmpty() ? verdict(test) : test.testError,
                          fixed(test.millisiemens, 3) + QStringLiteral(" mS")});
    }
    setPassFailColors(table);
    clearSkippedValues(table);
}

void SummaryTables::setupVerdictTable(u_CustomTableWidget* table, const QVector<GenTestResult>& results)
{
    for (const GenTestResult& result : results) {
        const I_TestResult& test = head(result);
        // The phase is not reached through head(), whose type covers only what all kinds share, so
        // it is read from the VT or the CT result. Anything that is not VT is read as CT here,
        // which fits the three categories build() sends to this method.
        const quint8 phase = result.isVtTestResult() ? result.castAsVtTestResult().phase
                                                     : result.castAsCtTestResult().phase;
        table->appendRow({indexText(result), PhaseName::of(phase),
                          test.testError.isEmpty() ? verdict(test) : test.testError});
    }
    setPassFailColors(table);
    clearSkippedValues(table);
}
