#include "Common/structs/staticStructs/YarloModel.h"
#include "helpers/TestRegistry.h"

#include <QJsonArray>
#include <QTest>

Q_DECLARE_METATYPE(YarloModel::BORX_TYPE)

class tst_YarloModel : public QObject
{
    Q_OBJECT

private slots:
    void names();
    void rows();
    void unknownGivesBoraltA1_data();
    void unknownGivesBoraltA1();
    void defaults();
    void jsonRoundTrip();
    void jsonKeys();
    void jsonNotAnObject();
    void jsonWrongTypeKeepsDefault();
    void borxTypeToJson_data();
    void borxTypeToJson();
    void borxTypeFromJson_data();
    void borxTypeFromJson();
};

void tst_YarloModel::names()
{
    QCOMPARE(YarloModel::allYarloModelNames, QStringList({"Boralt-A1", "Boralt-A1-1", "Boralt-A1X", "Boralt-E1"}));
}

void tst_YarloModel::rows()
{
    const YarloModel& a1 = YarloModel::model_Boralt_A1();
    QCOMPARE(a1.borxType(), YarloModel::CurrentComparator);
    QCOMPARE(QVector<int>({a1.refIndex(), a1.errIndex(), a1.tutIndex(), a1.burdenCompIndex(), a1.burdenCompIndex2()}),
             QVector<int>({3, 4, 5, 0, 1}));
    QCOMPARE(QVector<double>({a1.maxRefRms(), a1.maxErrRms(), a1.hamMinRef(), a1.zeroPointRms(), a1.fullScaleRms()}),
             QVector<double>({21, 2, 0.025, 0.0005, 5}));
    QVERIFY(a1.hasAutoRundown() && a1.hasErrorSignal());
    QVERIFY(!a1.has5A1Arelay() && !a1.hasRatioMisMatchRelay() && !a1.hasActiveCompensation()
            && !a1.hasActiveBurden() && !a1.hasWexa() && !a1.hasFineInput());

    QVERIFY(YarloModel(QStringLiteral("Boralt-A1-1")).has5A1Arelay());
    const YarloModel a1x(QStringLiteral("Boralt-A1X"));
    QCOMPARE(a1x.maxErrRms(), 0.25);
    QVERIFY(a1x.hasActiveCompensation() && a1x.hasActiveBurden() && !a1x.has5A1Arelay());
    QVERIFY(a1x != a1);

    const YarloModel e1(QStringLiteral("Boralt-E1"));
    QCOMPARE(e1.borxType(), YarloModel::VoltageComparator);
    QCOMPARE(QVector<int>({e1.refIndex(), e1.errIndex(), e1.tutIndex(), e1.burdenCompIndex(), e1.burdenCompIndex2()}),
             QVector<int>({0, 1, 2, 3, 4}));
    QCOMPARE(QVector<double>({e1.maxRefRms(), e1.maxErrRms(), e1.hamMinRef(), e1.zeroPointRms(), e1.fullScaleRms()}),
             QVector<double>({120, 2, 0.1, 0.001, 120}));
    QVERIFY(e1.hasAutoRundown() && e1.hasErrorSignal() && e1.hasRatioMisMatchRelay());
    QVERIFY(!e1.has5A1Arelay() && !e1.hasActiveCompensation());
}

void tst_YarloModel::unknownGivesBoraltA1_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("variant name") << "Boralt-A1XA";
    QTest::newRow("lower case") << "boralt-a1x";
    QTest::newRow("empty") << "";
}

void tst_YarloModel::unknownGivesBoraltA1()
{
    QFETCH(QString, name);
    const YarloModel model(name);
    QCOMPARE(model.model(), QString("Boralt-A1"));
    QVERIFY(model == YarloModel::model_Boralt_A1());
}

void tst_YarloModel::defaults()
{
    const YarloModel model;
    QCOMPARE(model.model(), QString());
    QCOMPARE(model.borxType(), YarloModel::CurrentComparator);
    QCOMPARE(QVector<int>({model.refIndex(), model.errIndex(), model.tutIndex(), model.burdenCompIndex(),
                           model.burdenCompIndex2()}),
             QVector<int>({0, 1, 2, 3, 4}));
    QCOMPARE(QVector<double>({model.maxRefRms(), model.maxErrRms(), model.hamMinRef(), model.zeroPointRms(),
                              model.fullScaleRms()}),
             QVector<double>({200, 2, 0.1, 0.001, 120}));
    QVERIFY(model.hasAutoRundown());
    QVERIFY(!model.hasErrorSignal() && !model.has5A1Arelay() && !model.hasRatioMisMatchRelay());
}

// The indices and options outside the JSON form come back as defaults, and
// the result still equals the original.
void tst_YarloModel::jsonRoundTrip()
{
    const YarloModel& a1x = YarloModel::model_Boralt_A1X();
    const YarloModel back(a1x.toJsonVal());
    QVERIFY(back == a1x);
    QCOMPARE(back.model(), QString("Boralt-A1X"));
    QCOMPARE(back.maxErrRms(), 0.25);
    QCOMPARE(back.burdenCompIndex(), 3);
    QCOMPARE(back.burdenCompIndex2(), 4);
    QVERIFY(!back.hasActiveCompensation() && !back.hasActiveBurden() && !back.hasWexa() && !back.hasFineInput());

    const YarloModel& e1 = YarloModel::model_Boralt_E1();
    QVERIFY(YarloModel(QJsonValue(e1.toJsonObj())) == e1);
}

void tst_YarloModel::jsonKeys()
{
    const QJsonObject json = YarloModel::model_Boralt_E1().toJsonObj();
    QStringList keys = json.keys();
    keys.sort();
    QStringList expected = {"model", "borxType", "refIndex", "errIndex", "tutIndex", "maxRefRms", "maxErrRms",
                            "hamMinRef", "zeroPointRms", "fullScaleRms", "hasAutoRundown", "hasErrorSignal",
                            "has5A1Arelay", "hasRatioMismatchRelay"};
    expected.sort();
    QCOMPARE(keys, expected);
    QCOMPARE(json.value("borxType"), QJsonValue("VoltageComparator"));
    QCOMPARE(json.value("hasRatioMismatchRelay"), QJsonValue(true));
    QCOMPARE(json.value("refIndex"), QJsonValue(0));
}

void tst_YarloModel::jsonNotAnObject()
{
    QVERIFY(YarloModel(QJsonValue(QJsonArray{1, 2})) == YarloModel());
    QVERIFY(YarloModel(QJsonValue("Boralt-A1")) == YarloModel());
}

void tst_YarloModel::jsonWrongTypeKeepsDefault()
{
    const QJsonObject json = {{"model", 5}, {"refIndex", "3"}, {"maxRefRms", 50}, {"borxType", 1}};
    const YarloModel model{QJsonValue(json)};
    QCOMPARE(model.model(), QString());
    QCOMPARE(model.refIndex(), 0);
    QCOMPARE(model.maxRefRms(), 50.0);
    QCOMPARE(model.borxType(), YarloModel::CurrentComparator);
}

void tst_YarloModel::borxTypeToJson_data()
{
    QTest::addColumn<YarloModel::BORX_TYPE>("type");
    QTest::addColumn<QString>("name");

    QTest::newRow("current") << YarloModel::CurrentComparator << "CurrentComparator";
    QTest::newRow("voltage") << YarloModel::VoltageComparator << "VoltageComparator";
    QTest::newRow("unknown") << YarloModel::UnknownComparator << "UnknownComparator";
    QTest::newRow("out of range") << YarloModel::BORX_TYPE(9) << "UnknownComparator";
}

void tst_YarloModel::borxTypeToJson()
{
    QFETCH(YarloModel::BORX_TYPE, type);
    QFETCH(QString, name);
    QCOMPARE(toQJsonValue(type), QJsonValue(name));
}

// Each row: JSON value read into a target holding CurrentComparator.
void tst_YarloModel::borxTypeFromJson_data()
{
    QTest::addColumn<QJsonValue>("json");
    QTest::addColumn<YarloModel::BORX_TYPE>("result");

    QTest::newRow("voltage")      << QJsonValue("VoltageComparator") << YarloModel::VoltageComparator;
    QTest::newRow("short name")   << QJsonValue("Voltage")           << YarloModel::UnknownComparator;
    QTest::newRow("number")       << QJsonValue(1)                   << YarloModel::CurrentComparator;
    QTest::newRow("bool")         << QJsonValue(true)                << YarloModel::CurrentComparator;
}

void tst_YarloModel::borxTypeFromJson()
{
    QFETCH(QJsonValue, json);
    QFETCH(YarloModel::BORX_TYPE, result);

    YarloModel::BORX_TYPE type = YarloModel::CurrentComparator;
    fromQJsonVal(json, type);
    QCOMPARE(type, result);
}

ORVANE_TEST_GUILESS_MAIN(tst_YarloModel)
#include "tst_YarloModel.moc"
