/*
 * Runs FanController on a simulated platform and checks what it leaves on the PWM chips and GPIO
 * lines. Before each test init() builds the scratch root, the platform and the peripherals and
 * installs the platform in PlatformFactory; only then may a controller be made. A test calls
 * initFanController() with a model name, then setFanSpeed() with temperatures, and reads the
 * outcome through the static SimPwmChips and SimGpioLines. Expected values are hand-computed table
 * rows or, for the intake fans, a sequence whose order matters.
 */
#include "drivers/deviceDrivers/FanController.h"
#include "sim/SimPazzikPeripherals.h"

#include "Linux/drivers/linuxDrivers/PlatformFactory.h"
#include "Sim/SimGpioLines.h"
#include "Sim/SimPlatformFactory.h"
#include "Sim/SimPwmChips.h"
#include "helpers/ScratchRoot.h"
#include "helpers/TestRegistry.h"

#include <QTest>

#include <memory>

class tst_FanController : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void setUpByModel_data();
    void setUpByModel();
    void fanCurve_data();
    void fanCurve();
    void ludran1IntakeHysteresis();
    void ludran4HasNoFans();
    void destructionStopsTheFans();

private:
    static PazzikTemperatures wfgAt(std::initializer_list<double> values);
    static bool pin(qint32 gpio) { return SimGpioLines::isHigh(gpio); }

    std::unique_ptr<ScratchRoot> root;
    // Shared with PlatformFactory; cleanup() withdraws it there, and this reference lasts until
    // the next init() replaces it.
    std::shared_ptr<SimPlatformFactory> sim;
    std::unique_ptr<SimPazzikPeripherals> board;
};

void tst_FanController::init()
{
    root = std::make_unique<ScratchRoot>();
    sim = std::make_shared<SimPlatformFactory>();
    // Built on *sim, so the platform has to exist first.
    board = std::make_unique<SimPazzikPeripherals>(*sim);
    PlatformFactory::set(sim);
}

void tst_FanController::cleanup()
{
    // The peripherals go first, while the platform and scratch root they were built on still
    // exist.
    board.reset();
    PlatformFactory::set(nullptr);
    root.reset();
}

// wfg elements 0 onwards; the rest missing.
PazzikTemperatures tst_FanController::wfgAt(std::initializer_list<double> values)
{
    PazzikTemperatures temperatures;
    // No bounds check: a caller must not pass more values than wfg has elements. The tests pass at
    // most six.
    int i = 0;
    for (double value : values)
        temperatures.wfg[i++] = value;
    return temperatures;
}

void tst_FanController::setUpByModel_data()
{
    QTest::addColumn<QString>("model");
    // Per chip: "" untouched, "100" steady fan, "0i" steered fan at 0 %, inverted.
    QTest::addColumn<QStringList>("chips");
    QTest::newRow("Ludran1") << "Ludran1" << QStringList{"", "0i", "", ""};
    QTest::newRow("Ludran2") << "Ludran2" << QStringList{"100", "0i", "", ""};
    QTest::newRow("Ludran3") << "Ludran3" << QStringList{"100", "0i", "100", "0i"};
    QTest::newRow("Ludran4") << "Ludran4" << QStringList{"", "", "", ""};
}

void tst_FanController::setUpByModel()
{
    QFETCH(QString, model);
    QFETCH(QStringList, chips);
    FanController fans;
    fans.initFanController(model);
    for (quint32 chip = 0; chip < 4; ++chip) {
        const QString& expected = chips.at(int(chip));
        QString seen;
        // A chip that is not enabled leaves seen empty, which keeps "untouched" apart from
        // "enabled at 0 %". An enabled one must run at 40000 ns, that is 25 kHz.
        if (SimPwmChips::isEnabled(chip)) {
            QCOMPARE(SimPwmChips::periodNs(chip), qint64(40000));
            seen = QString::number(SimPwmChips::dutyPercent(chip)) + (SimPwmChips::isInverted(chip) ? "i" : "");
        }
        QCOMPARE(seen, expected);
    }
}

void tst_FanController::fanCurve_data()
{
    QTest::addColumn<QString>("model");
    QTest::addColumn<PazzikTemperatures>("temperatures");
    QTest::addColumn<double>("dutyB");
    QTest::addColumn<double>("dutyD"); // -1: not steered
    // The rows fit 5 % per degree above 30, taken from the hottest element: (42 - 30) * 5 = 60,
    // where 40 alone would give 50.
    QTest::newRow("Ludran2 40/42") << "Ludran2" << wfgAt({40, 0, 0, 42}) << 60.0 << -1.0;
    QTest::newRow("Ludran2 sensors missing") << "Ludran2" << PazzikTemperatures() << 0.0 << -1.0;
    // The slope would give 225 % at 75 degrees; the duty stops at 100.
    QTest::newRow("Ludran2 above 50") << "Ludran2" << wfgAt({75}) << 100.0 << -1.0;
    // Elements 0-2 steer chip 1 and 3-5 steer chip 3: 45 gives 75 %, and a bank with no readings
    // gives 0.
    QTest::newRow("Ludran3 31/45/20, 3-5 missing") << "Ludran3" << wfgAt({31, 45, 20}) << 75.0 << 0.0;
    QTest::newRow("Ludran3 second bank") << "Ludran3" << wfgAt({20, 20, 20, 33, 0, 36}) << 0.0 << 30.0;
    // 25 lies below the slope's start, yet Ludran1 keeps 30 %, while the other models drop to 0.
    QTest::newRow("Ludran1 floor") << "Ludran1" << wfgAt({25}) << 30.0 << -1.0;
    QTest::newRow("Ludran1 40") << "Ludran1" << wfgAt({40}) << 50.0 << -1.0;
}

void tst_FanController::fanCurve()
{
    QFETCH(QString, model);
    QFETCH(PazzikTemperatures, temperatures);
    QFETCH(double, dutyB);
    QFETCH(double, dutyD);
    FanController fans;
    fans.initFanController(model);
    fans.setFanSpeed(temperatures);
    QCOMPARE(SimPwmChips::dutyPercent(1), dutyB);
    if (dutyD >= 0)
        QCOMPARE(SimPwmChips::dutyPercent(3), dutyD);
}

void tst_FanController::ludran1IntakeHysteresis()
{
    FanController fans;
    fans.initFanController("Ludran1");
    struct Step
    {
        double degC;
        bool fan1, fan2, fan3;
    };
    // One controller takes all steps, so pin states carry over. Fan 1 comes on at 33, holds at 31
    // and drops at 30; fan 3 is on at 36, holds at 33 and drops at 32.5. Reordering the steps
    // changes the expected values.
    const Step steps[] = {
        {25.0, false, true, false}, {33.0, true, true, false}, {31.0, true, true, false},
        {30.0, false, true, false}, {36.0, true, true, true},  {33.0, true, true, true},
        {32.5, true, true, false},
    };
    for (const Step& step : steps) {
        PazzikTemperatures temperatures;
        temperatures.wfgIsoXmfr = step.degC;
        fans.setFanSpeed(temperatures);
        const QByteArray where = QByteArray::number(step.degC);
        QVERIFY2(pin(FanController::intakeFan1Gpio) == step.fan1, where);
        QVERIFY2(pin(FanController::intakeFan2Gpio) == step.fan2, where);
        QVERIFY2(pin(FanController::intakeFan3Gpio) == step.fan3, where);
    }
}

void tst_FanController::ludran4HasNoFans()
{
    // The raw file text is compared, so a changed duty shows up even on a chip that was never
    // enabled.
    const QByteArray before = root->readFile("/sys/class/pwm/pwmchip1/pwm0/duty_cycle");
    FanController fans;
    fans.initFanController("Ludran4");
    fans.setFanSpeed(wfgAt({60, 60, 60, 60, 60, 60}));
    QCOMPARE(root->readFile("/sys/class/pwm/pwmchip1/pwm0/duty_cycle"), before);
    // Intake fan 2 is on in every Ludran1 step, so a low pin here shows that the model leaves the
    // intake fans alone.
    QVERIFY(!pin(FanController::intakeFan2Gpio));
}

void tst_FanController::destructionStopsTheFans()
{
    {
        FanController fans;
        fans.initFanController("Ludran3");
        fans.setFanSpeed(wfgAt({45, 45, 45, 45, 45, 45}));
        // Proves the fans were running, so the zeros after the inner scope come from the
        // destructor.
        QCOMPARE(SimPwmChips::dutyPercent(3), 75.0);
    }
    for (quint32 chip = 0; chip < 4; ++chip)
        QCOMPARE(SimPwmChips::dutyPercent(chip), 0.0);
}

ORVANE_TEST_GUILESS_MAIN(tst_FanController)
#include "tst_FanController.moc"
