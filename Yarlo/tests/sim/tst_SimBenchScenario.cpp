#include "sim/SimBenchScenario.h"
#include "helpers/TestRegistry.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

class tst_SimBenchScenario : public QObject
{
    Q_OBJECT

private slots:
    void defaultsFollowTheTransformer();
    void readsWhatTheFileGives();
    void refused_data();
    void refused();
    void writtenAndReadBack();

private:
    QString write(const QByteArray& content);
    QTemporaryDir dir;
    int files = 0;
};

QString tst_SimBenchScenario::write(const QByteArray& content)
{
    const QString path = dir.filePath(QString("scenario%1.json").arg(files++));
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(content);
    return path;
}

void tst_SimBenchScenario::defaultsFollowTheTransformer()
{
    SimBenchScenario ct;
    QCOMPARE(SimBenchScenario::fromFile(write("{}"), ct), ErrorCodeString());
    QCOMPARE(ct, SimBenchScenario::currentTransformer());
    QCOMPARE(ct.primary(), 200.0);
    QCOMPARE(ct.rcf, 1.0010);
    QCOMPARE(ct.phaseMinutes, 3.0);
    QCOMPARE(ct.burdenResistance, 0.5);

    SimBenchScenario vt;
    QCOMPARE(SimBenchScenario::fromFile(write(R"({"transformer": "VT", "rcf": 1.002})"), vt), ErrorCodeString());
    QCOMPARE(vt.model, QString("Boralt-E1"));
    QCOMPARE(vt.ratedSecondary, 120.0);
    QCOMPARE(vt.rcf, 1.002);
}

void tst_SimBenchScenario::readsWhatTheFileGives()
{
    SimBenchScenario s;
    const QByteArray json = R"({"model": "Boralt-A1X", "ratedPrimary": 400, "ratedSecondary": 1, "secondary": 0.5,
        "rcf": 0.999, "phaseMinutes": -12.5, "frequency": 50, "burdenResistance": 2, "burdenInductance": 0.001,
        "harmonics": [{"order": 3, "percent": 4, "phase": 10}], "noise": 7, "meterPulsePeriod": 2,
        "referenceSecondary": 5, "demagResistance": 20})";
    QCOMPARE(SimBenchScenario::fromFile(write(json), s), ErrorCodeString());
    QCOMPARE(s.model, QString("Boralt-A1X"));
    QCOMPARE(s.primary(), 200.0);
    QCOMPARE(s.phaseMinutes, -12.5);
    QCOMPARE(s.frequency, 50.0);
    QCOMPARE(s.burdenInductance, 0.001);
    QCOMPARE(s.harmonics.size(), 1);
    QCOMPARE(s.harmonics.at(0).percent, 4.0);
    QCOMPARE(s.noise, 7);
    QCOMPARE(s.demagResistance, 20.0);
}

void tst_SimBenchScenario::refused_data()
{
    QTest::addColumn<QByteArray>("content"); // empty: no file at all
    QTest::addColumn<int>("code");
    QTest::newRow("no file") << QByteArray() << int(ERR_FILE_OPEN);
    QTest::newRow("not JSON") << QByteArray("rcf = 1") << int(ERR_BAD_DATA);
    QTest::newRow("an array") << QByteArray("[1, 2]") << int(ERR_BAD_DATA);
    QTest::newRow("too large") << QByteArray("{\"model\": \"" + QByteArray(70000, 'x') + "\"}") << int(ERR_BAD_DATA);
    QTest::newRow("unknown model") << QByteArray(R"({"model": "Boralt-Z9"})") << int(ERR_BAD_DATA);
    QTest::newRow("CT on a voltage comparator") << QByteArray(R"({"model": "Boralt-E1"})") << int(ERR_BAD_DATA);
    QTest::newRow("no transformer kind") << QByteArray(R"({"transformer": "PT"})") << int(ERR_BAD_DATA);
    QTest::newRow("negative rcf") << QByteArray(R"({"rcf": -1})") << int(ERR_BAD_DATA);
    QTest::newRow("zero rating") << QByteArray(R"({"ratedSecondary": 0})") << int(ERR_BAD_DATA);
    QTest::newRow("line frequency") << QByteArray(R"({"frequency": 400})") << int(ERR_BAD_DATA);
    QTest::newRow("harmonic order") << QByteArray(R"({"harmonics": [{"order": 51, "percent": 1}]})")
                                    << int(ERR_BAD_DATA);
    QTest::newRow("negative noise") << QByteArray(R"({"noise": -3})") << int(ERR_BAD_DATA);
}

void tst_SimBenchScenario::refused()
{
    QFETCH(QByteArray, content);
    QFETCH(int, code);
    SimBenchScenario s;
    s.rcf = 0.5;
    const QString path = content.isEmpty() ? dir.filePath("missing.json") : write(content);
    QCOMPARE(SimBenchScenario::fromFile(path, s).errorCode, code);
    QCOMPARE(s.rcf, 0.5);
}

void tst_SimBenchScenario::writtenAndReadBack()
{
    SimBenchScenario s = SimBenchScenario::voltageTransformer();
    s.harmonics = {{3, 2.5, 45}, {7, 0.5, -10}};
    s.noise = 3;
    QCOMPARE(SimBenchScenario(s.toJsonObj()), s);
}

ORVANE_TEST_GUILESS_MAIN(tst_SimBenchScenario)
#include "tst_SimBenchScenario.moc"
