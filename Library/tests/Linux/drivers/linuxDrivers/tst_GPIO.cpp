#include "Linux/drivers/linuxDrivers/GPIO.h"
#include "helpers/TestRegistry.h"

#include "helpers/ScratchRoot.h"

#include <QTest>

#include <functional>
#include <memory>

using GpioAction = std::function<void(GPIO&)>;
// Needed for a std::function to travel through a QTest data column and QFETCH.
Q_DECLARE_METATYPE(GpioAction)

class tst_GPIO : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup() { root.reset(); }
    void exportsOnConstruction();
    void noLineTouchesNothing();
    void writes_data();
    void writes();
    void getValue_data();
    void getValue();
    void missingAttributeIsNotCreated();
    void sodimToLinux_data();
    void sodimToLinux();

private:
    std::unique_ptr<ScratchRoot> root;
};

void tst_GPIO::init()
{
    root = std::make_unique<ScratchRoot>();
    root->writeFile("/sys/class/gpio/export", "");
    for (const char* attribute : {"direction", "value", "edge"}) {
        root->writeFile(QStringLiteral("/sys/class/gpio/gpio5/") + attribute, "old\n");
        root->writeFile(QStringLiteral("/sys/class/gpio/gpio0/") + attribute, "old\n");
    }
}

// The constructor alone writes the number, as plain digits with no line feed.
void tst_GPIO::exportsOnConstruction()
{
    GPIO line(5);
    QCOMPARE(line.getPin(), 5);
    QCOMPARE(root->readFile("/sys/class/gpio/export"), QByteArray("5"));
}

// Pin 0 stands for "no line": setters do nothing, the getter gives 0, and nothing is exported. The
// snapshot covers the whole tree, so a stray write to any file in it is caught.
void tst_GPIO::noLineTouchesNothing()
{
    const auto before = root->snapshot();
    GPIO none(0);
    none.setDirection(GPIO_OUT);
    none.setValue(GPIO_HIGH);
    none.setValue(3);
    none.setEdge(GPIO_EDGE_BOTH);
    // Puts a readable 1 in the file, so that the 0 returned cannot have come from it. The old text
    // is restored afterwards, or the snapshots would differ through the test's own write.
    root->writeFile("/sys/class/gpio/gpio0/value", "1\n");
    QCOMPARE(none.getValue(), 0u);
    root->writeFile("/sys/class/gpio/gpio0/value", "old\n");
    QCOMPARE(root->snapshot(), before);
}

void tst_GPIO::writes_data()
{
    QTest::addColumn<GpioAction>("action");
    QTest::addColumn<QString>("attribute");
    QTest::addColumn<QByteArray>("text");

    QTest::newRow("direction out") << GpioAction([](GPIO& g) { g.setDirection(GPIO_OUT); }) << "direction" << QByteArray("out");
    QTest::newRow("direction in") << GpioAction([](GPIO& g) { g.setDirection(GPIO_IN); }) << "direction" << QByteArray("in");
    QTest::newRow("value high") << GpioAction([](GPIO& g) { g.setValue(GPIO_HIGH); }) << "value" << QByteArray("1");
    QTest::newRow("value low") << GpioAction([](GPIO& g) { g.setValue(GPIO_LOW); }) << "value" << QByteArray("0");
    // The int overload tests for non-zero rather than for 1, so 7 and -1 both write "1".
    QTest::newRow("any non-zero int is high") << GpioAction([](GPIO& g) { g.setValue(7); }) << "value" << QByteArray("1");
    QTest::newRow("negative int is high") << GpioAction([](GPIO& g) { g.setValue(-1); }) << "value" << QByteArray("1");
    QTest::newRow("zero int is low") << GpioAction([](GPIO& g) { g.setValue(0); }) << "value" << QByteArray("0");
    QTest::newRow("edge none") << GpioAction([](GPIO& g) { g.setEdge(GPIO_EDGE_NONE); }) << "edge" << QByteArray("none");
    QTest::newRow("edge rising") << GpioAction([](GPIO& g) { g.setEdge(GPIO_EDGE_RISING); }) << "edge" << QByteArray("rising");
    QTest::newRow("edge falling") << GpioAction([](GPIO& g) { g.setEdge(GPIO_EDGE_FALLING); }) << "edge" << QByteArray("falling");
    QTest::newRow("edge both") << GpioAction([](GPIO& g) { g.setEdge(GPIO_EDGE_BOTH); }) << "edge" << QByteArray("both");
    // 9 is no named edge; such a value ends up as "both" rather than being refused.
    QTest::newRow("edge out of range is both")
        << GpioAction([](GPIO& g) { g.setEdge(static_cast<GPIO_EDGE>(9)); }) << "edge" << QByteArray("both");
}

void tst_GPIO::writes()
{
    QFETCH(GpioAction, action);
    QFETCH(QString, attribute);
    QFETCH(QByteArray, text);
    GPIO line(5);
    action(line);
    // An exact match also proves that the old text is gone: "in" laid over "old" without
    // truncation would read back as "ind" and a line feed.
    QCOMPARE(root->readFile("/sys/class/gpio/gpio5/" + attribute), text);
}

void tst_GPIO::getValue_data()
{
    QTest::addColumn<bool>("present");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<uint>("value");

    QTest::newRow("high") << true << QByteArray("1\n") << 1u;
    QTest::newRow("low") << true << QByteArray("0\n") << 0u;
    QTest::newRow("without line feed") << true << QByteArray("1") << 1u;
    QTest::newRow("empty") << true << QByteArray() << 0u;
    QTest::newRow("not a number") << true << QByteArray("x\n") << 0u;
    // Here the file is absent, while the "empty" row has a file without content; both read as 0,
    // so a caller cannot tell a failed read from a low line.
    QTest::newRow("unreadable") << false << QByteArray() << 0u;
}

void tst_GPIO::getValue()
{
    QFETCH(bool, present);
    QFETCH(QByteArray, content);
    QFETCH(uint, value);
    // init() left a file here, so it has to go first for the absent case to be real.
    QFile::remove(root->path("/sys/class/gpio/gpio5/value"));
    if (present)
        root->writeFile("/sys/class/gpio/gpio5/value", content);
    QCOMPARE(GPIO(5).getValue(), value);
}

void tst_GPIO::missingAttributeIsNotCreated()
{
    // The folder exists but holds no attributes. An open that may create files would succeed here
    // and leave one behind, which is what the checks look for.
    root->makeDir("/sys/class/gpio/gpio9");
    GPIO line(9);
    line.setEdge(GPIO_EDGE_RISING);
    line.setValue(GPIO_HIGH);
    QVERIFY(!root->exists("/sys/class/gpio/gpio9/edge"));
    QVERIFY(!root->exists("/sys/class/gpio/gpio9/value"));
}

void tst_GPIO::sodimToLinux_data()
{
    QTest::addColumn<int>("sodim");
    QTest::addColumn<int>("linuxPin");

    // The table runs from 19 to 194. Pins outside it and gaps inside it give 0, the same number
    // the constructor takes as "no line".
    QTest::newRow("first pin") << 19 << 101;
    QTest::newRow("gap in the table") << 20 << 0;
    QTest::newRow("middle") << 107 << 47;
    QTest::newRow("last pin") << 194 << 201;
    QTest::newRow("past the table") << 195 << 0;
    QTest::newRow("before the table") << 18 << 0;
    // The first valid pin negated: a lookup that lost the sign would answer 101.
    QTest::newRow("negative") << -19 << 0;
}

void tst_GPIO::sodimToLinux()
{
    QFETCH(int, sodim);
    QFETCH(int, linuxPin);
    QCOMPARE(GPIO::sodimToLinux(sodim), linuxPin);
}

ORVANE_TEST_GUILESS_MAIN(tst_GPIO)
#include "tst_GPIO.moc"
