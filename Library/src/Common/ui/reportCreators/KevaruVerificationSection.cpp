/*
 * Builds the CT and VT verification tables and the as-found/as-left table from stored results.
 * drawCt() and drawVt() check the number of results, match each to one of three runs by key and
 * copy it into a common Slot, so that drawSlots() can print either kind. drawAfAl() takes no
 * results from the caller; it goes through the meter results of the sequence and keeps the first
 * and last value per load. Each method fills its table first, then asks for page space and draws.
 */
#include "KevaruVerificationSection.h"

#include "Common/ui/reportCreators/ReportDocument.h"
#include "Common/ui/reportCreators/ReportTable.h"

#include <QTableWidget>

#include <memory>

namespace {
// A result belongs to the slot of the sequence result it names; a run that was
// never stored (key 0) owns no result.
template<typename Runs>
int slotOf(const Runs& runs, qint64 runKey)
{
    for (int k = 0; k < 3; ++k) {
        if (runKey != 0 && runs[k].recordKey == runKey)
            return k;
    }
    return -1;
}

// One to three results pass, as there are three slots. Callers compare errorCode with ERR_NONE to
// tell the default-constructed return value from a real error.
ErrorCodeString countError(int count)
{
    if (count == 0)
        return ErrorCodeString(ERR_BAD_DATA, QStringLiteral("No results supplied."));
    if (count > 3)
        return ErrorCodeString(ERR_BAD_DATA, QStringLiteral("Too many results supplied."));
    return ErrorCodeString();
}
}

ErrorCodeString KevaruVerificationSection::drawCt(const QVector<CtTestResult>& results)
{
    if (ErrorCodeString error = countError(results.size()); error.errorCode != ERR_NONE)
        return error;
    Slot ctSlots[3];
    // Results may come in any order, and one that matches no run is dropped. Two results for the
    // same run share a slot, and the later one replaces the earlier.
    for (const CtTestResult& result : results) {
        const int k = slotOf(m_context.sequenceResult.ctSequenceResult, result.ctSequenceResultKey);
        // The values are assigned by position, so their order must follow the fields of Slot. A
        // result with record key 0 was not stored itself and leaves the slot not held, which keeps
        // it out of the table.
        if (k >= 0)
            ctSlots[k] = {result.recordKey != 0,
                        result.testIndex,
                        result.testIteration,
                        result.passed,
                        result.testError,
                        result.nameplateRatioPrimary,
                        result.nameplateRatioSecondary};
    }
    return drawSlots(ctSlots, QStringLiteral("CT"));
}

ErrorCodeString KevaruVerificationSection::drawVt(const QVector<VtTestResult>& results)
{
    if (ErrorCodeString error = countError(results.size()); error.errorCode != ERR_NONE)
        return error;
    Slot ctSlots[3];
    for (const VtTestResult& result : results) {
        const int k = slotOf(m_context.sequenceResult.vtSequenceResult, result.vtSequenceResultKey);
        if (k >= 0)
            ctSlots[k] = {result.recordKey != 0,
                        result.testIndex,
                        result.testIteration,
                        result.passed,
                        result.testError,
                        result.nameplateRatioPrimary,
                        result.nameplateRatioSecondary};
    }
    return drawSlots(ctSlots, QStringLiteral("VT"));
}

// Expects slots in run order. Columns exist for held slots alone but keep their run number, so
// with the middle slot empty the headers read "CT #1" and "CT #3".
ErrorCodeString KevaruVerificationSection::drawSlots(const Slot (&ctSlots)[3], const QString& kind)
{
    // The first header is blank because that column holds the row labels, which likewise open
    // verdicts and ratios. The three lists must grow together, one entry per held slot, to keep
    // the columns aligned.
    QStringList header = {QString()};
    for (int k = 0; k < 3; ++k) {
        if (ctSlots[k].held)
            header << QStringLiteral("%1 #%2").arg(kind).arg(k + 1);
    }
    std::unique_ptr<QTableWidget> table(ReportTable::getDefaultTable(header));
    QStringList verdicts = {QStringLiteral("Pass/Fail")};
    QStringList ratios = {QStringLiteral("Nameplate Ratio")};
    const Slot* first = nullptr;
    for (const Slot& slot : ctSlots) {
        if (!slot.held)
            continue;
        if (!first)
            first = &slot;
        // An error outranks the passed flag, so a run with an error text reads "Invalid" even if
        // passed is set.
        verdicts << (!slot.testError.isEmpty() ? QStringLiteral("Invalid")
                     : slot.passed              ? QStringLiteral("PASS")
                                                : QStringLiteral("FAIL"));
        ratios << (slot.testError.contains(QLatin1String("Skipped"))
                       ? QString()
                       : QStringLiteral("%1:%2").arg(slot.primary).arg(slot.secondary));
    }
    ReportTable::appendRow(table.get(), verdicts);
    ReportTable::appendRow(table.get(), ratios);

    ReportDocument& doc = m_context.document;
    const QFont titleFont = m_context.underlined(m_context.fonts.header1);
    const double L = doc.metrics(titleFont).height();
    const double M = doc.metrics(m_context.fonts.reg).height();
    const int T = m_context.tables.getTableHeight(table.get());
    doc.checkForNewPageNeeded(int(L + T));
    // The title takes its numbers from the lowest held slot, counted from one: index 0 and
    // iteration 1 print as "1-2". With no slot held it falls back to "1-1".
    const QString number = first ? QStringLiteral("%1-%2").arg(first->testIndex + 1).arg(first->testIteration + 1)
                                 : QStringLiteral("1-1");
    m_context.drawTitle(QStringLiteral("%1 Verification Test %2").arg(kind, number), titleFont);
    doc.y += L;
    for (int k = 0; k < 3; ++k) {
        if (ctSlots[k].held && !ctSlots[k].testError.isEmpty())
            m_context.drawTextLines(
                QStringLiteral("%1 #%2 Test Error: %3").arg(kind).arg(k + 1).arg(ctSlots[k].testError));
    }
    m_context.tables.createTableFromTable(table.get(), QPoint(0, int(doc.y)));
    // The table is drawn at a fixed point, so y is moved past it by hand, with a line of regular
    // text and 80 units as the gap below.
    doc.y += T + M + 80;
    return ErrorCodeString();
}

ErrorCodeString KevaruVerificationSection::drawAfAl()
{
    static const QStringList afAlHeader = {QStringLiteral("    CL    "), QStringLiteral("    FL    "),
                                           QStringLiteral("    LL    "), QStringLiteral("    PF    ")};
    // Position in this list is the column index. It is kept apart from the padded header texts
    // because indexOf() needs an exact match with the target name.
    static const QStringList loads = {QStringLiteral("CL"), QStringLiteral("FL"), QStringLiteral("LL"),
                                      QStringLiteral("PF")};
    const bool registration = m_context.prefs.useRegistration;
    const QString none = QStringLiteral("X");
    QStringList found = {none, none, none, none};
    QStringList left = found;
    QVector<bool> seen(4, false);
    // The first accepted result for a load becomes as found, and each accepted one overwrites as
    // left, so the order of the results decides both. FL errors of 0.4 and then 0.1 give AF 0.400
    // and AL 0.100; a single run fills both rows alike. A load without a result keeps its "X".
    for (const MeterTestResult& result : m_context.sequenceResult.meterSequenceResult.results) {
        if (!result.testError.isEmpty()
            || (result.testType != TestSetup::MeterAccuracy && result.testType != TestSetup::MeterTimeRun))
            continue;
        const int load = loads.indexOf(result.wfgTargetName);
        if (load < 0)
            continue;
        // Registration is the error counted from 100, so an error of -0.25 prints as 99.750.
        const QString value = QString::number(registration ? result.percentError + 100 : result.percentError, 'f', 3);
        if (!seen[load])
            found[load] = value;
        seen[load] = true;
        left[load] = value;
    }
    std::unique_ptr<QTableWidget> table(ReportTable::getDefaultTable(afAlHeader));
    ReportTable::appendRow(table.get(), found, QStringLiteral("AF"));
    ReportTable::appendRow(table.get(), left, QStringLiteral("AL"));

    ReportDocument& doc = m_context.document;
    doc.checkForNewPageNeeded(m_context.tables.getTableHeight(table.get()) + 20);
    m_context.tables.renderTable(table.get(), QStringLiteral("As Found As Left Table ")
                                                  + (registration ? QStringLiteral("(Registration)")
                                                                  : QStringLiteral("(% Error)")));
    doc.y += 160;
    return ErrorCodeString();
}
