/*
 * Checks how a DromilModel is built from a name: the two known names give their table rows, and an
 * unknown name falls back to Fexo1. The default constructor gives a third state that belongs to
 * neither row.
 */
#include "Common/structs/staticStructs/DromilModel.h"
#include "helpers/TestRegistry.h"

#include <QTest>

class tst_DromilModel : public QObject
{
    Q_OBJECT

private slots:
    void rows();
    void unknownGivesFexo1_data();
    void unknownGivesFexo1();
    void defaults();
};

void tst_DromilModel::rows()
{
    QCOMPARE(DromilModel::allDromilModelNames, QStringList({"Fexo1", "Fexo2"}));
    QVERIFY(DromilModel("Fexo1") == DromilModel("Fexo1", true, 600, 100, 100, 1100, 220, 220));
    // Differs from Fexo1 only in its name and the last two numbers, 700 and 350 instead of 220 and
    // 220.
    QVERIFY(DromilModel("Fexo2") == DromilModel("Fexo2", true, 600, 100, 100, 1100, 700, 350));
}

void tst_DromilModel::unknownGivesFexo1_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("empty") << "";
    QTest::newRow("lower case") << "fexo2";
    QTest::newRow("other program's model") << "Fexo3";
}

void tst_DromilModel::unknownGivesFexo1()
{
    QFETCH(QString, name);
    QVERIFY(DromilModel(name) == DromilModel::model_Fexo1());
    // The unknown name is not kept: the model reports the name of the row it fell back to.
    QCOMPARE(DromilModel(name).model(), QString("Fexo1"));
}

void tst_DromilModel::defaults()
{
    const DromilModel model;
    // Has the same numbers as Fexo1, but no name and a false flag, so it does not equal the
    // fallback model.
    QVERIFY(model == DromilModel("", false, 600, 100, 100, 1100, 220, 220));
    QVERIFY(!model.dcUnit());
}

ORVANE_TEST_GUILESS_MAIN(tst_DromilModel)
#include "tst_DromilModel.moc"
