/*
 * Leads through the pages that describe one test, writing a stored test into them and reading the
 * result back. nextPage chooses the way from the current combo texts, and showPage prepares and
 * shows the chosen page. mSetup stays the reference throughout: it decides whether a test page
 * shows stored values or defaults, and builtTest starts from a copy of it. Load types are compared
 * by their short codes, so the shown texts pass through replaceLoadType first.
 */
#include "u_TestSetup.h"

#include "Common/drivers/RootPath.h"
#include "Common/structs/staticStructs/AnsiWaveforms.h"
#include "Common/structs/staticStructs/MeterTestChoices.h"
#include "Linux/ui/popups/u_YesNoMessageBox.h"
#include "Linux/ui/sequences/AdvancedLoadRows.h"
#include "Linux/ui/sequences/MeterTestPages.h"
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
const QTime quarterHour(0, 15);

using C = TestSetupChoices;

// A text that is not in the list leaves the selection alone instead of setting index -1, which
// would empty the combo.
void selectText(QComboBox* combo, const QString& text)
{
    const int index = combo->findText(text, Qt::MatchExactly);
    if (index >= 0)
        combo->setCurrentIndex(index);
}

// The test pages are numbered from Accuracy on, so the distance to it is the index MeterTestPages
// expects: Accuracy itself gives 0. Their order in PageState must therefore match the order there.
// showPage relies on the other pages giving TestTypeUnknown.
TestSetup::TestType pageTestType(u_TestSetup::PageState state)
{
    return MeterTestPages::typeOfPage(int(state) - int(u_TestSetup::Accuracy));
}

void warnUnreachable(const char* function, const QString& text, const char* complaint)
{
    qWarning().noquote() << function
                         << QStringLiteral("Internal Error: Should not reach here. ") + text + QLatin1String(complaint);
}
}

const QString u_TestSetup::databasePath = QStringLiteral("/home/root/Kevaru/Kevaru.db");

const QMap<QString, u_TestSetup::PageState>& u_TestSetup::testToStateMap()
{
    static const QMap<QString, PageState> map = MeterTestPages::statesOfTests(Accuracy);
    return map;
}

u_TestSetup::u_TestSetup(const TestSetup& setup, const Service& service, const KevaruConfig& config, bool readOnly,
                         QWidget* parent)
    : FormOwner(setup, service, TestCategory, End, parent), mConfig(config),
      myDB(RootPath::resolve(databasePath), true)
{
    ui->setupUi(this);
    useForm(ui, ui->stckWdgt, times, ui->cmbTestCategory, readOnly);
    // The test is written into the pages before the first one opens, so the page choice already
    // finds the combos set.
    initUI();
    openFirstPage(readOnly);
}

// ---------------------------------------------------------------- page machine

unsigned u_TestSetup::nextPage(unsigned state) const
{
    // A meter test goes from category to test type, load type and the page of the test. With the
    // load "ADV" the load rows come in before that last page. CT, VT and site scan have one page
    // after the category.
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
        // An unknown category is logged and keeps the user on the category page.
        qWarning().noquote() << Q_FUNC_INFO
                             << QStringLiteral("Internal Error: Should not reach here \"%1 is not a valid category!").arg(category);
        return TestCategory;
    }
    case MeterTestType:
        return LoadType;
    case LoadType:
        if (C::replaceLoadType(ui->cmbLoadType->currentText()) == advancedLoad)
            return AdvanceLoad;
        // A test name missing from the map leads to the Drive page.
        return testToStateMap().value(meterTest, Drive);
    case AdvanceLoad:
        return testToStateMap().value(meterTest, Drive);
    default:
        // Test pages, CT and VT types and the site scan are last pages, so whatever follows them
        // is the end.
        return End;
    }
}

void u_TestSetup::showPage(unsigned state)
{
    const QString meterTest = ui->cmbMeterTestType->currentText();
    const QString loadType = C::replaceLoadType(ui->cmbLoadType->currentText());
    // Pages that belong to a meter test share one way in, which also handles stored values and
    // defaults. The switch below deals with the rest.
    if (pageTestType(PageState(state)) != TestSetup::TestTypeUnknown) {
        enterTestPage(PageState(state), loadType);
        return;
    }
    switch (state) {
    case TestCategory:
    case MeterTestType:
    case CTTestType:
    case VTTestType: {
        // The map holds pointers to members and not widgets, so one static copy serves every
        // popup, each applying it to its own ui.
        static const QMap<unsigned, QComboBox* Ui_u_TestSetup::*> combos = {
            {TestCategory, &Ui_u_TestSetup::cmbTestCategory},
            {MeterTestType, &Ui_u_TestSetup::cmbMeterTestType},
            {CTTestType, &Ui_u_TestSetup::cmbCtTestType},
            {VTTestType, &Ui_u_TestSetup::cmbVtTestType},
        };
        showStackPage(state, ui->*combos.value(state));
        break;
    }
    case LoadType:
        // These two tests never run on the customer load.
        if (meterTest == QLatin1String("Energy Delivery") || meterTest == QLatin1String("Timed Register")) {
            // The customer load has its place at the top of the list, so only entry 0 is looked
            // at. The check keeps a second visit from removing another load; for the other tests
            // the entry is put back.
            if (ui->cmbLoadType->count() > 0 && C::replaceLoadType(ui->cmbLoadType->itemText(0)) == customerLoad)
                ui->cmbLoadType->removeItem(0);
        } else if (ui->cmbLoadType->count() == 0 || ui->cmbLoadType->itemText(0) != customerLoad) {
            ui->cmbLoadType->insertItem(0, customerLoad);
        }
        showStackPage(state, ui->cmbLoadType);
        break;
    case AdvanceLoad:
        showLoadRowsPage(state, loadType, LoadType);
        break;
    case SiteScan:
        showStackPage(state, ui->chkWfmCapture);
        break;
    }
}

// The base class presets the rows, but the frequency has a field of its own, which takes its value
// from the configuration.
void u_TestSetup::presetLoadRows()
{
    TestSetupPopup::presetLoadRows();
    ui->spnFreq->setValue(mConfig.defaultFrequency);
}

void u_TestSetup::enterTestPage(const PageState& state, const QString& loadType)
{
    const TestSetup::TestType type = pageTestType(state);
    // Suppose a demand test on "FL" is stored. Choosing "CL" shows defaults and notes the page in
    // defaultedPages; going back to "FL" finds that note and writes the stored values again. A
    // matching page that never got defaults is left alone, so values typed into it survive going
    // back and forth.
    if (mSetup.testType != type || mSetup.wfgSetupName != loadType) {
        setDefaultTestSetupParameters(type, loadType);
        defaultedPages.insert(state);
    } else if (defaultedPages.remove(state)) {
        // Back on the stored test and load after the defaults replaced them.
        writeTestPage(mSetup);
    }
    // The page states double as indexes of the stacked widget, so both must keep the same order.
    ui->stckWdgt->setCurrentIndex(int(state));

    QWidget* focus = ui->btnNext;
    // With the pages disabled no field can take the focus, so it goes to the Next button.
    if (ui->stckWdgt->isEnabled()) {
        // Kept to the quarter hours, a demand test's intervals are not the user's.
        const bool synced = state == Demand && ui->chkSyncToClock->isChecked();
        focus = synced ? static_cast<QWidget*>(ui->spnWeightDem) : meterPages().firstField(type);
    }
    setFocusAndHighlightText(focus);
}

// ---------------------------------------------------------------- choice notes

void u_TestSetup::showNote(const QMap<QString, QString>& notes, const QString& key, QLabel* note,
                           const char* complaint)
{
    // An unknown text is logged and leaves the old note in place. A known one also updates the
    // Next button, since the choice may change what follows.
    const auto it = notes.constFind(key);
    if (it == notes.constEnd()) {
        qWarning().noquote() << Q_FUNC_INFO << QStringLiteral("Internal Error: ") + key + QLatin1String(complaint);
        return;
    }
    note->setText(*it);
    updateNextButton();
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

// The notes are keyed by the short load code, so the shown text is translated before the lookup.
void u_TestSetup::on_cmbLoadType_currentTextChanged(const QString& text)
{
    showNote(C::loadList(), C::replaceLoadType(text), ui->lblLoadTypeNote, " is not a load type!");
}

// ---------------------------------------------------------------- writing a test into the pages

void u_TestSetup::initUI()
{
    bool known = true;
    const QStringList loads = MeterTestChoices::shownLoads(mService, known);
    // shownLoads reports through the flag whether it knew the service; the loads it returned are
    // used in either case.
    if (!known)
        qWarning().noquote() << Q_FUNC_INFO
                             << QStringLiteral("Unsupported Service with name '%1'").arg(mService.serviceName());
    {
        // Emptying the list is no choice of the user's.
        const QSignalBlocker quiet(ui->cmbLoadType);
        ui->cmbLoadType->clear();
    }
    // Filling happens outside the blocker, so the selection of the first entry is signalled and
    // its note can appear.
    ui->cmbLoadType->addItems(loads);

    // The universal service stands for no particular set of phases, so the phase rows are set up
    // only for another service.
    if (!(mService == Service::service_Univeral()))
        loadRows().showServicePhases(mService, getHarmonicFiles());
    setTestSetup(mSetup, mService);
}

// Fills the page of the test first and then selects its category. The load rows are written for
// "ADV" alone, as that is the load whose values the user enters.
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
    meterPages().show(setup);
    switch (setup.testType) {
    case TestSetup::MeterDemand:
        // A synchronised demand test shows 15 minutes in both fields, whatever intervals are
        // stored.
        if (setup.mtSyncToClock) {
            times.showTime(ui->teIntervalDem, quarterHour);
            times.showTime(ui->teSubIntervalDem, quarterHour);
        }
        // setChecked does not send clicked, so on_chkSyncToClock_clicked does not run here and the
        // two time fields must be enabled or disabled by hand.
        ui->chkSyncToClock->setChecked(setup.mtSyncToClock);
        ui->teIntervalDem->setEnabled(!setup.mtSyncToClock);
        ui->teSubIntervalDem->setEnabled(!setup.mtSyncToClock);
        // On the customer load the box is locked, in line with the defaults, where that load
        // forces the synchronisation on.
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
        // The two site scan types differ on the page by this box alone, and builtTest turns it
        // back into the type.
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
    loadRows().show(setup.wfgSetup, service);
}

// ---------------------------------------------------------------- building a test from the pages

TestSetup u_TestSetup::builtTest()
{
    // Starting from the stored test keeps the values that no page shows, such as its keys.
    TestSetup built = mSetup;
    const QString category = ui->cmbTestCategory->currentText();
    if (category == QLatin1String("Meter Test")) {
        // The read fills in the fields of the test page and returns the type, which the steps
        // below need.
        const TestSetup::TestType type = meterPages().read(built);
        if (type == TestSetup::MeterDemand)
            built.mtSyncToClock = ui->chkSyncToClock->isChecked();
        built.wfgSetupName = C::replaceLoadType(ui->cmbLoadType->currentText());
        built.wfgSetup = getWaveformSetup(mService);
        // An unchanged user-defined load stays the stored record, key and all,
        // so that looking at an "ADV" test leaves it equal to itself.
        if (built.wfgSetupName == advancedLoad && AdvancedLoadRows::sameLoad(built.wfgSetup, mSetup.wfgSetup))
            built.wfgSetup = mSetup.wfgSetup;
        // A drive test is left out, so it keeps the measure type copied from mSetup.
        if (type != TestSetup::MeterDrive)
            built.mtMeasureType = meterPages().measureType(type);
    } else if (category == QLatin1String("CT Test")) {
        const QString ctTest = ui->cmbCtTestType->currentText();
        // An unknown CT test text is logged and the type copied from mSetup stays.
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

    // Has to follow the branches above, because the default tag is taken from the finished test.
    // Only an "ADV" test carries the tag typed by the user.
    if (built.isMeterTest() && built.wfgSetupName == advancedLoad)
        built.mtTag = ui->txtTestTag->text();
    else if (built.isMeterTest() || built.isCtTest() || built.isVtTest() || built.isSiteScanTest())
        built.mtTag = built.getDefaultTag();
    return built;
}

WfgSetup u_TestSetup::getWaveformSetup(const Service& service)
{
    // The rows know their waveforms by name only, so the callback turns each name into the
    // waveform itself. The frequency is added afterwards from its own field.
    WfgSetup setup = loadRows().read(service, [this](const QString& name) { return waveformNamed(name); });
    setup.frequency = ui->spnFreq->value();
    return setup;
}

SynthWaveform u_TestSetup::waveformNamed(const QString& name)
{
    if (name.isEmpty())
        return SynthWaveform();
    // The ANSI names are tried before the database, so a stored waveform of the same name would
    // not be reached.
    if (AnsiWaveforms::allCurrentAnsiWaveformNames.contains(name))
        return SynthWaveform::fromAnsi(AnsiWaveforms::getAnsiWaveform(name));
    const SynthWaveform stored = myDB.getSynthWaveform(name);
    // An empty name in the answer means that the record was not found. The load then gets a
    // default waveform and the failure is logged.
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
        // The rows describe currents, so stored waveforms for another channel type are not listed.
        // The type is part of the record, which means one read for each name.
        if (myDB.getSynthWaveform(name).waveformChannelType == SynthWaveform::Current)
            names << name;
    }
    return names;
}

// ---------------------------------------------------------------- defaults and the live rules of the pages

void u_TestSetup::setDefaultTestSetupParameters(TestSetup::TestType testType, const QString& loadType)
{
    meterPages().showDefaults(testType, loadType);
    if (testType == TestSetup::MeterEnergyDelivery) {
        // The field tester weighs an energy delivery by three on the full load alone.
        ui->spnWeightED->setValue(loadType == QLatin1String("FL") ? 3 : 1);
    } else if (testType == TestSetup::MeterDemand) {
        // On the customer load a demand test always keeps to the quarter hours.
        const bool sync = loadType == customerLoad;
        // The customer load ticks and locks the box; another load unticks and unlocks it.
        ui->chkSyncToClock->setEnabled(!sync);
        ui->chkSyncToClock->setChecked(sync);
        // Called directly because setChecked does not send clicked, and the time fields have to
        // follow the new state.
        on_chkSyncToClock_clicked(sync);
    }
}

void u_TestSetup::on_chkSyncToClock_clicked(bool checked)
{
    if (checked) {
        times.showTime(ui->teIntervalDem, quarterHour);
        times.showTime(ui->teSubIntervalDem, quarterHour);
    } else {
        // Unticking brings back the intervals of mSetup and not those typed before the box was
        // ticked.
        times.showSeconds(ui->teIntervalDem, mSetup.mtTargetIntervalSeconds);
        times.showSeconds(ui->teSubIntervalDem, mSetup.mtTargetSubIntervalSeconds);
    }
    ui->teIntervalDem->setEnabled(!checked);
    ui->teSubIntervalDem->setEnabled(!checked);
}
