#include "Common/structs/ErrorCodes.h"
#include "helpers/TestRegistry.h"
#include "Common/structs/staticStructs/Service.h"

#include <QTest>

class tst_Service : public QObject
{
    Q_OBJECT

private slots:
    void nameLists();
    void lookup_data();
    void lookup();
    void channels_data();
    void channels();
    void chanOutOfRange();
    void codeSets();
    void equality();
    void rowFunctionReturnsOneObject();
};

void tst_Service::nameLists()
{
    QCOMPARE(Service::all3PhaseServiceNames,
             QStringList({"2-Wire, 1 Ph", "3-Wire, 1 Ph", "3-Wire, Delta CG", "3-Wire, Network", "4-Wire, Wye (2V2I)",
                          "4-Wire, Wye (2V3I)", "4-Wire, Wye", "4-Wire, Delta (3V2I)", "4-Wire, Delta"}));
    QCOMPARE(Service::allSpServiceNames,
             QStringList({"SP 2-Wire, 1 Ph", "SP 3-Wire, Residential", "SP 3-Wire, Network", "SP 4-Wire, Wye (2V3I)",
                          "SP 4-Wire, Wye", "SP 4-Wire, Delta"}));
    QCOMPARE(Service::oldServiceNames,
             QStringList({"Single 240V", "SP 240V A CR", "SP 120 A BR C", "SP 240 A BR C", "SP 120 A B C", "SP 120 A C"}));

    QCOMPARE(Service::all3PhaseServicesMap.size(), 9);
    QCOMPARE(Service::allSpServicesMap.size(), 6);
    for (const QString& name : Service::all3PhaseServiceNames)
        QCOMPARE(Service::all3PhaseServicesMap.value(name).serviceName(), name);
    for (const QString& name : Service::allSpServiceNames)
        QCOMPARE(Service::allSpServicesMap.value(name).serviceName(), name);
    QVERIFY(!Service::all3PhaseServicesMap.contains("Universal"));
    QVERIFY(!Service::allSpServicesMap.contains("Universal"));
}

// Each row: the looked-up name, the name found (empty: no row), is3Phase, isSeriesParallel, isUniversal.
void tst_Service::lookup_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("found");
    QTest::addColumn<bool>("threePhase");
    QTest::addColumn<bool>("seriesParallel");
    QTest::addColumn<bool>("universal");

    QTest::newRow("ordinary")            << "2-Wire, 1 Ph"     << "2-Wire, 1 Ph"     << true  << false << false;
    QTest::newRow("series-parallel")     << "SP 2-Wire, 1 Ph"  << "SP 2-Wire, 1 Ph"  << false << true  << false;
    QTest::newRow("universal")           << "Universal"        << "Universal"        << true  << true  << true;
    QTest::newRow("no comma")            << "2-Wire 1 Ph"      << ""                 << false << false << false;
    QTest::newRow("other case")          << "2-wire, 1 ph"     << ""                 << false << false << false;
    QTest::newRow("universal lower")     << "universal"        << ""                 << false << false << false;
    QTest::newRow("legacy name")         << "Single 240V"      << ""                 << false << false << false;
    QTest::newRow("trailing blank")      << "4-Wire, Wye "     << ""                 << false << false << false;
    QTest::newRow("empty")               << ""                 << ""                 << false << false << false;
}

void tst_Service::lookup()
{
    QFETCH(QString, name);
    QFETCH(QString, found);
    QFETCH(bool, threePhase);
    QFETCH(bool, seriesParallel);
    QFETCH(bool, universal);

    const Service service(name);
    QCOMPARE(service.serviceName(), found);
    QCOMPARE(service.isValid(), !found.isEmpty());
    QCOMPARE(service.is3Phase(), threePhase);
    QCOMPARE(service.isSeriesParallel(), seriesParallel);
    QCOMPARE(service.isUniversal(), universal);
    if (found.isEmpty()) {
        QVERIFY(service == Service());
        QVERIFY(service.wfgSetupNames().isEmpty());
    }
}

// Each row: service name, channel index, rms, phase.
void tst_Service::channels_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("index");
    QTest::addColumn<double>("rms");
    QTest::addColumn<double>("phase");

    QTest::newRow("wye VB")               << "4-Wire, Wye"            << int(VB) << 120.0 << 120.0;
    QTest::newRow("wye IC")               << "4-Wire, Wye"            << int(IC) << -1.0  << 240.0;
    QTest::newRow("2V2I IA at 330")       << "4-Wire, Wye (2V2I)"     << int(IA) << -1.0  << 330.0;
    QTest::newRow("2V2I no IB")           << "4-Wire, Wye (2V2I)"     << int(IB) << 0.0   << 0.0;
    QTest::newRow("delta VC is 208")      << "4-Wire, Delta"          << int(VC) << 208.0 << 270.0;
    QTest::newRow("delta IB")             << "4-Wire, Delta"          << int(IB) << -1.0  << 150.0;
    QTest::newRow("3V2I no IB")           << "4-Wire, Delta (3V2I)"   << int(IB) << 0.0   << 0.0;
    QTest::newRow("delta CG VC")          << "3-Wire, Delta CG"       << int(VC) << 240.0 << 300.0;
    QTest::newRow("residential VA 240")   << "SP 3-Wire, Residential" << int(VA) << 240.0 << 0.0;
    QTest::newRow("residential no VC")    << "SP 3-Wire, Residential" << int(VC) << 0.0   << 0.0;
    QTest::newRow("residential IA")       << "SP 3-Wire, Residential" << int(IA) << -1.0  << 0.0;
    QTest::newRow("residential IC")       << "SP 3-Wire, Residential" << int(IC) << -1.0  << 180.0;
    QTest::newRow("SP wye IB in phase")   << "SP 4-Wire, Wye"         << int(IB) << -1.0  << 0.0;
    QTest::newRow("SP delta IB")          << "SP 4-Wire, Delta"       << int(IB) << -1.0  << 180.0;
    QTest::newRow("universal unused")     << "Universal"              << int(VA) << 0.0   << 0.0;
    QTest::newRow("unknown service")      << "Single 240V"            << int(VA) << 0.0   << 0.0;
}

void tst_Service::channels()
{
    QFETCH(QString, name);
    QFETCH(int, index);
    QFETCH(double, rms);
    QFETCH(double, phase);

    const ServiceChan chan = Service(name).chan(index);
    QCOMPARE(chan.rms(), rms);
    QCOMPARE(chan.phase(), phase);
}

void tst_Service::chanOutOfRange()
{
    const Service& wye = Service::service_4_Wire_Wye();
    QCOMPARE(wye.chan(6), ServiceChan());
    QCOMPARE(wye.chan(-1), ServiceChan());
    QCOMPARE(wye.chan(-99), ServiceChan());
    for (int i = VA; i <= IC; ++i)
        QCOMPARE(Service::service_Univeral().chan(i), ServiceChan());
}

void tst_Service::codeSets()
{
    const QStringList set9 = {"CL", "FL", "LL", "PF", "PFL", "RFL", "RLL", "ADV", "CR"};
    const QStringList set17 = set9 + QStringList{"AFL", "ALL", "APF", "APFL", "CFL", "CLL", "CPF", "CPFL"};
    const QStringList set21 = set9
        + QStringList{"AFL", "ALL", "APF", "APFL", "BFL", "BLL", "BPF", "BPFL", "CFL", "CLL", "CPF", "CPFL"};

    QCOMPARE(Service("2-Wire, 1 Ph").wfgSetupNames(), set9);
    QCOMPARE(Service("SP 2-Wire, 1 Ph").wfgSetupNames(), set9);
    QCOMPARE(Service("4-Wire, Wye (2V2I)").wfgSetupNames(), set17);
    QCOMPARE(Service("SP 3-Wire, Network").wfgSetupNames(), set17);
    QCOMPARE(Service("4-Wire, Wye (2V3I)").wfgSetupNames(), set21);
    QCOMPARE(Service("4-Wire, Delta").wfgSetupNames(), set21);
    QCOMPARE(Service("Universal").wfgSetupNames(),
             QStringList({"CL", "FL", "LL", "PF", "PFL", "RFL", "RLL", "CR"}));
}

void tst_Service::equality()
{
    const Service single("2-Wire, 1 Ph");
    const Service spSingle("SP 2-Wire, 1 Ph");
    for (int i = VA; i <= IC; ++i)
        QCOMPARE(single.chan(i), spSingle.chan(i));
    QCOMPARE(single.wfgSetupNames(), spSingle.wfgSetupNames());
    QVERIFY(single != spSingle);

    QVERIFY(single == Service::service_2_Wire_1Ph());
    QVERIFY(Service("4-Wire, Wye") != Service("4-Wire, Wye (2V3I)"));
    QVERIFY(Service() == Service("no such service"));
}

void tst_Service::rowFunctionReturnsOneObject()
{
    QCOMPARE(&Service::service_SP_4_Wire_Delta(), &Service::service_SP_4_Wire_Delta());
}

ORVANE_TEST_GUILESS_MAIN(tst_Service)
#include "tst_Service.moc"
