#include "u_TestSetup.h"

#include "Common/drivers/RootPath.h"
#include "Common/structs/staticStructs/AnsiWaveforms.h"
#include "Linux/ui/popups/u_YesNoMessageBox.h"
#include "Ui_u_TestSetup.h"
#include "TestSetupChoices.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDebug>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTimeEdit>

namespace {
const QString customerLoad = QStringLiteral("CL");
const QString advancedLoad = QStringLiteral("ADV");
const QString sinusoidal = QStringLiteral("SINUSOIDAL");
const QTime oneMinute(0, 1);
const QTime quarterHour(0, 15);
const QTime threeMinutes(0, 3);
constexpr int firstCurrentChannel = 3;

using C = TestSetupChoices;

void selectText(QComboBox* combo, const QString& text)
{
    const int index = combo->findText(text, Qt::MatchExactly);
    if (index >= 0)
        combo->setCurrentIndex(index);
}

TestSetup::TestType pageTestType(u_TestSetup::PageState state)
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

// The channels and frequency alike, whatever record identity either has.
bool sameLoad(WfgSetup built, const WfgSetup& stored)
{
    built.recordKey = stored.recordKey;
    built.insertedBy = stored.insertedBy;
    built.insertedDateTime = stored.insertedDateTime;
    built.dirty = stored.dirty;
    return built == stored;
}

void warnUnreachable(const char* function, const QString& text, const char* complaint)
{
    qWarning().noquote() << function
                         << QStringLiteral("Internal Error: Should not reach here. ") + text + QLatin1String(complaint);
}

bool fullLoad(const QString& loadType)
{
    return loadType == QLatin1String("FL") || loadType == QLatin1String("RFL");
}
}

const QString u_TestSetup::databasePath = QStringLiteral("/home/root/Kevaru/Kevaru.db");

const QMap<QString, u_TestSetup::PageState>& u_TestSetup::testToStateMap()
{
    static const QMap<QString, PageState> map = {
        {QStringLiteral("Accuracy"), Accuracy},
        {QStringLiteral("Demand"), Demand},
        {QStringLiteral("Drive"), Drive},
        {QStringLiteral("Energy Delivery"), EnergyDelivery},
        {QStringLiteral("Timed Register"), TimedRegister},
        {QStringLiteral("Time Run"), TimeRun},
    };
    return map;
}

u_TestSetup::u_TestSetup(const TestSetup& setup, const Service& service, const KevaruConfig& config, bool readOnly,
                         QWidget* parent)
    : Iu_Popup(parent), ui(new Ui_u_TestSetup), mSetup(setup), mService(service), mConfig(config),
      myDB(RootPath::resolve(databasePath), true)
{
    ui->setupUi(this);
    installKeypadFilter();
    setFirstFocus(readOnly ? static_cast<QWidget*>(ui->btnNext) : ui->cmbTestCategory);

    spnIrms = {ui->spnIrmsA, ui->spnIrmsB, ui->spnIrmsC};
    spnIph = {ui->spnIphA, ui->spnIphB, ui->spnIphC};
    cmbHarm = {ui->cmbHarmA, ui->cmbHarmB, ui->cmbHarmC};
    chkUseTa = {ui->chkUseTaA, ui->chkUseTaB, ui->chkUseTaC};
    for (int phase = 0; phase < chkUseTa.size(); ++phase)
        connect(chkUseTa[phase], &QCheckBox::clicked, this, [this, phase](bool checked) { setupIrmsWidget(checked, phase); });

    initUI();
    setupUI(TestCategory);
    ui->stckWdgt->setEnabled(!readOnly);
}

u_TestSetup::~u_TestSetup()
{
    delete ui;
}

// ---------------------------------------------------------------- page machine

u_TestSetup::PageState u_TestSetup::getNextState(const PageState& state) const
{
    const QString meterTest = ui->cmbMeterTestType->currentText();
    switch (state) {
    case TestCategory: {
        const QString category = ui->cmbTestCategory->currentText();
        if (category == QLatin1String("Meter Test"))
            return MeterTestType;
        if (category == QLatin1String("CT Test"))
            return CTTestType;
        if (category == QLatin1String("VT Test"))
            return VTTestType;
        if (category == QLatin1String("Site Scan"))
            return SiteScan;
        qWarning().noquote() << Q_FUNC_INFO
                             << QStringLiteral("Internal Error: Should not reach here \"%1 is not a valid category!").arg(category);
        return TestCategory;
    }
    case MeterTestType:
        return LoadType;
    case LoadType:
        if (C::replaceLoadType(ui->cmbLoadType->currentText()) == advancedLoad)
            return AdvanceLoad;
        return testToStateMap().value(meterTest, Drive);
    case AdvanceLoad:
        return testToStateMap().value(meterTest, Drive);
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
    mPageState = mPrvPageStateStack.isEmpty() ? TestCategory : mPrvPageStateStack.pop();
    setupUI(mPageState);
}

void u_TestSetup::on_btnCancel_clicked()
{
    if (getTestSetup() == mSetup) {
        reject();
    } else {
        u_YesNoMessageBox question(QStringLiteral("Are you sure you want to cancel the setup?"), QStringLiteral("YES"),
                                   QStringLiteral("NO"), this, true);
        if (question.exec() == QDialog::Accepted)
            reject();
    }
    activateWindow();
}

void u_TestSetup::updateNextBtnTxt(const PageState& state)
{
    ui->btnNext->setText(getNextState(state) == End ? QStringLiteral("DONE") : QStringLiteral("NEXT"));
}

void u_TestSetup::setupUI(const PageState& state)
{
    const QString meterTest = ui->cmbMeterTestType->currentText();
    const QString loadType = C::replaceLoadType(ui->cmbLoadType->currentText());
    switch (state) {
    case TestCategory:
    case MeterTestType:
    case CTTestType:
    case VTTestType: {
        static const QMap<unsigned, QComboBox* Ui_u_TestSetup::*> combos = {
            {TestCategory, &Ui_u_TestSetup::cmbTestCategory},
            {MeterTestType, &Ui_u_TestSetup::cmbMeterTestType},
            {CTTestType, &Ui_u_TestSetup::cmbCtTestType},
            {VTTestType, &Ui_u_TestSetup::cmbVtTestType},
        };
        ui->stckWdgt->setCurrentIndex(int(state));
        setFocusAndHighlightText(ui->*combos.value(state));
        break;
    }
    case LoadType:
        // These two tests never run on the customer load.
        if (meterTest == QLatin1String("Energy Delivery") || meterTest == QLatin1String("Timed Register")) {
            if (ui->cmbLoadType->count() > 0 && C::replaceLoadType(ui->cmbLoadType->itemText(0)) == customerLoad)
                ui->cmbLoadType->removeItem(0);
        } else if (ui->cmbLoadType->count() == 0 || ui->cmbLoadType->itemText(0) != customerLoad) {
            ui->cmbLoadType->insertItem(0, customerLoad);
        }
        ui->stckWdgt->setCurrentIndex(int(state));
        setFocusAndHighlightText(ui->cmbLoadType);
        break;
    case AdvanceLoad:
        if (mSetup.wfgSetupName != loadType && !mPrvPageStateStack.isEmpty() && mPrvPageStateStack.top() == LoadType)
            presetAdvancedLoad();
        ui->stckWdgt->setCurrentIndex(int(state));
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
    case SiteScan:
        ui->stckWdgt->setCurrentIndex(int(state));
        setFocusAndHighlightText(ui->chkWfmCapture);
        break;
    case End:
        mSetup = getTestSetup();
        accept();
        break;
    }
    ui->btnBack->setEnabled(state != TestCategory);
    updateNextBtnTxt(state);
}

void u_TestSetup::presetAdvancedLoad()
{
    ui->txtTestTag->setText(getTestSetup().getDefaultTag());
    ui->spnFreq->setValue(mConfig.defaultFrequency);
    for (int phase = 0; phase < 3; ++phase) {
        const ServiceChan channel = mService.chan(firstCurrentChannel + phase);
        if (channel.rms() == 0)
            continue;
        const bool testAmps = channel.rms() < 0;
        chkUseTa[phase]->setChecked(testAmps);
        spnIrms[phase]->setPrefix(testAmps ? QStringLiteral("@") : QString());
        spnIrms[phase]->setSuffix(testAmps ? QStringLiteral("TA") : QString());
        spnIrms[phase]->setValue(testAmps ? -channel.rms() : channel.rms() * 2.5);
        spnIph[phase]->setValue(channel.phase());
        cmbHarm[phase]->setCurrentIndex(0);
    }
}

void u_TestSetup::enterTestPage(const PageState& state, const QString& loadType)
{
    const TestSetup::TestType type = pageTestType(state);
    if (mSetup.testType != type || mSetup.wfgSetupName != loadType) {
        setDefaultTestSetupParameters(type, loadType);
        defaultedPages.insert(state);
    } else if (defaultedPages.remove(state)) {
        // Back on the stored test and load after the defaults replaced them.
        writeTestPage(mSetup);
    }
    ui->stckWdgt->setCurrentIndex(int(state));

    QWidget* focus = ui->btnNext;
    if (ui->stckWdgt->isEnabled()) {
        switch (state) {
        case Accuracy: focus = ui->spnPulsesAcc; break;
        case TimeRun: focus = ui->teTimeTimRun; break;
        case Demand:
            focus = ui->chkSyncToClock->isChecked() ? static_cast<QWidget*>(ui->spnWeightDem) : ui->teIntervalDem;
            break;
        case EnergyDelivery: focus = ui->spnEnergyED; break;
        case TimedRegister: focus = ui->teTimeTmdReg; break;
        default: focus = ui->teTimeDrive; break;
        }
    }
    setFocusAndHighlightText(focus);
}

// ---------------------------------------------------------------- choice notes

void u_TestSetup::showNote(const QMap<QString, QString>& notes, const QString& key, QLabel* note,
                           const char* complaint)
{
    const auto it = notes.constFind(key);
    if (it == notes.constEnd()) {
        qWarning().noquote() << Q_FUNC_INFO << QStringLiteral("Internal Error: ") + key + QLatin1String(complaint);
        return;
    }
    note->setText(*it);
    updateNextBtnTxt(mPageState);
}

void u_TestSetup::on_cmbTestCategory_currentTextChanged(const QString& text)
{
    showNote(C::testCategList(), text, ui->lblTestCategNote, " is not a valid test category!");
}

void u_TestSetup::on_cmbMeterTestType_currentTextChanged(const QString& text)
{
    showNote(C::meterTestList(), text, ui->lblMeterTestTypeNote, " is not a valid meter test type!");
}

void u_TestSetup::on_cmbCtTestType_currentTextChanged(const QString& text)
{
    showNote(C::ctTestList(), text, ui->lblCtTestTypeNote, " is not a valid CT test type!");
}

void u_TestSetup::on_cmbVtTestType_currentTextChanged(const QString& text)
{
    showNote(C::vtTestList(), text, ui->lblVtTestTypeNote, " is not a valid VT test type!");
}

void u_TestSetup::on_cmbLoadType_currentTextChanged(const QString& text)
{
    showNote(C::loadList(), C::replaceLoadType(text), ui->lblLoadTypeNote, " is not a load type!");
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
                             << QStringLiteral("Unsupported Service with name '%1'").arg(mService.serviceName());
    for (const QString& name : C::updatedLoadTypesInUI()) {
        const int index = loads.indexOf(name);
        if (index >= 0)
            loads[index] = C::getUpdatedLoadType(name);
    }
    {
        // Emptying the list is no choice of the user's.
        const QSignalBlocker quiet(ui->cmbLoadType);
        ui->cmbLoadType->clear();
    }
    ui->cmbLoadType->addItems(loads);

    if (!(mService == universal)) {
        const QStringList harmonics = getHarmonicFiles();
        for (int phase = 0; phase < 3; ++phase) {
            const ServiceChan channel = mService.chan(firstCurrentChannel + phase);
            const bool present = channel.rms() != 0;
            // A TA multiple (negative) shows as the field's minimum until a load is written.
            spnIrms[phase]->setVisible(present);
            spnIrms[phase]->setValue(present ? channel.rms() : 0);
            spnIph[phase]->setVisible(present);
            spnIph[phase]->setValue(present ? channel.phase() : 0);
            cmbHarm[phase]->setVisible(present);
            if (present)
                cmbHarm[phase]->addItems(harmonics);
            chkUseTa[phase]->setVisible(present);
        }
    }
    setTestSetup(mSetup, mService);
}

void u_TestSetup::setTestSetup(const TestSetup& setup, const Service& service)
{
    writeTestPage(setup);
    if (setup.isMeterTest()) {
        selectText(ui->cmbTestCategory, QStringLiteral("Meter Test"));
        selectText(ui->cmbLoadType, C::getUpdatedLoadType(setup.wfgSetupName));
        if (setup.wfgSetupName == advancedLoad)
            writeAdvancedLoad(setup, service);
    } else if (setup.isCtTest()) {
        selectText(ui->cmbTestCategory, QStringLiteral("CT Test"));
    } else if (setup.isVtTest()) {
        selectText(ui->cmbTestCategory, QStringLiteral("VT Test"));
    } else if (setup.isSiteScanTest()) {
        selectText(ui->cmbTestCategory, QStringLiteral("Site Scan"));
    }
}

void u_TestSetup::writeTestPage(const TestSetup& setup)
{
    const QString meterTest = C::meterTestText(setup.testType);
    if (!meterTest.isEmpty())
        selectText(ui->cmbMeterTestType, meterTest);
    switch (setup.testType) {
    case TestSetup::MeterAccuracy:
        ui->spnPulsesAcc->setValue(setup.mtTargetPulses);
        ui->spnWeightAcc->setValue(setup.mtWeight);
        ui->spnIterAcc->setValue(setup.testIterations);
        ui->spnTolAcc->setValue(setup.mtTolerance);
        ui->cmbMeasTypeAcc->setCurrentIndex(setup.mtMeasureType);
        break;
    case TestSetup::MeterDrive:
        times.showSeconds(ui->teTimeDrive, setup.mtTargetSeconds);
        break;
    case TestSetup::MeterTimeRun:
        ui->spnWeightTimRun->setValue(setup.mtWeight);
        ui->spnIterTimRun->setValue(setup.testIterations);
        ui->spnTolTimRun->setValue(setup.mtTolerance);
        times.showSeconds(ui->teTimeTimRun, setup.mtTargetSeconds);
        ui->cmbMeasTypeTimRun->setCurrentIndex(setup.mtMeasureType);
        break;
    case TestSetup::MeterTimedRegister:
        times.showSeconds(ui->teTimeTmdReg, setup.mtTargetSeconds);
        ui->spnWeightTmdReg->setValue(setup.mtWeight);
        ui->spnIterTmdReg->setValue(setup.testIterations);
        ui->spnTolTmdReg->setValue(setup.mtTolerance);
        ui->cmbMeasTypeTmdReg->setCurrentIndex(setup.mtMeasureType);
        break;
    case TestSetup::MeterEnergyDelivery:
        ui->spnEnergyED->setValue(setup.mtTargetEnergyDeliver);
        ui->spnWeightED->setValue(setup.mtWeight);
        ui->spnIterED->setValue(setup.testIterations);
        ui->spnTolED->setValue(setup.mtTolerance);
        ui->cmbMeasTypeED->setCurrentIndex(setup.mtMeasureType);
        break;
    case TestSetup::MeterDemand:
        if (setup.mtSyncToClock) {
            times.showTime(ui->teIntervalDem, quarterHour);
            times.showTime(ui->teSubIntervalDem, quarterHour);
        } else {
            times.showSeconds(ui->teIntervalDem, setup.mtTargetIntervalSeconds);
            times.showSeconds(ui->teSubIntervalDem, setup.mtTargetSubIntervalSeconds);
        }
        ui->chkSyncToClock->setChecked(setup.mtSyncToClock);
        ui->spnWeightDem->setValue(setup.mtWeight);
        ui->spnIterDem->setValue(setup.testIterations);
        ui->spnTolDem->setValue(setup.mtTolerance);
        ui->cmbMeasTypeDem->setCurrentIndex(setup.mtMeasureType);
        ui->teIntervalDem->setEnabled(!setup.mtSyncToClock);
        ui->teSubIntervalDem->setEnabled(!setup.mtSyncToClock);
        ui->chkSyncToClock->setEnabled(setup.wfgSetupName != customerLoad);
        break;
    case TestSetup::CtAdmittance:
    case TestSetup::CtRatio:
    case TestSetup::CtBurden:
    case TestSetup::CtRatioAndBurden:
    case TestSetup::CtDemagnetization:
    case TestSetup::CtVerification:
        selectText(ui->cmbCtTestType, C::ctTestText(setup.testType));
        break;
    case TestSetup::VtVerification:
        selectText(ui->cmbVtTestType, QStringLiteral("VT Verification"));
        break;
    case TestSetup::SiteScanSimple:
    case TestSetup::SiteScanPlus:
        ui->chkWfmCapture->setChecked(setup.testType == TestSetup::SiteScanPlus);
        break;
    default:
        break;
    }
}

void u_TestSetup::writeAdvancedLoad(const TestSetup& setup, const Service& service)
{
    ui->txtTestTag->setText(setup.mtTag);
    ui->spnFreq->setValue(setup.wfgSetup.frequency);
    for (int phase = 0; phase < 3; ++phase) {
        const int channelIndex = firstCurrentChannel + phase;
        if (service.chan(channelIndex).rms() == 0)
            continue;
        const WChanSetup_const channel = setup.wfgSetup.chan(channelIndex);
        const bool testAmps = channel.rms < 0;
        chkUseTa[phase]->setChecked(testAmps);
        spnIrms[phase]->setPrefix(testAmps ? QStringLiteral("@") : QString());
        spnIrms[phase]->setSuffix(testAmps ? QStringLiteral("TA") : QString());
        spnIrms[phase]->setValue(testAmps ? -channel.rms : channel.rms);
        spnIph[phase]->setValue(channel.phase);
        selectText(cmbHarm[phase], channel.waveform.waveformName);
    }
}

// ---------------------------------------------------------------- building a test from the pages

TestSetup u_TestSetup::getTestSetup()
{
    TestSetup built = mSetup;
    const QString category = ui->cmbTestCategory->currentText();
    if (category == QLatin1String("Meter Test")) {
        const QString meterTest = ui->cmbMeterTestType->currentText();
        switch (C::toMeterTestType(meterTest)) {
        case TestSetup::MeterAccuracy:
            built.testType = TestSetup::MeterAccuracy;
            built.mtTargetPulses = ui->spnPulsesAcc->value();
            built.mtWeight = ui->spnWeightAcc->value();
            built.testIterations = ui->spnIterAcc->value();
            built.mtTolerance = ui->spnTolAcc->value();
            break;
        case TestSetup::MeterDemand:
            built.testType = TestSetup::MeterDemand;
            built.mtTargetIntervalSeconds = times.seconds(ui->teIntervalDem);
            built.mtTargetSubIntervalSeconds = times.seconds(ui->teSubIntervalDem);
            built.mtSyncToClock = ui->chkSyncToClock->isChecked();
            built.mtWeight = ui->spnWeightDem->value();
            built.testIterations = ui->spnIterDem->value();
            built.mtTolerance = ui->spnTolDem->value();
            break;
        case TestSetup::MeterDrive:
            built.testType = TestSetup::MeterDrive;
            built.mtTargetSeconds = times.seconds(ui->teTimeDrive);
            break;
        case TestSetup::MeterEnergyDelivery:
            built.testType = TestSetup::MeterEnergyDelivery;
            built.mtTargetEnergyDeliver = ui->spnEnergyED->value();
            built.mtWeight = ui->spnWeightED->value();
            built.testIterations = ui->spnIterED->value();
            built.mtTolerance = ui->spnTolED->value();
            break;
        case TestSetup::MeterTimedRegister:
            built.testType = TestSetup::MeterTimedRegister;
            built.mtTargetSeconds = times.seconds(ui->teTimeTmdReg);
            built.mtWeight = ui->spnWeightTmdReg->value();
            built.testIterations = ui->spnIterTmdReg->value();
            built.mtTolerance = ui->spnTolTmdReg->value();
            break;
        case TestSetup::MeterTimeRun:
            built.testType = TestSetup::MeterTimeRun;
            built.mtTargetSeconds = times.seconds(ui->teTimeTimRun);
            built.mtWeight = ui->spnWeightTimRun->value();
            built.testIterations = ui->spnIterTimRun->value();
            built.mtTolerance = ui->spnTolTimRun->value();
            break;
        default:
            warnUnreachable(Q_FUNC_INFO, meterTest, " is not a valid meter test type!");
            break;
        }
        built.wfgSetupName = C::replaceLoadType(ui->cmbLoadType->currentText());
        built.wfgSetup = getWaveformSetup(mService);
        // An unchanged user-defined load stays the stored record, key and all,
        // so that looking at an "ADV" test leaves it equal to itself.
        if (built.wfgSetupName == advancedLoad && sameLoad(built.wfgSetup, mSetup.wfgSetup))
            built.wfgSetup = mSetup.wfgSetup;
        if (meterTest != QLatin1String("Drive"))
            built.mtMeasureType = getUIMeasureType(C::toMeterTestType(meterTest));
    } else if (category == QLatin1String("CT Test")) {
        const QString ctTest = ui->cmbCtTestType->currentText();
        const TestSetup::TestType type = C::toCtTestType(ctTest);
        if (type == TestSetup::TestTypeUnknown)
            warnUnreachable(Q_FUNC_INFO, ctTest, " is not valid CT test type!");
        else
            built.testType = type;
    } else if (category == QLatin1String("VT Test")) {
        if (ui->cmbVtTestType->currentText() == QLatin1String("VT Verification"))
            built.testType = TestSetup::VtVerification;
    } else if (category == QLatin1String("Site Scan")) {
        built.testType = ui->chkWfmCapture->isChecked() ? TestSetup::SiteScanPlus : TestSetup::SiteScanSimple;
    } else {
        warnUnreachable(Q_FUNC_INFO, category, " is not valid!");
    }

    if (built.isMeterTest() && built.wfgSetupName == advancedLoad)
        built.mtTag = ui->txtTestTag->text();
    else if (built.isMeterTest() || built.isCtTest() || built.isVtTest() || built.isSiteScanTest())
        built.mtTag = built.getDefaultTag();
    return built;
}

WfgSetup u_TestSetup::getWaveformSetup(const Service& service)
{
    WfgSetup setup;
    for (int phase = 0; phase < 3; ++phase) {
        const int channelIndex = firstCurrentChannel + phase;
        if (service.chan(channelIndex).rms() == 0)
            continue;
        WChanSetup channel = setup.chan(channelIndex);
        channel.rms = chkUseTa[phase]->isChecked() ? -spnIrms[phase]->value() : spnIrms[phase]->value();
        channel.phase = spnIph[phase]->value();
        channel.waveform = waveformNamed(cmbHarm[phase]->currentIndex() == 0 ? QString() : cmbHarm[phase]->currentText());
    }
    setup.frequency = ui->spnFreq->value();
    return setup;
}

SynthWaveform u_TestSetup::waveformNamed(const QString& name)
{
    if (name.isEmpty())
        return SynthWaveform();
    if (AnsiWaveforms::allCurrentAnsiWaveformNames.contains(name))
        return SynthWaveform::fromAnsi(AnsiWaveforms::getAnsiWaveform(name));
    const SynthWaveform stored = myDB.getSynthWaveform(name);
    if (stored.waveformName.isEmpty()) {
        qWarning().noquote() << Q_FUNC_INFO << QStringLiteral("Failed to get SynthWaveform from DB with name '%1'").arg(name);
        return SynthWaveform();
    }
    return stored;
}

QStringList u_TestSetup::getHarmonicFiles()
{
    QStringList names = AnsiWaveforms::allCurrentAnsiWaveformNames;
    for (const QString& name : myDB.getAllSynthWaveformNames()) {
        if (myDB.getSynthWaveform(name).waveformChannelType == SynthWaveform::Current)
            names << name;
    }
    return names;
}

TestSetup::MeasureType u_TestSetup::getUIMeasureType(TestSetup::TestType testType) const
{
    switch (testType) {
    case TestSetup::MeterAccuracy: return C::toMeasureTypeString(ui->cmbMeasTypeAcc->currentText());
    case TestSetup::MeterTimeRun: return C::toMeasureTypeString(ui->cmbMeasTypeTimRun->currentText());
    case TestSetup::MeterTimedRegister: return C::toMeasureTypeString(ui->cmbMeasTypeTmdReg->currentText());
    case TestSetup::MeterEnergyDelivery: return C::toMeasureTypeString(ui->cmbMeasTypeED->currentText());
    case TestSetup::MeterDemand: return C::toMeasureTypeString(ui->cmbMeasTypeDem->currentText());
    default: return TestSetup::MeasureTypeUnknown;
    }
}

// ---------------------------------------------------------------- defaults and the live rules of the pages

void u_TestSetup::setDefaultTestSetupParameters(TestSetup::TestType testType, const QString& loadType)
{
    const double weight = fullLoad(loadType) ? 3 : 1;
    switch (testType) {
    case TestSetup::MeterAccuracy:
        ui->spnPulsesAcc->setValue(loadType == customerLoad ? 3 : fullLoad(loadType) ? 5 : 1);
        ui->spnWeightAcc->setValue(weight);
        ui->spnIterAcc->setValue(1);
        ui->spnTolAcc->setValue(0.5);
        break;
    case TestSetup::MeterDrive:
        times.showTime(ui->teTimeDrive, oneMinute);
        break;
    case TestSetup::MeterTimeRun:
        times.showTime(ui->teTimeTimRun, oneMinute);
        ui->spnWeightTimRun->setValue(weight);
        ui->spnIterTimRun->setValue(1);
        ui->spnTolTimRun->setValue(0.5);
        break;
    case TestSetup::MeterTimedRegister:
        times.showTime(ui->teTimeTmdReg, oneMinute);
        ui->spnWeightTmdReg->setValue(weight);
        ui->spnIterTmdReg->setValue(1);
        ui->spnTolTmdReg->setValue(0.5);
        break;
    case TestSetup::MeterEnergyDelivery:
        ui->spnEnergyED->setValue(10);
        ui->spnWeightED->setValue(loadType == QLatin1String("FL") ? 3 : 1);
        ui->spnIterED->setValue(1);
        ui->spnTolED->setValue(0.5);
        break;
    case TestSetup::MeterDemand: {
        times.showTime(ui->teIntervalDem, quarterHour);
        times.showTime(ui->teSubIntervalDem, threeMinutes);
        ui->teIntervalDem->setEnabled(true);
        ui->teSubIntervalDem->setEnabled(true);
        ui->spnWeightDem->setValue(weight);
        ui->spnIterDem->setValue(1);
        ui->spnTolDem->setValue(0.5);
        // On the customer load a demand test always keeps to the quarter hours.
        const bool sync = loadType == customerLoad;
        ui->chkSyncToClock->setEnabled(!sync);
        ui->chkSyncToClock->setChecked(sync);
        on_chkSyncToClock_clicked(sync);
        break;
    }
    default:
        break;
    }
}

void u_TestSetup::on_chkSyncToClock_clicked(bool checked)
{
    if (checked) {
        times.showTime(ui->teIntervalDem, quarterHour);
        times.showTime(ui->teSubIntervalDem, quarterHour);
    } else {
        times.showSeconds(ui->teIntervalDem, mSetup.mtTargetIntervalSeconds);
        times.showSeconds(ui->teSubIntervalDem, mSetup.mtTargetSubIntervalSeconds);
    }
    ui->teIntervalDem->setEnabled(!checked);
    ui->teSubIntervalDem->setEnabled(!checked);
}

void u_TestSetup::setupIrmsWidget(bool checked, int phase)
{
    spnIrms[phase]->setPrefix(checked ? QStringLiteral("@") : QString());
    spnIrms[phase]->setValue(checked ? 1 : 2.5);
    spnIrms[phase]->setSuffix(checked ? QStringLiteral("TA") : QString());
}
