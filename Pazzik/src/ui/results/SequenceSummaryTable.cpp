/*
 * Writes a finished meter sequence result into a table widget, replacing the rows that were there.
 * fill() splits the flat result list into one group per test, writes each group's rows and its
 * average, then the overall average, and ends with the as-found block. Rows are only ever
 * appended, so the helpers find the row they have just added as rowCount() - 1. The texts come
 * from errorText() and paramText(), and the verdict colours from ResultCells once the verdict rows
 * are in place.
 */
#include "SequenceSummaryTable.h"

#include "ResultCells.h"

#include "Common/ui/utils/u_CustomTableWidget.h"

#include <QHeaderView>
#include <QScrollBar>
#include <QVector>

#include <cmath>

const QColor SequenceSummaryTable::mintGreen(226, 239, 218);
const QColor SequenceSummaryTable::yellow(255, 230, 153);
const QColor SequenceSummaryTable::blue(189, 215, 238);

namespace {
const QString summaryPass = QStringLiteral("PASS");
const QString summaryFail = QStringLiteral("FAIL");

// The first two space-separated words of a tag fill LOAD and TEST. value() returns an empty string
// for a missing word, so a tag of one word leaves TEST blank instead of failing.
QStringList summaryTagWords(const QString& tag)
{
    const QStringList words = tag.split(QLatin1Char(' '));
    return {words.value(0), words.value(1)};
}
}

QStringList SequenceSummaryTable::headers(bool useRegistration)
{
    return {QStringLiteral("INDEX"),     QStringLiteral("LOAD"),
            QStringLiteral("TEST"),      QStringLiteral("PASS/FAIL"),
            useRegistration ? QStringLiteral("REG") : QStringLiteral("%ERR"), QStringLiteral("PARAM")};
}

// An error of 0.1234 gives "0.123%", or "100.123" as registration.
QString SequenceSummaryTable::errorText(double percentError, bool useRegistration)
{
    const QString shown = ResultCells::fixed3(ResultCells::shownError(percentError, useRegistration));
    return useRegistration ? shown : shown + QLatin1Char('%');
}

// What the parameter means depends on the test type: a pulse count, a run time, a demand
// subinterval or an energy. Other types have an empty cell.
QString SequenceSummaryTable::paramText(const MeterTestResult& result)
{
    switch (result.testType) {
    case TestSetup::MeterAccuracy:
        return QString::number(result.pulses) + (result.pulses == 1 ? QStringLiteral(" pulse") : QStringLiteral(" pulses"));
    case TestSetup::MeterTimeRun:
    case TestSetup::MeterTimedRegister:
        return ResultCells::clockTime(result.seconds);
    case TestSetup::MeterDemand:
        return ResultCells::clockTime(result.subIntervalSeconds);
    case TestSetup::MeterEnergyDelivery: {
        static const QStringList units = {QStringLiteral("Wh"), QStringLiteral("VARh"), QStringLiteral("VAh")};
        // The measure type is used as an index, so the units must stay in the order of its values.
        // A value outside 0 to 2 gives an empty cell instead of reading past the list.
        const int type = int(result.measureType);
        return type >= 0 && type < units.size() ? ResultCells::fixed3(result.energyDelivered) + units.at(type)
                                                : QString();
    }
    default:
        return QString();
    }
}

void SequenceSummaryTable::setColumnWidths(u_CustomTableWidget* table)
{
    const int n = NUM_COLUMNS;
    // Room is kept for the vertical scroll bar that a long summary brings:
    // without it the columns overrun the table and a horizontal bar hides
    // the last row.
    const int room = table->width() - 8 - table->verticalScrollBar()->sizeHint().width();
    // LOAD and TEST are 0.6 of a unit wide and the other four columns one unit, 5.2 units in all,
    // which is n - 0.8. With 785 pixels of room a unit is 150, the narrow columns are 90 and the
    // sum is 780; rounding down keeps it within the room. A change to the 0.6 or to the number of
    // narrow columns must change the 0.8 as well.
    const int unit = int(room / (n - 0.8));
    for (int c = 0; c < n; ++c)
        table->setColumnWidth(c, c == LOAD || c == TEST ? int(0.6 * unit) : unit);
}

// A separator is an ordinary row of empty cells at half height, so it counts in rowCount(). Its
// empty PASS/FAIL cell is passed over when the verdicts are coloured.
void SequenceSummaryTable::appendSeparator(u_CustomTableWidget* table)
{
    table->appendRow(QVector<QString>(NUM_COLUMNS).toList());
    const int row = table->rowCount() - 1;
    // The header's least section height would hold a separator at most rows' height.
    table->verticalHeader()->setMinimumSectionSize(1);
    table->setRowHeight(row, table->rowHeight(row) / 2);
}

void SequenceSummaryTable::fill(u_CustomTableWidget* table, const MeterSequenceResult& result, bool useRegistration)
{
    table->clearRows();
    table->setHeader(headers(useRegistration));
    setColumnWidths(table);

    // Every iteration 0 starts a test's group; a list that does not begin
    // with one still gets a group for its first results.
    QVector<QVector<const MeterTestResult*>> groups;
    // The groups hold pointers into result.results, which must not change while they are in use.
    // Iterations 0, 1, 0 make two groups, of 2 and 1 results.
    for (const MeterTestResult& test : result.results) {
        if (test.testIteration == 0 || groups.isEmpty())
            groups.append(QVector<const MeterTestResult*>());
        groups.last().append(&test);
    }

    int measuredTotal = 0;
    for (int g = 0; g < groups.size(); ++g) {
        // measured counts the iterations that were not skipped, summed those that also ended
        // without an error text. For errors of 0.1 and 0.3 and a third iteration with an error
        // text, measured is 3, summed is 2 and the mean is 0.2.
        int measured = 0;
        int summed = 0;
        double sum = 0;
        for (const MeterTestResult* test : groups.at(g)) {
            const QStringList words = summaryTagWords(test->tag);
            const QString index = ResultCells::indexText(test->testIndex, test->testIteration);
            if (ResultCells::isSkipped(test->testError)) {
                table->appendRow({index, words.at(0), words.at(1), QStringLiteral("SKIPPED"), QString(), QString()});
                continue;
            }
            ++measured;
            if (test->testError.isEmpty()) {
                sum += test->percentError;
                ++summed;
            }
            // An error text goes before the passed flag, which is looked at only when there is no
            // text.
            const QString verdict = !test->testError.isEmpty() ? test->testError : test->passed ? summaryPass : summaryFail;
            table->appendRow({index, words.at(0), words.at(1), verdict, errorText(test->percentError, useRegistration),
                              paramText(*test)});
        }
        measuredTotal += measured;
        // The mean of the iterations that measured an error: one that ended
        // with an error text has none to add, so it does not weigh in either.
        if (measured > 1 && summed > 0) {
            // The group's first result supplies the tag and the tolerance for the average, even if
            // that iteration was skipped. The mean is judged by its size, so -0.2 passes a
            // tolerance of 0.2.
            const MeterTestResult* first = groups.at(g).first();
            const double mean = sum / summed;
            const QStringList words = summaryTagWords(first->tag);
            table->appendRow({QStringLiteral("AVG"), words.at(0), words.at(1),
                              std::fabs(mean) <= first->tolerance ? summaryPass : summaryFail, errorText(mean, useRegistration),
                              QString()});
            table->setRowColor(table->rowCount() - 1, mintGreen);
        }
        if (g + 1 < groups.size())
            appendSeparator(table);
    }
    // With a single group, or when every test was skipped, there is no overall row. Its verdict
    // and error are taken from the result and not from the sums above.
    if (measuredTotal > 0 && groups.size() > 1) {
        appendSeparator(table);
        table->appendRow({QStringLiteral("Weighted AVG"), QString(), QString(), result.passed ? summaryPass : summaryFail,
                          errorText(result.averageError, useRegistration), QString()});
        table->setRowColor(table->rowCount() - 1, blue);
    }
    // Comes after the row colours, so that the verdict cells of the average rows get their own
    // colour on top. The as-found rows added next leave this column empty.
    ResultCells::colourVerdicts(table, PASS_FAIL);
    appendAsFoundBlock(table, result, useRegistration);
}

// Borrows the summary's columns for a small table of its own: the point stands under INDEX, the
// as-found value under LOAD and the as-left value under TEST. If all six values are empty it
// returns before adding even a separator.
void SequenceSummaryTable::appendAsFoundBlock(u_CustomTableWidget* table, const MeterSequenceResult& result,
                                              bool useRegistration)
{
    const QStringList points = {QStringLiteral("FL"), QStringLiteral("LL"), QStringLiteral("PF")};
    QVector<QStringList> values;
    bool any = false;
    for (const QString& point : points) {
        values.append({result.getAsFoundValue(point), result.getAsLeftValue(point)});
        any = any || !values.last().at(0).isEmpty() || !values.last().at(1).isEmpty();
    }
    if (!any)
        return;
    appendSeparator(table);
    table->appendRow({QString(), QStringLiteral("AF"), QStringLiteral("AL"), QString(), QString(), QString()});
    const int labelRow = table->rowCount() - 1;
    table->setCellColor(labelRow, 1, yellow);
    table->setCellColor(labelRow, 2, yellow);
    const auto shown = [useRegistration](const QString& value) {
        return value.isEmpty() ? QString() : errorText(value.toDouble(), useRegistration);
    };
    for (int p = 0; p < points.size(); ++p) {
        table->appendRow({points.at(p), shown(values.at(p).at(0)), shown(values.at(p).at(1)), QString(), QString(),
                          QString()});
        table->setCellColor(table->rowCount() - 1, 0, yellow);
    }
}
