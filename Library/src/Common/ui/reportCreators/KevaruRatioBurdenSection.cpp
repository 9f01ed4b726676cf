#include "KevaruRatioBurdenSection.h"

#include "Common/ui/reportCreators/KevaruCtCharts.h"
#include "Common/ui/reportCreators/ReportDocument.h"
#include "Common/ui/reportCreators/ReportTable.h"

#include <QPainter>
#include <QTableWidget>

#include <algorithm>
#include <cmath>
#include <memory>

namespace {
const QStringList& phHeader()
{
    static const QStringList header = {QStringLiteral("CT #1"), QStringLiteral("CT #2"), QStringLiteral("CT #3")};
    return header;
}

JArray<double, 3> noBurden()
{
    JArray<double, 3> burdens;
    burdens.fill(0);
    return burdens;
}

QString fixed(double value, int decimals)
{
    return KevaruReportContext::number(value, decimals);
}

// Label in the first column, then a value under each CT's own header.
void addRow(QTableWidget* table, const QString& label, const QString (&values)[3], const bool (&has)[3])
{
    const int row = table->rowCount();
    table->insertRow(row);
    table->setItem(row, 0, ReportTable::createWidgetItem(label, QColor(0xCF, 0xCF, 0xCF)));
    QStringList header;
    for (int column = 0; column < table->columnCount(); ++column)
        header << table->horizontalHeaderItem(column)->text();
    for (int ct = 0; ct < 3; ++ct) {
        if (has[ct])
            table->setItem(row, header.indexOf(phHeader().at(ct)), ReportTable::createWidgetItem(values[ct], Qt::white));
    }
}
}

ErrorCodeString KevaruRatioBurdenSection::draw(const QVector<CtTestResult>& results)
{
    if (results.isEmpty())
        return ErrorCodeString(ERR_BAD_DATA, QStringLiteral("No results supplied."));
    if (results.size() > 3)
        return ErrorCodeString(ERR_BAD_DATA, QStringLiteral("Too many results supplied."));
    const KevaruCtSlots ctSlots(m_context, results);
    const TestSetup::TestType type = ctSlots.result[0].testType;

    const bool tableDrawn =
        (type == TestSetup::CtRatio || type == TestSetup::CtRatioAndBurden) && drawRatioTable(ctSlots, results);
    if (std::all_of(results.begin(), results.end(), [](const CtTestResult& r) { return !r.testError.isEmpty(); }))
        return ErrorCodeString();

    ReportDocument& doc = m_context.document;
    KevaruCtCharts charts(ctSlots, results);
    const double regHeight = doc.metrics(m_context.fonts.reg).height();
    if (type == TestSetup::CtRatioAndBurden) {
        chartBlock(QStringLiteral("TCF At Burden Points"), regHeight, [&] { charts.drawRatioWithBurdenPlotters(); });
        chartBlock(QStringLiteral("% Ratio Change On Burden Applied"), regHeight,
                   [&] { charts.drawDeltaRatioBurdenLineChart(); });
        drawRatioWithBurdenMeasurementsTable(QStringLiteral("Measurements @ 0 Burden"), ctSlots, results, noBurden());
        JArray<double, 3> maxBurdens;
        for (int ct = 0; ct < 3; ++ct)
            maxBurdens[ct] = ctSlots.stationRatio(ct).maxTestBurden;
        drawRatioWithBurdenMeasurementsTable(QStringLiteral("Measurements @ CT Max Test Burden"), ctSlots, results,
                                             maxBurdens);
    } else if (type != TestSetup::CtBurden) {
        const double step =
            tableDrawn ? regHeight : doc.metrics(m_context.underlined(m_context.fonts.header1)).height();
        chartBlock(QStringLiteral("% Delta Current Change On Burden Applied"), step,
                   [&] { charts.drawDeltaCurrentBurdenLineChart(); });
    }
    return ErrorCodeString();
}

template<typename Chart>
void KevaruRatioBurdenSection::chartBlock(const QString& heading, double lineHeight, Chart chart)
{
    ReportDocument& doc = m_context.document;
    doc.checkForNewPageNeeded(int(lineHeight + KevaruCtCharts::plotSide));
    m_context.drawTitle(heading, m_context.fonts.reg);
    doc.y += lineHeight;
    chart();
    doc.y += 820;
}

bool KevaruRatioBurdenSection::drawRatioTable(const KevaruCtSlots& ctSlots, const QVector<CtTestResult>& results)
{
    QStringList header = {QString()};
    bool has[3];
    for (int ct = 0; ct < 3; ++ct) {
        has[ct] = ctSlots.present[ct];
        if (has[ct])
            header << phHeader().at(ct);
    }
    std::unique_ptr<QTableWidget> table(ReportTable::getDefaultTable(header));
    CtBurdenAndRatioMeasurement m[3];
    for (int ct = 0; ct < 3; ++ct) {
        if (has[ct])
            m[ct] = ctSlots.result[ct].getMeasurementWithTargetBurdenAt(ctSlots.stationBurdenClassValue(ct));
    }
    using Value = QString (*)(const CtBurdenAndRatioMeasurement&, const CtRatio&);
    const QVector<QPair<QString, Value>> rows = {
        {QStringLiteral("Measured Ratio"),
         [](const CtBurdenAndRatioMeasurement& p, const CtRatio& r) {
             const double ratio = p.ratio(r.secNoml);
             return std::isfinite(ratio) ? QString::number(ratio, 'f', 2) + QLatin1Char(':') + QString::number(r.secNoml, 'g', 6)
                                         : QStringLiteral("-");
         }},
        {QStringLiteral("% Error"),
         [](const CtBurdenAndRatioMeasurement& p, const CtRatio&) { return fixed(p.percentRatioError(), 3) + QLatin1Char('%'); }},
        {QStringLiteral("Primary Current"), [](const CtBurdenAndRatioMeasurement& p, const CtRatio&) { return fixed(p.priCurrent, 3); }},
        {QStringLiteral("Secondary Current"), [](const CtBurdenAndRatioMeasurement& p, const CtRatio&) { return fixed(p.secCurrent, 3); }},
        {QStringLiteral("Phase Angle"),
         [](const CtBurdenAndRatioMeasurement& p, const CtRatio&) { return fixed(p.deltaPhase, 3) + QStringLiteral("°"); }},
        {QStringLiteral("RCF"), [](const CtBurdenAndRatioMeasurement& p, const CtRatio&) { return fixed(p.rcf, 3); }},
        {QStringLiteral("TCF"), [](const CtBurdenAndRatioMeasurement& p, const CtRatio&) { return fixed(p.computedAccClass, 3); }},
    };
    QString verdicts[3];
    for (int ct = 0; ct < 3; ++ct) {
        const CtTestResult& r = ctSlots.result[ct];
        verdicts[ct] = !r.testError.isEmpty() ? QStringLiteral("Invalid")
                       : r.passed             ? QStringLiteral("PASS")
                                              : QStringLiteral("FAIL");
    }
    addRow(table.get(), QStringLiteral("Pass/Fail"), verdicts, has);
    for (const auto& row : rows) {
        QString values[3];
        for (int ct = 0; ct < 3; ++ct) {
            if (has[ct] && !ctSlots.isSkipped(ct))
                values[ct] = row.second(m[ct], ctSlots.ratio[ct]);
        }
        addRow(table.get(), row.first, values, has);
    }

    ReportDocument& doc = m_context.document;
    const QFont titleFont = m_context.underlined(m_context.fonts.header1);
    const double titleHeight = doc.metrics(titleFont).height();
    const int h = std::max(m_context.tables.getTableHeight(table.get()), KevaruCtCharts::plotSide);
    doc.checkForNewPageNeeded(int(titleHeight + h));
    const QString title = ctSlots.result[0].testType == TestSetup::CtRatioAndBurden ? QStringLiteral("Ratio with Burden Test")
                                                                                  : QStringLiteral("Ratio Test");
    m_context.drawTitle(title + QStringLiteral(" %1-%2").arg(ctSlots.result[0].testIndex + 1).arg(ctSlots.result[0].testIteration + 1),
                        titleFont);
    doc.y += titleHeight;
    for (int ct = 0; ct < 3; ++ct) {
        if (ctSlots.present[ct] && !ctSlots.result[ct].testError.isEmpty())
            m_context.drawTextLines(QStringLiteral("CT #%1 Test Error: %2").arg(ct + 1).arg(ctSlots.result[ct].testError));
    }
    const int plotLeft = int(0.65 * doc.width());
    KevaruCtCharts(ctSlots, results).drawRatioOnlyPlotter(plotLeft, 0);
    m_context.tables.createTableFromTable(table.get(), QPoint(0, int(doc.y)), plotLeft - 40);
    doc.y += h + doc.metrics(m_context.fonts.reg).height();
    return true;
}

QMap<unsigned char, CtBurdenAndRatioMeasurement>
KevaruRatioBurdenSection::getMeasurementsPerPhaseAtBurdenClass(const KevaruCtSlots& ctSlots,
                                                              const QVector<CtTestResult>& results,
                                                              const JArray<double, 3>& burdens)
{
    QMap<unsigned char, CtBurdenAndRatioMeasurement> measurements;
    for (const CtTestResult& result : results) {
        const int ct = ctSlots.slotOf(result);
        if (ct >= 0)
            measurements.insert((unsigned char)ct, result.getMeasurementWithTargetBurdenAt(burdens[ct]));
    }
    return measurements;
}

void KevaruRatioBurdenSection::drawRatioWithBurdenMeasurementsTable(const QString& headerText,
                                                                    const KevaruCtSlots& ctSlots,
                                                                    const QVector<CtTestResult>& results,
                                                                    const JArray<double, 3>& burdens)
{
    const auto m = getMeasurementsPerPhaseAtBurdenClass(ctSlots, results, burdens);
    const auto m0 = getMeasurementsPerPhaseAtBurdenClass(ctSlots, results, noBurden());
    QStringList header = {QString()};
    bool has[3];
    for (int ct = 0; ct < 3; ++ct) {
        if (m.contains((unsigned char)ct))
            header << phHeader().at(ct);
        has[ct] = m.contains((unsigned char)ct) && m.value((unsigned char)ct).recordKey != 0;
    }
    std::unique_ptr<QTableWidget> table(ReportTable::getDefaultTable(header));
    const auto row = [&](const QString& label, auto value) {
        QString values[3];
        for (int ct = 0; ct < 3; ++ct) {
            if (has[ct])
                values[ct] = value(ct, m.value((unsigned char)ct), m0.value((unsigned char)ct));
        }
        addRow(table.get(), label, values, has);
    };
    using Point = CtBurdenAndRatioMeasurement;
    row(QStringLiteral("Test Burden"), [&](int ct, const Point&, const Point&) { return fixed(burdens[ct], 3); });
    row(QStringLiteral("TCF"), [](int, const Point& p, const Point&) { return fixed(p.computedAccClass, 3); });
    row(QStringLiteral("RCF"), [](int, const Point& p, const Point&) { return fixed(p.rcf, 4); });
    row(QStringLiteral("Ratio Error (%)"), [](int, const Point& p, const Point&) { return fixed(p.percentRatioError(), 3); });
    row(QStringLiteral("Phase Error"), [](int, const Point& p, const Point&) { return fixed(p.deltaPhase * 60, 3); });
    row(QStringLiteral("Ratio"),
        [&](int ct, const Point& p, const Point&) { return fixed(p.ratio(ctSlots.stationRatio(ct).secNoml), 3); });
    row(QStringLiteral("Delta Current"), [](int, const Point& p, const Point& zero) {
        return fixed(std::fabs((p.secCurrent - zero.secCurrent) / zero.secCurrent * 100), 3);
    });
    row(QStringLiteral("Primary Current"), [](int, const Point& p, const Point&) { return fixed(p.priCurrent, 3); });
    row(QStringLiteral("Secondary Current"), [](int, const Point& p, const Point&) { return fixed(p.secCurrent, 3); });

    ReportDocument& doc = m_context.document;
    const int h = m_context.tables.getTableHeight(table.get());
    doc.checkForNewPageNeeded(h + 15);
    doc.y += 5;
    m_context.drawTitle(headerText, m_context.underlined(m_context.fonts.header1));
    doc.y += 15;
    m_context.tables.createTableFromTable(table.get(), QPoint(0, int(doc.y)));
    doc.y += h + 85;
}
