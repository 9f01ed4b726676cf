/*
 * Tests two small value types, Complex and Network, for arithmetic, text forms, JSON forms and,
 * for Network, the raw memory image. The data tables pair each input with the value expected after
 * reading, and most bad inputs are expected to give a default value rather than an error. The JSON
 * checks run in both directions, so a change to a reader must be matched in its writer.
 */
#include "Common/structs/Complex.h"
#include "helpers/TestRegistry.h"
#include "Common/structs/Network.h"
#include "Common/structs/jsonable/JArray.h"

#include <QJsonDocument>
#include <QTest>

#include <cmath>
#include <cstring>
#include <limits>

namespace {
// Wrapping the text in brackets lets a bare value such as 5 parse too, since the top of a document
// is an array or object. Malformed text gives an undefined value.
QJsonValue parse(const char* text)
{
    return QJsonDocument::fromJson(QByteArray("[") + text + "]").array().at(0);
}
}

class tst_ComplexNetwork : public QObject
{
    Q_OBJECT

private slots:
    void phase360_data();
    void phase360();
    void arithmetic();
    void complexJson_data();
    void complexJson();
    void networkText_data();
    void networkText();
    void networkJson();
    void networkImage();
};

void tst_ComplexNetwork::phase360_data()
{
    QTest::addColumn<double>("a");
    QTest::addColumn<double>("b");
    QTest::addColumn<double>("phase");
    QTest::newRow("i") << 0.0 << 1.0 << 90.0;
    QTest::newRow("-i") << 0.0 << -1.0 << 270.0;
    QTest::newRow("-1") << -1.0 << 0.0 << 180.0;
    QTest::newRow("zero") << 0.0 << 0.0 << 0.0;
    // The angle is about -5.7e-8 degrees, which must turn into just under 360. The tolerance of
    // 1e-9 is finer than that gap, so a result rounded to 360 or 0 fails.
    QTest::newRow("just below 360") << 1.0 << -1e-9 << 360.0 - 1e-9 * 180.0 / M_PI;
}

void tst_ComplexNetwork::phase360()
{
    QFETCH(double, a);
    QFETCH(double, b);
    QFETCH(double, phase);
    const double got = Complex(a, b).phase360();
    QVERIFY(got >= 0 && got < 360);
    QVERIFY2(qAbs(got - phase) < 1e-9, qPrintable(QString::number(got, 'g', 17)));
}

void tst_ComplexNetwork::arithmetic()
{
    // Here a holds the magnitude and b the angle in degrees. The conversion gives 2*cos(90) and
    // 2*sin(90), and the cosine is not exactly zero in floating point, hence the tolerances.
    const Complex polar(2, 90);
    const Complex rect = polar.toRealImaginary();
    QVERIFY(qAbs(rect.a) < 1e-12);
    QVERIFY(qAbs(rect.b - 2) < 1e-12);
    QCOMPARE(Complex(3, 4).magnitude(), 5.0);
    QCOMPARE(Complex(3, 4).sumOfSquares(), 25.0);

    Complex sum(1, 2);
    sum += Complex(3, 4);
    QCOMPARE(sum, Complex(4, 6));
    sum -= Complex(1, 1);
    QCOMPARE(sum, Complex(3, 5));
    sum *= 2;
    QCOMPARE(sum, Complex(6, 10));
    sum /= 4;
    QCOMPARE(sum, Complex(1.5, 2.5));
    QCOMPARE(Complex(1, 1) + Complex(2, 2) - Complex(0, 1), Complex(3, 2));
    QCOMPARE(Complex(1, 2) * 3, Complex(3, 6));
    QCOMPARE(Complex(3, 6) / 3, Complex(1, 2));
}

void tst_ComplexNetwork::complexJson_data()
{
    QTest::addColumn<QString>("json");
    QTest::addColumn<double>("a");
    QTest::addColumn<double>("b");
    QTest::newRow("pair") << "[1.5, -2]" << 1.5 << -2.0;
    QTest::newRow("three") << "[1, 2, 3]" << 0.0 << 0.0;
    QTest::newRow("one") << "[1]" << 0.0 << 0.0;
    QTest::newRow("object") << "{\"a\": 1, \"b\": 2}" << 0.0 << 0.0;
    // The length is right, so the pair is accepted and only the entry that is no number falls back
    // to 0. A wrong length, as in the rows above, discards the good entries as well.
    QTest::newRow("bool entry") << "[1, true]" << 1.0 << 0.0;
    // This row can pass only if Complex equality counts NaN as equal to NaN.
    QTest::newRow("not a number") << "[\"NaN\", \"-Infinity\"]" << std::numeric_limits<double>::quiet_NaN()
                                  << -std::numeric_limits<double>::infinity();
}

void tst_ComplexNetwork::complexJson()
{
    QFETCH(QString, json);
    QFETCH(double, a);
    QFETCH(double, b);
    QCOMPARE(Complex(parse(json.toUtf8().constData())), Complex(a, b));
    QCOMPARE(Complex(a, b).toJsonVal(), QJsonValue(QJsonArray{toQJsonValue(a), toQJsonValue(b)}));
    QCOMPARE(Complex(Complex(a, b).toJsonVal()), Complex(a, b));

    QVector<Complex> list;
    // Each entry is read on its own, so the bare 5 and the short [3] become default values without
    // disturbing their neighbour or the list's length.
    fromQJsonVal(parse("[[1, 2], 5, [3]]"), list);
    QCOMPARE(list, QVector<Complex>({Complex(1, 2), Complex(), Complex()}));
}

void tst_ComplexNetwork::networkText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("printed");
    QTest::addColumn<quint32>("asInt");
    // The first octet lands in the highest byte: 10 becomes 0x0A000000, and the final 1 is added
    // at the bottom.
    QTest::newRow("plain") << "10.0.0.1" << "10.0.0.1" << 0x0A000001u;
    QTest::newRow("octet 256") << "192.168.1.256" << "0.0.0.0" << 0u;
    QTest::newRow("max") << "255.255.255.255" << "255.255.255.255" << 0xFFFFFFFFu;
    QTest::newRow("three octets") << "10.0.1" << "0.0.0.0" << 0u;
    QTest::newRow("four digits") << "1000.0.0.1" << "0.0.0.0" << 0u;
    // Octets are decimal even with leading zeros: 010 is 10, not octal 8.
    QTest::newRow("leading zeros") << "010.000.000.001" << "10.0.0.1" << 0x0A000001u;
}

void tst_ComplexNetwork::networkText()
{
    QFETCH(QString, text);
    QFETCH(QString, printed);
    QFETCH(quint32, asInt);
    const Network net(text, true);
    QCOMPARE(net.toString(), printed);
    QCOMPARE(net.toInt(), asInt);
    // The flag is kept even in the rows whose address is refused and becomes 0.0.0.0.
    QVERIFY(net.DHCP);
    QCOMPARE(Network(asInt, true), net);
}

void tst_ComplexNetwork::networkJson()
{
    const Network dhcp("10.0.0.1", true);
    QCOMPARE(dhcp.toJsonVal(), parse("{\"ipAddress\": \"10.0.0.1\", \"DHCP\": true}"));
    QCOMPARE(Network(dhcp.toJsonVal()), dhcp);
    // A bare string carries no flag.
    QCOMPARE(Network(QJsonValue("10.0.0.1")), Network("10.0.0.1", false));
    QCOMPARE(Network(parse("{\"DHCP\": 1}")), Network());
    QCOMPARE(Network(parse("[1, 2]")), Network());
    QVERIFY(Network("10.0.0.1", true) != Network("10.0.0.1", false));
}

void tst_ComplexNetwork::networkImage()
{
    const Network net(192, 168, 1, 20, true);
    // Fixes the layout in memory: the octets run from last to first, then the flag, then three
    // bytes that must be zero because the comparison covers all eight.
    const unsigned char expected[8] = {20, 1, 168, 192, 1, 0, 0, 0};
    QCOMPARE(std::memcmp(&net, expected, 8), 0);
    QCOMPARE(net.ipAddress[0], quint8(20));
    QCOMPARE(net.toString(), QString("192.168.1.20"));
}

ORVANE_TEST_GUILESS_MAIN(tst_ComplexNetwork)
#include "tst_ComplexNetwork.moc"
