#include "u_MeterTestResult.h"

#include "Common/ui/utils/MeterTestProgress.h"
#include "Linux/ui/kit/TextFit.h"
#include "Linux/ui/theme/ThemeRole.h"
#include "Ui_u_MeterTestResult.h"
#include "u_SequenceSummary.h"
#include "MeterTestResultTexts.h"
#include "TestMeasurementPanel.h"
#include "TestMeasurements.h"
#include "ui/live/u_WfgSetupUtil.h"
#include "ui/live/Ui_u_WfgSetupUtil.h"
#include "Common/structs/staticStructs/MeterFormInfo.h"
#include "Common/structs/staticStructs/Service.h"

#include <QDoubleSpinBox>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QStackedWidget>

u_MeterTestResult::u_MeterTestResult(u_MainWindow* mWindow) : u_Page(mWindow), ui(new Ui_u_MeterTestResult)
{
    ui->setupUi(this);
    pageState.pageTitle = tr("METER TEST RESULT");
    installKeypadFilter();
    ui->widWfgSetup->setReadOnly(true);
    ui->widWfgSetup->setTitle(tr("MEASUREMENTS"));
    ui->widWfgSetup->setUIType(u_WfgSetupUtil::UI_3PHASE);
    initExclRdoButtons({ui->widWfgSetup->form()->rdoMeter, ui->widWfgSetup->form()->rdoService});
    connect(ui->widWfgSetup, &u_WfgSetupUtil::meterViewSelected, this,
            [this] { redrawUI(getPrevSystemStatus()); });
    connect(ui->widWfgSetup, &u_WfgSetupUtil::serviceViewSelected, this,
            [this] { redrawUI(getPrevSystemStatus()); });
    ui->txtTestStatus->installEventFilter(this);
    setKeys({{Qt::Key_PageUp, [this] { onPageUpClicked(); }},
             {Qt::Key_F1, [this] { onBtnF1Clicked(); }},
             {Qt::Key_F3, [this] { onBtnF3Clicked(); }},
             {Qt::Key_F4, [this] { onBtnF4Clicked(); }}});
}

bool u_MeterTestResult::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == ui->txtTestStatus && event->type() == QEvent::Resize)
        TextFit::fit(ui->txtTestStatus);
    return u_Page::eventFilter(watched, event);
}

u_MeterTestResult::~u_MeterTestResult()
{
    delete ui;
}

void u_MeterTestResult::retranslateUI()
{
    setPageTitle(tr("METER TEST RESULT"));
    ui->lblTag->setText(tr("TAG") + QLatin1Char(':'));
    ui->lblIteration->setText(tr("ITERATION") + QLatin1Char(':'));
    ui->lblTestStatus->setText(tr("TEST STATUS") + QLatin1Char(':'));
    ui->lblPulsesTrun->setText(tr("Pulses") + QLatin1Char(':'));
    ui->lblTestParameters->setText(tr("TEST PARAMETERS"));
    ui->lblPreset->setText(tr("PRESET"));
    ui->lblActual->setText(tr("CURRENT"));
    ui->lblRemain->setText(tr("REMAINING"));
    ui->widWfgSetup->retranslate();
    ui->widWfgSetup->setTitle(tr("MEASUREMENTS"));
}

void u_MeterTestResult::processShowEvent()
{
    if (!refreshPage)
        return;
    for (QDoubleSpinBox* box : {ui->dblKWhrForward, ui->dblKWhrReverse, ui->dblKW, ui->dblKVarHrForward,
                                ui->dblKVarHrReverse, ui->dblCKVar})
        box->setValue(0);
}

void u_MeterTestResult::showTestResult(const MeterTestResult& result)
{
    displayState = SHOW_ACTIVE_REVIEW_RESULT;
    testResult = result;
    reviewing = false;
    redrawUI(getPrevSystemStatus());
}

void u_MeterTestResult::showTestResult(const MeterTestResult& result, const Review& under)
{
    displayState = SHOW_ACTIVE_REVIEW_RESULT;
    testResult = result;
    review = under;
    reviewing = true;
    redrawUI(getPrevSystemStatus());
}

QString u_MeterTestResult::shownService(const PazzikStatus& status) const
{
    return reviewing && displayState == SHOW_ACTIVE_REVIEW_RESULT ? review.service : status.activeService;
}

quint8 u_MeterTestResult::shownMeterForm(const PazzikStatus& status) const
{
    return reviewing && displayState == SHOW_ACTIVE_REVIEW_RESULT ? review.meterForm : status.meterForm;
}

void u_MeterTestResult::systemStatusUpdated(const PazzikStatus& status)
{
    if (status.operatingMode == PazzikStatus::PZ_MODE_SEQUENCE) {
        displayState = status.userInputState == PazzikStatus::PZ_WAIT_DELAY || status.userInputState == PazzikStatus::PZ_WAIT_PAUSED
                           ? SHOW_ACTIVE_PAUSED_RESULT
                           : SHOW_ACTIVE_RESULT;
        reviewing = false;
        switchedToReview = false;
        if (status.activeTestResults.isEmpty())
            return;
        testResult = status.activeTestResults.first();
        redrawUI(status);
        return;
    }
    if (displayState != SHOW_ACTIVE_REVIEW_RESULT) {
        displayState = SHOW_ACTIVE_REVIEW_RESULT;
        switchedToReview = true;
    }
    // A stored result under review is not the live run's: the status's
    // result of the same test and iteration must not replace it.
    if ((reviewing && review.stored) || status.meterSequenceResults.isEmpty())
        return;
    const MeterSequenceResult& run = status.meterSequenceResults.first();
    if (!run.containsTestResult(testResult.testIndex, testResult.testIteration))
        return;
    const MeterTestResult found = run.getResult(testResult.testIndex, testResult.testIteration);
    if (switchedToReview || found != testResult) {
        testResult = found;
        switchedToReview = false;
        redrawUI(status);
    }
}

void u_MeterTestResult::redrawUI(const PazzikStatus& status)
{
    ui->txtTag->setText(testResult.tag);
    ui->txtIter->setText(QString::number(testResult.testIteration + 1));
    ui->stackedWidget->setVisible(testResult.testType != TestSetup::MeterReadings);
    if (displayState == SHOW_ACTIVE_RESULT)
        drawLive(status);
    else
        drawFinished();
    setSoftKeys();
    updateMetResultUI(status);
}

void u_MeterTestResult::drawLive(const PazzikStatus& status)
{
    const MeterTestResult& r = testResult;
    if (r.slewWaitingForFirstPulse)
        ui->txtTestStatus->setText(tr("Slewing") + QStringLiteral("... ") + tr("Waiting for first pulse"));
    else if (r.slewTimeRemaining > 0)
        ui->txtTestStatus->setText(tr("Slewing") + QStringLiteral("..."));
    else if (r.stabalizingTimeRemaining > 0)
        ui->txtTestStatus->setText(tr("Stabilizing") + QStringLiteral("..."));
    else
        ui->txtTestStatus->setText(tr("Test in Progress"));
    // The slewing line is longer than the box an 800-pixel header leaves it.
    TextFit::fit(ui->txtTestStatus);
    ui->stackedWidget->setCurrentWidget(ui->activeIndex);

    const MeterTestProgress progress = MeterTestProgress::of(r, status.activeTestSetup);
    if (progress.shown) {
        ui->lblParam->setText(tr(qPrintable(progress.quantity)) + QLatin1Char(':'));
        ui->txtPreset->setText(progress.preset);
        ui->txtActual->setText(progress.actual);
        ui->txtRemain->setText(progress.remaining);
    }
    const bool energyShown = r.testType != TestSetup::MeterDrive;
    ui->lblWHrs->setText(MeterTestResultTexts::energyLabel(r));
    ui->txtWHrs->setText(MeterTestResultTexts::energyValue(r));
    ui->lblWHrs->setVisible(energyShown);
    ui->txtWHrs->setVisible(energyShown);
    const bool timeRun = r.testType == TestSetup::MeterTimeRun;
    ui->lblPulsesTrun->setVisible(timeRun);
    ui->txtPulsesTrun->setVisible(timeRun);
    // Before the first pulse the core counts -1.
    ui->txtPulsesTrun->setText(timeRun ? QString::number(qMax(0, r.pulses)) : QString());
}

void u_MeterTestResult::drawFinished()
{
    const MeterTestResult& r = testResult;
    ui->txtTestStatus->setText(tr("Test Finished"));
    TextFit::fit(ui->txtTestStatus);
    ui->stackedWidget->setCurrentWidget(ui->resultsIndex);
    QString param = MeterTestResultTexts::finishedParam(r);
    if (r.testType == TestSetup::MeterAccuracy && !param.isEmpty())
        param = param.section(QLatin1Char(' '), 0, 0) + QLatin1Char(' ') + tr(qPrintable(param.section(QLatin1Char(' '), 1)));
    ui->txtParamResults->setText(param);
    ui->lblInterval->setText(r.testType == TestSetup::MeterAccuracy ? tr("PULSES") + QLatin1Char(':')
                                                                    : tr("TIME") + QLatin1Char(':'));
    const MeterTestResultTexts::Caption error = MeterTestResultTexts::error(r, getPrevUserPrefs().useRegistration);
    ui->lblErr->setText(tr(qPrintable(error.label)) + QLatin1Char(':'));
    ui->txtErr->setText(error.value);
    const MeterTestResultTexts::Caption accumulated = MeterTestResultTexts::accumulated(r);
    ui->lblAccWhr->setText(tr(qPrintable(accumulated.label)) + QLatin1Char(':'));
    ui->txtAccWhr->setText(accumulated.value);
    const MeterTestResultTexts::Caption badge = MeterTestResultTexts::badge(r);
    ui->lblStat->setText(r.testError.isEmpty() ? tr(qPrintable(badge.label)) : badge.label);
    ThemeRole::setRole(ui->lblStat, badge.value);
}

void u_MeterTestResult::setSoftKeys()
{
    switch (displayState) {
    case SHOW_ACTIVE_RESULT: {
        const bool readings = testResult.testType == TestSetup::MeterReadings;
        setButton(F1, tr("STATUS"), true);
        setButton(F3, readings ? tr("CONFIRM") : QString(), readings);
        setButton(F4, tr("CANCEL"), true);
        break;
    }
    case SHOW_ACTIVE_PAUSED_RESULT:
    case SHOW_ACTIVE_REVIEW_RESULT:
        setButton(F1, QString(), false);
        setButton(F3, QString(), false);
        setButton(F4, tr("CONTINUE"), true);
        break;
    }
}

void u_MeterTestResult::updateMetResultUI(const PazzikStatus& status)
{
    const bool readings = testResult.testType == TestSetup::MeterReadings;
    ui->bottomWidgets->setCurrentWidget(readings ? ui->meterDisplayReadingsPage : ui->meterMeasurements);
    const bool editable = displayState != SHOW_ACTIVE_REVIEW_RESULT;
    for (QDoubleSpinBox* box : {ui->dblKWhrForward, ui->dblKWhrReverse, ui->dblKW, ui->dblKVarHrForward,
                                ui->dblKVarHrReverse, ui->dblCKVar})
        box->setEnabled(editable);
    const TestMeasurements shown = displayState == SHOW_ACTIVE_RESULT ? TestMeasurements::live(status)
                                                                      : TestMeasurements::stored(testResult);
    TestMeasurementPanel::show(ui->widWfgSetup, shown, Service(shownService(status)),
                               MeterFormInfo(shownMeterForm(status)), getPrevConfig().synthType, tr("PHASE"),
                               tr("VOLTAGE"));
}

void u_MeterTestResult::onPageUpClicked()
{
    if (displayState == SHOW_ACTIVE_REVIEW_RESULT)
        gotoPage(QStringLiteral("u_SequenceSummary"), false);
    else
        cancelTest();
}

void u_MeterTestResult::onBtnF1Clicked()
{
    if (isButtonEnabled(F1))
        gotoPage(QStringLiteral("u_SequenceStatus"), true);
}

void u_MeterTestResult::onBtnF3Clicked()
{
    if (isButtonEnabled(F3))
        confirmReadings();
}

void u_MeterTestResult::onBtnF4Clicked()
{
    switch (displayState) {
    case SHOW_ACTIVE_RESULT:
        cancelTest();
        break;
    case SHOW_ACTIVE_PAUSED_RESULT:
        continueSequence();
        break;
    case SHOW_ACTIVE_REVIEW_RESULT:
        gotoPage(QStringLiteral("u_SequenceSummary"), false);
        break;
    }
}

void u_MeterTestResult::cancelTest()
{
    if (getPrevSystemStatus().operatingMode != PazzikStatus::PZ_MODE_SEQUENCE) {
        gotoPage(getSeqReturnPage(), false);
        return;
    }
    switch (showCancelTestMsg(tr("Would you like to cancel the current test or whole sequence?"))) {
    case 0:
        // The next test is asked for once the core has taken the skip: its
        // answer comes after it has filed the skipped test and moved on, on
        // a loaded unit as on an idle one.
        skipCurrentTest([this](ErrorCodeString err) {
            if (err.errorCode != 0) {
                showErrLambda(err);
                return;
            }
            continueSequence();
        });
        break;
    case 1:
        cancelSequence(eLambda());
        showSummary();
        break;
    default:
        break;
    }
}

void u_MeterTestResult::continueSequence()
{
    if (getPrevSystemStatus().operatingMode != PazzikStatus::PZ_MODE_IDLE)
        continueNextTest(eLambda());
    else
        showSummary();
}

void u_MeterTestResult::showSummary()
{
    if (auto* summary = gotoPageOf<u_SequenceSummary>(true))
        summary->showCurrentSequenceResults();
}

void u_MeterTestResult::confirmReadings()
{
    request(&u_MainWindow::meterReadingsConfirmed, ui->dblKWhrForward->value(), ui->dblKWhrReverse->value(),
            ui->dblKW->value(), ui->dblKVarHrForward->value(), ui->dblKVarHrReverse->value(), ui->dblCKVar->value(),
            [this](ErrorCodeString err) {
                if (err.errorCode != 0)
                    showErrorMsg(tr("Failed to confirm meter readings") + err.errorString, 0);
            });
}
