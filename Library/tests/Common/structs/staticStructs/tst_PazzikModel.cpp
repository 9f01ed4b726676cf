#include "Common/structs/staticStructs/PazzikModel.h"
#include "helpers/TestRegistry.h"

#include <QTest>

Q_DECLARE_METATYPE(PazzikModel)

class tst_PazzikModel : public QObject
{
    Q_OBJECT

private slots:
    void names();
    void lookup_data();
    void lookup();
    void unknownGivesDefault_data();
    void unknownGivesDefault();
};

void tst_PazzikModel::names()
{
    QCOMPARE(PazzikModel::allPazzikModelNames,
             QStringList({"Fexo3", "Fexo4", "Fexo5", "Fexo6", "Fexo7", "Fexo8", "Fexo9", "Fexo10", "Fexo11", "Fexo12",
                          "Fexo13", "Fexo14", "Fexo15", "Fexo16", "Fexo17", "Fexo18"}));
    QCOMPARE(PazzikModel::allPazzikModelsMap.size(), 16);
    for (const QString& name : PazzikModel::allPazzikModelNames)
        QCOMPARE(PazzikModel(name).model(), name);
}

// A few rows that differ in what they carry, looked up by name.
void tst_PazzikModel::lookup_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<PazzikModel>("row");

    QTest::newRow("Fexo3")  << "Fexo3"  << PazzikModel("Fexo3", 1, false, false, true, true, false, 350, 50, 350, 50);
    QTest::newRow("Fexo4")  << "Fexo4"  << PazzikModel("Fexo4", 2, false, true, true, true, false, 350, 50, 350, 50);
    QTest::newRow("Fexo12") << "Fexo12" << PazzikModel("Fexo12", 3, true, true, true, true, false, 350, 200, 350, 200);
    QTest::newRow("Fexo13") << "Fexo13" << PazzikModel("Fexo13", 3, true, false, false, false, false, 350, 50, 350, 50);
    QTest::newRow("Fexo15") << "Fexo15" << PazzikModel("Fexo15", 0, false, true, false, false, true, 500, 600, 0, 0);
    QTest::newRow("Fexo17") << "Fexo17" << PazzikModel("Fexo17", 2, false, true, false, false, false, 350, 50, 350, 50);
}

void tst_PazzikModel::lookup()
{
    QFETCH(QString, name);
    QFETCH(PazzikModel, row);
    QVERIFY(PazzikModel(name) == row);
}

void tst_PazzikModel::unknownGivesDefault_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("lower case") << "fexo3";
    QTest::newRow("empty") << "";
    QTest::newRow("with blank") << "Fexo3 ";
}

void tst_PazzikModel::unknownGivesDefault()
{
    QFETCH(QString, name);

    const PazzikModel model(name);
    QVERIFY(model == PazzikModel());
    QCOMPARE(model.model(), QString());
    QCOMPARE(model.synthType(), 0);
    QVERIFY(!model.accuracyTesting() && !model.twaxCapable() && !model.disconnectCapable() && !model.dcUnit());
    QCOMPARE(model.metVoltage(), 350.0);
    QCOMPARE(model.metCurrent(), 50.0);
    QCOMPARE(model.wfgVoltage(), 350.0);
    QCOMPARE(model.wfgCurrent(), 50.0);
}

ORVANE_TEST_GUILESS_MAIN(tst_PazzikModel)
#include "tst_PazzikModel.moc"
