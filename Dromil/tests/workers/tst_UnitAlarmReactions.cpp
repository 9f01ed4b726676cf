/*
 * Runs the heat and battery alarm rules as table tests: each row gives an operating mode, a change
 * and a level, and the outcome expected as a list of short texts. A _data slot fills the table,
 * then the slot of the same name runs once per row, calls R::thermal or R::battery and flattens
 * the returned reaction with stepsOf. Comparing whole lists checks wording, order and absence
 * together, so a step too many fails a row just as a missing one does.
 */
#include "helpers/TestRegistry.h"
#include "workers/UnitAlarmReactions.h"

#include <QTest>

using S = DromilStatus;
using R = UnitAlarmReactions;

// What heat and battery do in each mode, written as the core carries it
// out: "cancel <error>", "idle", "awake", then each prompt ("info"/"error",
// "?" when it waits for no other prompt to be open).
namespace {
QStringList stepsOf(const R::Reaction& reaction)
{
    QStringList steps;
    // ERR_NONE stands for nothing to cancel, so no entry is made for it. The order of the checks
    // in this function is the order an expected list has to follow.
    if (reaction.cancelSequence.errorCode != ERR_NONE)
        steps << QStringLiteral("cancel ") + reaction.cancelSequence.errorString;
    if (reaction.leaveToIdle)
        steps << QStringLiteral("idle");
    if (reaction.keepAwake)
        steps << QStringLiteral("awake");
    for (const R::Prompt& prompt : reaction.prompts) {
        // Whatever is not EV_WAIT_INFO_MSG is written as "error", so a prompt with some third
        // state would also show up under that word.
        const QString kind = prompt.state == S::EV_WAIT_INFO_MSG ? QStringLiteral("info") : QStringLiteral("error");
        steps << kind + (prompt.onlyWhenNoneOpen ? QStringLiteral("? ") : QStringLiteral(" ")) + prompt.text;
    }
    return steps;
}

// Sets just the two fields the battery rows vary; the others keep what BatteryInfo starts with.
BatteryInfo batteryAt(double percent, bool charging)
{
    BatteryInfo battery;
    battery.percentCharge = percent;
    battery.charging = charging;
    return battery;
}
}

class tst_UnitAlarmReactions : public QObject
{
    Q_OBJECT

private slots:
    void thermal_data();
    void thermal();
    void battery_data();
    void battery();
};

void tst_UnitAlarmReactions::thermal_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("change");
    QTest::addColumn<bool>("hot");
    QTest::addColumn<QStringList>("steps");
    using C = ThermalRule::Change;
    QTest::newRow("idle, became hot") << int(S::EV_MODE_IDLE) << int(C::BecameHot) << true
                                      << QStringList{"info Unit is too hot! Unit needs to cool down."};
    QTest::newRow("external calibration, cool again") << int(S::EV_MODE_EXT_CALIBRATION) << int(C::BecameCool) << false
                                                      << QStringList{"info Unit is cool enough to use."};
    QTest::newRow("idle, still hot: said once") << int(S::EV_MODE_IDLE) << int(C::None) << true << QStringList{};
    // The change is None, yet the sequence is cancelled: in this mode the hot flag is enough,
    // whereas the idle row above stays silent on the same two inputs.
    QTest::newRow("sequence, hot: every report cancels")
        << int(S::EV_MODE_SEQUENCE) << int(C::None) << true
        << QStringList{"cancel Thermal cutout", "error Unit is too hot!\r\nCanceling sequence test."};
    QTest::newRow("load box calibration, hot: left")
        << int(S::EV_MODE_DORNEL7_CALIBRATION) << int(C::BecameHot) << true
        << QStringList{"idle", "error Unit is too hot!\r\nCanceling Dornel7 calibration."};
    QTest::newRow("power save, hot: nothing") << int(S::EV_MODE_POWER_SAVE) << int(C::BecameHot) << true
                                              << QStringList{};
}

void tst_UnitAlarmReactions::thermal()
{
    QFETCH(int, mode);
    QFETCH(int, change);
    QFETCH(bool, hot);
    QFETCH(QStringList, steps);
    // The enums travel through the table as int, a type QFETCH already knows, and are cast back
    // for the call.
    QCOMPARE(stepsOf(R::thermal(S::EV_OPERATING_MODE(mode), ThermalRule::Change(change), hot)), steps);
}

void tst_UnitAlarmReactions::battery_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("change");
    QTest::addColumn<bool>("low");
    QTest::addColumn<double>("percent");
    QTest::addColumn<bool>("charging");
    QTest::addColumn<QStringList>("steps");
    using C = BatteryRule::Change;
    const QString connect = QStringLiteral("error? Battery is low!\r\nConnect the charger!");
    QTest::newRow("idle, enough again, charging")
        << int(S::EV_MODE_IDLE) << int(C::BecameEnough) << false << 30.0 << true
        << QStringList{"awake", "info Unit has enough power to use for testing!"};
    QTest::newRow("idle, low but not empty") << int(S::EV_MODE_IDLE) << int(C::None) << true << 5.0 << false
                                             << QStringList{};
    // Together with the row above this pins the limit: 4.9 percent asks for the charger, 5.0 does
    // not. Mode, change and low flag are equal in both, so the percentage alone decides.
    QTest::newRow("idle, empty") << int(S::EV_MODE_IDLE) << int(C::None) << true << 4.9 << false
                                 << QStringList{connect};
    // 3 percent is below that limit, but while charging the unit is just taken out of power save
    // and no prompt follows.
    QTest::newRow("power save, charging: woken") << int(S::EV_MODE_POWER_SAVE) << int(C::None) << true << 3.0 << true
                                                 << QStringList{"idle"};
    QTest::newRow("sequence, empty") << int(S::EV_MODE_SEQUENCE) << int(C::None) << true << 2.0 << false
                                     << QStringList{"cancel Low battery", "error Battery is low!\r\nCanceling sequence test!"};
    QTest::newRow("sequence, low but not empty") << int(S::EV_MODE_SEQUENCE) << int(C::BecameLow) << true << 15.0
                                                 << false << QStringList{};
    // An empty battery brings only a prompt in external calibration, while the load box
    // calibration in the next row is left for idle at the same 1 percent.
    QTest::newRow("external calibration, empty") << int(S::EV_MODE_EXT_CALIBRATION) << int(C::None) << true << 1.0
                                                 << false << QStringList{connect};
    QTest::newRow("load box calibration, empty: left")
        << int(S::EV_MODE_DORNEL7_CALIBRATION) << int(C::None) << true << 1.0 << false
        << QStringList{"idle", "error Battery is low!\r\nCanceling Dornel7 calibration!"};
    QTest::newRow("load box calibration, enough again")
        << int(S::EV_MODE_DORNEL7_CALIBRATION) << int(C::BecameEnough) << false << 40.0 << false
        << QStringList{"info Unit has enough power to use for testing!"};
}

void tst_UnitAlarmReactions::battery()
{
    QFETCH(int, mode);
    QFETCH(int, change);
    QFETCH(bool, low);
    QFETCH(double, percent);
    QFETCH(bool, charging);
    QFETCH(QStringList, steps);
    QCOMPARE(stepsOf(R::battery(S::EV_OPERATING_MODE(mode), BatteryRule::Change(change), low,
                                batteryAt(percent, charging))),
             steps);
}

ORVANE_TEST_MAIN(tst_UnitAlarmReactions)
#include "tst_UnitAlarmReactions.moc"
