/*
 * Checks how the status records of the compensation board and the burden board are written to JSON
 * and read back. Both use the same keys but number and name their states separately, so the state
 * test covers the two types through one bool column. In these tests reading has no failure result:
 * a value of the wrong type or form falls back to a default, and the rows pin which one.
 */
#include "Projects/Yarlo/SerialCommActiveBurdenStatus.h"
#include "helpers/TestRegistry.h"
#include "Projects/Yarlo/SerialCommActiveCompStatus.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

class tst_SerialCommBoardStatus : public QObject
{
    Q_OBJECT

private slots:
    void newRecord();
    void stateNames_data();
    void stateNames();
    void lastKnownError_data();
    void lastKnownError();
    void boardErrors();
    void roundTrip();
};

void tst_SerialCommBoardStatus::newRecord()
{
    const QJsonObject json = SerialCommActiveCompStatus().toJsonObj();
    // The count catches a key that is added or dropped without this test being adapted, which the
    // single lookups below would miss.
    QCOMPARE(json.size(), 8);
    QCOMPARE(json.value("state"), QJsonValue("Scanning"));
    QCOMPARE(json.value("tickCounter"), QJsonValue("0"));
    QCOMPARE(json.value("boardErrorId"), QJsonValue("0"));
    QCOMPARE(json.value("boardErrors"), QJsonValue(QJsonObject{}));
    QCOMPARE(json.value("lastKnownError"), QJsonValue("0: "));
    QCOMPARE(json.value("status").toObject(), ActiveCompStatus().toJsonObj());
    QCOMPARE(SerialCommActiveBurdenStatus().toJsonObj().value("status").toObject(),
             ActiveBurdenStatus().toJsonObj());
}

void tst_SerialCommBoardStatus::stateNames_data()
{
    QTest::addColumn<bool>("burden");
    QTest::addColumn<QJsonValue>("name");
    QTest::addColumn<int>("state");
    QTest::newRow("compensating") << false << QJsonValue("Compensation") << 3;
    // State 2 is "Idle" on this board and "Monitoring" on the burden board. Each record knows just
    // its own names, and the other board's name falls back to 0.
    QTest::newRow("compensation board idle") << false << QJsonValue("Idle") << 2;
    QTest::newRow("firmware") << false << QJsonValue("Firmware Update") << 1;
    QTest::newRow("burden board's state on the compensation board") << false << QJsonValue("Monitoring") << 0;
    QTest::newRow("monitoring") << true << QJsonValue("Monitoring") << 2;
    QTest::newRow("compensation board's state on the burden board") << true << QJsonValue("Idle") << 0;
    // 2 would be a valid state number, but the field is read by name, so a number counts as
    // unknown.
    QTest::newRow("number ignored") << true << QJsonValue(2) << 0;
}

void tst_SerialCommBoardStatus::stateNames()
{
    QFETCH(bool, burden);
    QFETCH(QJsonValue, name);
    QFETCH(int, state);
    const QJsonObject json{{"state", name}};
    // The two state enums are separate types; casting to int lets one column hold the expected
    // value for both.
    const int read = burden ? int(SerialCommActiveBurdenStatus(json).state) : int(SerialCommActiveCompStatus(json).state);
    QCOMPARE(read, state);
}

void tst_SerialCommBoardStatus::lastKnownError_data()
{
    QTest::addColumn<QJsonValue>("text");
    QTest::addColumn<ErrorCodeString>("error");
    QTest::newRow("code and text") << QJsonValue("207: Data payload timeout")
                                   << ErrorCodeString(207, "Data payload timeout");
    // The code and the text are split at the colon. Without a separator, or without a number
    // before it, the whole text is dropped instead of being kept as a message with code 0.
    QTest::newRow("no separator") << QJsonValue("207 timeout") << ErrorCodeString();
    QTest::newRow("no code") << QJsonValue(": timeout") << ErrorCodeString();
    QTest::newRow("not a text") << QJsonValue(207) << ErrorCodeString();
}

void tst_SerialCommBoardStatus::lastKnownError()
{
    QFETCH(QJsonValue, text);
    QFETCH(ErrorCodeString, error);
    QCOMPARE(SerialCommActiveCompStatus(QJsonObject{{"lastKnownError", text}}).lastKnownError, error);
}

void tst_SerialCommBoardStatus::boardErrors()
{
    // The keys are numbers written as text and may be negative. The unreadable "x" becomes 0 and
    // is not skipped, so 65535, the largest quint16, keeps its position; an empty list still
    // counts as an entry.
    const SerialCommActiveBurdenStatus read(
        QJsonObject{{"boardErrors", QJsonObject{{"-5", QJsonArray{1, "x", 65535}}, {"12", QJsonArray{}}}}});
    QCOMPARE(read.boardErrors.size(), 2);
    QCOMPARE(read.boardErrors.value(-5), (QVector<quint16>{1, 0, 65535}));
    QVERIFY(read.boardErrors.contains(12));
    QCOMPARE(SerialCommActiveBurdenStatus(QJsonObject{{"boardErrors", QJsonArray{1}}}).boardErrors.size(), 0);
    QCOMPARE(SerialCommActiveBurdenStatus(read.toJsonObj()), read);
}

void tst_SerialCommBoardStatus::roundTrip()
{
    SerialCommActiveCompStatus comp;
    comp.state = SerialCommActiveCompStatus::COMPENS_STATE;
    comp.devData.serialNumber = SerialNumber("12345-67-0890");
    comp.status.lastErrCode = 12104;
    comp.runningAppInfo = McSwRevName("ActiveComp", Version(1, 4, 2, 'r'));
    // The trailing blank is deliberate: the text after the separator must come back untrimmed.
    comp.lastKnownError = ErrorCodeString(9000, "Error unknown device ");
    // Larger than a signed 64-bit integer can hold (about 9.22e18), so the round trip fails if the
    // id is ever parsed as signed.
    comp.boardErrorId = 18000000000000000000ull;
    // Going through bytes, and not just a QJsonObject, includes Qt's own writing and parsing in
    // the round trip.
    const QByteArray text = QJsonDocument(comp.toJsonObj()).toJson();
    QCOMPARE(SerialCommActiveCompStatus(QJsonDocument::fromJson(text).object()), comp);

    SerialCommActiveCompStatus other = comp;
    other.status.compRlyEnabled = true;
    QVERIFY(other != comp);

    SerialCommActiveCompStatus unknown;
    // A number outside the enum is written as "Scanning", so a reader still meets a name it knows.
    unknown.state = SerialCommActiveCompStatus::SCM_ACOMP_STATE(9);
    QCOMPARE(unknown.toJsonObj().value("state"), QJsonValue("Scanning"));
}

ORVANE_TEST_GUILESS_MAIN(tst_SerialCommBoardStatus)
#include "tst_SerialCommBoardStatus.moc"
