#include "Common/structs/ErrorCodes.h"
#include "helpers/TestRegistry.h"
#include "Common/structs/staticStructs/MeterFormInfo.h"

#include <QTest>

#include <cstdlib>

Q_DECLARE_METATYPE(Service)

namespace {
QString channelName(qint32 channel)
{
    static const QStringList names = {"VA", "VB", "VC", "IA", "IB", "IC"};
    return channel == NA ? QString() : names.value(channel, QString::number(channel));
}

// A pair in the notation of the form table: "VA-VB/IA-IB x0.5", "VC/IC", or
// "off" for the disabled pair with factor 0.
QString describe(const MetPowerPair& pair)
{
    if (pair == MetPowerPair(false, NA, NA, NA, NA, 0))
        return "off";
    if (pair == MetPowerPair())
        return "default";
    if (!pair.ena || !pair.subV || !pair.subI)
        return "unexpected";
    auto place = [](qint32 first, qint32 second) {
        return channelName(first) + (second == NA ? QString() : "-" + channelName(second));
    };
    QString text = place(pair.v1, pair.v2) + "/" + place(pair.i1, pair.i2);
    if (pair.f != 1)
        text += " x" + QString::number(pair.f);
    return text;
}

QStringList describe(const MetPowerPairsSet& pairs)
{
    QStringList texts;
    for (const MetPowerPair& pair : pairs)
        texts << describe(pair);
    return texts;
}

QStringList namesOf(const QVector<Service>& services)
{
    QStringList names;
    for (const Service& service : services)
        names << service.serviceName();
    return names;
}

QVector<int> numbers(const QVector<quint8>& forms)
{
    return QVector<int>(forms.begin(), forms.end());
}

const QStringList set3 = {"3-Wire, 1 Ph", "3-Wire, Delta CG", "3-Wire, Network"};
const QStringList set4 = set3 + QStringList{"4-Wire, Wye (2V2I)"};
const QStringList set5 = set4 + QStringList{"4-Wire, Delta (3V2I)"};
}

class tst_MeterFormInfo : public QObject
{
    Q_OBJECT

private slots:
    void formLists();
    void rowFunctionsMatchTheirNumbers();
    void lookup_data();
    void lookup();
    void servicesAreTableRows();
    void forms9And10DifferOnlyInNumber();
    void containsChannel_data();
    void containsChannel();
    void containsService_data();
    void containsService();
    void powerPairOutOfRange();
};

void tst_MeterFormInfo::formLists()
{
    const QVector<int> all = {166, 145, 136, 135, 125, 116, 112, 109, 106, 103, 76, 66, 56, 45, 39, 36, 35, 32, 29,
                              26,  25,  17,  16,  15,  14,  13,  12,  11,  10,  9,  8,  6,  5,  4,  3,  2,  1};
    const QVector<int> transformerRated = {166, 145, 136, 135, 109, 106, 103, 76, 66, 56, 45, 39,
                                           36,  35,  29,  26,  11,  10,  9,   8,  6,  5,  4,  3};
    QCOMPARE(numbers(MeterFormInfo::allMeterFormInfoForms), all);
    QCOMPARE(numbers(MeterFormInfo::transformerRatedMeterFormInfoForms), transformerRated);
    QCOMPARE(MeterFormInfo::allMeterFormInfos.size(), 37);
}

void tst_MeterFormInfo::rowFunctionsMatchTheirNumbers()
{
    using Row = const MeterFormInfo& (*)();
    const QVector<QPair<int, Row>> rows = {
        {1, MeterFormInfo::form1},     {2, MeterFormInfo::form2},     {3, MeterFormInfo::form3},
        {4, MeterFormInfo::form4},     {5, MeterFormInfo::form5},     {6, MeterFormInfo::form6},
        {8, MeterFormInfo::form8},     {9, MeterFormInfo::form9},     {10, MeterFormInfo::form10},
        {11, MeterFormInfo::form11},   {12, MeterFormInfo::form12},   {13, MeterFormInfo::form13},
        {14, MeterFormInfo::form14},   {15, MeterFormInfo::form15},   {16, MeterFormInfo::form16},
        {17, MeterFormInfo::form17},   {25, MeterFormInfo::form25},   {26, MeterFormInfo::form26},
        {29, MeterFormInfo::form29},   {32, MeterFormInfo::form32},   {35, MeterFormInfo::form35},
        {36, MeterFormInfo::form36},   {39, MeterFormInfo::form39},   {45, MeterFormInfo::form45},
        {56, MeterFormInfo::form56},   {66, MeterFormInfo::form66},   {76, MeterFormInfo::form76},
        {103, MeterFormInfo::form103}, {106, MeterFormInfo::form106}, {109, MeterFormInfo::form109},
        {112, MeterFormInfo::form112}, {116, MeterFormInfo::form116}, {125, MeterFormInfo::form125},
        {135, MeterFormInfo::form135}, {136, MeterFormInfo::form136}, {145, MeterFormInfo::form145},
        {166, MeterFormInfo::form166},
    };
    QCOMPARE(rows.size(), 37);
    for (const auto& row : rows) {
        QCOMPARE(int(row.second().form()), row.first);
        QCOMPARE(&row.second(), &row.second());
        QCOMPARE(MeterFormInfo(quint8(row.first)).powerPairs(), row.second().powerPairs());
    }
}

// Each row: form looked up, then the row found: form, self-contained, volts, class, Kh, aux power, meter
// view, pairs, series-parallel service, services.
void tst_MeterFormInfo::lookup_data()
{
    QTest::addColumn<int>("lookedUp");
    QTest::addColumn<int>("form");
    QTest::addColumn<bool>("sc");
    QTest::addColumn<double>("voltage");
    QTest::addColumn<int>("meterClass");
    QTest::addColumn<double>("kh");
    QTest::addColumn<bool>("aux");
    QTest::addColumn<bool>("view");
    QTest::addColumn<QStringList>("pairs");
    QTest::addColumn<QString>("spService");
    QTest::addColumn<QStringList>("services");

    const QStringList singleElement = {"VA/IA", "off", "off"};
    const QStringList twoElement = {"VA/IA", "off", "VC/IC"};
    const QStringList withView = {"VA-VB/IA", "off", "VC/IC"};
    const QStringList twoAndAHalf = {"VA/IA-IB", "off", "VC/IC-IB"};
    const QStringList threeElement = {"VA/IA", "VB/IB", "VC/IC"};
    const QStringList delta = {"VA-VB/IA-IB x0.5", "off", "VC/IC"};
    const QStringList residential = {"VA-VC/IA-IC x0.5", "off", "off"};
    const QStringList defaultPairs = {"default", "default", "default"};
    const QStringList twoWire = {"2-Wire, 1 Ph"};
    const QStringList threeWire = {"3-Wire, 1 Ph"};
    const QStringList wye2V3I = {"4-Wire, Wye (2V3I)"};
    const QStringList wyeOrDelta = {"4-Wire, Wye", "4-Wire, Delta"};
    const QStringList deltaOnly = {"4-Wire, Delta"};

    // clang-format off
    QTest::newRow("166") << 166 << 166 << false << 120.0 << 20  << 1.2  << true  << false << twoElement    << "SP 3-Wire, Network"     << set3;
    QTest::newRow("145") << 145 << 145 << false << 120.0 << 20  << 1.2  << true  << true  << withView      << "SP 3-Wire, Network"     << set5;
    QTest::newRow("136") << 136 << 136 << false << 120.0 << 20  << 1.8  << true  << false << twoAndAHalf   << "SP 4-Wire, Wye (2V3I)"  << wye2V3I;
    QTest::newRow("135") << 135 << 135 << false << 120.0 << 20  << 1.2  << true  << false << twoElement    << "SP 3-Wire, Network"     << set3;
    QTest::newRow("125") << 125 << 125 << true  << 120.0 << 200 << 14.4 << true  << false << twoElement    << "SP 3-Wire, Network"     << set3;
    QTest::newRow("116") << 116 << 116 << true  << 120.0 << 200 << 21.6 << true  << false << threeElement  << "SP 4-Wire, Wye"         << wyeOrDelta;
    QTest::newRow("112") << 112 << 112 << true  << 120.0 << 200 << 14.4 << true  << false << twoElement    << "SP 3-Wire, Network"     << set3;
    QTest::newRow("109") << 109 << 109 << false << 120.0 << 20  << 1.8  << true  << false << threeElement  << "SP 4-Wire, Wye"         << wyeOrDelta;
    QTest::newRow("106") << 106 << 106 << false << 120.0 << 20  << 1.8  << true  << false << twoAndAHalf   << "SP 4-Wire, Wye (2V3I)"  << wye2V3I;
    QTest::newRow("103") << 103 << 103 << false << 120.0 << 20  << 0.6  << true  << false << singleElement << "SP 2-Wire, 1 Ph"        << twoWire;
    QTest::newRow("76")  << 76  << 76  << false << 120.0 << 20  << 1.8  << false << false << twoAndAHalf   << "SP 4-Wire, Wye (2V3I)"  << wye2V3I;
    QTest::newRow("66")  << 66  << 66  << false << 120.0 << 20  << 1.2  << false << false << twoElement    << "SP 3-Wire, Network"     << set4;
    QTest::newRow("56")  << 56  << 56  << false << 120.0 << 20  << 1.2  << false << true  << withView      << "SP 3-Wire, Network"     << set5;
    QTest::newRow("45")  << 45  << 45  << false << 120.0 << 20  << 1.2  << false << true  << withView      << "SP 3-Wire, Network"     << set5;
    QTest::newRow("39")  << 39  << 39  << false << 120.0 << 20  << 1.8  << false << false << threeElement  << "SP 4-Wire, Wye"         << wyeOrDelta;
    QTest::newRow("36")  << 36  << 36  << false << 120.0 << 20  << 1.8  << false << false << twoAndAHalf   << "SP 4-Wire, Wye (2V3I)"  << wye2V3I;
    QTest::newRow("35")  << 35  << 35  << false << 120.0 << 20  << 1.2  << false << false << twoElement    << "SP 3-Wire, Network"     << set4;
    QTest::newRow("32")  << 32  << 32  << true  << 120.0 << 200 << 14.4 << true  << false << twoElement    << "SP 3-Wire, Network"     << set4;
    QTest::newRow("29")  << 29  << 29  << false << 120.0 << 20  << 1.2  << false << false << twoAndAHalf   << "SP 4-Wire, Wye (2V3I)"  << wye2V3I;
    QTest::newRow("26")  << 26  << 26  << false << 120.0 << 20  << 1.2  << false << false << twoElement    << "SP 3-Wire, Network"     << set4;
    QTest::newRow("25")  << 25  << 25  << true  << 120.0 << 200 << 14.4 << false << false << twoElement    << "SP 3-Wire, Network"     << set4;
    QTest::newRow("17")  << 17  << 17  << true  << 120.0 << 200 << 21.6 << false << false << threeElement  << "SP 4-Wire, Wye"         << deltaOnly;
    QTest::newRow("16")  << 16  << 16  << true  << 120.0 << 200 << 21.6 << false << false << threeElement  << "SP 4-Wire, Wye"         << wyeOrDelta;
    QTest::newRow("15")  << 15  << 15  << true  << 240.0 << 200 << 28.8 << false << true  << delta         << "SP 4-Wire, Delta"       << deltaOnly;
    QTest::newRow("14")  << 14  << 14  << true  << 120.0 << 200 << 21.6 << false << false << twoAndAHalf   << "SP 4-Wire, Wye (2V3I)"  << wye2V3I;
    QTest::newRow("13")  << 13  << 13  << true  << 120.0 << 200 << 14.4 << false << false << twoElement    << "SP 3-Wire, Network"     << set4;
    QTest::newRow("12")  << 12  << 12  << true  << 120.0 << 200 << 14.4 << false << false << twoElement    << "SP 3-Wire, Network"     << set4;
    QTest::newRow("11")  << 11  << 11  << false << 120.0 << 20  << 2.4  << false << false << threeElement  << "SP 4-Wire, Wye"         << deltaOnly;
    QTest::newRow("10")  << 10  << 10  << false << 120.0 << 20  << 1.8  << false << false << threeElement  << "SP 4-Wire, Wye"         << wyeOrDelta;
    QTest::newRow("9")   << 9   << 9   << false << 120.0 << 20  << 1.8  << false << false << threeElement  << "SP 4-Wire, Wye"         << wyeOrDelta;
    QTest::newRow("8")   << 8   << 8   << false << 240.0 << 20  << 2.4  << false << true  << delta         << "SP 4-Wire, Delta"       << deltaOnly;
    QTest::newRow("6")   << 6   << 6   << false << 120.0 << 20  << 1.8  << false << false << twoAndAHalf   << "SP 4-Wire, Wye (2V3I)"  << wye2V3I;
    QTest::newRow("5")   << 5   << 5   << false << 120.0 << 20  << 1.2  << false << false << twoElement    << "SP 3-Wire, Network"     << set4;
    QTest::newRow("4")   << 4   << 4   << false << 240.0 << 20  << 0.6  << false << true  << residential   << "SP 3-Wire, Residential" << threeWire;
    QTest::newRow("3")   << 3   << 3   << false << 120.0 << 20  << 0.6  << false << false << singleElement << "SP 2-Wire, 1 Ph"        << twoWire;
    QTest::newRow("2")   << 2   << 2   << true  << 240.0 << 200 << 7.2  << false << true  << residential   << "SP 3-Wire, Residential" << threeWire;
    QTest::newRow("1")   << 1   << 1   << true  << 120.0 << 100 << 1.8  << false << false << singleElement << "SP 2-Wire, 1 Ph"        << twoWire;
    QTest::newRow("7 is no form")   << 7   << 0 << false << 120.0 << 0 << 0.0 << false << false << defaultPairs << "" << QStringList();
    QTest::newRow("0 is no form")   << 0   << 0 << false << 120.0 << 0 << 0.0 << false << false << defaultPairs << "" << QStringList();
    QTest::newRow("255 is no form") << 255 << 0 << false << 120.0 << 0 << 0.0 << false << false << defaultPairs << "" << QStringList();
    // clang-format on
}

void tst_MeterFormInfo::lookup()
{
    QFETCH(int, lookedUp);
    QFETCH(int, form);
    QFETCH(bool, sc);
    QFETCH(double, voltage);
    QFETCH(int, meterClass);
    QFETCH(double, kh);
    QFETCH(bool, aux);
    QFETCH(bool, view);
    QFETCH(QStringList, pairs);
    QFETCH(QString, spService);
    QFETCH(QStringList, services);

    const MeterFormInfo row(static_cast<unsigned char>(lookedUp));
    QCOMPARE(int(row.form()), form);
    QCOMPARE(row.sc(), sc);
    QCOMPARE(row.voltage(), voltage);
    QCOMPARE(row.meterClass(), meterClass);
    QCOMPARE(row.kh(), kh);
    QCOMPARE(row.hasAuxPower(), aux);
    QCOMPARE(row.hasMeterView(), view);
    QCOMPARE(describe(row.powerPairs()), pairs);
    QCOMPARE(row.spService().serviceName(), spService);
    QCOMPARE(namesOf(row.services()), services);
    if (form == 0)
        QVERIFY(row.spService() == Service());
}

// The rows hold the service table's rows themselves, not look-alikes.
void tst_MeterFormInfo::servicesAreTableRows()
{
    for (const MeterFormInfo& row : MeterFormInfo::allMeterFormInfos) {
        QVERIFY2(row.spService() == Service(row.spService().serviceName()), qPrintable(QString::number(row.form())));
        QVERIFY(row.spService().isSeriesParallel());
        QVERIFY(!row.spService().isUniversal());
        QVERIFY(!row.services().isEmpty());
        for (const Service& service : row.services()) {
            QVERIFY(service == Service(service.serviceName()));
            QVERIFY(Service::all3PhaseServiceNames.contains(service.serviceName()));
        }
    }
}

void tst_MeterFormInfo::forms9And10DifferOnlyInNumber()
{
    const MeterFormInfo nine(9);
    const MeterFormInfo ten(10);
    QCOMPARE(nine.form(), quint8(9));
    QCOMPARE(ten.form(), quint8(10));
    QCOMPARE(nine.sc(), ten.sc());
    QCOMPARE(nine.voltage(), ten.voltage());
    QCOMPARE(nine.meterClass(), ten.meterClass());
    QCOMPARE(nine.kh(), ten.kh());
    QCOMPARE(nine.hasAuxPower(), ten.hasAuxPower());
    QCOMPARE(nine.hasMeterView(), ten.hasMeterView());
    QCOMPARE(nine.powerPairs(), ten.powerPairs());
    QVERIFY(nine.spService() == ten.spService());
    QVERIFY(nine.services() == ten.services());
}

// Each row: form, then the channels 0..5 it uses.
void tst_MeterFormInfo::containsChannel_data()
{
    QTest::addColumn<int>("form");
    QTest::addColumn<QVector<int>>("used");

    QTest::newRow("1 single element")        << 1   << QVector<int>{VA, IA};
    QTest::newRow("2 VA-VC")                 << 2   << QVector<int>{VA, VC, IA, IC};
    QTest::newRow("5 two elements")          << 5   << QVector<int>{VA, VC, IA, IC};
    QTest::newRow("6 IB subtracted")         << 6   << QVector<int>{VA, VC, IA, IB, IC};
    QTest::newRow("8 VB subtracted")         << 8   << QVector<int>{VA, VB, VC, IA, IB, IC};
    QTest::newRow("45 VB, no IB")            << 45  << QVector<int>{VA, VB, VC, IA, IC};
    QTest::newRow("16 three elements")       << 16  << QVector<int>{VA, VB, VC, IA, IB, IC};
    QTest::newRow("no form")                 << 7   << QVector<int>{};
}

void tst_MeterFormInfo::containsChannel()
{
    QFETCH(int, form);
    QFETCH(QVector<int>, used);

    const MeterFormInfo row(static_cast<unsigned char>(form));
    for (int channel = VA; channel <= IC; ++channel)
        QVERIFY2(row.containsChannel(channel) == used.contains(channel), qPrintable(QString::number(channel)));
    // The NA of an unused place is no channel.
    QVERIFY(!row.containsChannel(std::abs(int(NA))));
    QVERIFY(!row.containsChannel(NA));
}

// Each row: form, service, contained.
void tst_MeterFormInfo::containsService_data()
{
    QTest::addColumn<int>("form");
    QTest::addColumn<Service>("service");
    QTest::addColumn<bool>("contained");

    QTest::newRow("17 delta")                 << 17 << Service("4-Wire, Delta")          << true;
    QTest::newRow("17 its SP service")        << 17 << Service("SP 4-Wire, Wye")         << true;
    QTest::newRow("17 wye")                   << 17 << Service("4-Wire, Wye")            << false;
    QTest::newRow("5 last of set 4")          << 5  << Service("4-Wire, Wye (2V2I)")     << true;
    QTest::newRow("5 not set 5")              << 5  << Service("4-Wire, Delta (3V2I)")   << false;
    QTest::newRow("45 set 5")                 << 45 << Service("4-Wire, Delta (3V2I)")   << true;
    QTest::newRow("2 other SP service")       << 2  << Service("SP 2-Wire, 1 Ph")        << false;
    QTest::newRow("1 universal")              << 1  << Service("Universal")              << false;
    QTest::newRow("1 empty service")          << 1  << Service()                         << false;
    QTest::newRow("no form, empty service")   << 7  << Service()                         << true;
    QTest::newRow("no form, a service")       << 7  << Service("2-Wire, 1 Ph")           << false;
}

void tst_MeterFormInfo::containsService()
{
    QFETCH(int, form);
    QFETCH(Service, service);
    QFETCH(bool, contained);
    QCOMPARE(MeterFormInfo(static_cast<unsigned char>(form)).containsService(service), contained);
}

void tst_MeterFormInfo::powerPairOutOfRange()
{
    const MeterFormInfo& form16 = MeterFormInfo::form16();
    QCOMPARE(form16.powerPair(2), MetPowerPair(true, VC, NA, IC, NA, 1));
    QCOMPARE(form16.powerPair(3), MetPowerPair());
    QCOMPARE(form16.powerPair(-1), MetPowerPair());
}

ORVANE_TEST_GUILESS_MAIN(tst_MeterFormInfo)
#include "tst_MeterFormInfo.moc"
