/*
 * Tests DromilStatus as clients receive it: one full JSON object and six partial views that split
 * its keys between them. A filled sample goes through a Python reader, which checks the views
 * against the full object, and through a round trip in C++. Other tests cover defaults,
 * enumeration names in both directions, malformed members, input that is no object, and copying.
 */
#include "Projects/Dromil/DromilStatus.h"
#include "helpers/DebianPython.h"
#include "helpers/TestRegistry.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

namespace {
// Whole milliseconds: the JSON form carries no finer time.
QDateTime dromilStamp(int day)
{
    return QDateTime(QDate(2025, 6, day), QTime(9, 30, 15, 123), Qt::UTC);
}

// Fills many members with values other than their defaults, so that a key dropped in writing or
// reading changes the result. pythonReadsTheViews and roundTrip repeat several of these values as
// literals, so change them together.
DromilStatus busyDromilStatus()
{
    DromilStatus s;
    s.operatingMode = DromilStatus::EV_MODE_SEQUENCE;
    s.userInputState = DromilStatus::EV_WAIT_FOR_TEST_RESULT_REPLY;
    // The apostrophe sits inside the JSON text, which reaches Python through files and needs no
    // shell quoting.
    s.userInputStateMsg = QStringLiteral("Enter the charger's reading.");
    s.boolReplyButtons = JArray<QString, 2>(std::array<QString, 2>{QStringLiteral("Cancel"), QStringLiteral("Try again")});
    s.lastLoginDateTime = dromilStamp(3);
    s.currentDateTime = dromilStamp(4);
    s.longitude = -97.123456;
    s.latitude = 32.75;
    s.numOfJClients = 2;
    s.unitTooHot = true;
    s.unitLowBat = true;
    s.flashDriveAvailable = true;
    // The default is true, so false is the value that proves the member is carried.
    s.resultsSaved = false;
    s.lastUnitPriceUsed = 0.42;
    s.temperatures.gfci[3] = 44.5;
    s.ethernet = Network(10, 0, 0, 7, true);
    s.evseState = EVSE_CP_STATE_C;
    s.proxStatus = EVSE_PROX_CONNECTED;
    // Eight default entries; roundTrip and copyIsIndependent both count on this number.
    s.avgChanResults.resize(8);
    return s;
}

// The six views in one object, for the Python reader.
QJsonObject viewsOf(const DromilStatus& s)
{
    // The names used here reappear in the sizes that the Python script prints, sorted by name.
    return QJsonObject{{"device", s.toDeviceStatusObj()}, {"gfci", s.toGfciStatusObj()},
                       {"dornel7", s.toDornel7StatusObj()}, {"dornel5", s.toDornel5StatusObj()},
                       {"mitm", s.toMitmStatusObj()}, {"test", s.toTestStatusObj()}};
}

// Reads the texts as a client would, with its own JSON parser, and prints
// what the test compares.
constexpr const char* dromilViewCheck = R"PY(
import json, sys
full = json.load(open(sys.argv[1]))
views = json.load(open(sys.argv[2]))
counts = {}
for name, view in views.items():
    for key, value in view.items():
        counts[key] = counts.get(key, 0) + 1
        if full.get(key) != value:
            print('differs', name, key)
print('keys', len(full))
print('view sizes', ' '.join('%s=%d' % (n, len(v)) for n, v in sorted(views.items())))
print('not once', sorted(k for k in full if counts.get(k, 0) != 1) + sorted(k for k in counts if k not in full))
print('mode', full['operatingMode'], 'wait', full['userInputState'])
print('buttons', full['boolReplyButtons'])
print('clients', full['numOfJClients'], 'login', full['lastLoginDateTime'])
)PY";
}

class tst_DromilStatus : public QObject
{
    Q_OBJECT

private slots:
    void defaults();
    void names_data();
    void names();
    void readingEnumerations_data();
    void readingEnumerations();
    void pythonReadsTheViews();
    void roundTrip();
    void malformedMembers();
    void notAnObject_data();
    void notAnObject();
    void copyIsIndependent();
};

void tst_DromilStatus::defaults()
{
    const DromilStatus s;
    QCOMPARE(s.operatingMode, DromilStatus::EV_MODE_IDLE);
    QCOMPARE(s.userInputState, DromilStatus::EV_WAIT_NONE);
    QCOMPARE(s.evseState, EVSE_CP_STATE_E);
    QCOMPARE(s.proxStatus, EVSE_PROX_LEVEL_INVALID);
    QVERIFY(s.resultsSaved);
    // The default price is 1.0, not zero; malformedMembers relies on it as the fallback.
    QCOMPARE(s.lastUnitPriceUsed, 1.0);
    QCOMPARE(s.longitude, 0.0);
    QCOMPARE(s.latitude, 0.0);
    QCOMPARE(s.temperatures, DromilTemperatures());
    QVERIFY(s.lastLoginDateTime.isValid());
}

void tst_DromilStatus::names_data()
{
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QString>("wait");
    const char* modes[] = {"idle", "powerSave", "sequence", "extCalibration", "dornel7Calibration"};
    const char* waits[] = {"none", "delay", "paused", "infoMsg", "errorMsg", "waitForBool", "waitForInt",
                           "waitForDouble", "waitForString", "waitForTestResult", "waitForTestVehicle"};
    // Just five modes have names while eleven waits do, so the values 5 to 10 expect idle as the
    // mode. The i < 5 test also keeps this loop inside the modes array.
    for (int i = 0; i < 11; ++i)
        QTest::addRow("%d", i) << i << QString(i < 5 ? modes[i] : "idle") << QString(waits[i]);
    // Values outside the tables must fall back to the first name. Using them as an index without a
    // range check would read past the array.
    QTest::newRow("outside both tables") << 42 << "idle" << "none";
    QTest::newRow("negative") << -1 << "idle" << "none";
}

void tst_DromilStatus::names()
{
    QFETCH(int, value);
    QFETCH(QString, mode);
    QFETCH(QString, wait);
    DromilStatus s;
    s.operatingMode = DromilStatus::EV_OPERATING_MODE(value);
    s.userInputState = DromilStatus::EV_USER_INPUT_STATE(value);
    const QJsonObject json = s.toJsonObj();
    QCOMPARE(json.value("operatingMode").toString(), mode);
    QCOMPARE(json.value("userInputState").toString(), wait);
    // The device view has to give the same name as the full object.
    QCOMPARE(s.toDeviceStatusObj().value("userInputState").toString(), wait);
}

void tst_DromilStatus::readingEnumerations_data()
{
    QTest::addColumn<QJsonValue>("mode");
    QTest::addColumn<QJsonValue>("wait");
    QTest::addColumn<int>("modeRead");
    QTest::addColumn<int>("waitRead");
    QTest::newRow("names") << QJsonValue("dornel7Calibration") << QJsonValue("waitForTestVehicle")
                           << int(DromilStatus::EV_MODE_DORNEL7_CALIBRATION)
                           << int(DromilStatus::EV_WAIT_FOR_TEST_VEHICLE_REPLY);
    // This row expects 0 for the mode, which is also what a match of "Idle" would give, so the
    // next row repeats the idea with values that are not 0.
    QTest::newRow("other letter case") << QJsonValue("Idle") << QJsonValue("ErrorMsg") << 0 << 0;
    // The right spelling "sequence" would give 2 and "waitForBool" would give 5. Getting 0 shows
    // that names are matched with their exact letter case.
    QTest::newRow("other letter case of a later value") << QJsonValue("Sequence") << QJsonValue("WAITFORBOOL") << 0 << 0;
    // Taken as enumerator values, 2 and 4 would mean sequence and errorMsg; numbers are ignored
    // instead.
    QTest::newRow("numbers leave the defaults") << QJsonValue(2) << QJsonValue(4) << 0 << 0;
}

void tst_DromilStatus::readingEnumerations()
{
    QFETCH(QJsonValue, mode);
    QFETCH(QJsonValue, wait);
    QFETCH(int, modeRead);
    QFETCH(int, waitRead);
    const DromilStatus s(QJsonObject{{"operatingMode", mode}, {"userInputState", wait}});
    QCOMPARE(int(s.operatingMode), modeRead);
    QCOMPARE(int(s.userInputState), waitRead);
}

void tst_DromilStatus::pythonReadsTheViews()
{
    const DromilStatus s = busyDromilStatus();
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString fullPath = dir.filePath("full.json");
    const QString viewsPath = dir.filePath("views.json");
    for (const auto& [path, object] : {std::pair(fullPath, s.toJsonObj()), std::pair(viewsPath, viewsOf(s))}) {
        // The file object ends with each pass of the loop, which flushes and closes the file.
        // Python must not start before that, or it could read an incomplete text.
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(QJsonDocument(object).toJson(QJsonDocument::Compact));
    }
    QProcess python;
    python.start(debianPython(), {"-c", dromilViewCheck, fullPath, viewsPath});
    // Also false when the interpreter could not be started, so the exit code below belongs to a
    // process that ran to its end.
    QVERIFY(python.waitForFinished(30000));
    QVERIFY2(python.exitCode() == 0, python.readAllStandardError().constData());
    const QStringList lines = QString::fromUtf8(python.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
    // The view sizes 15, 1, 2, 3, 1 and 9 add up to the 31 keys of the full object. "not once []"
    // says that each key sits in exactly one view, and a value that differs would print an extra
    // line and break the comparison. A new key changes the total and one view size. The outer
    // brackets keep the macro from splitting the list at its commas.
    QCOMPARE(lines, (QStringList{"keys 31", "view sizes device=15 dornel5=1 dornel7=2 gfci=3 mitm=1 test=9",
                                 "not once []", "mode sequence wait waitForTestResult",
                                 "buttons ['Cancel', 'Try again']",
                                 "clients 2 login 2025-06-03 09:30:15.123"}));
}

void tst_DromilStatus::roundTrip()
{
    const DromilStatus s = busyDromilStatus();
    // Going through text instead of handing the object over directly also tests what survives
    // formatting and parsing.
    const QByteArray text = QJsonDocument(s.toJsonObj()).toJson(QJsonDocument::Compact);
    const DromilStatus back(QJsonDocument::fromJson(text).object());
    QCOMPARE(back.operatingMode, s.operatingMode);
    QCOMPARE(back.userInputState, s.userInputState);
    QCOMPARE(back.userInputStateMsg, s.userInputStateMsg);
    QCOMPARE(back.boolReplyButtons[0], QString("Cancel"));
    QCOMPARE(back.boolReplyButtons[1], QString("Try again"));
    QCOMPARE(back.lastLoginDateTime, s.lastLoginDateTime);
    QCOMPARE(back.currentDateTime, s.currentDateTime);
    // QCOMPARE allows a tiny relative difference between doubles; the comparison of the JSON
    // objects at the end is exact.
    QCOMPARE(back.longitude, s.longitude);
    QCOMPARE(back.latitude, s.latitude);
    QCOMPARE(back.numOfJClients, 2);
    QCOMPARE(back.lastUnitPriceUsed, 0.42);
    QVERIFY(back.unitTooHot && back.unitLowBat && back.flashDriveAvailable && !back.resultsSaved);
    QCOMPARE(back.temperatures, s.temperatures);
    QCOMPARE(back.ethernet, s.ethernet);
    QCOMPARE(back.evseState, EVSE_CP_STATE_C);
    QCOMPARE(back.proxStatus, EVSE_PROX_CONNECTED);
    QCOMPARE(back.avgChanResults.size(), 8);
    QCOMPARE(back.toJsonObj(), s.toJsonObj());
}

void tst_DromilStatus::malformedMembers()
{
    // Each member has a wrong type, length or precision, or is empty. None of them stops the
    // others from being read.
    DromilStatus s(QJsonObject{{"boolReplyButtons", QJsonArray{"Yes"}},
                               {"battery", 5},
                               {"numOfJClients", 3.7},
                               {"lastUnitPriceUsed", "2"},
                               {"currentDateTime", 7},
                               {"avgChanResults", QJsonArray()}});
    // One entry where two are needed discards the array, so even the usable "Yes" is lost.
    QCOMPARE(s.boolReplyButtons[0], QString());
    QCOMPARE(s.boolReplyButtons[1], QString());
    QCOMPARE(s.battery, BatteryInfo());
    // The fraction is cut off: 3.7 becomes 3, not 4.
    QCOMPARE(s.numOfJClients, 3);
    // The text "2" is not converted, so the default price stays.
    QCOMPARE(s.lastUnitPriceUsed, 1.0);
    // The number is not taken as a time, and the member still holds a valid one.
    QVERIFY(s.currentDateTime.isValid());
    QVERIFY(s.avgChanResults.isEmpty());
}

void tst_DromilStatus::notAnObject_data()
{
    QTest::addColumn<QJsonValue>("json");
    // The object inside the array is not unpacked, so its mode must not appear.
    QTest::newRow("array") << QJsonValue(QJsonArray{QJsonObject{{"operatingMode", "sequence"}}});
    // A text that contains JSON is not parsed a second time.
    QTest::newRow("string") << QJsonValue("{\"operatingMode\":\"sequence\"}");
}

void tst_DromilStatus::notAnObject()
{
    QFETCH(QJsonValue, json);
    const DromilStatus s(json);
    const DromilStatus defaults;
    QCOMPARE(s.operatingMode, DromilStatus::EV_MODE_IDLE);
    QCOMPARE(s.resultsSaved, true);
    QJsonObject read = s.toJsonObj();
    QJsonObject wanted = defaults.toJsonObj();
    // Both times are valid by default but need not agree between two objects built one after the
    // other, so they are removed before the rest is compared.
    for (const char* clock : {"lastLoginDateTime", "currentDateTime"}) {
        read.remove(clock);
        wanted.remove(clock);
    }
    QCOMPARE(read, wanted);
}

void tst_DromilStatus::copyIsIndependent()
{
    DromilStatus source = busyDromilStatus();
    source.avgChanResults[2].numSamples = 12;
    const DromilStatus copy = source;
    // Changes an element and then the length after copying. Storage shared with the copy would
    // show as 99 samples or as nine entries.
    source.avgChanResults[2].numSamples = 99;
    source.avgChanResults.append(MetFdChanStat());
    QCOMPARE(copy.avgChanResults.size(), 8);
    QCOMPARE(copy.avgChanResults[2].numSamples, 12.0);
}

ORVANE_TEST_GUILESS_MAIN(tst_DromilStatus)
#include "tst_DromilStatus.moc"
