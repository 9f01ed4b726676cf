#include "u_UnitTestSetup.h"

#include "Ui_u_UnitTestSetup.h"
#include "ui/equipment/MeterInfoReturn.h"
#include "ui/u_MainWindow.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QRadioButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTimeEdit>

namespace {
// The parameter page each test type shows.
constexpr int accuracyPage = 0;
constexpr int timedPage = 1;
constexpr int demandPage = 2;
constexpr int energyPage = 3;
}

u_UnitTestSetup::u_UnitTestSetup(u_MainWindow* mWindow) : u_Page(mWindow), ui(new Ui_u_UnitTestSetup)
{
    ui->setupUi(this);
    installKeypadFilter();
    initExclRdoButtons({ui->rdoAccuracy, ui->rdoTimedRun, ui->rdoTimedReg, ui->rdoDemand, ui->rdoEnergy});
    const QList<QPair<QRadioButton*, int>> pages = {{ui->rdoAccuracy, accuracyPage},
                                                    {ui->rdoTimedRun, timedPage},
                                                    {ui->rdoTimedReg, timedPage},
                                                    {ui->rdoDemand, demandPage},
                                                    {ui->rdoEnergy, energyPage}};
    for (const auto& page : pages) {
        QRadioButton* button = page.first;
        const int index = page.second;
        connect(button, &QRadioButton::clicked, this, [this, button, index] {
            if (button->isChecked())
                ui->stackedWidgetParams->setCurrentIndex(index);
        });
    }
    setKeys({{Qt::Key_F1, [this] { onBtnF1Clicked(); }},
             {Qt::Key_F2,
              [this] {
                  request(&u_MainWindow::gotoPulseAlignModeReq, QStringLiteral("FL"), WfgSetup(),
                          getPrevSystemStatus().activeService, showErrLambda);
              }},
             {Qt::Key_F4, [this] { runTest(); }},
             {Qt::Key_PageUp, [this] { onBtnPageUpClicked(); }}});
}

u_UnitTestSetup::~u_UnitTestSetup()
{
    delete ui;
}

void u_UnitTestSetup::retranslateUI()
{
    setPageTitle(tr("UNIT TEST SETUP"));
    setButton(F1, getPrevSystemStatus().isVoltageOn() ? tr("VOLTAGE OFF") : tr("VOLTAGE ON"), true);
    setButton(F2, tr("PULSE ALIGN"), true);
    setButton(F3, QString(), false);
    setButton(F4, tr("START"), true);
    setButton(F5, QString(), false);
    ui->retranslateUi(this);
}

void u_UnitTestSetup::systemStatusUpdated(const PazzikStatus& status)
{
    setButton(F1, status.isVoltageOn() ? tr("VOLTAGE OFF") : tr("VOLTAGE ON"), true);
}

void u_UnitTestSetup::processShowEvent()
{
    if (refreshPage)
        setDefaults();
}

void u_UnitTestSetup::setDefaults()
{
    ui->spnTolerance->setValue(0.5);
    ui->teWarmTime->setTime(QTime(0, 0, 0));
    ui->spnIterations->setValue(1);
    ui->spnPulses->setValue(1);
    ui->teDuration->setTime(QTime(0, 1, 0));
    ui->teInterval->setTime(QTime(0, 15, 0));
    ui->teSubInterval->setTime(QTime(0, 3, 0));
    ui->spnEnergyDlv->setValue(10);
    ui->cmbMeasType->setCurrentIndex(0);
    ui->rdoAccuracy->click();
}

TestSetup u_UnitTestSetup::mainTest(qint32 index) const
{
    TestSetup test;
    test.testIndex = index;
    test.wfgSetup = setup;
    test.wfgSetupName = QStringLiteral("ADV");
    test.mtTolerance = ui->spnTolerance->value();
    test.testIterations = qMax(1, ui->spnIterations->value());
    test.mtMeasureType = static_cast<TestSetup::MeasureType>(ui->cmbMeasType->currentIndex());
    if (ui->rdoAccuracy->isChecked()) {
        test.testType = TestSetup::MeterAccuracy;
        test.mtTargetPulses = ui->spnPulses->value();
    } else if (ui->rdoTimedRun->isChecked()) {
        test.testType = TestSetup::MeterTimeRun;
        test.mtTargetSeconds = extractSeconds(ui->teDuration);
    } else if (ui->rdoTimedReg->isChecked()) {
        test.testType = TestSetup::MeterTimedRegister;
        test.mtTargetSeconds = extractSeconds(ui->teDuration);
    } else if (ui->rdoDemand->isChecked()) {
        test.testType = TestSetup::MeterDemand;
        test.mtTargetIntervalSeconds = extractSeconds(ui->teInterval);
        test.mtTargetSubIntervalSeconds = extractSeconds(ui->teSubInterval);
    } else if (ui->rdoEnergy->isChecked()) {
        test.testType = TestSetup::MeterEnergyDelivery;
        test.mtTargetEnergyDeliver = ui->spnEnergyDlv->value();
    }
    test.mtTag = test.getDefaultTag();
    return test;
}

Sequence u_UnitTestSetup::buildSequence() const
{
    const PazzikConfig::PZ_SYNTHESIZER_TYPES synth = getPrevConfig().synthType;
    Sequence sequence;
    sequence.sequenceName = QStringLiteral("MANUAL TEST");
    sequence.service = getPrevSystemStatus().activeService;
    sequence.deviceType = synth == PazzikConfig::ThreePhaseUnit || synth == PazzikConfig::NoSynthesizer
        ? Sequence::PAZZIK_THREE_PHASE
        : Sequence::PAZZIK_SERIES_PARALLEL;
    sequence.tolerance = ui->spnTolerance->value();
    const qint32 warmUpSeconds = extractSeconds(ui->teWarmTime);
    if (warmUpSeconds > 0) {
        // The warm-up drives the standard full load of the service.
        TestSetup warmUp;
        warmUp.testIndex = 0;
        warmUp.testType = TestSetup::MeterDrive;
        warmUp.wfgSetupName = QStringLiteral("FL");
        warmUp.mtTag = warmUp.getDefaultTag().replace(QStringLiteral("DRIVE"), QStringLiteral("WARMUP"));
        warmUp.mtTargetSeconds = warmUpSeconds;
        sequence.setups << warmUp;
    }
    sequence.setups << mainTest(sequence.setups.size());
    return sequence;
}

void u_UnitTestSetup::runTest()
{
    const Sequence sequence = buildSequence();
    const ErrorCodeString invalid = sequence.isValid(false);
    if (invalid.errorCode != 0) {
        showErrorMsg(asPlainMessage(invalid.toString()), 0);
        return;
    }
    gotoSequenceMode(sequence, showErrLambda);
}

void u_UnitTestSetup::onBtnF1Clicked()
{
    const PazzikStatus& status = getPrevSystemStatus();
    if (status.isVoltageOn())
        gotoIdleMode(showErrLambda);
    else
        request(&u_MainWindow::gotoMeterDriveModeReq, QStringLiteral("FL"), WfgSetup(), status.activeService,
                showErrLambda);
}

void u_UnitTestSetup::onBtnPageUpClicked()
{
    MeterInfoReturn::show(this);
}
