/*
 * Shows one test on one screen, as live figures, as a finished result with an editable charger
 * reading, or as a stored record. testDisplay says which, and is set by showTestResult or, during
 * a run, by each status; updateUI then draws from testResult, testPort and testCharger.
 * prvTestDisplay holds the state last drawn and is updated after drawing, which is how the code
 * recognises a test that has just ended. Typed readings are graded on a copy for display, and go
 * to the core through sendReading when the user continues or returns to the summary.
 */
#include "u_TestResult.h"

#include "HiddenShortcut.h"
#include "Linux/ui/theme/ThemeRole.h"
#include "Ui_u_TestResult.h"
#include "u_SequenceResultSummary.h"

#include <QDebug>
#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QStackedWidget>
#include <QTime>

namespace {
const QString statusRed = QStringLiteral("testStatusRed");
const QString statusGreen = QStringLiteral("testStatusGreen");

QString duration(double seconds)
{
    return QTime(0, 0).addSecs(int(seconds)).toString(QStringLiteral("HH:mm:ss"));
}

void showStatus(QLineEdit* field, const QString& text, bool good)
{
    field->setText(text);
    ThemeRole::setRole(field, good ? statusGreen : statusRed);
    // Brings the start of a long text into view; after setText the cursor is at the end and the
    // field would show the tail of an error.
    field->setCursorPosition(0);
}

// "Test Stopped. <error>", "Test Passed" or "Test Failed", and its colour.
QString verdict(const EvseTestResult& result, bool* good)
{
    *good = result.testError.isEmpty() && result.passed;
    if (!result.testError.isEmpty())
        return QStringLiteral("Test Stopped. ") + result.testError;
    return result.passed ? QStringLiteral("Test Passed") : QStringLiteral("Test Failed");
}

// True for the two states in which a reading can be corrected. Live and stored results are left
// out, so updateLoadTestAssesment does not regrade them.
bool isReview(u_TestResult::DisplayState state)
{
    return state == u_TestResult::SHOW_REVIEW_RESULT || state == u_TestResult::SHOW_REVIEW_SEQ_RESULT;
}
}

u_TestResult::u_TestResult(u_MainWindow* window)
    : u_Page(window), ui(new Ui_u_TestResult),
      imageMap({{0, QStringLiteral(":/resources/images/ConType/CCS1.png")},
                {1, QStringLiteral(":/resources/images/ConType/CCS1.png")},
                {2, QStringLiteral(":/resources/images/ConType/CCS2_US_JP.png")},
                {3, QStringLiteral(":/resources/images/ConType/CCS2_US_JP.png")},
                {4, QStringLiteral(":/resources/images/ConType/Tesla.png")},
                {5, QStringLiteral(":/resources/images/ConType/Tesla.png")},
                {6, QStringLiteral(":/resources/images/ConType/CHAdeMO.png")},
                {7, QStringLiteral(":/resources/images/ConType/GBT_20234-3.png")},
                {8, QStringLiteral(":/resources/images/ConType/GBT_20234-3.png")}}),
      chargerTypesMap({{PortType::CCS1_AC, QStringLiteral("CCS1 (AC)")},
                       {PortType::CCS1_DC, QStringLiteral("CCS1 (DC)")},
                       {PortType::CCS2_AC, QStringLiteral("CCS2 (AC)")},
                       {PortType::CCS2_DC, QStringLiteral("CCS2 (DC)")},
                       {PortType::TESLA_AC, QStringLiteral("TESLA (AC)")},
                       {PortType::TESLA_DC, QStringLiteral("TESLA (DC)")},
                       {PortType::CHADEMO, QStringLiteral("CHADEMO")},
                       {PortType::GBT_AC, QStringLiteral("GBT (AC)")},
                       {PortType::GBT_DC, QStringLiteral("GBT (DC)")},
                       {PortType::CHAOJI, QStringLiteral("CHAOJI")}})
{
    ui->setupUi(this);
    installKeypadFilter();
    pageState.pageTitle = QStringLiteral("TEST RESULT");
    // The signal also fires when code changes a value, not just when the user types, so filling
    // the boxes in showReading runs the assessment as well.
    for (QDoubleSpinBox* box : {ui->dblUnitPrice, ui->dblEvseReading, ui->dblEvseTotalSale})
        connect(box, QOverload<double>::of(&QDoubleSpinBox::valueChanged), this, &u_TestResult::updateLoadTestAssesment);
    setKeys({{Qt::Key_F1, [this] { onBtnF1Pressed(); }},
             {Qt::Key_F2, [this] { showTemperatureInfo(); }},
             {Qt::Key_F3, [this] { showViewStatusDiag(); }},
             {Qt::Key_F4, [this] { showViewLiveLogs(); }},
             {Qt::Key_F5, [this] { onBtnF5Pressed(); }},
             {Qt::Key_PageUp,
              [this] {
                  // Page up takes the way out that fits the state: F5 during and after a test, F1
                  // when the page was opened from the summary. With SHOW_NONE it does nothing.
                  if (testDisplay == SHOW_ACTIVE_RESULT || testDisplay == SHOW_REVIEW_RESULT)
                      onBtnF5Pressed();
                  else if (testDisplay == SHOW_REVIEW_SEQ_RESULT || testDisplay == SHOW_DB_SEQ_RESULT)
                      onBtnF1Pressed();
              }},
             {Qt::Key_Space, [this] { showViewMetrology(); }}});
}

u_TestResult::~u_TestResult()
{
    delete ui;
}

// Entry point for other pages. The state is copied to prvTestDisplay only after updateUI, because
// showReading compares the two while drawing.
void u_TestResult::showTestResult(DisplayState state, const EvseCharger& charger, const EvsePort& port,
                                  const EvseTestResult& result)
{
    testDisplay = state;
    testCharger = charger;
    testPort = port;
    testResult = result;
    updateUI();
    prvTestDisplay = state;
}

// In sequence mode the status alone sets the display state: a delay or pause means review,
// anything else means live. If the mode is idle and the last drawn state was live, the run has
// just ended, and the page turns to review to fetch the final result. Otherwise the state stays as
// it was, and a stored result is not refreshed from the status.
void u_TestResult::systemStatusUpdated(const DromilStatus& status)
{
    using S = DromilStatus;
    if (status.operatingMode == S::EV_MODE_SEQUENCE) {
        // The core's prompts, the reading popup among them, are no wait between tests.
        const bool betweenTests = status.userInputState == S::EV_WAIT_DELAY || status.userInputState == S::EV_WAIT_PAUSED;
        testDisplay = betweenTests ? SHOW_REVIEW_RESULT : SHOW_ACTIVE_RESULT;
        if (betweenTests)
            lookUpResult(status);
        else
            showLiveTest(status);
        return;
    }
    if (status.operatingMode == S::EV_MODE_IDLE && prvTestDisplay == SHOW_ACTIVE_RESULT) {
        testDisplay = SHOW_REVIEW_RESULT;
        lookUpResult(status);
        return;
    }
    switch (testDisplay) {
    case SHOW_ACTIVE_RESULT:
        showLiveTest(status);
        break;
    case SHOW_REVIEW_RESULT:
    case SHOW_REVIEW_SEQ_RESULT:
        lookUpResult(status);
        break;
    case SHOW_DB_SEQ_RESULT:
        testRunning = false;
        prvTestDisplay = testDisplay;
        break;
    case SHOW_NONE:
        prvTestDisplay = testDisplay;
        break;
    }
}

void u_TestResult::showLiveTest(const DromilStatus& status)
{
    testRunning = true;
    testCharger = status.chargerInfo;
    testPort.evseChargerKey = status.portInfo.evseChargerKey;
    testPort.portIndex = status.portInfo.portIndex;
    testPort.portName = status.portInfo.portName;
    testPort.portType = status.portInfo.portType;
    testResult = status.activeTestResult;
    updateUI();
    prvTestDisplay = testDisplay;
}

// Replaces the held result with the core's final one for the same index and iteration. After a
// live test these still name the test that just ended, since showLiveTest copied them from the
// active result.
void u_TestResult::lookUpResult(const DromilStatus& status)
{
    testRunning = false;
    const EvseTestResult stored = status.evseSequenceResult.getResult(testResult.testIndex, testResult.testIteration);
    if (stored.testType == TestSetup::TestTypeUnknown) {
        qInfo() << Q_FUNC_INFO << "Test result not found";
        // Leaving prvTestDisplay untouched keeps the end of the live test pending, so the next
        // status looks again and the first successful draw is still treated as a fresh result.
        return;
    }
    // Redraws only when the result changed or the test just ended. Drawing on each status would
    // overwrite a reading the user is still typing, as showReading refills the boxes from
    // testResult.
    if (stored != testResult || prvTestDisplay == SHOW_ACTIVE_RESULT) {
        testResult = stored;
        updateUI();
    }
    prvTestDisplay = testDisplay;
}

qint32 u_TestResult::kwhDigits() const
{
    return getPrevUserPrefs().digitsForKWh;
}

// Used both for the F1 label and for its action, so the key cannot be offered for one set of ports
// and work for another.
bool u_TestResult::extraInfoOffered() const
{
    return PortType::isCcs1(testPort.portType) || PortType::isTesla(testPort.portType);
}

void u_TestResult::updateUI()
{
    ui->lblConnType->setText(chargerTypesMap.value(testPort.portType));
    ui->lblProtocolUsed->setText(testResult.protocolUsed.isEmpty() ? QStringLiteral("---") : testResult.protocolUsed);
    // A port type without an entry in imageMap gives an empty path and so a null pixmap. The label
    // is then cleared, or the picture of the previous port would stay.
    const QPixmap picture(imageMap.value(qint32(testPort.portType)));
    if (picture.isNull())
        ui->lblConnImg->clear();
    else
        ui->lblConnImg->setPixmap(picture.scaled(ui->lblConnImg->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));

    ui->lblTestName->setText(testResult.getEvseTestNameStr());
    ui->lblTestIndexNum->setText(numToStringFmt(testResult.testIndex + 1, 0));
    ui->lblTestIterNum->setText(numToStringFmt(testResult.testIteration + 1, 0));
    // A QDoubleSpinBox rounds a value to its decimals when it is set, so the digits must be in
    // place before showReading fills the box.
    ui->dblEvseReading->setDecimals(kwhDigits());

    // An observation test has no test energy: its target takes that column.
    const bool observation = testResult.testType == TestSetup::EvseManInTheMiddle;
    const int column = Ui_u_TestResult::energyColumnWidth + Ui_u_TestResult::energyColumnGap;
    ui->txtLoadTestEnergy->setVisible(!observation);
    ui->lblLoadEnergyDel->setText(observation ? QStringLiteral("TOTAL(kWh)  TARGET(kWh)")
                                              : QStringLiteral("TOTAL(kWh)  TEST(kWh) TARGET(kWh)"));
    // Columns are counted from the left edge: total at 0, test energy at 1 and target at 2.
    // Without a test energy the target moves to 1. Both cases are set on each draw, because the
    // same widgets serve all test types.
    QRect targetAt = ui->txtLoadPresetEnergy->geometry();
    targetAt.moveLeft(observation ? column : 2 * column);
    ui->txtLoadPresetEnergy->setGeometry(targetAt);

    switch (testResult.testType) {
    case TestSetup::EvseSimulation:
        showLoadTestResult();
        break;
    case TestSetup::EvseManInTheMiddle:
        showMitmTestResult();
        break;
    case TestSetup::EvseGfci:
        showGfciTestResult();
        break;
    case TestSetup::EvseDiode:
        showDiodeTestResult();
        break;
    default:
        break;
    }
    // Comes after the type's own display on purpose. Filling the reading boxes may trigger
    // updateLoadTestAssesment, which writes the same status field from half-filled boxes; this
    // puts the verdict of the held result back.
    updateStatusBar();
    updateSoftKeys();
}

void u_TestResult::updateStatusBar()
{
    if (testDisplay == SHOW_NONE)
        return;
    // A live test has no verdict yet, so the core's status text is shown, in the red role whatever
    // it says.
    if (testDisplay == SHOW_ACTIVE_RESULT) {
        showStatus(ui->txtTestStatus, testResult.testStatus, false);
        return;
    }
    bool good = false;
    const QString text = verdict(testResult, &good);
    showStatus(ui->txtTestStatus, text, good);
}

// F1 is the way back in the two states opened from the summary, where F5 has no use. During and
// after a test F5 is the way on and F1 is free for extra information.
void u_TestResult::updateSoftKeys()
{
    switch (testDisplay) {
    case SHOW_ACTIVE_RESULT:
    case SHOW_REVIEW_RESULT: {
        const bool extra = extraInfoOffered();
        setButton(F1, extra ? QStringLiteral("EXTRA INFO") : QString(), extra);
        setButton(F2, QStringLiteral("TEMPERATURES"), true);
        setButton(F5, testDisplay == SHOW_ACTIVE_RESULT ? QStringLiteral("CANCEL") : QStringLiteral("CONTINUE"), true);
        break;
    }
    case SHOW_REVIEW_SEQ_RESULT:
    case SHOW_DB_SEQ_RESULT:
        setButton(F1, QStringLiteral("BACK"), true);
        setButton(F2, QString(), false);
        setButton(F5, QString(), false);
        break;
    case SHOW_NONE:
        break;
    }
}

void u_TestResult::showAlwaysShownLoadValues()
{
    const qint32 digits = kwhDigits();
    ui->txtLoadLiveVoltage->setText(numToStringFmt(testResult.avgVoltage, 3));
    ui->txtLoadLiveCurrent->setText(numToStringFmt(testResult.avgCurrent, 3));
    ui->txtLoadLiveEnergy->setText(numToStringFmt(testResult.measuredEnergy / 1000, digits));
    ui->txtLoadTestEnergy->setText(numToStringFmt(testResult.measuredTestEnergy / 1000, digits));
    ui->txtLoadLiveTime->setText(duration(testResult.seconds));
    QString power = numToStringFmt(testResult.avgPower / 1000, 3);
    // A small negative power rounds to a negative zero: -0.3 is -0.0003 after the division and
    // prints as -0.000. The sign would only confuse, so it is dropped.
    if (power == QLatin1String("-0.000"))
        power = QStringLiteral("0.000");
    ui->txtLoadLivePower->setText(power);
}

// Zero means no target in both modes and shows dashes. A negative target shows dashes for load
// tests, which pass false, but is printed for a live observation test, which passes true: an
// energy of -5000 then reads -5.000.
void u_TestResult::showTargets(bool shownWhenNegative)
{
    const auto shown = [shownWhenNegative](double value) { return shownWhenNegative ? value != 0 : value > 0; };
    ui->txtLoadPresetTime->setText(shown(testResult.simTargetSeconds) ? duration(testResult.simTargetSeconds)
                                                                      : QStringLiteral("---"));
    ui->txtLoadPresetEnergy->setText(shown(testResult.simTargetEnergy)
                                         ? numToStringFmt(testResult.simTargetEnergy / 1000, 3)
                                         : QStringLiteral("---"));
}

// The field and its unit appear only for a live test that is not DC and has a non-zero factor.
// They hide together, so no unit is left standing alone.
void u_TestResult::showPowerFactor(bool live)
{
    const bool hidden = !live || PortType::isDcTest(testPort.portType) || testResult.powerFactor == 0;
    ui->txtLoadLivePF->setVisible(!hidden);
    ui->lblLoadPFUnit->setVisible(!hidden);
    if (hidden)
        ui->txtLoadLivePF->clear();
    else
        ui->txtLoadLivePF->setText(numToStringFmt(testResult.powerFactor, 3));
}

void u_TestResult::clearReading()
{
    for (QDoubleSpinBox* box : {ui->dblUnitPrice, ui->dblEvseReading, ui->dblEvseTotalSale}) {
        box->setEnabled(false);
        box->clear();
    }
}

// Fills the boxes from the held result and, right after a test, puts the cursor in the price.
// Enabling comes first, since a disabled box cannot take the focus. The errors come last, because
// each setValue may have graded a mix of new and old box values.
void u_TestResult::showReading(bool enabled)
{
    for (QDoubleSpinBox* box : {ui->dblUnitPrice, ui->dblEvseReading, ui->dblEvseTotalSale})
        box->setEnabled(enabled);
    ui->dblUnitPrice->setValue(testResult.pricePerKWh);
    ui->dblEvseReading->setValue(testResult.evseEnergyReading / 1000);
    ui->dblEvseTotalSale->setValue(testResult.evseSalesAmount);
    // Just ended: ready for the technician to type the charger's price.
    if (testDisplay == SHOW_REVIEW_RESULT && prvTestDisplay == SHOW_ACTIVE_RESULT) {
        // Reached on the first draw after the live state only, as prvTestDisplay changes once
        // drawing is done; later redraws leave the focus where the user put it.
        activateWindow();
        ui->dblUnitPrice->setFocus();
        ui->dblUnitPrice->selectAll();
    }
    showErrors(testResult);
}

void u_TestResult::showErrors(const EvseTestResult& graded)
{
    ui->txtEnergyErr->setText(numToStringFmt(graded.energyErr, 2) + QStringLiteral("%"));
    ui->txtPriceErr->setText(QStringLiteral("$") + numToStringFmt(graded.salesAmountErr, 2));
}

// Draws a load test in three forms. Live, the reading is cleared and the errors show dashes; in
// review the reading can be edited unless the test stopped with an error; stored, it is read-only
// and the maximum currents are hidden.
void u_TestResult::showLoadTestResult()
{
    ui->stckWdgtLiveResults->setCurrentIndex(0);
    ui->stckWdgtFinalResults->setCurrentIndex(0);
    showAlwaysShownLoadValues();
    if (testDisplay == SHOW_NONE)
        return;
    const bool live = testDisplay == SHOW_ACTIVE_RESULT;
    ui->lblLiveResults->setText(live ? QStringLiteral("LIVE RESULTS") : QStringLiteral("AVG RESULTS"));
    showPowerFactor(live);
    const bool stored = testDisplay == SHOW_DB_SEQ_RESULT;
    ui->grpEvseMax->setVisible(!stored);
    ui->lblEvseMax->setText(stored ? QString() : numToStringFmt(testResult.evseMaxCurrent, 1));
    ui->lblLiveMax->setText(stored ? QString() : numToStringFmt(testResult.liveMaxCurrent, 1));
    showTargets(false);
    if (live) {
        clearReading();
        // A Tesla AC charger reports its own reading over its link.
        if (testPort.portType == PortType::TESLA_AC) {
            // The boxes stay disabled from clearReading, so these values can be seen but not
            // edited while the test runs.
            ui->dblUnitPrice->setValue(testResult.pricePerKWh);
            ui->dblEvseReading->setValue(testResult.evseEnergyReading / 1000);
            ui->dblEvseTotalSale->setValue(testResult.evseSalesAmount);
        }
        ui->txtEnergyErr->setText(QStringLiteral("---"));
        ui->txtPriceErr->setText(QStringLiteral("---"));
        return;
    }
    showReading(!stored && testResult.testError.isEmpty());
}

// Shares the load test's widgets, so what does not apply, such as the maxima and the test energy,
// has to be hidden or cleared explicitly. Targets are shown only while live.
void u_TestResult::showMitmTestResult()
{
    ui->stckWdgtLiveResults->setCurrentIndex(0);
    ui->stckWdgtFinalResults->setCurrentIndex(0);
    showAlwaysShownLoadValues();
    ui->txtLoadTestEnergy->setVisible(false);
    ui->grpEvseMax->setVisible(false);
    ui->lblEvseMax->clear();
    ui->lblLiveMax->clear();
    if (testDisplay == SHOW_NONE)
        return;
    const bool live = testDisplay == SHOW_ACTIVE_RESULT;
    ui->lblLiveResults->setText(live ? QStringLiteral("LIVE RESULTS") : QStringLiteral("AVG RESULTS"));
    showPowerFactor(live);
    if (live) {
        showTargets(true);
        clearReading();
        ui->txtEnergyErr->setText(QStringLiteral("---"));
        ui->txtPriceErr->setText(QStringLiteral("---"));
        return;
    }
    ui->txtLoadPresetTime->setText(QStringLiteral("---"));
    ui->txtLoadPresetEnergy->setText(QStringLiteral("---"));
    showReading(testDisplay != SHOW_DB_SEQ_RESULT && testResult.testError.isEmpty());
}

// Currents and the rated limit are multiplied by 1000 for display, so an average of 0.0205 reads
// 20.5. The measured average serves as the actual limit once the test is over.
void u_TestResult::showGfciTestResult()
{
    ui->stckWdgtLiveResults->setCurrentIndex(1);
    ui->stckWdgtFinalResults->setCurrentIndex(1);
    ui->grpEvseMax->setVisible(false);
    ui->txtGfciLiveVoltage->setText(numToStringFmt(testResult.avgVoltage, 3));
    ui->txtGfciLiveCurrent->setText(numToStringFmt(testResult.avgCurrent * 1000, 1));
    if (testDisplay == SHOW_NONE)
        return;
    if (testDisplay == SHOW_ACTIVE_RESULT) {
        ui->lblLiveResults->setText(QStringLiteral("LIVE RESULTS"));
        ui->dblGfciRatedLimit->clear();
        ui->dblGfciActualLimit->clear();
        ui->txtGfciResultStatus->setText(QStringLiteral("---"));
        return;
    }
    ui->lblLiveResults->setText(QStringLiteral("AVG RESULTS"));
    ui->dblGfciRatedLimit->setValue(testCharger.chargerGfciRating * 1000);
    ui->dblGfciActualLimit->setValue(testResult.avgCurrent * 1000);
    // verdict writes through its pointer in each case, so a variable is needed although this field
    // takes only the text.
    bool good = false;
    ui->txtGfciResultStatus->setText(verdict(testResult, &good));
    ui->txtGfciResultStatus->setCursorPosition(0);
}

void u_TestResult::showDiodeTestResult()
{
    ui->stckWdgtLiveResults->setCurrentIndex(2);
    ui->stckWdgtFinalResults->setCurrentIndex(2);
    ui->grpEvseMax->setVisible(false);
    ui->lblLiveResults->clear();
    if (testDisplay == SHOW_NONE)
        return;
    if (testDisplay == SHOW_ACTIVE_RESULT) {
        ui->txtDiodeResultStatus->setText(QStringLiteral("---"));
        return;
    }
    bool good = false;
    const QString text = verdict(testResult, &good);
    showStatus(ui->txtDiodeResultStatus, text, good);
}

// Grades the values now in the boxes for display. It works on a copy, so testResult keeps matching
// the core's result and lookUpResult sees no false change. The energy box is in kWh and the result
// in Wh, so 12.5 becomes 12500. The state test matters because values set by code arrive here too.
void u_TestResult::updateLoadTestAssesment()
{
    if (!isReview(testDisplay))
        return;
    EvseTestResult graded = testResult;
    graded.pricePerKWh = ui->dblUnitPrice->value();
    graded.evseEnergyReading = ui->dblEvseReading->value() * 1000;
    graded.evseSalesAmount = ui->dblEvseTotalSale->value();
    graded.calculateAndAssessLoadResult();
    showErrors(graded);
    showStatus(ui->txtTestStatus, graded.passed ? QStringLiteral("Test Passed") : QStringLiteral("Test Failed"),
               graded.passed);
}

void u_TestResult::sendReading()
{
    // An observation test is graded on screen from its reading like a load
    // test, so a corrected reading is kept for it as well.
    const bool graded = testResult.testType == TestSetup::EvseSimulation
                        || testResult.testType == TestSetup::EvseManInTheMiddle;
    // A stopped test has no reading to grade, and the fault tests take none.
    if (!testResult.testError.isEmpty() || !graded)
        return;
    // A refusal is shown: the technician would otherwise believe the
    // corrected reading was taken.
    request(&u_MainWindow::passFailEvsePortResultReq, testResult.testIndex, testResult.testIteration,
            ui->dblUnitPrice->value(), ui->dblEvseReading->value() * 1000, ui->dblEvseTotalSale->value(),
            [this](ErrorCodeString error) {
                qWarning() << "updateEvsePortResult" << error.toString();
                if (error.errorCode != 0)
                    showErrorMsg(errorText(error), 0);
            });
}

// Called after sendReading when a reading was corrected. If the new grade arrives with a later
// status, the summary's own systemStatusUpdated finds the results changed and redraws.
void u_TestResult::showSummary()
{
    if (auto* summary = gotoPageOf<u_SequenceResultSummary>(true))
        summary->showCurrentSequenceResults();
}

void u_TestResult::onBtnF1Pressed()
{
    switch (testDisplay) {
    case SHOW_ACTIVE_RESULT:
    case SHOW_REVIEW_RESULT:
        if (extraInfoOffered())
            gotoPage(QStringLiteral("u_ExtraInfo"), true);
        break;
    case SHOW_REVIEW_SEQ_RESULT:
        sendReading();
        showSummary();
        break;
    case SHOW_DB_SEQ_RESULT:
        // Goes to the page directly instead of through showSummary, since
        // showCurrentSequenceResults would turn the stored summary into a live one and replace its
        // results.
        gotoPage(QStringLiteral("u_SequenceResultSummary"), false);
        break;
    case SHOW_NONE:
        break;
    }
}

void u_TestResult::onBtnF5Pressed()
{
    if (testDisplay == SHOW_ACTIVE_RESULT) {
        // Answer 1 ends the whole sequence and 0 skips just this test; any other answer leaves the
        // test running.
        const int answer = showCancelTestMsg(QStringLiteral("Would you like to cancel the current test or whole sequence?"));
        if (answer == 1)
            cancelSequence(eLambda());
        else if (answer == 0)
            skipCurrentTest(eLambda());
        return;
    }
    if (testDisplay != SHOW_REVIEW_RESULT)
        return;
    // Sent before moving on, because testResult and the boxes are overwritten once the next test
    // is live. If the core is not idle the sequence is waiting to continue; otherwise the run is
    // over and the summary follows.
    sendReading();
    if (getPrevSystemStatus().operatingMode != DromilStatus::EV_MODE_IDLE)
        continueNextTest(eLambda());
    else
        showSummary();
}

void u_TestResult::showTemperatureInfo()
{
    // Follows the state set in updateSoftKeys, so the key stays dead for results opened from the
    // summary.
    if (isButtonEnabled(F2))
        gotoPage(QStringLiteral("u_TemperatureInfo"), true);
}

void u_TestResult::showViewStatusDiag()
{
    // Static, so the shortcut keeps its state from one key press to the next. Each of the three
    // hidden pages has its own, and presses of one key do not count for another.
    static HiddenShortcut shortcut;
    if (shortcut.press())
        gotoPage(QStringLiteral("u_ViewStatusDiag"), false);
}

void u_TestResult::showViewLiveLogs()
{
    static HiddenShortcut shortcut;
    if (shortcut.press())
        gotoPage(QStringLiteral("u_ViewLiveLogs"), true);
}

void u_TestResult::showViewMetrology()
{
    static HiddenShortcut shortcut;
    if (shortcut.press())
        gotoPage(QStringLiteral("u_ViewMetrology"), true);
}
