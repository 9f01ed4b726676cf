#include "u_EvseTestSetupPopup.h"

#include "Ui_u_EvseTestSetupPopup.h"

#include <QComboBox>
#include <QDebug>
#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTimeEdit>

namespace {
const QString hintNext = QStringLiteral("Press F1 (Back), F4 (Next) or F5 (Cancel)");
const QString hintDone = QStringLiteral("Press F1 (Back), F4 (Done) or F5 (Cancel)");

bool isLoadTestName(const QString& name)
{
    return name == QLatin1String("NL") || name == QLatin1String("SL") || name == QLatin1String("LL")
        || name == QLatin1String("FL") || name == QLatin1String("ADV");
}

void setLoadRange(QDoubleSpinBox* box, double low, double high, int decimals, double value)
{
    // Range first: a value outside it is clamped, as the operator would be.
    box->setRange(low, high);
    box->setDecimals(decimals);
    box->setValue(value);
}
}

u_EvseTestSetupPopup::u_EvseTestSetupPopup(const TestSetup& setup, const QString& service, bool readOnly,
                                           QWidget* parent)
    : FormOwner(setup, Service(), service == QLatin1String("MITM") ? LoadTestState : TestListState, EndState,
                parent),
      mReadOnly(readOnly)
{
    ui->setupUi(this);
    useFrame(ui->btnBack, ui->btnNext, ui->stackedWidget, ui->cmbTestCategory, readOnly);
    initExclRdoButtons({ui->rdoAbsolute, ui->rdoPercent});

    connect(ui->btnBack, &QPushButton::clicked, this, &u_EvseTestSetupPopup::on_btnBack_clicked);
    connect(ui->btnNext, &QPushButton::clicked, this, &u_EvseTestSetupPopup::on_btnNext_clicked);
    connect(ui->btnCancel, &QPushButton::clicked, this, &u_EvseTestSetupPopup::on_btnCancel_clicked);
    connect(ui->cmbTestCategory, &QComboBox::currentTextChanged, this,
            &u_EvseTestSetupPopup::on_cmbTestCategory_currentTextChanged);
    connect(ui->rdoAbsolute, &QRadioButton::clicked, this, &u_EvseTestSetupPopup::on_rdoAbsolute_clicked);
    connect(ui->rdoPercent, &QRadioButton::clicked, this, &u_EvseTestSetupPopup::on_rdoPercent_clicked);
    ui->lblTestCategNote->setText(categoryDescription(ui->cmbTestCategory->currentText()));

    if (service == QLatin1String("DC")) {
        for (const char* name : {"NL", "SL", "GFCI", "DIODE"})
            ui->cmbTestCategory->removeItem(ui->cmbTestCategory->findText(QLatin1String(name)));
        const bool acOnly = (setup.testType == TestSetup::EvseSimulation
                             && (setup.evseSimTestName == QLatin1String("NL")
                                 || setup.evseSimTestName == QLatin1String("SL")))
            || setup.testType == TestSetup::EvseGfci || setup.testType == TestSetup::EvseDiode;
        setTestSetup(acOnly ? categoryDefault(QStringLiteral("LL")) : setup);
    } else {
        setTestSetup(setup);
    }
    openFirstPage(readOnly);
    if (service == QLatin1String("MITM")) {
        ui->btnBack->hide();
        ui->lblPressButtons->setText(QStringLiteral("Press F4 (Done) or F5 (Cancel)"));
    }
}

QString u_EvseTestSetupPopup::categoryDescription(const QString& category)
{
    static const QHash<QString, QString> descriptions = {
        {QStringLiteral("NL"), QStringLiteral("No Load Test")},
        {QStringLiteral("SL"), QStringLiteral("Startup Load Test")},
        {QStringLiteral("LL"), QStringLiteral("Light Load Test")},
        {QStringLiteral("FL"), QStringLiteral("Full Load Test")},
        {QStringLiteral("ADV"), QStringLiteral("Advance Load Test")},
        {QStringLiteral("GFCI"), QStringLiteral("GFCI Test")},
        {QStringLiteral("DIODE"), QStringLiteral("Diode Test")},
        {QStringLiteral("MITM"), QStringLiteral("Man In The Middle Test")},
    };
    return descriptions.value(category);
}

TestSetup u_EvseTestSetupPopup::categoryDefault(const QString& category)
{
    TestSetup setup;
    auto load = [&setup, &category](double current, double seconds, double energyWh) {
        setup.testType = TestSetup::EvseSimulation;
        setup.evseSimTestName = category;
        setup.evseSimTargetCurrent = current;
        setup.evseSimTargetSeconds = seconds;
        setup.evseSimTargetEnergy = energyWh;
    };
    if (category == QLatin1String("NL"))
        load(0, 60, 0);
    else if (category == QLatin1String("SL"))
        load(0.5, 60, 0);
    else if (category == QLatin1String("LL"))
        load(-10, 900, 100);
    else if (category == QLatin1String("FL"))
        load(-100, 120, 100);
    else if (category == QLatin1String("ADV"))
        load(5, 60, 100);
    else if (category == QLatin1String("GFCI"))
        setup.testType = TestSetup::EvseGfci;
    else if (category == QLatin1String("DIODE"))
        setup.testType = TestSetup::EvseDiode;
    else if (category == QLatin1String("MITM")) {
        setup.testType = TestSetup::EvseManInTheMiddle;
        setup.evseSimTargetCurrent = 0;
        setup.evseSimTargetSeconds = 1800;
        setup.evseSimTargetEnergy = 5000;
    } else
        setup.testType = TestSetup::TestTypeUnknown;
    return setup;
}

void u_EvseTestSetupPopup::setTestSetup(const TestSetup& setup)
{
    switch (setup.testType) {
    case TestSetup::EvseSimulation: {
        const QString& name = setup.evseSimTestName;
        ui->cmbTestCategory->setCurrentText(name);
        ui->lblTestCategNote->setText(categoryDescription(name));
        const double current = setup.evseSimTargetCurrent;
        if (name == QLatin1String("NL")) {
            ui->grpBxLoadInfo->hide();
        } else if (name == QLatin1String("SL") || name == QLatin1String("LL") || name == QLatin1String("FL")) {
            ui->grpBxLoadInfo->show();
            ui->rdoAbsolute->hide();
            ui->rdoPercent->hide();
            if (name == QLatin1String("SL"))
                setLoadRange(ui->dblSpbxLoad, 0.5, 2.9, 1, current);
            else if (name == QLatin1String("LL"))
                setLoadRange(ui->dblSpbxLoad, 5, 60, 0, -current);
            else
                setLoadRange(ui->dblSpbxLoad, 70, 100, 0, -current);
            ui->loadUnit->setText(name == QLatin1String("SL") ? QStringLiteral("A") : QStringLiteral("%"));
        } else if (name == QLatin1String("ADV")) {
            ui->grpBxLoadInfo->show();
            ui->rdoAbsolute->show();
            ui->rdoPercent->show();
            const bool amperes = current >= 0;
            ui->rdoAbsolute->setChecked(amperes);
            ui->rdoPercent->setChecked(!amperes);
            if (amperes)
                setLoadRange(ui->dblSpbxLoad, 0, 1000, 1, current);
            else
                setLoadRange(ui->dblSpbxLoad, 0, 100, 0, -current);
            ui->loadUnit->setText(amperes ? QStringLiteral("A") : QStringLiteral("%"));
        }
        break;
    }
    case TestSetup::EvseManInTheMiddle:
        ui->cmbTestCategory->setCurrentText(QStringLiteral("MITM"));
        ui->lblTestCategNote->setText(categoryDescription(QStringLiteral("MITM")));
        ui->grpBxLoadInfo->hide();
        break;
    case TestSetup::EvseGfci:
    case TestSetup::EvseDiode: {
        const QString name = setup.testType == TestSetup::EvseGfci ? QStringLiteral("GFCI") : QStringLiteral("DIODE");
        ui->cmbTestCategory->setCurrentText(name);
        ui->lblTestCategNote->setText(categoryDescription(name));
        return;
    }
    default:
        qWarning() << Q_FUNC_INFO << "Should not go here!";
        return;
    }
    ui->spbxIterations->setValue(setup.testIterations);
    ui->timeEditTime->setTime(QTime(0, 0).addSecs(int(setup.evseSimTargetSeconds)));
    ui->dblSpbxEnergy->setValue(setup.evseSimTargetEnergy / 1000.0);
}

TestSetup u_EvseTestSetupPopup::getTestSetupFromUI() const
{
    TestSetup setup = mSetup;
    setup.clearTestParameters();
    const QString category = ui->cmbTestCategory->currentText();
    const QTime time = ui->timeEditTime->time();
    const double seconds = time.hour() * 3600 + time.minute() * 60 + time.second();
    if (isLoadTestName(category)) {
        setup.testType = TestSetup::EvseSimulation;
        setup.evseSimTestName = category;
        setup.testIterations = ui->spbxIterations->value();
        setup.evseSimTargetSeconds = seconds;
        setup.evseSimTargetEnergy = ui->dblSpbxEnergy->value() * 1000.0;
        const double load = ui->dblSpbxLoad->value();
        if (category == QLatin1String("SL"))
            setup.evseSimTargetCurrent = load;
        else if (category == QLatin1String("LL") || category == QLatin1String("FL"))
            setup.evseSimTargetCurrent = -load;
        else if (category == QLatin1String("ADV"))
            setup.evseSimTargetCurrent = ui->rdoAbsolute->isChecked() ? load : -load;
    } else if (category == QLatin1String("GFCI")) {
        setup.testType = TestSetup::EvseGfci;
    } else if (category == QLatin1String("DIODE")) {
        setup.testType = TestSetup::EvseDiode;
    } else if (category == QLatin1String("MITM")) {
        setup.testType = TestSetup::EvseManInTheMiddle;
        setup.testIterations = ui->spbxIterations->value();
        setup.evseSimTargetSeconds = seconds;
        setup.evseSimTargetEnergy = ui->dblSpbxEnergy->value() * 1000.0;
    } else {
        setup.testType = TestSetup::TestTypeUnknown;
    }
    return setup;
}

unsigned u_EvseTestSetupPopup::nextPage(unsigned page) const
{
    if (page != TestListState)
        return EndState;
    const QString category = ui->cmbTestCategory->currentText();
    return category == QLatin1String("GFCI") || category == QLatin1String("DIODE") ? EndState : LoadTestState;
}

void u_EvseTestSetupPopup::showNextCaption()
{
    updateNextButton();
    ui->lblPressButtons->setText(nextPage(page()) == EndState ? hintDone : hintNext);
}

void u_EvseTestSetupPopup::showPage(unsigned page)
{
    const bool editable = ui->stackedWidget->isEnabled();
    if (page == TestListState) {
        ui->lblTitle->setText(QStringLiteral("Test Setup"));
        ui->lblPressButtons->setText(nextPage(page) == EndState ? hintDone : hintNext);
        showStackPage(page, editable ? static_cast<QWidget*>(ui->cmbTestCategory) : ui->btnNext);
    } else {
        ui->lblTitle->setText(QStringLiteral("Test Setup - ") + ui->cmbTestCategory->currentText());
        ui->lblPressButtons->setText(hintDone);
        showStackPage(page, editable ? static_cast<QWidget*>(ui->spbxIterations) : ui->btnNext);
    }
}

// Looking at a test never changes it: whatever the screen shows, a read-only
// wizard hands back the setup it was given.
TestSetup u_EvseTestSetupPopup::builtTest()
{
    return mReadOnly ? mSetup : getTestSetupFromUI();
}

bool u_EvseTestSetupPopup::backKeyAllowed() const
{
    return ui->btnBack->isEnabled() && !ui->btnBack->isHidden();
}

void u_EvseTestSetupPopup::on_cmbTestCategory_currentTextChanged(const QString& nameOfTest)
{
    setTestSetup(categoryDefault(nameOfTest));
    showNextCaption();
}

void u_EvseTestSetupPopup::on_rdoAbsolute_clicked(bool checked)
{
    ui->loadUnit->setText(checked ? QStringLiteral("A") : QStringLiteral("%"));
}

void u_EvseTestSetupPopup::on_rdoPercent_clicked(bool checked)
{
    ui->loadUnit->setText(checked ? QStringLiteral("%") : QStringLiteral("A"));
}
