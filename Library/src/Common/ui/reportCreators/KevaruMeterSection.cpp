#include "KevaruMeterSection.h"

#include "Common/ui/reportCreators/KevaruPhasors.h"
#include "Common/ui/reportCreators/MeterTestFigures.h"
#include "Common/ui/reportCreators/ReportDocument.h"
#include "Common/ui/reportCreators/ReportTable.h"

#include <QTableWidget>

#include <memory>

namespace {
constexpr int diagramHeight = 960;
}

void KevaruMeterSection::draw(const MeterTestResult& result, TestSetup::TestType kind)
{
    ReportDocument& doc = m_context.document;
    std::unique_ptr<QTableWidget> table(ReportTable::getDefaultTable({QString(), QString()}));
    const QFont titleFont = m_context.underlined(m_context.fonts.header1);
    const double L = doc.metrics(titleFont).height();
    const QString heading = MeterTestFigures::heading(result, kind);

    if (!result.testError.isEmpty()) {
        doc.checkForNewPageNeeded(int(2 * L));
        m_context.drawTitle(heading, titleFont);
        doc.y += L;
        // The next section starts 160 below the (last) error line.
        m_context.drawTextLines(QStringLiteral("Test Error: %1").arg(result.testError));
        doc.y -= doc.metrics(m_context.fonts.reg).height();
    } else {
        for (const auto& figure : MeterTestFigures::rows(result, kind, MeterTestFigures::ErrorRounding::AsMeasured))
            ReportTable::appendRow(table.get(), {figure.first, figure.second});
        const int tableHeight = m_context.tables.getTableHeight(table.get());
        const int D = std::max(tableHeight, diagramHeight);
        doc.checkForNewPageNeeded(int(L + D));
        m_context.drawTitle(heading, titleFont);
        doc.y += L;
        m_context.tables.createTableFromTable(table.get(), QPoint(0, int(doc.y)), doc.width() / 2 - 40);
        KevaruPhasors(m_context).drawSecondaryPhasor(result.metrologyResult, doc.width() / 2);
        const bool extraSpace =
            kind == TestSetup::MeterEnergyDelivery || kind == TestSetup::MeterTimeRun;
        doc.y += D + (extraSpace ? 80 : 0);
    }
    doc.y += 160;
    doc.resetPenAndBrush();
}
