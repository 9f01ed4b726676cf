/*
 * Checks the Kevaru configuration: its defaults, how it reads JSON, the order of its validation
 * rules and what equality covers, then sends the fixed configuration through JSON and back. The
 * rows carry functions that alter a default configuration. In reading, the function builds the
 * result that is expected; in validation, it builds the input to be judged.
 */
#include "Projects/Kevaru/KevaruConfig_2_0_0.h"
#include "helpers/TestRegistry.h"
#include "Projects/Kevaru/KevaruFixedConfig.h"

#include <QTest>

using C = KevaruConfig_2_0_0;
using Mutation = std::function<void(C&)>;
Q_DECLARE_METATYPE(Mutation)

class tst_KevaruConfig : public QObject
{
    Q_OBJECT

private slots:
    void defaults();
    void reading_data();
    void reading();
    void validation_data();
    void validation();
    void stampIsNoChange();
    void fixedConfigRoundTrip();
};

void tst_KevaruConfig::defaults()
{
    // An empty object and a value that is no object at all must both give the full defaults.
    for (const QJsonValue& json : {QJsonValue(QJsonObject()), QJsonValue(QStringLiteral("config"))}) {
        const C config(json);
        QCOMPARE(config.rev.toString(), QString("2.0.0r"));
        QCOMPARE(config.maxSynCurrent, 5.0);
        // Pins the number of keys written, so adding or dropping a field means changing this
        // count.
        QCOMPARE(config.toJsonObj().size(), 22);
        const KevaruFixedConfig fixed(json);
        QCOMPARE(fixed.thermalCutoff, 100.0);
        QCOMPARE(fixed.thermalRestore, 80.0);
    }
}

// What a wrong type does depends on the field. A current given as text keeps its default of 5,
// while a serial number or revision that cannot be read is replaced by a default-constructed one.
void tst_KevaruConfig::reading_data()
{
    QTest::addColumn<QJsonObject>("json");
    QTest::addColumn<Mutation>("expect");
    QTest::newRow("current as text keeps 5") << QJsonObject{{"maxSynCurrent", "7"}} << Mutation([](C&) {});
    QTest::newRow("serial as a number clears it")
        << QJsonObject{{"mainBoardSN", 12345}} << Mutation([](C& c) { c.mainBoardSN = SerialNumber(); });
    QTest::newRow("serial of another form clears it")
        << QJsonObject{{"ctBoardSN", "1234-5"}} << Mutation([](C& c) { c.ctBoardSN = SerialNumber(); });
    QTest::newRow("serial and part number")
        << QJsonObject{{"gpsBoardSN", "12345-67-8901"}, {"mainBoardPN", "123-4567-8901-0C01"}}
        << Mutation([](C& c) {
               c.gpsBoardSN = SerialNumber("12345-67-8901");
               c.mainBoardPN = PartNumber("123-4567-8901-0C01");
           });
    // The revision in the file is taken as it stands and is not raised to 2.0.0.
    QTest::newRow("older revision kept") << QJsonObject{{"rev", "1.0.0r"}}
                                         << Mutation([](C& c) { c.rev = Version(1, 0, 0, 'r'); });
    QTest::newRow("revision as a number") << QJsonObject{{"rev", 2}} << Mutation([](C& c) { c.rev = Version(); });
}

void tst_KevaruConfig::reading()
{
    QFETCH(QJsonObject, json);
    QFETCH(Mutation, expect);
    C expected;
    expect(expected);
    const C read(json);
    // Because the JSON forms are compared, a difference in a field that toJsonObj does not write
    // would go unnoticed.
    QCOMPARE(read.toJsonObj(), expected.toJsonObj());
}

// isValid reports the first broken rule, so rows that break several also fix the order of the
// checks. The frequency rows need a default maximum of at least 65 and below 70: 65 is accepted as
// minimum and default, and 70 is refused as either.
void tst_KevaruConfig::validation_data()
{
    QTest::addColumn<Mutation>("change");
    QTest::addColumn<QString>("message");
    QTest::newRow("default") << Mutation([](C&) {}) << QString();
    // Limits may be equal and currents may be zero; just crossed or negative values are refused.
    QTest::newRow("equal limits and zeros")
        << Mutation([](C& c) { c.minSynCurrent = c.maxSynCurrent = 0; c.minSynFrequency = c.defaultFrequency = 65; })
        << QString();
    QTest::newRow("negative current and frequency: the current first")
        << Mutation([](C& c) { c.minSynCurrent = -1; c.minSynFrequency = -1; }) << "Syn currents cannot be negative!";
    // The default maximum current is 5, so a minimum of 6 crosses it.
    QTest::newRow("currents crossed") << Mutation([](C& c) { c.minSynCurrent = 6; })
                                      << "Minimum syn current cannot be greater than maximum syn current!";
    // -60 is also below the minimum frequency, so the check for negative values has to run before
    // that one.
    QTest::newRow("negative default") << Mutation([](C& c) { c.defaultFrequency = -60; })
                                      << "Syn frequencies cannot be negative!";
    // A minimum of 70 also lies above the default frequency, yet the message is about the crossed
    // limits, so those are checked first.
    QTest::newRow("frequencies crossed") << Mutation([](C& c) { c.minSynFrequency = 70; })
                                         << "Minimum syn frequency cannot be greater than maximum syn frequency!";
    QTest::newRow("default below minimum") << Mutation([](C& c) { c.defaultFrequency = 40; })
                                           << "Default syn frequency cannot be lesser than minimum syn frequency!";
    QTest::newRow("default above maximum") << Mutation([](C& c) { c.defaultFrequency = 70; })
                                           << "Default syn frequency cannot be greater than maximum syn frequency!";
    QTest::newRow("negative feedback") << Mutation([](C& c) { c.feedbackPhaseCorrection = -0.01; })
                                       << "Feedback correction factors cannot be negative!";
}

void tst_KevaruConfig::validation()
{
    QFETCH(Mutation, change);
    QFETCH(QString, message);
    C config;
    change(config);
    const ErrorCodeString result = config.isValid();
    // Each failure in these rows has code 4, so the code is derived from whether a message is
    // expected. A rule with another code would need a column for it.
    QCOMPARE(int(result.errorCode), message.isEmpty() ? 0 : 4);
    QCOMPARE(result.errorString, message);
}

// Who inserted the configuration and when does not count as a difference, but a field such as
// hwRev does.
void tst_KevaruConfig::stampIsNoChange()
{
    C a;
    C b;
    b.insertedBy = QStringLiteral("Tech");
    b.insertedDateTime = QDateTime::currentDateTime();
    QCOMPARE(a, b);
    b.hwRev = QStringLiteral("B");
    QVERIFY(a != b);
}

void tst_KevaruConfig::fixedConfigRoundTrip()
{
    KevaruFixedConfig fixed;
    fixed.softwareRev = Version(3, 1, 4, 'r');
    fixed.linuxRev = QStringLiteral("5.4.0");
    fixed.mbFpgaRev = Version(1, 2, 2, 'r');
    fixed.deviceModel = QStringLiteral("FEXO. 19");
    fixed.deviceCalDate = QDateTime(QDate(2023, 3, 2), QTime(10, 0), Qt::UTC);
    fixed.thermalCutoff = 95;
    fixed.buildDate = QStringLiteral("2024-01-02");
    fixed.buildTime = QStringLiteral("03:04:05");
    const QJsonObject object = fixed.toJsonObj();
    QCOMPARE(object.size(), 11);
    const KevaruFixedConfig back(object);
    // Equality passes although the build date and time were set on one side and come back empty on
    // the other, so it leaves those two out. The checks that follow are what show that they are
    // not read back.
    QCOMPARE(back, fixed);
    QVERIFY(back.buildDate.isEmpty());
    QVERIFY(back.buildTime.isEmpty());
}

ORVANE_TEST_GUILESS_MAIN(tst_KevaruConfig)
#include "tst_KevaruConfig.moc"
