#include "u_ManualTestSetup.h"

#include "Ui_u_ManualTestSetup.h"

#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QSpinBox>
#include <QTimeEdit>

namespace {
void enableAll(std::initializer_list<QWidget*> widgets, bool enable)
{
    for (QWidget* widget : widgets)
        widget->setEnabled(enable);
}

// A box stepped by Up adds its step each time and drifts off the decimal it
// shows (1.0 up ten tenths is 2.0000000000000009): the sequence carries what
// the technician sees.
double shownValue(const QDoubleSpinBox* box)
{
    return box->valueFromText(box->textFromValue(box->value()));
}
}

u_ManualTestSetup::u_ManualTestSetup(u_MainWindow* window) : FormOwner(window)
{
    ui->setupUi(this);
    setObjectName(QStringLiteral("u_ManualTestSetup"));
    pageState.pageTitle = QStringLiteral("SIMULATION TEST");
    pageState.btnTxt[F5] = QStringLiteral("START");
    pageState.btnEna[F5] = true;
    installKeypadFilter();

    struct Defaults
    {
        QCheckBox* check;
        bool checked;
        QSpinBox* iterations;
        QDoubleSpinBox* load;
        double loadValue;
        QTimeEdit* time;
        QTime timeValue;
        QDoubleSpinBox* energy;
        double energyKwh;
    };
    const Defaults rows[] = {
        {ui->chkNL, true, ui->spnBxNLIter, ui->dblSpnBxNLLoad, 0, ui->timeEditNL, QTime(0, 1), ui->dblSpnBxNLEnergy, 0},
        {ui->chkSL, true, ui->spnBxSLIter, ui->dblSpnBxSLLoad, 0.5, ui->timeEditSL, QTime(0, 1), ui->dblSpnBxSLEnergy,
         0},
        {ui->chkLL, true, ui->spnBxLLIter, ui->dblSpnBxLLLoad, 10, ui->timeEditLL, QTime(0, 15), ui->dblSpnBxLLEnergy,
         0.1},
        {ui->chkFL, true, ui->spnBxFLIter, ui->dblSpnBxFLLoad, 100, ui->timeEditFL, QTime(0, 2), ui->dblSpnBxFLEnergy,
         0.1},
        {ui->chkADV, false, ui->spnBxADVIter, ui->dblSpnBxADVLoad, 5, ui->timeEditADV, QTime(0, 1),
         ui->dblSpnBxADVEnergy, 0.1},
    };
    for (const Defaults& row : rows) {
        row.check->setChecked(row.checked);
        row.iterations->setValue(1);
        row.load->setValue(row.loadValue);
        row.time->setTime(row.timeValue);
        row.energy->setValue(row.energyKwh);
    }
    ui->dblSpnBxTolerance->setValue(1.0);
    ui->chkGfciTest->setChecked(false);
    ui->chkDiodeTest->setChecked(false);

    connect(ui->chkNL, &QCheckBox::clicked, this, &u_ManualTestSetup::on_chkNL_clicked);
    connect(ui->chkSL, &QCheckBox::clicked, this, &u_ManualTestSetup::on_chkSL_clicked);
    connect(ui->chkLL, &QCheckBox::clicked, this, &u_ManualTestSetup::on_chkLL_clicked);
    connect(ui->chkFL, &QCheckBox::clicked, this, &u_ManualTestSetup::on_chkFL_clicked);
    connect(ui->chkADV, &QCheckBox::clicked, this, &u_ManualTestSetup::on_chkADV_clicked);
    on_chkNL_clicked(true);
    on_chkSL_clicked(true);
    on_chkLL_clicked(true);
    on_chkFL_clicked(true);
    on_chkADV_clicked(false);
    initTabGrpOrder({ui->chkNL, ui->chkSL, ui->chkLL, ui->chkFL, ui->chkADV, ui->dblSpnBxTolerance, ui->chkGfciTest,
                     ui->chkDiodeTest});
    setKeys({{Qt::Key_PageUp, [this] { gotoPage(QStringLiteral("u_ManualMenu"), false); }},
             {Qt::Key_F5, [this] { startSimulationTest(); }}});
}

void u_ManualTestSetup::on_chkNL_clicked(bool checked)
{
    enableAll({ui->spnBxNLIter, ui->timeEditNL, ui->dblSpnBxNLEnergy}, checked);
}

void u_ManualTestSetup::on_chkSL_clicked(bool checked)
{
    enableAll({ui->spnBxSLIter, ui->dblSpnBxSLLoad, ui->timeEditSL, ui->dblSpnBxSLEnergy}, checked);
}

void u_ManualTestSetup::on_chkLL_clicked(bool checked)
{
    enableAll({ui->spnBxLLIter, ui->dblSpnBxLLLoad, ui->timeEditLL, ui->dblSpnBxLLEnergy}, checked);
    ui->chkLL800Vdc->setEnabled(checked && PortType::isDcTest(portType) && getPrevUserPrefs().allow800VTest);
    toggleTolerance();
}

void u_ManualTestSetup::on_chkFL_clicked(bool checked)
{
    enableAll({ui->spnBxFLIter, ui->dblSpnBxFLLoad, ui->timeEditFL, ui->dblSpnBxFLEnergy}, checked);
    ui->chkFL800Vdc->setEnabled(checked && PortType::isDcTest(portType) && getPrevUserPrefs().allow800VTest);
    toggleTolerance();
}

void u_ManualTestSetup::on_chkADV_clicked(bool checked)
{
    enableAll({ui->spnBxADVIter, ui->dblSpnBxADVLoad, ui->timeEditADV, ui->dblSpnBxADVEnergy}, checked);
    ui->chkADV800Vdc->setEnabled(checked && PortType::isDcTest(portType) && getPrevUserPrefs().allow800VTest);
    toggleTolerance();
}

void u_ManualTestSetup::toggleTolerance()
{
    const bool graded = ui->chkLL->isChecked() || ui->chkFL->isChecked() || ui->chkADV->isChecked();
    ui->lblTolerance->setEnabled(graded);
    ui->dblSpnBxTolerance->setEnabled(graded);
}

void u_ManualTestSetup::apply800VRule(bool allow)
{
    const std::pair<QCheckBox*, QCheckBox*> rows[] = {
        {ui->chkLL, ui->chkLL800Vdc}, {ui->chkFL, ui->chkFL800Vdc}, {ui->chkADV, ui->chkADV800Vdc}};
    for (const auto& [row, box] : rows) {
        if (allow) {
            box->setEnabled(row->isChecked());
        } else {
            box->setEnabled(false);
            box->setChecked(false);
        }
    }
}

void u_ManualTestSetup::refreshUI()
{
    const bool dc = PortType::isDcTest(portType);
    if (dc) {
        for (QCheckBox* box : {ui->chkNL, ui->chkSL, ui->chkGfciTest, ui->chkDiodeTest}) {
            box->setEnabled(false);
            box->setChecked(false);
        }
        on_chkNL_clicked(false);
        on_chkSL_clicked(false);
    } else {
        enableAll({ui->chkNL, ui->chkSL, ui->chkGfciTest, ui->chkDiodeTest}, true);
    }
    apply800VRule(dc && getPrevUserPrefs().allow800VTest);
    for (QCheckBox* box : {ui->chkNL, ui->chkSL, ui->chkLL, ui->chkFL, ui->chkADV, ui->chkGfciTest, ui->chkDiodeTest})
        if (box->isChecked()) {
            box->setFocus();
            break;
        }
}

void u_ManualTestSetup::systemStatusUpdated(const DromilStatus& status)
{
    if (status.portInfo.portType != portType) {
        portType = status.portInfo.portType;
        refreshUI();
    }
}

void u_ManualTestSetup::userPrefUpdated(const DromilPreferences& prefs)
{
    apply800VRule(PortType::isDcTest(portType) && prefs.allow800VTest);
}

void u_ManualTestSetup::processShowEvent()
{
    if (refreshPage)
        refreshUI();
}

Sequence u_ManualTestSetup::buildSequence() const
{
    Sequence seq;
    seq.sequenceName = QStringLiteral("MANUAL SEQ - SIMULATION");
    seq.deviceType = Sequence::FEXO1;
    seq.service = PortType::isDcTest(getPrevSystemStatus().portInfo.portType) ? QStringLiteral("DC")
                                                                                : QStringLiteral("AC");
    seq.tolerance = shownValue(ui->dblSpnBxTolerance);

    auto loadTest = [&seq](const QString& name, const QSpinBox* iterations, const QTimeEdit* time,
                           const QDoubleSpinBox* energy) -> TestSetup& {
        TestSetup setup;
        setup.testType = TestSetup::EvseSimulation;
        setup.testIterations = iterations->value();
        setup.evseSimTestName = name;
        setup.evseSimTargetSeconds = extractSeconds(time);
        setup.evseSimTargetEnergy = shownValue(energy) * 1000.0;
        seq.setups << setup;
        return seq.setups.last();
    };
    if (ui->chkNL->isChecked())
        loadTest(QStringLiteral("NL"), ui->spnBxNLIter, ui->timeEditNL, ui->dblSpnBxNLEnergy);
    if (ui->chkSL->isChecked())
        loadTest(QStringLiteral("SL"), ui->spnBxSLIter, ui->timeEditSL, ui->dblSpnBxSLEnergy).evseSimTargetCurrent =
            shownValue(ui->dblSpnBxSLLoad);
    if (ui->chkLL->isChecked()) {
        TestSetup& setup = loadTest(QStringLiteral("LL"), ui->spnBxLLIter, ui->timeEditLL, ui->dblSpnBxLLEnergy);
        setup.evseSimTargetCurrent = -shownValue(ui->dblSpnBxLLLoad);
        setup.evseSimIs800Vdc = ui->chkLL800Vdc->isChecked();
    }
    if (ui->chkFL->isChecked()) {
        TestSetup& setup = loadTest(QStringLiteral("FL"), ui->spnBxFLIter, ui->timeEditFL, ui->dblSpnBxFLEnergy);
        setup.evseSimTargetCurrent = -shownValue(ui->dblSpnBxFLLoad);
        setup.evseSimIs800Vdc = ui->chkFL800Vdc->isChecked();
    }
    if (ui->chkADV->isChecked()) {
        TestSetup& setup = loadTest(QStringLiteral("ADV"), ui->spnBxADVIter, ui->timeEditADV, ui->dblSpnBxADVEnergy);
        setup.evseSimTargetCurrent = shownValue(ui->dblSpnBxADVLoad);
        setup.evseSimIs800Vdc = ui->chkADV800Vdc->isChecked();
    }
    if (ui->chkGfciTest->isChecked()) {
        TestSetup setup;
        setup.testType = TestSetup::EvseGfci;
        seq.setups << setup;
    }
    if (ui->chkDiodeTest->isChecked()) {
        TestSetup setup;
        setup.testType = TestSetup::EvseDiode;
        seq.setups << setup;
    }
    for (int i = 0; i < seq.setups.size(); ++i) {
        seq.setups[i].testIndex = i;
        seq.setups[i].evseTolerance = seq.tolerance;
    }
    return seq;
}

void u_ManualTestSetup::startSimulationTest()
{
    const Sequence seq = buildSequence();
    const double previous = getPrevSystemStatus().sequence.tolerance;
    if (previous != -1 && previous != seq.tolerance
        && showYesNoMsgBox(QStringLiteral("The previous and current test session's tolerance values differ. Previous "
                                          "test session will be cleared. Proceed?"),
                           QStringLiteral("Yes"), QStringLiteral("No"), true)
            != 1)
        return;
    gotoSequenceMode(seq, [this](const ErrorCodeString& error) {
        if (error.errorCode != 0)
            showErrorMsg(errorText(error), 0);
    });
}
