/*
 * Exercises the generator setup widget apart from the main window: it is placed in a host, given a
 * configuration and status messages, edited through its boxes and read back with
 * getWfgSetupFromUi(). For most tests make() builds host and widget and picks the data source.
 * With ACTIVE_WFG_SETUP the boxes are for entry and can be loaded from the running setup; with
 * MET_FD they show measured channels. The host owns the widget, both are shared members, and
 * cleanup() drops them after each run. Some expected figures are worked out in Python while the
 * test runs.
 */
#include "helpers/TestRegistry.h"
#include "Projects/NumericOracle.h"

#include "Common/drivers/math/euclideanModulo.h"
#include "Common/structs/staticStructs/PazzikModel.h"
#include "Common/structs/staticStructs/Service.h"
#include "ui/live/Ui_u_WfgSetupUtil.h"
#include "ui/live/WfgSetup3PhaseUI.h"
#include "ui/live/u_WfgSetupUtil.h"
#include "workers/PazzikMetaTypes.h"

#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QRadioButton>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QtTest>

#include <cmath>
#include <memory>

// The generator setup widget on its own: laid out for a status, edited as a
// user types, read back as a setup, and fed measurements.
class tst_PazzikWfgSetupUtil : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void typedPowerFactorSetsAngle_data();
    void typedPowerFactorSetsAngle();
    void writtenValuesChangeNothingElse();
    void meterViewSplitsEnteredVoltage_data();
    void meterViewSplitsEnteredVoltage();
    void seriesParallelCurrents_data();
    void seriesParallelCurrents();
    void currentsLeftOut();
    void limitsAndDecimals_data();
    void limitsAndDecimals();
    void measuredValues_data();
    void measuredValues();
    void meterViewMeasured_data();
    void meterViewMeasured();
    void viewFollowsFormOnlyWhenSiteChanges();
    void activeSetupLoading();
    void voltageTraversal_data();
    void voltageTraversal();
    void viewButtons();
    void fieldAccessors();

private:
    // The three limits differ, so limitsAndDecimals() can tell from the maximum of a box which of
    // them was applied.
    static PazzikConfig config(PazzikConfig::PZ_SYNTHESIZER_TYPES synth)
    {
        PazzikConfig c;
        c.synthType = synth;
        c.maxSynVoltage = 350;
        c.maxSynCurrent = 50;
        c.maxLineToLineVoltage = 650;
        return c;
    }
    static PazzikFixedConfig fixed(bool calibrated = true, const QString& model = QString())
    {
        PazzikFixedConfig f;
        f.isWfgCalibrated = calibrated;
        f.deviceModel = model;
        return f;
    }
    // With the defaults the widget has only form and service to lay itself out from, since the
    // mode is idle and the active setup is blank.
    static PazzikStatus status(quint8 form, const QString& service,
                               PazzikStatus::PZ_OPERATING_MODE mode = PazzikStatus::PZ_MODE_IDLE,
                               const WfgSetup& active = WfgSetup())
    {
        PazzikStatus s;
        s.meterForm = form;
        s.activeService = service;
        s.operatingMode = mode;
        s.activeWfgSetup = active;
        return s;
    }
    // Sets no currents and no angle for Va, so the result is a setup of voltages only until a test
    // adds a current to it.
    static WfgSetup voltages(double va, double vb, double phb, double vc, double phc)
    {
        WfgSetup s;
        s.rmsVa = va;
        s.rmsVb = vb;
        s.phaseVb = phb;
        s.rmsVc = vc;
        s.phaseVc = phc;
        return s;
    }
    // A shown, active widget, so that typing reaches its boxes.
    u_WfgSetupUtil* make(PazzikConfig::PZ_SYNTHESIZER_TYPES synth, u_WfgSetupUtil::ViewDataSource source,
                         const PazzikFixedConfig& f = fixed())
    {
        host = std::make_unique<QWidget>();
        host->resize(800, 300);
        // The host is the parent and deletes the widget along with itself. The member pointer only
        // refers to it and must not be deleted.
        widget = new u_WfgSetupUtil(host.get());
        widget->resize(800, 300);
        widget->setup(config(synth), f, source);
        widget->configData(config(synth), f);
        host->show();
        host->activateWindow();
        // Key presses reach a box only when it has the focus, and that needs an active window.
        // Tests that set values directly do not depend on it, so an inactive window gives a
        // warning here and not a failure.
        if (!QTest::qWaitForWindowActive(host.get()))
            qWarning() << "The test window is not active: typing may not reach it";
        return widget;
    }
    static void type(QDoubleSpinBox* box, const QString& text)
    {
        box->setFocus(Qt::OtherFocusReason);
        QTRY_VERIFY(box->hasFocus());
        // Selecting everything makes the typed text replace the old value. The keys arrive one at
        // a time, so the box passes through partial entries such as "0." on the way to 0.5, and
        // the tests compare what stands after the last key.
        box->selectAll();
        QTest::keyClicks(box, text);
    }

    std::unique_ptr<QWidget> host;
    u_WfgSetupUtil* widget = nullptr;
};

void tst_PazzikWfgSetupUtil::initTestCase()
{
    // Custom types have to be registered before a queued connection or a signal spy can carry
    // them, so this runs ahead of the tests.
    PazzikMetaTypes::registerAll();
}

void tst_PazzikWfgSetupUtil::cleanup()
{
    // Resetting the host destroys the widget too. The pointer is then cleared so that the next
    // test cannot reach the old widget.
    host.reset();
    widget = nullptr;
}

// The figures are numpy's: degrees(arccos(pf)) and cos(radians(angle)).
void tst_PazzikWfgSetupUtil::typedPowerFactorSetsAngle_data()
{
    // True types into the power factor box and expects the angle to follow; false types the angle
    // and expects the power factor to follow.
    QTest::addColumn<bool>("intoPf");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<double>("angle");
    QTest::addColumn<double>("pf");
    QTest::newRow("pf 0.5 leads to 60") << true << "0.5" << 60.0 << 0.5;
    QTest::newRow("pf -0.5 lags to 120") << true << "-0.5" << 120.0 << -0.5;
    QTest::newRow("pf 0 is 90") << true << "0" << 90.0 << 0.0;
    QTest::newRow("angle 60 is pf 0.5") << false << "60" << 60.0 << 0.5;
    // The cosine of 150 degrees is -0.8660254; the box shows it rounded to three decimals.
    QTest::newRow("angle 150 is pf -0.866") << false << "150" << 150.0 << -0.866;
}

void tst_PazzikWfgSetupUtil::typedPowerFactorSetsAngle()
{
    QFETCH(bool, intoPf);
    QFETCH(QString, typed);
    QFETCH(double, angle);
    QFETCH(double, pf);
    make(PazzikConfig::SinglePhaseUnit, u_WfgSetupUtil::ACTIVE_WFG_SETUP);
    QCOMPARE(widget->getViewType(), u_WfgSetupUtil::VIEW_SINGLE);
    const Ui_u_WfgSetupUtil* ui = widget->form();
    type(intoPf ? ui->spnPf : ui->spnIphase, typed);
    QCOMPARE(ui->spnIphase->value(), angle);
    QCOMPARE(ui->spnPf->value(), pf);
}

void tst_PazzikWfgSetupUtil::writtenValuesChangeNothingElse()
{
    make(PazzikConfig::SinglePhaseUnit, u_WfgSetupUtil::ACTIVE_WFG_SETUP);
    const Ui_u_WfgSetupUtil* ui = widget->form();
    ui->spnIphase->setValue(10);
    // Writing 1 first makes sure that at least one of the two writes changes the box, whatever it
    // held before. If written values were linked as typed ones are, 0.5 would move the angle from
    // 10 to 60.
    ui->spnPf->setValue(1);
    ui->spnPf->setValue(0.5);
    QCOMPARE(ui->spnIphase->value(), 10.0);
    // In the same way a linked angle of 45 would turn the power factor into 0.707.
    ui->spnIphase->setValue(45);
    QCOMPARE(ui->spnPf->value(), 0.5);
}

// Form 2 on "3-Wire, 1 Ph": one element, Va minus Vc. The split keeps the
// captured proportion of the two phases; the expected channels are numpy's.
void tst_PazzikWfgSetupUtil::meterViewSplitsEnteredVoltage_data()
{
    QTest::addColumn<double>("capturedVc");
    QTest::addColumn<double>("capturedPhaseVc");
    QTest::addColumn<double>("shown");
    QTest::addColumn<double>("entered");
    // The phasors 120 at 0 and 120 at 240 degrees are 120 x sqrt(3) = 207.846 apart. Entering
    // twice that doubles both phases to 240 V and leaves the angle at 240.
    QTest::newRow("120 at 0 and 120 at 240, 415.692 entered") << 120.0 << 240.0 << 207.846 << 415.692;
    // 120 at 0 and 60 at 180 degrees add up to 180 on the element. Entering 240 scales both by
    // 4/3, to 160 and 80.
    QTest::newRow("unequal phases") << 60.0 << 180.0 << 180.0 << 240.0;
    // Nothing on the element when it was captured: the service's own phasors
    // (120 at 0, 120 at 180) share the entered voltage.
    QTest::newRow("nothing captured") << 0.0 << 0.0 << 0.0 << 240.0;
}

void tst_PazzikWfgSetupUtil::meterViewSplitsEnteredVoltage()
{
    QFETCH(double, capturedVc);
    QFETCH(double, capturedPhaseVc);
    QFETCH(double, shown);
    QFETCH(double, entered);
    make(PazzikConfig::ThreePhaseUnit, u_WfgSetupUtil::ACTIVE_WFG_SETUP);
    // A row with no captured Vc stands for an idle element, so Va is zeroed with it.
    const double capturedVa = capturedVc == 0 ? 0 : 120;
    // The drive mode matters: in idle mode the running setup would not be loaded into the boxes,
    // as activeSetupLoading() shows.
    widget->systemStatusData(status(2, QStringLiteral("3-Wire, 1 Ph"), PazzikStatus::PZ_MODE_DRIVE,
                                    voltages(capturedVa, 0, 0, capturedVc, capturedPhaseVc)));
    const Ui_u_WfgSetupUtil* ui = widget->form();
    QCOMPARE(widget->getViewType(), u_WfgSetupUtil::VIEW_METER);
    QCOMPARE(ui->lblVa->text(), QStringLiteral("Voltage A-C"));
    QCOMPARE(ui->spnRmsVa->value(), shown);
    // The element's voltage is shown as the angle reference. In the first row Va minus Vc really
    // lies at 30 degrees, yet the box reads 0.
    QCOMPARE(ui->spnPhaseVa->value(), 0.0);
    QVERIFY(ui->grpVa->isVisible());
    QVERIFY(!ui->grpVb->isVisible());
    ui->spnRmsVa->setValue(entered);
    const WfgSetup made = widget->getWfgSetupFromUi(true);

    const bool captured = capturedVa != 0;
    // With nothing captured the calculation starts from the service's own phasors, because the
    // script divides by the element's voltage and zeros would leave it nothing to scale.
    const QJsonObject input{{"va", captured ? capturedVa : 120.0},
                            {"vc", captured ? capturedVc : 120.0},
                            {"phc", captured ? capturedPhaseVc : 180.0},
                            {"entered", entered}};
    QString error;
    // The compact JSON that replaces %1 contains double quotes only, so it fits inside the
    // script's single-quoted string. Both phasors are multiplied by one factor k, which keeps
    // their proportion and angle, and the modulo turns an angle of -120 into 240.
    const QJsonDocument numpy = NumericOracle::run(QStringLiteral(R"PY(
import json, numpy as np
d = json.loads('%1')
va, vc = d['va'] + 0j, d['vc'] * np.exp(1j * np.radians(d['phc']))
k = d['entered'] / abs(va - vc)
print(json.dumps({'va': abs(k * va), 'vc': abs(k * vc), 'phc': float(np.degrees(np.angle(vc)) % 360),
                  'element': abs(k * va - k * vc)}))
)PY").arg(QString::fromUtf8(QJsonDocument(input).toJson(QJsonDocument::Compact))),
                                                   &error);
    // Without this check a failed run would go on as an empty object whose values all read as 0.
    QVERIFY2(numpy.isObject(), qPrintable(error));
    const QJsonObject want = numpy.object();
    // A split that divided by a captured voltage of 0 would show up here as NaN or infinity.
    QVERIFY(std::isfinite(made.rmsVa) && std::isfinite(made.rmsVc) && std::isfinite(made.phaseVc));
    QVERIFY(std::abs(made.rmsVa - want.value("va").toDouble()) < 1e-3);
    QVERIFY(std::abs(made.rmsVc - want.value("vc").toDouble()) < 1e-3);
    // The setup may give the same direction as -120 or as 240, so its angle is brought into the
    // range of the script's result before comparing.
    QVERIFY(std::abs(euclideanModulo(made.phaseVc, 360) - want.value("phc").toDouble()) < 1e-9);
    QCOMPARE(made.rmsVb, 0.0);
    // This checks the calculation and not the widget: the scaled phasors must again differ by the
    // voltage that was entered.
    QVERIFY(std::abs(want.value("element").toDouble() - entered) < 1e-6);
}

// "SP 4-Wire, Delta": Ia at 0, Ib at 180, Ic at 0 degrees.
void tst_PazzikWfgSetupUtil::seriesParallelCurrents_data()
{
    QTest::addColumn<bool>("ia");
    QTest::addColumn<bool>("ib");
    QTest::addColumn<bool>("ic");
    QTest::newRow("IA and IC") << true << false << true;
    QTest::newRow("IB alone, at its 180") << false << true << false;
    QTest::newRow("none") << false << false << false;
}

void tst_PazzikWfgSetupUtil::seriesParallelCurrents()
{
    QFETCH(bool, ia);
    QFETCH(bool, ib);
    QFETCH(bool, ic);
    make(PazzikConfig::SeriesParallelUnit, u_WfgSetupUtil::ACTIVE_WFG_SETUP);
    widget->systemStatusData(status(15, QStringLiteral("SP 4-Wire, Delta")));
    const Ui_u_WfgSetupUtil* ui = widget->form();
    QCOMPARE(widget->getViewType(), u_WfgSetupUtil::VIEW_SP);
    QCOMPARE(ui->stackedWidget->currentIndex(), int(u_WfgSetupUtil::UI_SP));
    QVERIFY(ui->chkIbEnable->isVisible());
    // One current and one angle are entered for all channels. Each ticked channel adds the angle
    // to its own from the service, so 30 gives 30 for Ia and Ic but 180 + 30 = 210 for Ib. An
    // unticked channel reads back 0 for both values.
    ui->spnVrms->setValue(240);
    ui->spnIrms->setValue(2.5);
    ui->spnIphase->setValue(30);
    // All three boxes are set in each row, so the result does not depend on which ones the status
    // had ticked.
    ui->chkIaEnable->setChecked(ia);
    ui->chkIbEnable->setChecked(ib);
    ui->chkIcEnable->setChecked(ic);
    const WfgSetup made = widget->getWfgSetupFromUi(true);
    QCOMPARE(made.rmsVa, 240.0);
    QCOMPARE(made.rmsIa, ia ? 2.5 : 0.0);
    QCOMPARE(made.phaseIa, ia ? 30.0 : 0.0);
    QCOMPARE(made.rmsIb, ib ? 2.5 : 0.0);
    QCOMPARE(made.phaseIb, ib ? 210.0 : 0.0);
    QCOMPARE(made.rmsIc, ic ? 2.5 : 0.0);
    QCOMPARE(made.phaseIc, ic ? 30.0 : 0.0);
}

void tst_PazzikWfgSetupUtil::currentsLeftOut()
{
    make(PazzikConfig::ThreePhaseUnit, u_WfgSetupUtil::ACTIVE_WFG_SETUP);
    widget->systemStatusData(status(9, QStringLiteral("4-Wire, Wye")));
    QCOMPARE(widget->getViewType(), u_WfgSetupUtil::VIEW_SERVICE);
    // Nothing has been edited, so these are the values the widget filled in for the service. Phase
    // B is at 120 and phase C at 240 degrees.
    const WfgSetup full = widget->getWfgSetupFromUi(true);
    QVERIFY(full.rmsIa > 0 && full.rmsIb > 0 && full.rmsIc > 0);
    QCOMPARE(full.phaseIb, 120.0);
    const WfgSetup voltagesOnly = widget->getWfgSetupFromUi(false);
    // Comparing with a copy that has its currents cleared shows that leaving out the currents
    // changes nothing else in the setup.
    QCOMPARE(voltagesOnly, full.clearedCurrents());
    QCOMPARE(voltagesOnly.rmsVc, 120.0);
    QCOMPARE(voltagesOnly.phaseVc, 240.0);
}

void tst_PazzikWfgSetupUtil::limitsAndDecimals_data()
{
    QTest::addColumn<bool>("calibrated");
    QTest::addColumn<quint8>("form");
    QTest::addColumn<double>("vaMax");
    QTest::addColumn<double>("vMax");
    QTest::addColumn<double>("iMax");
    QTest::addColumn<int>("decimals");
    // Without calibration the voltage and current boxes share one range and take whole numbers,
    // whichever view is shown.
    QTest::newRow("uncalibrated") << false << quint8(9) << 65535.0 << 65535.0 << 65535.0 << 0;
    QTest::newRow("uncalibrated meter view") << false << quint8(2) << 65535.0 << 65535.0 << 65535.0 << 0;
    QTest::newRow("calibrated service view") << true << quint8(9) << 350.0 << 350.0 << 50.0 << 3;
    // In the meter view the Va box holds the voltage between two phases, so it takes the
    // line-to-line limit of 650 while the other voltage boxes stay at 350.
    QTest::newRow("calibrated meter view") << true << quint8(2) << 650.0 << 350.0 << 50.0 << 3;
}

void tst_PazzikWfgSetupUtil::limitsAndDecimals()
{
    QFETCH(bool, calibrated);
    QFETCH(quint8, form);
    QFETCH(double, vaMax);
    QFETCH(double, vMax);
    QFETCH(double, iMax);
    QFETCH(int, decimals);
    make(PazzikConfig::ThreePhaseUnit, u_WfgSetupUtil::ACTIVE_WFG_SETUP, fixed(calibrated));
    widget->systemStatusData(status(form, form == 2 ? QStringLiteral("3-Wire, 1 Ph") : QStringLiteral("4-Wire, Wye")));
    // The configuration is sent again because make() sent it before the status had chosen the
    // view, and the limit of the Va box depends on the view.
    widget->configData(config(PazzikConfig::ThreePhaseUnit), fixed(calibrated));
    const Ui_u_WfgSetupUtil* ui = widget->form();
    QCOMPARE(ui->spnRmsVa->maximum(), vaMax);
    for (QDoubleSpinBox* box : {ui->spnRmsVb, ui->spnRmsVc, ui->spnVrms})
        QCOMPARE(box->maximum(), vMax);
    for (QDoubleSpinBox* box : {ui->spnRmsIa, ui->spnRmsIb, ui->spnRmsIc, ui->spnIrms})
        QCOMPARE(box->maximum(), iMax);
    for (QDoubleSpinBox* box : {ui->spnRmsVa, ui->spnRmsVb, ui->spnRmsVc, ui->spnVrms, ui->spnRmsIa, ui->spnRmsIb,
                                ui->spnRmsIc, ui->spnIrms})
        QCOMPARE(box->decimals(), decimals);
    // The angle boxes do not depend on calibration: the same decimals and maximum are expected in
    // every row.
    QCOMPARE(ui->spnPhaseVb->decimals(), 3);
    QCOMPARE(ui->spnPhaseVb->maximum(), 359.999);
}

// Channels 0 to 5 measured as 10+c volts or amps at 10*c degrees, dc 5+c.
void tst_PazzikWfgSetupUtil::measuredValues_data()
{
    QTest::addColumn<int>("synth");
    QTest::addColumn<QString>("model");
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("driven");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<QString>("rms");
    QTest::addColumn<QString>("phases");
    // The enum values travel through the data table as int and are cast back in the test, so they
    // need no meta type of their own.
    const int three = PazzikConfig::ThreePhaseUnit, sp = PazzikConfig::SeriesParallelUnit;
    const int drive = PazzikStatus::PZ_MODE_DRIVE, extCal = PazzikStatus::PZ_MODE_EXT_CALIBRATION;
    QTest::newRow("three-phase drive") << three << "" << drive << true << 3 << "10 11 12 13 14 15"
                                       << "0 10 20 30 40 50";
    QTest::newRow("undriven channels read 0") << three << "" << drive << false << 3 << "0 0 0 0 0 0"
                                              << "0 0 0 0 0 0";
    // The same undriven device reads zeros in drive mode, but here its measured values are shown,
    // and with six decimals instead of three.
    QTest::newRow("external calibration shows the undriven") << three << "" << extCal << false << 6
                                                             << "10 11 12 13 14 15" << "0 10 20 30 40 50";
    // The dc readings, 5 + c, take the place of the rms ones, and the angles read 0.
    QTest::newRow("DC model") << three << PazzikModel::model_Fexo14().model() << drive << true << 3
                              << "5 6 7 8 9 10" << "0 0 0 0 0 0";
    // The three voltage boxes repeat channel 0, while the currents keep their own channels 3 to 5
    // and their angles.
    QTest::newRow("series-parallel: Va's voltage, phase 0") << sp << "" << drive << true << 3
                                                            << "10 10 10 13 14 15" << "0 0 0 30 40 50";
}

void tst_PazzikWfgSetupUtil::measuredValues()
{
    QFETCH(int, synth);
    QFETCH(QString, model);
    QFETCH(int, mode);
    QFETCH(bool, driven);
    QFETCH(int, decimals);
    QFETCH(QString, rms);
    QFETCH(QString, phases);
    make(PazzikConfig::PZ_SYNTHESIZER_TYPES(synth), u_WfgSetupUtil::MET_FD, fixed(true, model));
    widget->setReadOnly(true);
    const QString service = synth == PazzikConfig::SeriesParallelUnit ? QStringLiteral("SP 4-Wire, Wye")
                                                                       : QStringLiteral("4-Wire, Wye");
    WfgSetup active = voltages(120, 120, 120, 120, 240);
    // The active setup tells the widget which channels are driven. The readings below are the same
    // in every row, so zeros on show come from the setup and not from the measurement.
    active.rmsIa = active.rmsIb = active.rmsIc = driven ? 2.5 : 0;
    if (!driven)
        active = WfgSetup();
    // Set after the setup may have been replaced by a blank one, because 50 is expected in the
    // frequency box of the undriven rows too.
    active.frequency = 50;
    PazzikStatus s = status(9, service, PazzikStatus::PZ_OPERATING_MODE(mode), active);
    for (int c = 0; c < 6; ++c) {
        MetFdChanStat chan;
        chan.acRms = 10 + c;
        chan.phase = 10 * c;
        chan.dc = 5 + c;
        s.avgChanResults << chan;
    }
    widget->systemStatusData(s);
    QCOMPARE(widget->getViewType(), u_WfgSetupUtil::VIEW_SERVICE);
    const Ui_u_WfgSetupUtil* ui = widget->form();
    const QVector<QDoubleSpinBox*> rmsBoxes = {ui->spnRmsVa, ui->spnRmsVb, ui->spnRmsVc,
                                               ui->spnRmsIa, ui->spnRmsIb, ui->spnRmsIc};
    const QVector<QDoubleSpinBox*> phaseBoxes = {ui->spnPhaseVa, ui->spnPhaseVb, ui->spnPhaseVc,
                                                 ui->spnPhaseIa, ui->spnPhaseIb, ui->spnPhaseIc};
    QStringList shownRms, shownPhases;
    for (int c = 0; c < 6; ++c) {
        // QString::number() drops trailing zeros, so the expected text is the same for boxes with
        // three and with six decimals.
        shownRms << QString::number(rmsBoxes.at(c)->value());
        shownPhases << QString::number(phaseBoxes.at(c)->value());
        QCOMPARE(rmsBoxes.at(c)->decimals(), decimals);
        QVERIFY(rmsBoxes.at(c)->isReadOnly());
    }
    QCOMPARE(shownRms.join(' '), rms);
    QCOMPARE(shownPhases.join(' '), phases);
    QCOMPARE(ui->spnFreq->value(), 50.0);
}

// Form 2's element sees Va minus Vc, measured as 119.5 V at 0 and 120.25 V at
// 180 degrees; its power result reads 241.125 V.
void tst_PazzikWfgSetupUtil::meterViewMeasured_data()
{
    QTest::addColumn<bool>("voltages");
    QTest::addColumn<bool>("currents");
    QTest::addColumn<double>("shown");
    // 119.5 at 0 minus 120.25 at 180 degrees is 119.5 + 120.25 = 239.75. The power result is given
    // a different voltage, so the figure on show tells which source was used.
    QTest::newRow("voltage only: from the measured phasors") << true << false << 239.75;
    QTest::newRow("with load: the power result's voltage") << true << true << 241.125;
    QTest::newRow("nothing driven on the element") << false << false << 0.0;
}

void tst_PazzikWfgSetupUtil::meterViewMeasured()
{
    // Inside this test the flag hides the class's helper function voltages().
    QFETCH(bool, voltages);
    QFETCH(bool, currents);
    QFETCH(double, shown);
    make(PazzikConfig::ThreePhaseUnit, u_WfgSetupUtil::MET_FD);
    WfgSetup active = voltages ? WfgSetup(2, 240, 30, QStringLiteral("FL"), Service(QStringLiteral("3-Wire, 1 Ph")))
                               : WfgSetup();
    // Without currents the setup drives voltage alone, and the widget then has to work from the
    // measured channels instead of the power result.
    if (!currents)
        active.clearCurrents();
    PazzikStatus s = status(2, QStringLiteral("3-Wire, 1 Ph"), PazzikStatus::PZ_MODE_DRIVE, active);
    s.avgChanResults.resize(6);
    s.avgChanResults[0].acRms = 119.5;
    s.avgChanResults[2].acRms = 120.25;
    s.avgChanResults[2].phase = 180;
    s.avgPowerResults[0].vAcRms = 241.125;
    // This angle must not reach the box, which stays at 0 and disabled in this view.
    s.avgPowerResults[0].vPhase = 7;
    widget->systemStatusData(s);
    QCOMPARE(widget->getViewType(), u_WfgSetupUtil::VIEW_METER);
    const Ui_u_WfgSetupUtil* ui = widget->form();
    QCOMPARE(ui->spnRmsVa->value(), shown);
    QCOMPARE(ui->spnPhaseVa->value(), 0.0);
    QVERIFY(!ui->spnPhaseVa->isEnabled());
}

void tst_PazzikWfgSetupUtil::viewFollowsFormOnlyWhenSiteChanges()
{
    make(PazzikConfig::ThreePhaseUnit, u_WfgSetupUtil::MET_FD);
    QCOMPARE(widget->getViewType(), u_WfgSetupUtil::VIEW_SERVICE);
    widget->systemStatusData(status(2, QStringLiteral("3-Wire, 1 Ph")));
    QCOMPARE(widget->getViewType(), u_WfgSetupUtil::VIEW_METER);
    widget->form()->rdoService->click();
    QCOMPARE(widget->getViewType(), u_WfgSetupUtil::VIEW_SERVICE);
    // The form, service and meters are the same as before, so the view the user clicked has to
    // survive the repeated status.
    widget->systemStatusData(status(2, QStringLiteral("3-Wire, 1 Ph")));
    QCOMPARE(widget->getViewType(), u_WfgSetupUtil::VIEW_SERVICE);
    PazzikStatus otherMeters = status(2, QStringLiteral("3-Wire, 1 Ph"));
    // A different meter list counts as a change of site even with the same form and service, so
    // the view follows the form again and returns to the meter view.
    otherMeters.meterInfos = {Meter(quint8(2))};
    widget->systemStatusData(otherMeters);
    QCOMPARE(widget->getViewType(), u_WfgSetupUtil::VIEW_METER);
    widget->systemStatusData(status(9, QStringLiteral("4-Wire, Wye")));
    QCOMPARE(widget->getViewType(), u_WfgSetupUtil::VIEW_SERVICE);
}

void tst_PazzikWfgSetupUtil::activeSetupLoading()
{
    make(PazzikConfig::ThreePhaseUnit, u_WfgSetupUtil::ACTIVE_WFG_SETUP);
    const Ui_u_WfgSetupUtil* ui = widget->form();
    widget->systemStatusData(status(9, QStringLiteral("4-Wire, Wye")));
    // These edits come after the first status has laid out the service. The later ones name the
    // same form and service, so they are no reason to fill the boxes afresh.
    ui->spnRmsIa->setValue(7);
    ui->spnRmsVb->setValue(99);
    WfgSetup running = voltages(110, 111, 121, 112, 242);
    widget->systemStatusData(status(9, QStringLiteral("4-Wire, Wye"), PazzikStatus::PZ_MODE_IDLE, running));
    // In idle mode the running setup is ignored and the entered 99 stays, although the setup has
    // 111.
    QCOMPARE(ui->spnRmsVb->value(), 99.0);
    // Voltages only: the current boxes keep what they show.
    widget->systemStatusData(status(9, QStringLiteral("4-Wire, Wye"), PazzikStatus::PZ_MODE_DRIVE, running));
    QCOMPARE(ui->spnRmsVb->value(), 111.0);
    QCOMPARE(ui->spnPhaseVc->value(), 242.0);
    QCOMPARE(ui->spnRmsIa->value(), 7.0);
    running.rmsIa = 3;
    running.phaseIa = 15;
    // Vb now holds what the user typed. The next status brings a current, which is loaded, but the
    // typed 105 must not be replaced by the 111 that the setup still carries.
    type(ui->spnRmsVb, QStringLiteral("105"));
    widget->systemStatusData(status(9, QStringLiteral("4-Wire, Wye"), PazzikStatus::PZ_MODE_DRIVE, running));
    QCOMPARE(ui->spnRmsIa->value(), 3.0);
    QCOMPARE(ui->spnPhaseIa->value(), 15.0);
    QCOMPARE(ui->spnRmsVb->value(), 105.0);
}

void tst_PazzikWfgSetupUtil::voltageTraversal_data()
{
    QTest::addColumn<QString>("service");
    QTest::addColumn<QStringList>("visits");
    // Each list names the box with the focus after each call, starting from Va. The order wraps
    // round after the last voltage, skips a phase the service lacks, and stays on Va when there is
    // no other.
    QTest::newRow("three voltages") << "4-Wire, Wye" << QStringList{"spnRmsVb", "spnRmsVc", "spnRmsVa", "spnRmsVb"};
    QTest::newRow("no Vb") << "3-Wire, Network" << QStringList{"spnRmsVc", "spnRmsVa", "spnRmsVc"};
    QTest::newRow("Va alone") << "2-Wire, 1 Ph" << QStringList{"spnRmsVa", "spnRmsVa"};
}

void tst_PazzikWfgSetupUtil::voltageTraversal()
{
    QFETCH(QString, service);
    QFETCH(QStringList, visits);
    make(PazzikConfig::ThreePhaseUnit, u_WfgSetupUtil::ACTIVE_WFG_SETUP);
    // The form is matched to the service: 9 for the wye, 12 for a name starting with 3 and 1 for
    // the remaining one. All of them open in the service view, which the traversal rows are
    // written for.
    const quint8 form = service == QLatin1String("4-Wire, Wye") ? 9 : (service.startsWith('3') ? 12 : 1);
    widget->systemStatusData(status(form, service));
    QCOMPARE(widget->getViewType(), u_WfgSetupUtil::VIEW_SERVICE);
    widget->form()->spnRmsVa->setFocus(Qt::OtherFocusReason);
    QTRY_VERIFY(widget->form()->spnRmsVa->hasFocus());
    for (const QString& next : visits) {
        widget->traverseVoltage();
        // While nothing has the focus, focusWidget() is null. The empty name then fails the
        // comparison, and the macro tries again until the focus arrives or its time is up.
        QTRY_COMPARE(QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString(), next);
    }
}

void tst_PazzikWfgSetupUtil::viewButtons()
{
    // Built by hand and not through make(), so setup() is not called; isAttached() is expected to
    // be false at the end.
    host = std::make_unique<QWidget>();
    widget = new u_WfgSetupUtil(host.get());
    const Ui_u_WfgSetupUtil* ui = widget->form();
    QSignalSpy meter(widget, &u_WfgSetupUtil::meterViewSelected);
    QSignalSpy service(widget, &u_WfgSetupUtil::serviceViewSelected);
    host->show();
    ui->spnRmsVa->setValue(12);
    ui->rdoMeter->click();
    QCOMPARE(meter.count(), 1);
    QVERIFY(ui->rdoMeter->isChecked());
    // On such a widget a click moves the button and sends the signal, but neither the entered
    // value nor the view type changes.
    QCOMPARE(ui->spnRmsVa->value(), 12.0);
    QCOMPARE(widget->getViewType(), u_WfgSetupUtil::VIEW_SERVICE);
    ui->rdoService->click();
    QCOMPARE(service.count(), 1);
    QVERIFY(ui->rdoService->isChecked());
    QVERIFY(!ui->rdoMeter->isChecked());
    QCOMPARE(widget->getFormViewType(), u_WfgSetupUtil::SERVICE_VIEW);
    QVERIFY(!widget->isAttached());
}

void tst_PazzikWfgSetupUtil::fieldAccessors()
{
    host = std::make_unique<QWidget>();
    widget = new u_WfgSetupUtil(host.get());
    const Ui_u_WfgSetupUtil* ui = widget->form();
    // The fields are indexed by channel and then by kind: channel 0 is Va and channel 3 is Ia. The
    // setters can be chained, and they act on the boxes and labels of the form directly.
    WfgSetup3PhaseUI& fields = widget->get3PhaseUI();
    fields[3][WfgFieldAPI::RMS].setText(QStringLiteral("12.5")).setEnabled(false);
    fields[3][WfgFieldAPI::LABEL].setText(QStringLiteral("Ia"));
    QCOMPARE(ui->spnRmsIa->value(), 12.5);
    QVERIFY(!ui->spnRmsIa->isEnabled());
    QCOMPARE(ui->lblIa->text(), QStringLiteral("Ia"));
    // Equal addresses show that get3PhaseUI() hands out the same field objects each time and not
    // fresh copies.
    QCOMPARE(&fields[3][WfgFieldAPI::RMS], &widget->get3PhaseUI()[3][WfgFieldAPI::RMS]);
    // The expected warning has to be announced before the call that prints it, and Qt Test fails
    // the test if it does not come.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("Unsupported channel: 6"));
    fields[6][WfgFieldAPI::RMS].setText(QStringLiteral("1"));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("Unsupported channel: -1"));
    fields[-1][WfgFieldAPI::LABEL].setText(QStringLiteral("x"));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("Unsupported field type: 5"));
    fields[0][WfgFieldAPI::PF].setText(QStringLiteral("1"));
    // Only the box of Ia may have changed. The writes to channels 6 and -1 and to the unsupported
    // field of channel 0 must end nowhere, instead of reaching a neighbouring box.
    for (QDoubleSpinBox* box : ui->grp3PContainer->findChildren<QDoubleSpinBox*>())
        QVERIFY(box == ui->spnRmsIa || box->value() == 0);
}

ORVANE_TEST_MAIN(tst_PazzikWfgSetupUtil)
#include "tst_PazzikWfgSetupUtil.moc"
