/*
 * Checks Dornel7MaxCurrent on its own and through the dialog u_Dornel7MaxCurrentCalc, against
 * values from a Python script or sums worked out in the test. Except in the uncalibrated case, the
 * input comes from calibrated(). matchesNumpy() sends that same input to the script as JSON
 * through toJson(), so both sides start from equal numbers. Each check builds its own calculator
 * or popup, so none needs another to run first.
 */
#include "helpers/DebianPython.h"
#include "helpers/TestRegistry.h"

#include "ui/service/Ui_u_Dornel7MaxCurrentCalc.h"
#include "ui/service/Dornel7MaxCurrent.h"
#include "ui/service/u_Dornel7MaxCurrentCalc.h"

#include <QDir>
#include <QDoubleSpinBox>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QtTest>

#include <limits>

// The maximum-current popup against an independent float32 brute force in
// numpy, and its edges: an uncalibrated box, the 300 V boundary, no line.
class tst_Dornel7MaxCurrentCalc : public QObject
{
    Q_OBJECT

private slots:
    void matchesNumpy_data();
    void matchesNumpy();
    void uncalibratedGivesFixedCurrent();
    void bankFiveSettings_data();
    void bankFiveSettings();
    void noLineDrawsNothing();
    void popupShowsAndCalculates();

private:
    static Dornel7CalibrationData calibrated()
    {
        Dornel7CalibrationData cal;
        cal.calVoltage = 240.0f;
        cal.psAmps = 0.35f;
        cal.bigfansAmps = 1.2f;
        cal.smallfanAmps = 0.15f;
        cal.B1R1 = 9.87f;
        cal.B1R2 = 10.13f;
        cal.B2R1 = 20.1f;
        cal.B2R2 = 19.7f;
        cal.B3R1 = 40.3f;
        cal.B3R2 = 39.9f;
        cal.B4R1 = 80.2f;
        cal.B5R1 = 15.05f;
        cal.B5R2 = 14.95f;
        return cal;
    }
    static QJsonObject toJson(const Dornel7CalibrationData& cal)
    {
        // JSON has no infinity, so an infinite value goes out as null. A finite float widens to
        // double without loss, which lets the reader narrow it back to the same float32.
        const auto v = [](float f) { return std::isinf(f) ? QJsonValue() : QJsonValue(double(f)); };
        return {{"calVoltage", v(cal.calVoltage)}, {"psAmps", v(cal.psAmps)},   {"bigfansAmps", v(cal.bigfansAmps)},
                {"smallfanAmps", v(cal.smallfanAmps)}, {"B1R1", v(cal.B1R1)}, {"B1R2", v(cal.B1R2)},
                {"B2R1", v(cal.B2R1)}, {"B2R2", v(cal.B2R2)}, {"B3R1", v(cal.B3R1)}, {"B3R2", v(cal.B3R2)},
                {"B4R1", v(cal.B4R1)}, {"B5R1", v(cal.B5R1)}, {"B5R2", v(cal.B5R2)}};
    }
};

void tst_Dornel7MaxCurrentCalc::matchesNumpy_data()
{
    QTest::addColumn<double>("volts");
    QTest::addColumn<int>("combinations");
    // 300 V itself still belongs to the low range with its 750 combinations, and a hundredth of a
    // volt more leaves 16. The first two rows pin the limit as inclusive.
    QTest::newRow("300 V: every setting") << 300.0 << 750;
    QTest::newRow("300.01 V: open or series") << 300.01 << 16;
    QTest::newRow("120 V") << 120.0 << 750;
    QTest::newRow("480 V") << 480.0 << 16;
}

void tst_Dornel7MaxCurrentCalc::matchesNumpy()
{
    QFETCH(double, volts);
    QFETCH(int, combinations);
    QProcess python;
    // Seventeen significant digits carry a double through text unchanged, so 300.01 reaches the
    // script as exactly the value used here.
    python.start(debianPython(), {QFINDTESTDATA("dornel7_max_current.py"),
                                  QString::fromUtf8(QJsonDocument(toJson(calibrated())).toJson(QJsonDocument::Compact)),
                                  QString::number(volts, 'g', 17)});
    QVERIFY(python.waitForFinished(30000));
    QCOMPARE(python.exitCode(), 0);
    const QJsonObject oracle = QJsonDocument::fromJson(python.readAllStandardOutput()).object();
    QCOMPARE(oracle.value("tried").toInt(), combinations);
    // One setting is picked per bank, so the total is the product of the five mode counts.
    // Comparing it as well catches a setting missing on one side that happens not to change the
    // maximum.
    int tried = 1;
    for (int bank = 0; bank < 5; ++bank)
        tried *= Dornel7MaxCurrent::bankModes(bank, volts).size();
    QCOMPARE(tried, combinations);
    const double ours = Dornel7MaxCurrent(calibrated()).maxCurrent(volts);
    // The tolerance is relative: a result of 50 A may differ by 5e-8 A.
    QVERIFY2(qAbs(ours - oracle.value("max").toDouble()) <= 1e-9 * ours,
             qPrintable(QStringLiteral("%1 vs %2").arg(ours, 0, 'g', 17).arg(oracle.value("max").toDouble(), 0, 'g', 17)));
}

void tst_Dornel7MaxCurrentCalc::uncalibratedGivesFixedCurrent()
{
    Dornel7CalibrationData cal;
    cal.calVoltage = 240.0f;
    cal.psAmps = 0.5f;
    cal.bigfansAmps = 1.0f;
    cal.smallfanAmps = 0.25f;
    const Dornel7MaxCurrent calc(cal);
    // The three currents add up to 0.5 + 1.0 + 0.25 = 1.75 A at the calibration voltage of 240 V.
    // They scale inversely with the line: 240 / 120 gives 3.5 A and 240 / 480 gives 0.875 A. With
    // no resistance set, nothing is added to that.
    QCOMPARE(calc.maxCurrent(120.0), 1.75 * 2.0);
    QCOMPARE(calc.maxCurrent(480.0), 1.75 * 0.5);
}

void tst_Dornel7MaxCurrentCalc::bankFiveSettings_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<double>("resistorPath");
    QTest::addColumn<double>("switchedPath");
    const double inf = std::numeric_limits<double>::infinity();
    // An infinite path carries no current. The expected ohms are floats widened to double because
    // 14.95f is about 14.9499998, too far from the double 14.95 for QCOMPARE.
    QTest::newRow("R2_FET: B5R2 alone") << int(DORNEL7_BANK_BURDEN_R2_FET) << inf << double(14.95f);
    QTest::newRow("PARALLEL_FET: both") << int(DORNEL7_BANK_BURDEN_PARALLEL_FET) << double(15.05f) << double(14.95f);
    QTest::newRow("SERIES_FET: in series") << int(DORNEL7_BANK_BURDEN_SERIES_FET) << inf << double(15.05f + 14.95f);
}

void tst_Dornel7MaxCurrentCalc::bankFiveSettings()
{
    QFETCH(int, mode);
    QFETCH(double, resistorPath);
    QFETCH(double, switchedPath);
    const Dornel7MaxCurrent calc(calibrated());
    QCOMPARE(calc.getOhmsBank5(DORNEL7_BANK_BURDEN_MODE(mode)), resistorPath);
    QCOMPARE(calc.getOhmsFets(DORNEL7_BANK_BURDEN_MODE(mode)), switchedPath);
}

// The fixed current divides by the line voltage: at 0 V it would be
// infinite and the field would show its top. No line draws no current.
void tst_Dornel7MaxCurrentCalc::noLineDrawsNothing()
{
    QCOMPARE(Dornel7MaxCurrent(calibrated()).maxCurrent(0.0), 0.0);
    u_Dornel7MaxCurrentCalc popup(calibrated());
    // The same rule seen through the dialog: the button must lead to 0 in the field as well.
    popup.form()->spnLineVoltage->setValue(0);
    popup.form()->btnCalculate->click();
    QCOMPARE(popup.form()->spnMaxCurrent->value(), 0.0);
}

void tst_Dornel7MaxCurrentCalc::popupShowsAndCalculates()
{
    u_Dornel7MaxCurrentCalc popup(calibrated());
    popup.show();
    QVERIFY(QTest::qWaitForWindowExposed(&popup));
    const Ui_u_Dornel7MaxCurrentCalc* form = popup.form();
    QCOMPARE(form->spnLineVoltage->value(), 240.0);
    QCOMPARE(form->spnMaxCurrent->value(), 0.0);
    QVERIFY(!form->spnMaxCurrent->isEnabled());
    QCOMPARE(form->lblUnitV->text(), QStringLiteral("V"));
    QCOMPARE(form->lblUnitA->text(), QStringLiteral("A"));
    form->btnCalculate->setFocus();
    // Return goes to the dialog, which by default can close on it; here it must start the
    // calculation and leave the popup open, as checked below.
    QTest::keyClick(&popup, Qt::Key_Return);
    // The field shows two decimals, so the expected value is rounded alike: 12.346 becomes 1234.6,
    // then 1235, then 12.35.
    const double expected = qRound(Dornel7MaxCurrent(calibrated()).maxCurrent(240.0) * 100) / 100.0;
    QTRY_COMPARE(form->spnMaxCurrent->value(), expected);
    QVERIFY(popup.isVisible());
    const QString folder = QCoreApplication::applicationDirPath() + QStringLiteral("/../artefacts/dromil");
    QDir().mkpath(folder);
    popup.grab().save(folder + QStringLiteral("/ui-popup-maxCurrent.png"), "PNG");
    form->btnClose->setFocus();
    // With the close button focused, Page Up ends the dialog, and as accepted rather than
    // rejected.
    QTest::keyClick(&popup, Qt::Key_PageUp);
    QTRY_VERIFY(!popup.isVisible());
    QCOMPARE(popup.result(), int(QDialog::Accepted));
}

// The moc output is included below because the Q_OBJECT class is declared in a .cpp file.
ORVANE_TEST_MAIN(tst_Dornel7MaxCurrentCalc)
#include "tst_Dornel7MaxCurrentCalc.moc"
