#include "Common/structs/staticStructs/MitmModel.h"
#include "helpers/TestRegistry.h"

#include <QTest>

Q_DECLARE_METATYPE(MitmModel)

class tst_MitmModel : public QObject
{
    Q_OBJECT

private slots:
    void names();
    void lookup_data();
    void lookup();
};

void tst_MitmModel::names()
{
    QCOMPARE(MitmModel::allMitmModelNames,
             QStringList({"CCS1_AC_Cable", "CCS1_DC_Cable", "Tesla_AC_Cable", "Tesla_DC_Cable"}));
    QCOMPARE(MitmModel::allMitmModelsMap.size(), 4);
}

void tst_MitmModel::lookup_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<MitmModel>("row");

    QTest::newRow("CCS1 AC")   << "CCS1_AC_Cable"  << MitmModel("CCS1_AC_Cable", MitmModel::AC, MitmModel::PTC, 80, 80, 80);
    QTest::newRow("CCS1 DC")   << "CCS1_DC_Cable"  << MitmModel("CCS1_DC_Cable", MitmModel::DC, MitmModel::PTC, 350, 350, 80);
    QTest::newRow("Tesla AC")  << "Tesla_AC_Cable" << MitmModel("Tesla_AC_Cable", MitmModel::AC, MitmModel::PTC, 80, 80, 80);
    QTest::newRow("Tesla DC")  << "Tesla_DC_Cable" << MitmModel("Tesla_DC_Cable", MitmModel::DC, MitmModel::PTC, 400, 200, 80);
    QTest::newRow("unknown")   << "ccs1_dc_cable"  << MitmModel("", MitmModel::AC, MitmModel::PTC, 80, 80, 80);
    QTest::newRow("empty")     << ""               << MitmModel();
}

void tst_MitmModel::lookup()
{
    QFETCH(QString, name);
    QFETCH(MitmModel, row);
    QVERIFY(MitmModel(name) == row);
}

ORVANE_TEST_GUILESS_MAIN(tst_MitmModel)
#include "tst_MitmModel.moc"
