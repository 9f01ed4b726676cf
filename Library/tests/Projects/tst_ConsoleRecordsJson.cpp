// Every console record written as JSON text, parsed and read back equals the
// record written, and writes the same object again.

#include "Projects/ActiveBurdenMainApp/ActiveBurdenStatus.h"
#include "helpers/TestRegistry.h"
#include "Projects/ActiveCompMainApp/ActiveCompStatus.h"
#include "Projects/Yarlo/SerialCommActiveBurdenStatus.h"
#include "Projects/Yarlo/SerialCommActiveCompStatus.h"
#include "Projects/Yarlo/YarloConfig.h"
#include "Projects/Yarlo/YarloFixedConfig.h"
#include "Projects/Yarlo/YarloPreferences.h"
#include "Projects/Yarlo/YarloStatus.h"

#include <QJsonDocument>
#include <QTest>

#include <functional>
#include <limits>

namespace {
// R needs toJsonObj, a constructor from a JSON object and operator==. A failed check returns from
// this function only, so a caller should do nothing after it.
template<typename R>
void roundTrips(const R& record)
{
    const QJsonObject json = record.toJsonObj();
    // Going through text matters: comparing the objects directly would not show what is lost when
    // numbers and characters are written out and parsed.
    const QByteArray text = QJsonDocument(json).toJson(QJsonDocument::Compact);
    const QJsonDocument parsed = QJsonDocument::fromJson(text);
    QVERIFY2(parsed.isObject(), text.constData());
    const R back(parsed.object());
    // Some records hold NaN, so this passes only if the record's operator== treats two NaN values
    // as equal.
    QVERIFY2(back == record, text.constData());
    // Catches a field that operator== does not look at but that is still written differently the
    // second time.
    QCOMPARE(back.toJsonObj(), json);
}

// Whole milliseconds: the JSON form carries no finer time.
QDateTime stamp(int day)
{
    // Fixed as an instant in UTC and then expressed in local time, so it is the same instant in
    // every time zone although the local clock reading differs.
    return QDateTime(QDate(2024, 2, day), QTime(13, 14, 15, 160), Qt::UTC).toLocalTime();
}

// Moves many fields away from their defaults. A field that the writer or the reader forgets would
// come back as its default and make the records unequal.
YarloStatus busyStatus()
{
    YarloStatus s;
    s.operatingMode = YarloStatus::YRL_MODE_RATIO_MISMATCH;
    s.holdAndMeasureMode = YarloStatus::YRL_HAM_MEASURING;
    s.userInputState = YarloStatus::YRL_WAIT_FOR_BOOL_REPLY;
    // The line breaks and the carriage returns have to be escaped in the JSON text and restored
    // from it.
    s.userInputStateMsg = QStringLiteral("Ramp the current down first.\r\n\r\nContinue?");
    s.boolReplyButtons = JArray<QString, 2>(std::array<QString, 2>{QStringLiteral("Yes"), QStringLiteral("No")});
    // The two times are a day apart, so mixing up their keys would be noticed; two equal times
    // would hide it.
    s.lastLoginDateTime = stamp(3);
    s.currentDateTime = stamp(4);
    s.ethernet = Network(192, 168, 10, 42, true);
    s.numOfJClients = 2;
    s.numOfHClients = 1;
    s.temperatures.adc[4] = 51.5;
    s.temperatures.som = 48;
    s.unitTooHot = true;
    s.needToRampDownFirst = true;
    s.activeCompStatus.lastErrCode = 12110;
    s.activeCompStatus.errQueue[3] = 12101;
    s.activeBurdenStatus.targetBurdenPolar = Complex(12.5, 60);
    s.activeBurdenStatus.compStatus.useTightTol = true;
    s.disconnectedBoards = QStringList{QStringLiteral("Active Burden")};
    s.ratioIndex = 3;
    s.boraltLive = YarloBoralt(5, 0.005, 4.995, -180, 359.9, false);
    // This is 2 to the power of 62, which a double also holds exactly. The next integer up would
    // be rounded to this one if it passed through a double.
    s.boraltLive.measurementId = 4611686018427387904LL;
    s.boraltAvg = YarloBoralt(5, 0, 0, 0, 0, false); // open secondary
    s.boraltStd = YarloBoralt(0, 0, 0, 0, 0, true);  // nothing at all: NaN
    s.boraltSummaryAvg = YarloBoralt(120, 0.05, 119.9, 90, -0.15, true);
    s.burdenLive = YarloBurden(4.6, 5, 53.13);
    s.burdenAvg = YarloBurden(4.6, 0, 53.13);
    s.burdenSummaryStd = YarloBurden(0.001, 0.002, 0.3);
    s.thdRef = 0.0125;
    // NaN and infinity have no number form in JSON, so these two fields check that the record's
    // own substitute for them is read back.
    s.thdError = std::numeric_limits<double>::quiet_NaN();
    s.thdTutMeas = std::numeric_limits<double>::infinity();
    s.lowVoltageReference = true;
    return s;
}

YarloPreferences changedPreferences()
{
    YarloPreferences p;
    p.avrType = YarloPreferences::PercentRatio;
    p.rType = YarloPreferences::PercentError;
    p.mType = YarloPreferences::MilliRads;
    p.enableAutoRundown = false;
    p.enableHttpServer = true;
    p.showTcf = true;
    p.useTightTolerance = true;
    p.holdAndMeasureSeconds = 9;
    // The letter outside ASCII checks that the text is encoded and decoded as UTF-8.
    p.userName = QStringLiteral("Søren");
    // A negative count must come back with its sign.
    p.calDueNotifyDays = -1;
    p.refXfrmSerial = QStringLiteral("RT-0042");
    p.insertedBy = QStringLiteral("Ana");
    p.insertedDateTime = stamp(5);
    return p;
}

YarloConfig changedConfig()
{
    YarloConfig c;
    c.mainBoardSN = SerialNumber("12345-67-0890");
    // Only one element of each array is set, here the last index used and below the first, so
    // values that shift to another position make the records differ.
    c.frontEndSN[5] = SerialNumber("11111-22-3333");
    c.relayBoardPN = PartNumber("123-4567-8901-AB12");
    c.frontEndPN[0] = PartNumber("999-0001-0002-0003");
    c.hwRev = QStringLiteral("C");
    c.SOM = QStringLiteral("iMX7D-1GB");
    c.insertedBy = QStringLiteral("Ana");
    c.insertedDateTime = stamp(6);
    return c;
}

YarloFixedConfig changedFixedConfig()
{
    YarloFixedConfig f;
    f.softwareRev = Version(3, 1, 4, 'r');
    f.linuxRev = QStringLiteral("5.4.70-2.3.0");
    f.deviceModel = QStringLiteral("Boralt-E1");
    f.deviceCalDate = stamp(7);
    // Sets fields inside a nested record, which must be written and read along with the outer one.
    f.activeBurdenDevInfo.addr = 193;
    f.activeBurdenDevInfo.serialNumber = SerialNumber("54321-00-0001");
    f.model = YarloModel(QStringLiteral("Boralt-E1"));
    f.buildTime = QStringLiteral("12:00:00");
    return f;
}

SerialCommActiveBurdenStatus burdenBoard()
{
    SerialCommActiveBurdenStatus b;
    b.state = SerialCommActiveBurdenStatus::MONITORING_STATE;
    b.status.configuredBurdenIndex = 4;
    b.status.temperature2 = 35.5f;
    b.runningAppInfo = McSwRevName("ActiveBurden", Version(2, 0, 7, 'r'));
    b.lastKnownError = ErrorCodeString(216, QStringLiteral("CRC"));
    // Combines a negative key with a list of several values; the sign, the values and their order
    // all have to survive.
    b.boardErrors.insert(-3, {1, 2, 3});
    // Needs more than 32 bits but stays below 2 to the power of 53, so it is exact even where JSON
    // numbers are held as doubles.
    b.tickCounter = 123456789012345ull;
    return b;
}

// Pairs a row name with the check to run. The std::function hides the record type, so records of
// different types fit in one table.
struct Row
{
    const char* name;
    std::function<void()> check;
};

// The lambdas build their records when a row runs, not when the table is set up. To cover another
// record, add a line here; both slots below pick it up.
const Row rows[] = {
    {"comparison", [] { roundTrips(YarloBoralt(1, 0.002, 0.999, -175.5, 359.3, false)); }},
    {"comparison of an open secondary", [] { roundTrips(YarloBoralt(5, 0, 0, 0, 0, false)); }},
    {"burden", [] { roundTrips(YarloBurden(10, 2, -37.5)); }},
    {"burden without current", [] { roundTrips(YarloBurden(10, 0, 0)); }},
    {"temperatures", [] {
         YarloTemperatures t;
         t.ct[2] = 44.125;
         roundTrips(t);
     }},
    {"status, default", [] { roundTrips(YarloStatus()); }},
    {"status, busy", [] { roundTrips(busyStatus()); }},
    {"preferences, default", [] { roundTrips(YarloPreferences()); }},
    {"preferences, changed", [] { roundTrips(changedPreferences()); }},
    {"configuration, default", [] { roundTrips(YarloConfig()); }},
    {"configuration, changed", [] { roundTrips(changedConfig()); }},
    {"fixed configuration, default", [] { roundTrips(YarloFixedConfig()); }},
    {"fixed configuration, changed", [] { roundTrips(changedFixedConfig()); }},
    {"compensation board status", [] { roundTrips(busyStatus().activeCompStatus); }},
    {"burden board status", [] { roundTrips(burdenBoard().status); }},
    {"comparator status", [] { roundTrips(busyStatus().activeBurdenStatus.compStatus); }},
    {"ADC results", [] {
         // The fields are floats while JSON numbers are doubles: -179.75 is exact in both, and NaN
         // again needs its substitute.
         AdcResults r;
         r.phase = -179.75f;
         r.thd = std::numeric_limits<float>::quiet_NaN();
         roundTrips(r);
     }},
    {"compensation board in the serial worker", [] {
         SerialCommActiveCompStatus c;
         c.state = SerialCommActiveCompStatus::IDLE_STATE;
         // Reuses the nested status of busyStatus, so its error code and queue entry are tested
         // inside this outer record too.
         c.status = busyStatus().activeCompStatus;
         roundTrips(c);
     }},
    {"burden board in the serial worker", [] { roundTrips(burdenBoard()); }},
};
}

class tst_ConsoleRecordsJson : public QObject
{
    Q_OBJECT

private slots:
    void roundTrip_data();
    void roundTrip();
};

void tst_ConsoleRecordsJson::roundTrip_data()
{
    // Only the index goes into the test table, because an int is a type Qt Test already knows,
    // while a std::function column would have to be registered first.
    QTest::addColumn<int>("row");
    for (int i = 0; i < int(std::size(rows)); ++i)
        QTest::newRow(rows[i].name) << i;
}

void tst_ConsoleRecordsJson::roundTrip()
{
    QFETCH(int, row);
    // A check that fails inside roundTrips is recorded for the row now running, so the report
    // shows the name from the table.
    rows[row].check();
}

ORVANE_TEST_GUILESS_MAIN(tst_ConsoleRecordsJson)
#include "tst_ConsoleRecordsJson.moc"
