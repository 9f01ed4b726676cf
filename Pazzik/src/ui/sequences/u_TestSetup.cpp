#include "u_TestSetup.h"

#include "Common/drivers/RootPath.h"
#include "Common/structs/staticStructs/MeterTestChoices.h"
#include "Linux/ui/popups/u_YesNoMessageBox.h"
#include "Linux/ui/sequences/AdvancedLoadRows.h"
#include "Linux/ui/sequences/MeterTestPages.h"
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
constexpr int tsPhaseCount = AdvancedLoadRows::phaseCount;

// A text the list does not hold leaves its current entry.
void tsSelectText(QComboBox* list, const QString& text)
{
    const int index = list->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (index >= 0)
        list->setCurrentIndex(index);
}

TestSetup::TestType tsPageTestType(u_TestSetup::PageState state)
{
    return MeterTestPages::typeOfPage(int(state) - int(u_TestSetup::Accuracy));
}

// Only the name of a phase's waveform is kept: the generator reads the file.
SynthWaveform tsWaveformNamed(const QString& name)
{
    SynthWaveform waveform;
    waveform.waveformName = name;
    return waveform;
}

}

const QMap<QString, QString> u_TestSetup::meterTestList = MeterTestChoices::meterTestList();

const QMap<QString, u_TestSetup::PageState> u_TestSetup::testToStateMap =
    MeterTestPages::statesOfTests(u_TestSetup::Accuracy);

const QMap<QString, QString> u_TestSetup::loadList = MeterTestChoices::loadList();

const QStringList u_TestSetup::updatedLoadTypesInUI = MeterTestChoices::updatedLoadTypesInUI();

const QString u_TestSetup::specialWavesFolder = QStringLiteral("/home/root//Pazzik//special_waves/");

u_TestSetup::u_TestSetup(const TestSetup& setup, const Service& service, bool readOnly, QWidget* parent)
    : FormOwner(setup, service, MeterTestType, End, parent)
{
    ui->setupUi(this);
    useForm(ui, ui->stackedWidget, times, ui->cmbMeterTestType, readOnly);
    initUI();
    openFirstPage(readOnly);
    // The list focused for the first page is disabled now.
    if (readOnly)
        setFocusAndHighlightText(ui->btnNext);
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
    return I_TestTimeFields::wholeSeconds(timeEdit);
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

void u_TestSetup::setDefaultTestSetupParameters(const TestSetup::TestType& testType, const QString& loadType)
{
    meterPages().showDefaults(testType, loadType);
}

// ---------------------------------------------------------------- writing a test into the pages

void u_TestSetup::initUI()
{
    bool known = true;
    QStringList loads = MeterTestChoices::shownLoads(mService, known);
    if (!known)
        qWarning().noquote() << Q_FUNC_INFO
                             << QStringLiteral("Unsupported Service with name '") + mService.serviceName()
                                    + QLatin1Char('\'');
    loads.removeAll(tsCustomerLoad);
    ui->cmbLoadType->clear();
    ui->cmbLoadType->addItems(loads);

    if (!(mService == Service::service_Univeral())) {
        loadRows().showServicePhases(mService, getHarmonicFiles());
        // A phase the service has no current on has no row at all.
        const QVector<QLabel*> names = {ui->lblPhaseA, ui->lblPhaseB, ui->lblPhaseC};
        for (int phase = 0; phase < tsPhaseCount; ++phase)
            names[phase]->setVisible(AdvancedLoadRows::hasCurrent(mService, phase));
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
    meterPages().show(setup);
}

void u_TestSetup::showAdvancedLoad(const TestSetup& setup, const Service& service)
{
    ui->txtTestTag->setText(setup.mtTag);
    loadRows().show(setup.wfgSetup, service);
}

// ---------------------------------------------------------------- the pages in turn

unsigned u_TestSetup::nextPage(unsigned currentState) const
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

void u_TestSetup::showPage(unsigned state)
{
    const QString loadType = replaceLoadType(ui->cmbLoadType->currentText());
    if (tsPageTestType(PageState(state)) != TestSetup::TestTypeUnknown) {
        enterTestPage(PageState(state), loadType);
        return;
    }
    switch (state) {
    case MeterTestType:
        showStackPage(state, ui->cmbMeterTestType);
        break;
    case LoadType:
        showStackPage(state, ui->cmbLoadType);
        break;
    case AdvanceLoad:
        showLoadRowsPage(state, loadType, LoadType);
        break;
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
    setFocusAndHighlightText(meterPages().firstField(type));
}

// ---------------------------------------------------------------- building a test from the pages

TestSetup u_TestSetup::builtTest()
{
    TestSetup built = mSetup;
    const TestSetup::TestType type = meterPages().read(built);
    built.wfgSetupName = replaceLoadType(ui->cmbLoadType->currentText());
    built.wfgSetup = getWaveformSetup(mService);
    // An unchanged user-defined load stays the stored record, so that an
    // "ADV" test looked at and left alone is still equal to itself.
    if (AdvancedLoadRows::sameLoad(built.wfgSetup, mSetup.wfgSetup))
        built.wfgSetup = mSetup.wfgSetup;
    if (type != TestSetup::MeterDrive)
        built.mtMeasureType = meterPages().measureType(type);
    if (built.isMeterTest())
        built.mtTag = built.wfgSetupName == tsAdvancedLoad ? ui->txtTestTag->text() : built.getDefaultTag();
    return built;
}

WfgSetup u_TestSetup::getWaveformSetup(const Service& service)
{
    return loadRows().read(service, tsWaveformNamed);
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
    updateNextButton();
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
    updateNextButton();
}
