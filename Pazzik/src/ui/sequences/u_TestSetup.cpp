#include "u_TestSetup.h"

#include "Common/drivers/RootPath.h"
#include "Common/structs/staticStructs/MeterTestChoices.h"
#include "Linux/ui/popups/u_YesNoMessageBox.h"
#include "Ui_u_TestSetup.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDebug>
#include <QDir>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTime>
#include <QTimeEdit>

namespace {
const QString tsCustomerLoad = QStringLiteral("CL");
const QString tsAdvancedLoad = QStringLiteral("ADV");
constexpr int tsFirstCurrentChannel = 3;
constexpr int tsPhaseCount = 3;
constexpr int tsLastSecondOfDay = 86399;

// A text the list does not hold leaves its current entry.
void tsSelectText(QComboBox* list, const QString& text)
{
    const int index = list->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (index >= 0)
        list->setCurrentIndex(index);
}

// The editors cover one day; a stored time beyond it shows as the day's end,
// not wrapped round midnight into a short one.
void tsShowSeconds(QTimeEdit* editor, double seconds)
{
    const int whole = int(qBound(0.0, seconds, double(tsLastSecondOfDay)));
    editor->setTime(QTime(0, 0).addSecs(whole));
}

TestSetup::TestType tsPageTestType(u_TestSetup::PageState state)
{
    switch (state) {
    case u_TestSetup::Accuracy: return TestSetup::MeterAccuracy;
    case u_TestSetup::TimeRun: return TestSetup::MeterTimeRun;
    case u_TestSetup::Demand: return TestSetup::MeterDemand;
    case u_TestSetup::EnergyDelivery: return TestSetup::MeterEnergyDelivery;
    case u_TestSetup::TimedRegister: return TestSetup::MeterTimedRegister;
    case u_TestSetup::Drive: return TestSetup::MeterDrive;
    default: return TestSetup::TestTypeUnknown;
    }
}

// The channels, waveforms and frequency alike, whatever record either is.
bool tsSameLoad(WfgSetup built, const WfgSetup& stored)
{
    built.recordKey = stored.recordKey;
    built.insertedBy = stored.insertedBy;
    built.insertedDateTime = stored.insertedDateTime;
    built.dirty = stored.dirty;
    return built == stored;
}
}

const QMap<QString, QString> u_TestSetup::meterTestList = MeterTestChoices::meterTestList();

const QMap<QString, u_TestSetup::PageState> u_TestSetup::testToStateMap = {
    {QStringLiteral("Accuracy"), u_TestSetup::Accuracy},
    {QStringLiteral("Demand"), u_TestSetup::Demand},
    {QStringLiteral("Drive"), u_TestSetup::Drive},
    {QStringLiteral("Energy Delivery"), u_TestSetup::EnergyDelivery},
    {QStringLiteral("Timed Register"), u_TestSetup::TimedRegister},
    {QStringLiteral("Time Run"), u_TestSetup::TimeRun},
};

const QMap<QString, QString> u_TestSetup::loadList = MeterTestChoices::loadList();

const QStringList u_TestSetup::updatedLoadTypesInUI = MeterTestChoices::updatedLoadTypesInUI();

const QString u_TestSetup::specialWavesFolder = QStringLiteral("/home/root//Pazzik//special_waves/");

u_TestSetup::u_TestSetup(const TestSetup& setup, const Service& service, bool readOnly, QWidget* parent)
    : Iu_Popup(parent), ui(new Ui_u_TestSetup), mSetup(setup), mService(service)
{
    ui->setupUi(this);
    installKeypadFilter();
    setFirstFocus(readOnly ? static_cast<QWidget*>(ui->btnNext) : ui->cmbMeterTestType);

    spnIrms = {ui->spnIrmsA, ui->spnIrmsB, ui->spnIrmsC};
    spnIph = {ui->spnIphA, ui->spnIphB, ui->spnIphC};
    cmbHarm = {ui->cmbHarmA, ui->cmbHarmB, ui->cmbHarmC};
    chkUseTa = {ui->chkUseTaA, ui->chkUseTaB, ui->chkUseTaC};
    for (int phase = 0; phase < tsPhaseCount; ++phase)
        connect(chkUseTa[phase], &QCheckBox::clicked, this, [this, phase](bool checked) { setupIrmsWidget(checked, phase); });

    initUI();
    setupUI(mPageState);
    ui->stackedWidget->setEnabled(!readOnly);
    // The list focused for the first page is disabled now.
    if (readOnly)
        setFocusAndHighlightText(ui->btnNext);
}

u_TestSetup::~u_TestSetup()
{
    delete ui;
}

// ---------------------------------------------------------------- tables and conversions

QString u_TestSetup::replaceLoadType(const QString& loadType)
{
    return MeterTestChoices::replaceLoadType(loadType);
}

QString u_TestSetup::getUpdatedLoadType(const QString& loadType)
{
    return MeterTestChoices::getUpdatedLoadType(loadType);
}

TestSetup::TestType u_TestSetup::toMeterTestType(const QString& uiTestTypeString)
{
    return MeterTestChoices::toMeterTestType(uiTestTypeString);
}

TestSetup::MeasureType u_TestSetup::toMeasureTypeString(const QString& uiMeasureTypeVal)
{
    return MeterTestChoices::toMeasureTypeString(uiMeasureTypeVal);
}

int u_TestSetup::extractSeconds(const QTimeEdit* timeEdit)
{
    if (!timeEdit)
        return 0;
    const QTime time = timeEdit->time();
    return time.hour() * 3600 + time.minute() * 60 + time.second();
}

QStringList u_TestSetup::getHarmonicFiles()
{
    QStringList files;
    const QStringList entries = QDir(RootPath::resolve(specialWavesFolder)).entryList();
    for (const QString& name : entries) {
        if (name.contains(QLatin1String("_I.ansi")) || name.contains(QLatin1String("_I.harm")))
            files << name;
    }
    return files;
}

TestSetup::MeasureType u_TestSetup::getUIMeasureType(TestSetup::TestType testType) const
{
    switch (testType) {
    case TestSetup::MeterAccuracy: return toMeasureTypeString(ui->cmbMeasTypeAcc->currentText());
    case TestSetup::MeterTimeRun: return toMeasureTypeString(ui->cmbMeasTypeTimRun->currentText());
    case TestSetup::MeterTimedRegister: return toMeasureTypeString(ui->cmbMeasTypeTmdReg->currentText());
    case TestSetup::MeterEnergyDelivery: return toMeasureTypeString(ui->cmbMeasTypeED->currentText());
    case TestSetup::MeterDemand: return toMeasureTypeString(ui->cmbMeasTypeDem->currentText());
    default: return TestSetup::MeasureTypeUnknown;
    }
}

void u_TestSetup::setDefaultTestSetupParameters(const TestSetup::TestType& testType, const QString& loadType)
{
    const bool heavy = loadType == QLatin1String("FL") || loadType == QLatin1String("RFL");
    const double weight = heavy ? 3 : 1;
    const QTime oneMinute(0, 1, 0);
    switch (testType) {
    case TestSetup::MeterAccuracy:
        ui->spnPulsesAcc->setValue(heavy ? 5 : 1);
        ui->spnWeightAcc->setValue(weight);
        ui->spnIterAcc->setValue(1);
        ui->spnTolAcc->setValue(0.5);
        break;
    case TestSetup::MeterDrive:
        ui->teTimeDrive->setTime(oneMinute);
        break;
    case TestSetup::MeterTimeRun:
        ui->teTimeTimRun->setTime(oneMinute);
        ui->spnWeightTimRun->setValue(weight);
        ui->spnIterTimRun->setValue(1);
        ui->spnTolTimRun->setValue(0.5);
        break;
    case TestSetup::MeterTimedRegister:
        ui->teTimeTmdReg->setTime(oneMinute);
        ui->spnWeightTmdReg->setValue(weight);
        ui->spnIterTmdReg->setValue(1);
        ui->spnTolTmdReg->setValue(0.5);
        break;
    case TestSetup::MeterEnergyDelivery:
        ui->spnEnergyED->setValue(10);
        ui->spnWeightED->setValue(weight);
        ui->spnIterED->setValue(1);
        ui->spnTolED->setValue(0.5);
        break;
    case TestSetup::MeterDemand:
        ui->teIntervalDem->setTime(QTime(0, 15, 0));
        ui->teSubIntervalDem->setTime(QTime(0, 3, 0));
        ui->spnWeightDem->setValue(weight);
        ui->spnIterDem->setValue(1);
        ui->spnTolDem->setValue(0.5);
        break;
    default:
        break;
    }
}

// A current in test amperes shows as "@k TA" with its box ticked.
void u_TestSetup::showCurrent(int phase, double rms)
{
    const bool testAmps = rms < 0;
    chkUseTa[phase]->setChecked(testAmps);
    spnIrms[phase]->setPrefix(testAmps ? QStringLiteral("@") : QString());
    spnIrms[phase]->setValue(testAmps ? -rms : rms);
    spnIrms[phase]->setSuffix(testAmps ? QStringLiteral("TA") : QString());
}

void u_TestSetup::setupIrmsWidget(bool checked, int phase)
{
    spnIrms[phase]->setPrefix(checked ? QStringLiteral("@") : QString());
    spnIrms[phase]->setValue(checked ? 1 : 2.5);
    spnIrms[phase]->setSuffix(checked ? QStringLiteral("TA") : QString());
}

// ---------------------------------------------------------------- writing a test into the pages

void u_TestSetup::initUI()
{
    const Service& universal = Service::service_Univeral();
    QStringList loads;
    if (mService.serviceName() == universal.serviceName())
        loads = universal.wfgSetupNames();
    else if (Service::all3PhaseServiceNames.contains(mService.serviceName()))
        loads = Service(mService.serviceName()).wfgSetupNames();
    else
        qWarning().noquote() << Q_FUNC_INFO
                             << QStringLiteral("Unsupported Service with name '") + mService.serviceName()
                                    + QLatin1Char('\'');
    loads.removeAll(tsCustomerLoad);
    for (const QString& name : updatedLoadTypesInUI) {
        const int index = loads.indexOf(name);
        if (index >= 0)
            loads[index] = getUpdatedLoadType(name);
    }
    ui->cmbLoadType->clear();
    ui->cmbLoadType->addItems(loads);

    if (!(mService == universal)) {
        const QStringList harmonics = getHarmonicFiles();
        const QVector<QLabel*> names = {ui->lblPhaseA, ui->lblPhaseB, ui->lblPhaseC};
        for (int phase = 0; phase < tsPhaseCount; ++phase) {
            const ServiceChan channel = mService.chan(tsFirstCurrentChannel + phase);
            const bool present = channel.rms() != 0;
            // A phase the service has no current on has no row at all.
            names[phase]->setVisible(present);
            spnIrms[phase]->setVisible(present);
            spnIph[phase]->setVisible(present);
            cmbHarm[phase]->setVisible(present);
            chkUseTa[phase]->setVisible(present);
            spnIrms[phase]->setValue(present ? channel.rms() : 0);
            spnIph[phase]->setValue(present ? channel.phase() : 0);
            if (present)
                cmbHarm[phase]->addItems(harmonics);
        }
    }
    setTestSetup(mSetup, mService);
}

void u_TestSetup::setTestSetup(TestSetup& setup, const Service& service)
{
    showTestPage(setup);
    if (setup.isMeterTest())
        tsSelectText(ui->cmbLoadType, getUpdatedLoadType(setup.wfgSetupName));
    if (setup.wfgSetupName == tsAdvancedLoad)
        showAdvancedLoad(setup, service);
}

void u_TestSetup::showTestPage(const TestSetup& setup)
{
    switch (setup.testType) {
    case TestSetup::MeterAccuracy:
        tsSelectText(ui->cmbMeterTestType, QStringLiteral("Accuracy"));
        ui->spnPulsesAcc->setValue(setup.mtTargetPulses);
        ui->spnWeightAcc->setValue(setup.mtWeight);
        ui->spnIterAcc->setValue(setup.testIterations);
        ui->spnTolAcc->setValue(setup.mtTolerance);
        ui->cmbMeasTypeAcc->setCurrentIndex(setup.mtMeasureType);
        break;
    case TestSetup::MeterDrive:
        tsSelectText(ui->cmbMeterTestType, QStringLiteral("Drive"));
        tsShowSeconds(ui->teTimeDrive, setup.mtTargetSeconds);
        break;
    case TestSetup::MeterTimeRun:
        tsSelectText(ui->cmbMeterTestType, QStringLiteral("Time Run"));
        ui->spnWeightTimRun->setValue(setup.mtWeight);
        ui->spnIterTimRun->setValue(setup.testIterations);
        ui->spnTolTimRun->setValue(setup.mtTolerance);
        tsShowSeconds(ui->teTimeTimRun, setup.mtTargetSeconds);
        ui->cmbMeasTypeTimRun->setCurrentIndex(setup.mtMeasureType);
        break;
    case TestSetup::MeterTimedRegister:
        tsSelectText(ui->cmbMeterTestType, QStringLiteral("Timed Register"));
        tsShowSeconds(ui->teTimeTmdReg, setup.mtTargetSeconds);
        ui->spnWeightTmdReg->setValue(setup.mtWeight);
        ui->spnIterTmdReg->setValue(setup.testIterations);
        ui->spnTolTmdReg->setValue(setup.mtTolerance);
        ui->cmbMeasTypeTmdReg->setCurrentIndex(setup.mtMeasureType);
        break;
    case TestSetup::MeterEnergyDelivery:
        tsSelectText(ui->cmbMeterTestType, QStringLiteral("Energy Delivery"));
        ui->spnEnergyED->setValue(setup.mtTargetEnergyDeliver);
        ui->spnWeightED->setValue(setup.mtWeight);
        ui->spnIterED->setValue(setup.testIterations);
        ui->spnTolED->setValue(setup.mtTolerance);
        ui->cmbMeasTypeED->setCurrentIndex(setup.mtMeasureType);
        break;
    case TestSetup::MeterDemand:
        tsSelectText(ui->cmbMeterTestType, QStringLiteral("Demand"));
        tsShowSeconds(ui->teIntervalDem, setup.mtTargetIntervalSeconds);
        tsShowSeconds(ui->teSubIntervalDem, setup.mtTargetSubIntervalSeconds);
        ui->spnWeightDem->setValue(setup.mtWeight);
        ui->spnIterDem->setValue(setup.testIterations);
        ui->spnTolDem->setValue(setup.mtTolerance);
        ui->cmbMeasTypeDem->setCurrentIndex(setup.mtMeasureType);
        break;
    default:
        break;
    }
}

void u_TestSetup::showAdvancedLoad(const TestSetup& setup, const Service& service)
{
    ui->txtTestTag->setText(setup.mtTag);
    for (int phase = 0; phase < tsPhaseCount; ++phase) {
        const int channelIndex = tsFirstCurrentChannel + phase;
        if (service.chan(channelIndex).rms() == 0)
            continue;
        const WChanSetup_const channel = setup.wfgSetup.chan(channelIndex);
        showCurrent(phase, channel.rms);
        spnIph[phase]->setValue(channel.phase);
        tsSelectText(cmbHarm[phase], channel.waveform.waveformName);
    }
}

// ---------------------------------------------------------------- the pages in turn

u_TestSetup::PageState u_TestSetup::getNextState(const PageState& currentState) const
{
    const PageState testPage = testToStateMap.value(ui->cmbMeterTestType->currentText(), Drive);
    switch (currentState) {
    case MeterTestType:
        return LoadType;
    case LoadType:
        return replaceLoadType(ui->cmbLoadType->currentText()) == tsAdvancedLoad ? AdvanceLoad : testPage;
    case AdvanceLoad:
        return testPage;
    default:
        return End;
    }
}

void u_TestSetup::on_btnNext_clicked()
{
    mPrvPageStateStack.push(mPageState);
    mPageState = getNextState(mPageState);
    setupUI(mPageState);
}

void u_TestSetup::on_btnBack_clicked()
{
    mPageState = mPrvPageStateStack.isEmpty() ? MeterTestType : mPrvPageStateStack.pop();
    setupUI(mPageState);
}

void u_TestSetup::on_btnCancel_clicked()
{
    if (getTestSetup() == mSetup) {
        reject();
    } else {
        u_YesNoMessageBox question(tr("Are you sure you want to cancel the setup?"), tr("YES"), tr("NO"), this, true);
        if (question.exec() == QDialog::Accepted)
            reject();
    }
    activateWindow();
}

void u_TestSetup::updateNextBtnTxt(const PageState& state)
{
    ui->btnNext->setText(getNextState(state) == End ? tr("DONE") : tr("NEXT"));
}

void u_TestSetup::setupUI(const PageState& state)
{
    const QString loadType = replaceLoadType(ui->cmbLoadType->currentText());
    switch (state) {
    case MeterTestType:
        ui->stackedWidget->setCurrentIndex(int(state));
        setFocusAndHighlightText(ui->cmbMeterTestType);
        break;
    case LoadType:
        ui->stackedWidget->setCurrentIndex(int(state));
        setFocusAndHighlightText(ui->cmbLoadType);
        break;
    case AdvanceLoad:
        if (mSetup.wfgSetupName != loadType && !mPrvPageStateStack.isEmpty() && mPrvPageStateStack.top() == LoadType)
            resetAdvancedLoad();
        ui->stackedWidget->setCurrentIndex(int(state));
        setFocusAndHighlightText(ui->chkUseTaA);
        break;
    case Accuracy:
    case TimeRun:
    case Demand:
    case EnergyDelivery:
    case TimedRegister:
    case Drive:
        enterTestPage(state, loadType);
        break;
    case End:
        mSetup = getTestSetup();
        accept();
        break;
    }
    ui->btnBack->setEnabled(state != MeterTestType);
    updateNextBtnTxt(state);
}

// The service's own currents, sinusoidal, and the default name of the test.
void u_TestSetup::resetAdvancedLoad()
{
    ui->txtTestTag->setText(getTestSetup().getDefaultTag());
    for (int phase = 0; phase < tsPhaseCount; ++phase) {
        const ServiceChan channel = mService.chan(tsFirstCurrentChannel + phase);
        if (channel.rms() == 0)
            continue;
        showCurrent(phase, channel.rms() < 0 ? channel.rms() : channel.rms() * 2.5);
        spnIph[phase]->setValue(channel.phase());
        cmbHarm[phase]->setCurrentIndex(0);
    }
}

// Defaults replace the page's values whenever the test or load chosen is not
// the one the wizard was opened with.
void u_TestSetup::enterTestPage(const PageState& state, const QString& loadType)
{
    const TestSetup::TestType type = tsPageTestType(state);
    if (mSetup.testType != type || mSetup.wfgSetupName != loadType)
        setDefaultTestSetupParameters(type, loadType);
    ui->stackedWidget->setCurrentIndex(int(state));
    if (!ui->stackedWidget->isEnabled()) {
        setFocusAndHighlightText(ui->btnNext);
        return;
    }
    switch (state) {
    case Accuracy: setFocusAndHighlightText(ui->spnPulsesAcc); break;
    case TimeRun: setFocusAndHighlightText(ui->teTimeTimRun); break;
    case Demand: setFocusAndHighlightText(ui->teIntervalDem); break;
    case EnergyDelivery: setFocusAndHighlightText(ui->spnEnergyED); break;
    case TimedRegister: setFocusAndHighlightText(ui->teTimeTmdReg); break;
    default: setFocusAndHighlightText(ui->teTimeDrive); break;
    }
}

// ---------------------------------------------------------------- building a test from the pages

TestSetup u_TestSetup::getTestSetup()
{
    TestSetup built = mSetup;
    const QString testText = ui->cmbMeterTestType->currentText();
    const TestSetup::TestType type = toMeterTestType(testText);
    switch (type) {
    case TestSetup::MeterAccuracy:
        built.mtTargetPulses = ui->spnPulsesAcc->value();
        built.mtWeight = ui->spnWeightAcc->value();
        built.testIterations = ui->spnIterAcc->value();
        built.mtTolerance = ui->spnTolAcc->value();
        break;
    case TestSetup::MeterDemand:
        built.mtTargetIntervalSeconds = extractSeconds(ui->teIntervalDem);
        built.mtTargetSubIntervalSeconds = extractSeconds(ui->teSubIntervalDem);
        built.mtWeight = ui->spnWeightDem->value();
        built.testIterations = ui->spnIterDem->value();
        built.mtTolerance = ui->spnTolDem->value();
        break;
    case TestSetup::MeterDrive:
        built.mtTargetSeconds = extractSeconds(ui->teTimeDrive);
        break;
    case TestSetup::MeterEnergyDelivery:
        // The page shows weight and iterations as editable: what it shows is
        // what the test gets.
        built.mtTargetEnergyDeliver = ui->spnEnergyED->value();
        built.mtWeight = ui->spnWeightED->value();
        built.testIterations = ui->spnIterED->value();
        built.mtTolerance = ui->spnTolED->value();
        break;
    case TestSetup::MeterTimedRegister:
        built.mtTargetSeconds = extractSeconds(ui->teTimeTmdReg);
        built.mtWeight = ui->spnWeightTmdReg->value();
        built.testIterations = ui->spnIterTmdReg->value();
        built.mtTolerance = ui->spnTolTmdReg->value();
        break;
    case TestSetup::MeterTimeRun:
        built.mtTargetSeconds = extractSeconds(ui->teTimeTimRun);
        built.mtWeight = ui->spnWeightTimRun->value();
        built.testIterations = ui->spnIterTimRun->value();
        built.mtTolerance = ui->spnTolTimRun->value();
        break;
    default:
        qWarning().noquote() << Q_FUNC_INFO
                             << QStringLiteral("Internal Error: Should not reach here. ") + testText
                                    + QStringLiteral(" is not a valid meter test type!");
        break;
    }
    if (type != TestSetup::TestTypeUnknown)
        built.testType = type;
    built.wfgSetupName = replaceLoadType(ui->cmbLoadType->currentText());
    built.wfgSetup = getWaveformSetup(mService);
    // An unchanged user-defined load stays the stored record, so that an
    // "ADV" test looked at and left alone is still equal to itself.
    if (tsSameLoad(built.wfgSetup, mSetup.wfgSetup))
        built.wfgSetup = mSetup.wfgSetup;
    if (type != TestSetup::MeterDrive)
        built.mtMeasureType = getUIMeasureType(type);
    if (built.isMeterTest())
        built.mtTag = built.wfgSetupName == tsAdvancedLoad ? ui->txtTestTag->text() : built.getDefaultTag();
    return built;
}

WfgSetup u_TestSetup::getWaveformSetup(const Service& service)
{
    WfgSetup setup;
    for (int phase = 0; phase < tsPhaseCount; ++phase) {
        const int channelIndex = tsFirstCurrentChannel + phase;
        if (service.chan(channelIndex).rms() == 0)
            continue;
        WChanSetup channel = setup.chan(channelIndex);
        channel.rms = chkUseTa[phase]->isChecked() ? -spnIrms[phase]->value() : spnIrms[phase]->value();
        channel.phase = spnIph[phase]->value();
        channel.waveform.waveformName = cmbHarm[phase]->currentIndex() == 0 ? QString() : cmbHarm[phase]->currentText();
    }
    return setup;
}

// ---------------------------------------------------------------- descriptions and keys

void u_TestSetup::on_cmbMeterTestType_currentTextChanged(const QString& text)
{
    const auto found = meterTestList.constFind(text);
    if (found == meterTestList.constEnd()) {
        qWarning().noquote() << Q_FUNC_INFO << QStringLiteral("Internal Error: ") + text
                                    + QStringLiteral(" is not a valid meter test type!");
        return;
    }
    ui->lblMeterTestTypeNote->setText(tr(qPrintable(*found)));
    updateNextBtnTxt(mPageState);
}

void u_TestSetup::on_cmbLoadType_currentTextChanged(const QString& text)
{
    const auto found = loadList.constFind(replaceLoadType(text));
    if (found == loadList.constEnd()) {
        qWarning().noquote() << Q_FUNC_INFO << QStringLiteral("Internal Error: ") + text
                                    + QStringLiteral(" is not a load type!");
        return;
    }
    ui->lblLoadTypeNote->setText(tr(qPrintable(*found)));
    updateNextBtnTxt(mPageState);
}

void u_TestSetup::processKeyEvent(qint32 key)
{
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_F4:
        on_btnNext_clicked();
        break;
    case Qt::Key_PageUp:
    case Qt::Key_F5:
        on_btnCancel_clicked();
        break;
    case Qt::Key_F1:
        on_btnBack_clicked();
        break;
    default:
        break;
    }
}
