/*
 * Checks how EVSE pilot measurements become states, and how those states are written to JSON and
 * read back. Voltages and frequency give the control pilot state, the duty cycle gives the maximum
 * current, and the proximity voltage gives the plug status. The rows concentrate on the edges
 * between ranges, where two states could both claim a value, and on NaN, which must end in the
 * unknown, zero or invalid result.
 */
#include "Common/structs/staticStructs/EvsePilot.h"
#include "helpers/TestRegistry.h"

#include <QTest>

#include <limits>

// Needed for the columns of this enum: addColumn and QFETCH store values through Qt's meta-type
// system.
Q_DECLARE_METATYPE(EVSE_PROX_STATUS)

namespace {
constexpr double nan = std::numeric_limits<double>::quiet_NaN();
}

class tst_EvsePilot : public QObject
{
    Q_OBJECT

private slots:
    void cpState_data();
    void cpState();
    void maxCurrent_data();
    void maxCurrent();
    void proximity_data();
    void proximity();
    void cpStateJson_data();
    void cpStateJson();
    void proxStatusJson_data();
    void proxStatusJson();
};

void tst_EvsePilot::cpState_data()
{
    QTest::addColumn<double>("high");
    QTest::addColumn<double>("low");
    QTest::addColumn<double>("frequency");
    QTest::addColumn<EVSE_CP_STATE>("state");

    QTest::newRow("A")                    << 12.0  << 12.0  << 0.0    << EVSE_CP_STATE_A;
    // The steady states need a frequency of 0; the same voltages with PWM match no state.
    QTest::newRow("A with PWM")           << 12.0  << 12.0  << 1000.0 << EVSE_CP_STATE_UNKNOWN;
    // -0.0 equals 0.0 in a floating-point comparison, so a negative zero still counts as no PWM.
    QTest::newRow("A at -0 Hz")           << 12.0  << 12.0  << -0.0   << EVSE_CP_STATE_A;
    // A voltage on the border belongs to one side only. Here 10.5 goes to B1; further down 7.5
    // goes to B2 rather than C, and 4.5 to D rather than C.
    QTest::newRow("10.5 not A, is B1")    << 10.5  << 10.5  << 0.0    << EVSE_CP_STATE_B1;
    QTest::newRow("B1")                   << 9.0   << 9.0   << 0.0    << EVSE_CP_STATE_B1;
    QTest::newRow("B2")                   << 9.0   << -12.0 << 1000.0 << EVSE_CP_STATE_B2;
    QTest::newRow("B2 at 500 Hz")         << 9.0   << -12.0 << 500.0  << EVSE_CP_STATE_UNKNOWN;
    // The PWM frequency may be off by 2 % from 1000 Hz, and both ends count: 980 and 1020 pass,
    // 1021 does not.
    QTest::newRow("B2 at 980 Hz")         << 9.0   << -12.0 << 980.0  << EVSE_CP_STATE_B2;
    QTest::newRow("B2 at 1020 Hz")        << 9.0   << -12.0 << 1020.0 << EVSE_CP_STATE_B2;
    QTest::newRow("B2 at 1021 Hz")        << 9.0   << -12.0 << 1021.0 << EVSE_CP_STATE_UNKNOWN;
    QTest::newRow("7.5 is B2 not C")      << 7.5   << -12.0 << 1000.0 << EVSE_CP_STATE_B2;
    QTest::newRow("C")                    << 6.0   << -12.0 << 1015.0 << EVSE_CP_STATE_C;
    QTest::newRow("4.5 is D not C")       << 4.5   << -12.0 << 1000.0 << EVSE_CP_STATE_D;
    QTest::newRow("D")                    << 3.0   << -12.0 << 1000.0 << EVSE_CP_STATE_D;
    QTest::newRow("E")                    << 0.0   << 0.0   << 0.0    << EVSE_CP_STATE_E;
    QTest::newRow("E with PWM")           << 0.0   << 0.0   << 1000.0 << EVSE_CP_STATE_UNKNOWN;
    QTest::newRow("F")                    << -12.0 << -12.0 << 0.0    << EVSE_CP_STATE_F;
    // At -10.2 the ranges of F and F DF meet, and the plain state must win. The same holds for the
    // low level of B2 and B2 DF below, so the plain states have to take precedence.
    QTest::newRow("F wins over F DF")     << -10.2 << -10.2 << 0.0    << EVSE_CP_STATE_F;
    QTest::newRow("F DF")                 << -9.0  << -9.0  << 0.0    << EVSE_CP_STATE_F_DF;
    QTest::newRow("B2 wins over B2 DF")   << 9.0   << -10.2 << 1000.0 << EVSE_CP_STATE_B2;
    QTest::newRow("B2 DF")                << 9.0   << -9.0  << 1000.0 << EVSE_CP_STATE_B2_DF;
    QTest::newRow("C DF")                 << 6.0   << -6.0  << 1000.0 << EVSE_CP_STATE_C_DF;
    // The DF range of the low level does not include -7.5, so neither C nor C DF matches.
    QTest::newRow("C DF open low end")    << 6.0   << -7.5  << 1000.0 << EVSE_CP_STATE_UNKNOWN;
    // NaN fails every range comparison, so no state may match, whichever of the inputs it is in.
    QTest::newRow("NaN high")             << nan   << 12.0  << 0.0    << EVSE_CP_STATE_UNKNOWN;
    QTest::newRow("NaN frequency")        << 12.0  << 12.0  << nan    << EVSE_CP_STATE_UNKNOWN;
}

void tst_EvsePilot::cpState()
{
    QFETCH(double, high);
    QFETCH(double, low);
    QFETCH(double, frequency);
    QFETCH(EVSE_CP_STATE, state);
    QCOMPARE(deriveEvseCpState(high, low, frequency), state);
}

void tst_EvsePilot::maxCurrent_data()
{
    QTest::addColumn<double>("duty");
    QTest::addColumn<double>("amps");

    // Duty below 9.5 % gives no current, while 9.5 % itself is the first valid value: 9.5 * 0.6 =
    // 5.7 A.
    QTest::newRow("9.4 %")   << 9.4  << 0.0;
    QTest::newRow("9.5 %")   << 9.5  << 5.7;
    QTest::newRow("50 %")    << 50.0 << 30.0;
    // Last point checked on the first slope: 85 * 0.6 = 51 A. The second slope would give (85 -
    // 64) * 2.5 = 52.5 A here, so the row also shows which formula owns the border.
    QTest::newRow("85 %")    << 85.0 << 51.0;
    // On the second slope: (90 - 64) * 2.5 = 65 A. At 96.5 % it gives 32.5 * 2.5 = 81.25 A, and
    // just above that the result drops to 0 rather than staying at the top value.
    QTest::newRow("90 %")    << 90.0 << 65.0;
    QTest::newRow("96.5 %")  << 96.5 << 81.25;
    QTest::newRow("96.6 %")  << 96.6 << 0.0;
    QTest::newRow("100 %")   << 100.0 << 0.0;
    QTest::newRow("NaN")     << nan  << 0.0;
}

void tst_EvsePilot::maxCurrent()
{
    QFETCH(double, duty);
    QFETCH(double, amps);
    QCOMPARE(deriveEvseMaxCurrentFromCpLine(duty), amps);
}

void tst_EvsePilot::proximity_data()
{
    QTest::addColumn<double>("volts");
    QTest::addColumn<EVSE_PROX_STATUS>("status");

    QTest::newRow("4.5")        << 4.5  << EVSE_PROX_NOT_CONNECTED;
    // Both 4.13 and 4.78 still count as not connected, while 5.0 below is already invalid.
    QTest::newRow("4.13")       << 4.13 << EVSE_PROX_NOT_CONNECTED;
    QTest::newRow("4.78")       << 4.78 << EVSE_PROX_NOT_CONNECTED;
    QTest::newRow("2.7")        << 2.7  << EVSE_PROX_BUTTON_PRESSED;
    QTest::newRow("3.16")       << 3.16 << EVSE_PROX_BUTTON_PRESSED;
    QTest::newRow("1.5")        << 1.5  << EVSE_PROX_CONNECTED;
    QTest::newRow("1.23")       << 1.23 << EVSE_PROX_CONNECTED;
    // The valid ranges do not touch: 2.0 lies between connected and button pressed and is not
    // rounded to either.
    QTest::newRow("2.0 gap")    << 2.0  << EVSE_PROX_LEVEL_INVALID;
    QTest::newRow("5.0")        << 5.0  << EVSE_PROX_LEVEL_INVALID;
    QTest::newRow("0")          << 0.0  << EVSE_PROX_LEVEL_INVALID;
    QTest::newRow("NaN")        << nan  << EVSE_PROX_LEVEL_INVALID;
}

void tst_EvsePilot::proximity()
{
    QFETCH(double, volts);
    QFETCH(EVSE_PROX_STATUS, status);
    QCOMPARE(deriveEvseProxStatus(volts), status);
}

// Each row: the state written, its JSON, and what that JSON reads back as.
void tst_EvsePilot::cpStateJson_data()
{
    QTest::addColumn<EVSE_CP_STATE>("state");
    QTest::addColumn<QString>("name");

    QTest::newRow("A")       << EVSE_CP_STATE_A       << "STATE A";
    QTest::newRow("B2 DF")   << EVSE_CP_STATE_B2_DF   << "STATE B2 DF";
    QTest::newRow("A DF")    << EVSE_CP_STATE_A_DF    << "STATE A DF";
    QTest::newRow("unknown") << EVSE_CP_STATE_UNKNOWN << "UNKNOWN";
}

void tst_EvsePilot::cpStateJson()
{
    QFETCH(EVSE_CP_STATE, state);
    QFETCH(QString, name);

    QCOMPARE(toQJsonValue(state), QJsonValue(name));
    // Starts from a state that no row uses, so the comparison fails if the read leaves the target
    // untouched.
    EVSE_CP_STATE back = EVSE_CP_STATE_F;
    fromQJsonVal(QJsonValue(name), back);
    QCOMPARE(back, state);

    // The checks from here on do not depend on the row. A value without a name is written as
    // "UNKNOWN".
    QCOMPARE(toQJsonValue(EVSE_CP_STATE(42)), QJsonValue("UNKNOWN"));
    // Text that names no state overwrites the target with the unknown state.
    fromQJsonVal(QJsonValue("STATE Z"), back);
    QCOMPARE(back, EVSE_CP_STATE_UNKNOWN);
    // A JSON value that is not a string leaves the target alone, so the caller's earlier state
    // survives. Numbers are not taken as enum values.
    back = EVSE_CP_STATE_C;
    fromQJsonVal(QJsonValue(3), back);
    QCOMPARE(back, EVSE_CP_STATE_C);
}

void tst_EvsePilot::proxStatusJson_data()
{
    QTest::addColumn<EVSE_PROX_STATUS>("status");
    QTest::addColumn<QString>("name");

    QTest::newRow("not connected")  << EVSE_PROX_NOT_CONNECTED  << "NOT CONNECTED";
    QTest::newRow("connected")      << EVSE_PROX_CONNECTED      << "CONNECTED";
    QTest::newRow("button pressed") << EVSE_PROX_BUTTON_PRESSED << "BUTTON PRESSED";
    QTest::newRow("level invalid")  << EVSE_PROX_LEVEL_INVALID  << "LEVEL INVALID";
}

void tst_EvsePilot::proxStatusJson()
{
    QFETCH(EVSE_PROX_STATUS, status);
    QFETCH(QString, name);

    QCOMPARE(toQJsonValue(status), QJsonValue(name));
    // Starts at the fallback value, so the other three rows pass only if the read really assigns.
    EVSE_PROX_STATUS back = EVSE_PROX_LEVEL_INVALID;
    fromQJsonVal(QJsonValue(name), back);
    QCOMPARE(back, status);

    QCOMPARE(toQJsonValue(EVSE_PROX_STATUS(9)), QJsonValue("LEVEL INVALID"));
    // Set to a valid status first, to show that text in the wrong case is not ignored but replaces
    // it with LEVEL INVALID.
    back = EVSE_PROX_CONNECTED;
    fromQJsonVal(QJsonValue("connected"), back);
    QCOMPARE(back, EVSE_PROX_LEVEL_INVALID);
    back = EVSE_PROX_CONNECTED;
    // A default QJsonValue is null, not a string, so the previous status must be kept, as with the
    // pilot state.
    fromQJsonVal(QJsonValue(), back);
    QCOMPARE(back, EVSE_PROX_CONNECTED);
}

ORVANE_TEST_GUILESS_MAIN(tst_EvsePilot)
#include "tst_EvsePilot.moc"
