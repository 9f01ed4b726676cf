/*
 * Turns a status, plus whatever other pages have handed over, into one block of plain text.
 * Handing over a station, asking for the session results and showing the page all end in
 * systemStatusUpdated with the stored previous status, which rebuilds the whole text instead of
 * appending to it. The object name set at construction drives the rest: it heads the text, tells
 * whether this page is the current one, and picks the way back.
 */
#include "u_PlaceholderPage.h"

#include "ui/KevaruTheme.h"

#include <QLabel>
#include <QVBoxLayout>

u_PlaceholderPage::u_PlaceholderPage(u_MainWindow* window, const QString& pageName)
    : u_Page(window), lblInfo(new QLabel(this))
{
    setObjectName(pageName);
    setMinimumSize(1000, 500);
    KevaruTheme::applyPageLook(this, pageName);
    auto* column = new QVBoxLayout(this);
    lblInfo->setObjectName(QStringLiteral("lblInfo"));
    lblInfo->setTextFormat(Qt::PlainText);
    lblInfo->setAlignment(Qt::AlignCenter);
    lblInfo->setWordWrap(true);
    column->addWidget(lblInfo);
    // Drops the first two characters, so "u_DiagMenu" is titled "DIAGMENU".
    pageState.pageTitle = pageName.mid(2).toUpper();
    pageState.btnTxt[4] = QStringLiteral("BACK");
    pageState.btnEna[4] = true;
}

void u_PlaceholderPage::acceptStationData(const MeterStation& station)
{
    stations << station;
    systemStatusUpdated(getPrevSystemStatus());
}

void u_PlaceholderPage::showCurrentSequenceResults(bool redraw)
{
    resultRequests << redraw;
    systemStatusUpdated(getPrevSystemStatus());
}

QString u_PlaceholderPage::shownText() const
{
    return lblInfo->text();
}

void u_PlaceholderPage::systemStatusUpdated(const KevaruStatus& status)
{
    QStringList lines;
    lines << objectName() + QStringLiteral(" is not built yet");
    lines << QStringLiteral("Mode: ") + KevaruStatus::opModeToString(status.operatingMode);
    if (status.activeTestSetup.testType != TestSetup::TestTypeUnknown)
        lines << QStringLiteral("Active test: %1 #%2 %3")
                     .arg(TestSetup::toTestTypeString(status.activeTestSetup.testType))
                     .arg(status.activeTestSetup.testIndex + 1)
                     .arg(status.activeTestSetup.wfgSetupName);
    // Stations pile up in the list, but only the latest one is shown.
    if (!stations.isEmpty())
        lines << QStringLiteral("Station handed over: ") + stations.last().meterStationId;
    // One recorded request, whatever its redraw flag, is enough to show the count from then on.
    if (!resultRequests.isEmpty())
        lines << QStringLiteral("Session results: %1").arg(status.stationSequenceResults.meterSequenceResult.results.size());
    lblInfo->setText(lines.join(QLatin1Char('\n')));
    // The label is refreshed on a page in the background too, but the buttons are left alone, so a
    // hidden page cannot overwrite those of the current one.
    if (getCurrentPage() != objectName())
        return;
    const bool testing = status.operatingMode == KevaruStatus::ZV_MODE_SEQUENCE;
    setButton(F4, testing ? QStringLiteral("CANCEL") : QString(), testing);
    setButton(F5, testing ? QStringLiteral("CONTINUE") : QStringLiteral("BACK"), true);
}

// F5 and Page Up go back; a result page's CANCEL and CONTINUE are the base's.
bool u_PlaceholderPage::processKeyEvent(qint32 key)
{
    if (key == Qt::Key_F5 || key == Qt::Key_PageUp) {
        // The running test is checked first, so during a sequence Page Up continues the run and
        // does not leave the page.
        if (getPrevSystemStatus().operatingMode == KevaruStatus::ZV_MODE_SEQUENCE)
            continueNextTest(eLambda());
        else if (objectName() == QLatin1String("u_SequenceSummary"))
            // As the summary itself does: back to the page the run started from,
            // not to the result page that led here.
            gotoPage(getSeqReturnPage(), false);
        else
            gotoPage(getPrevPage(), false);
        return true;
    }
    if (key == Qt::Key_F4) {
        cancelTest();
        return true;
    }
    // Reports the key as not handled here.
    return false;
}

void u_PlaceholderPage::processShowEvent()
{
    systemStatusUpdated(getPrevSystemStatus());
}
