#include "Common/structs/staticStructs/PortType.h"
#include "helpers/TestRegistry.h"

#include <QTest>

class tst_PortType : public QObject
{
    Q_OBJECT

private slots:
    void types_data();
    void types();
    void fromText_data();
    void fromText();
    void jsonWrongTypeKeepsTarget();
    void supported();
};

// Each row: type, text and JSON name, then ccs1 ccs2 tesla gbt chademo chaoji dcTest.
void tst_PortType::types_data()
{
    QTest::addColumn<PortType::PORT_TYPE>("type");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("families");
    QTest::addColumn<bool>("dcTest");

    QTest::newRow("unknown")  << PortType::UNKNOWN         << "Unknown"  << ""        << false;
    QTest::newRow("CCS1 AC")  << PortType::CCS1_AC         << "CCS1_AC"  << "ccs1"    << false;
    QTest::newRow("CCS1 DC")  << PortType::CCS1_DC         << "CCS1_DC"  << "ccs1"    << true;
    QTest::newRow("CCS2 AC")  << PortType::CCS2_AC         << "Unknown"  << "ccs2"    << false;
    QTest::newRow("CCS2 DC")  << PortType::CCS2_DC         << "Unknown"  << "ccs2"    << true;
    QTest::newRow("Tesla AC") << PortType::TESLA_AC        << "Tesla_AC" << "tesla"   << false;
    QTest::newRow("Tesla DC") << PortType::TESLA_DC        << "Tesla_DC" << "tesla"   << true;
    QTest::newRow("CHAdeMO")  << PortType::CHADEMO         << "CHAdeMO"  << "chademo" << true;
    QTest::newRow("GBT AC")   << PortType::GBT_AC          << "Unknown"  << "gbt"     << false;
    QTest::newRow("GBT DC")   << PortType::GBT_DC          << "Unknown"  << "gbt"     << true;
    QTest::newRow("ChaoJi")   << PortType::CHAOJI          << "Unknown"  << "chaoji"  << true;
    QTest::newRow("10")       << PortType::PORT_TYPE(10)   << "Unknown"  << ""        << false;
    QTest::newRow("-2")       << PortType::PORT_TYPE(-2)   << "Unknown"  << ""        << false;
}

void tst_PortType::types()
{
    QFETCH(PortType::PORT_TYPE, type);
    QFETCH(QString, name);
    QFETCH(QString, families);
    QFETCH(bool, dcTest);

    QCOMPARE(PortType::toQString(type), name);
    QCOMPARE(toQJsonValue(type), QJsonValue(name));
    QCOMPARE(PortType::isCcs1(type), families == "ccs1");
    QCOMPARE(PortType::isCcs2(type), families == "ccs2");
    QCOMPARE(PortType::isTesla(type), families == "tesla");
    QCOMPARE(PortType::isGbt(type), families == "gbt");
    QCOMPARE(PortType::isChademo(type), families == "chademo");
    QCOMPARE(PortType::isChaoji(type), families == "chaoji");
    QCOMPARE(PortType::isDcTest(type), dcTest);
}

// Each row: a text, read both as a column value and as JSON.
void tst_PortType::fromText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<PortType::PORT_TYPE>("type");

    QTest::newRow("Tesla_AC")    << "Tesla_AC" << PortType::TESLA_AC;
    QTest::newRow("lower case")  << "tesla_ac" << PortType::UNKNOWN;
    QTest::newRow("CHAdeMO")     << "CHAdeMO"  << PortType::CHADEMO;
    QTest::newRow("CHADEMO")     << "CHADEMO"  << PortType::UNKNOWN;
    QTest::newRow("CCS2_DC")     << "CCS2_DC"  << PortType::UNKNOWN;
    QTest::newRow("Unknown")     << "Unknown"  << PortType::UNKNOWN;
    QTest::newRow("empty")       << ""         << PortType::UNKNOWN;
}

void tst_PortType::fromText()
{
    QFETCH(QString, text);
    QFETCH(PortType::PORT_TYPE, type);

    QCOMPARE(PortType::fromQString(text), type);
    PortType::PORT_TYPE column = PortType::CCS1_DC;
    fromQString(text, column);
    QCOMPARE(column, type);
    PortType::PORT_TYPE json = PortType::CCS1_DC;
    fromQJsonVal(QJsonValue(text), json);
    QCOMPARE(json, type);
}

void tst_PortType::jsonWrongTypeKeepsTarget()
{
    PortType::PORT_TYPE type = PortType::TESLA_DC;
    fromQJsonVal(QJsonValue(0), type);
    QCOMPARE(type, PortType::TESLA_DC);
    fromQJsonVal(QJsonValue(), type);
    QCOMPARE(type, PortType::TESLA_DC);

    // An unnamed type does not survive the trip, though it is a DC type.
    PortType::PORT_TYPE ccs2 = PortType::CCS2_DC;
    fromQJsonVal(toQJsonValue(ccs2), ccs2);
    QCOMPARE(ccs2, PortType::UNKNOWN);
}

void tst_PortType::supported()
{
    QCOMPARE(PortType::allPortTypes(),
             QVector<PortType::PORT_TYPE>({PortType::CCS1_AC, PortType::CCS1_DC, PortType::TESLA_AC,
                                           PortType::TESLA_DC, PortType::CHADEMO}));
    QCOMPARE(&PortType::allPortTypes(), &PortType::allPortTypes());
    QCOMPARE(PortType::allSupportedPortModelNames(),
             QStringList({"CCS1_AC", "CCS1_DC", "Tesla_AC", "Tesla_DC", "CHAdeMO"}));
}

ORVANE_TEST_GUILESS_MAIN(tst_PortType)
#include "tst_PortType.moc"
