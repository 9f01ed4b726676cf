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
    : Iu_Popup(parent), ui(new Ui_u_EvseTestSetupPopup), mSetup(setup), mReadOnly(readOnly)
{
    ui->setupUi(this);
    installKeypadFilter();
    setFirstFocus(readOnly ? static_cast<QWidget*>(ui->btnNext) : ui->cmbTestCategory);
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
    showStackPage(TestListState);
    ui->stackedWidget->setEnabled(!readOnly);
    if (service == QLatin1String("MITM")) {
        showStackPage(LoadTestState);
        ui->btnBack->hide();
        ui->lblPressButtons->setText(QStringLiteral("Press F4 (Done) or F5 (Cancel)"));
    }
}

u_EvseTestSetupPopup::~u_EvseTestSetupPopup()
{
    delete ui;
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

u_EvseTestSetupPopup::PageState u_EvseTestSetupPopup::getNextState(PageState currentState) const
{
    if (currentState != TestListState)
        return EndState;
    const QString category = ui->cmbTestCategory->currentText();
    return category == QLatin1String("GFCI") || category == QLatin1String("DIODE") ? EndState : LoadTestState;
}

void u_EvseTestSetupPopup::showNextCaption()
{
    const bool done = getNextState(mPageState) == EndState;
    ui->btnNext->setText(done ? QStringLiteral("DONE") : QStringLiteral("NEXT"));
    ui->lblPressButtons->setText(done ? hintDone : hintNext);
}

void u_EvseTestSetupPopup::showStackPage(const PageState& state)
{
    const bool editable = ui->stackedWidget->isEnabled();
    switch (state) {
    case TestListState:
        mPageState = TestListState;
        ui->lblTitle->setText(QStringLiteral("Test Setup"));
        ui->stackedWidget->setCurrentIndex(0);
        showNextCaption();
        ui->btnBack->setEnabled(false);
        ui->btnNext->setEnabled(true);
        ui->btnCancel->setEnabled(true);
        if (editable)
            ui->cmbTestCategory->setFocus();
        else
            ui->btnNext->setFocus();
        break;
    case LoadTestState:
        mPageState = LoadTestState;
        ui->lblTitle->setText(QStringLiteral("Test Setup - ") + ui->cmbTestCategory->currentText());
        ui->stackedWidget->setCurrentIndex(1);
        ui->btnNext->setText(QStringLiteral("DONE"));
        ui->lblPressButtons->setText(hintDone);
        ui->btnBack->setEnabled(true);
        ui->btnNext->setEnabled(true);
        ui->btnCancel->setEnabled(true);
        if (editable) {
            ui->spbxIterations->setFocus();
            ui->spbxIterations->selectAll();
        } else {
            ui->btnNext->setFocus();
        }
        break;
    case EndState:
        // Looking at a test never changes it: whatever the screen shows, a
        // read-only wizard hands back the setup it was given.
        if (!mReadOnly)
            mSetup = getTestSetupFromUI();
        mPageState = EndState;
        accept();
        break;
    }
}

void u_EvseTestSetupPopup::on_btnBack_clicked()
{
    showStackPage(TestListState);
}

void u_EvseTestSetupPopup::on_btnNext_clicked()
{
    showStackPage(getNextState(mPageState));
}

void u_EvseTestSetupPopup::on_btnCancel_clicked()
{
    reject();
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

void u_EvseTestSetupPopup::processKeyEvent(qint32 key)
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
        if (ui->btnBack->isEnabled() && !ui->btnBack->isHidden())
            on_btnBack_clicked();
        break;
    default:
        break;
    }
}
