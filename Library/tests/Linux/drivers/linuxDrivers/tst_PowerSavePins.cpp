// The power lines power save switches: the board's, the display's supply and
// its LVDS link go low, the backlight's line (active low) goes high, and the
// main board stays powered.

#include "Linux/drivers/linuxDrivers/PowerSavePins.h"
#include "helpers/ScratchRoot.h"
#include "helpers/TestRegistry.h"

#include <QTest>

#include <memory>

class tst_PowerSavePins : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup() { root.reset(); }
    void startsPoweredWithOutputs();
    void powerSave_data();
    void powerSave();

private:
    // Reads the level last written to a pin's value file, as raw bytes without trimming.
    QByteArray value(int pin) const { return root->readFile(QStringLiteral("/sys/class/gpio/gpio%1/value").arg(pin)); }

    std::unique_ptr<ScratchRoot> root;
};

namespace {
// Handed to the constructor, while the numbers of the other lines are fixed in the class under
// test.
constexpr int boardPin = 56;
// Pin 11 must stay high throughout; 53 is the active-low backlight line. The remaining pins switch
// together.
const QVector<int> allPins{11, boardPin, 43, 44, 53};
}

void tst_PowerSavePins::init()
{
    root = std::make_unique<ScratchRoot>();
    root->writeFile("/sys/class/gpio/export", "");
    // Each pin directory is present with "old" in both files, so an untouched attribute can be
    // told from one written as 0 or 1.
    for (int pin : allPins) {
        for (const char* attribute : {"direction", "value"})
            root->writeFile(QStringLiteral("/sys/class/gpio/gpio%1/%2").arg(pin).arg(QLatin1String(attribute)), "old");
    }
}

void tst_PowerSavePins::startsPoweredWithOutputs()
{
    PowerSavePins pins(boardPin);
    for (int pin : allPins)
        QCOMPARE(root->readFile(QStringLiteral("/sys/class/gpio/gpio%1/direction").arg(pin)), QByteArray("out"));
    // The constructor itself drives this line high; setPowerSave has not been called yet.
    QCOMPARE(value(11), QByteArray("1"));
    // Only power save drives the switched lines.
    QCOMPARE(value(boardPin), QByteArray("old"));
}

void tst_PowerSavePins::powerSave_data()
{
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<QByteArray>("switched");
    // Needs its own column because its level is the inverse of the switched lines in both states.
    QTest::addColumn<QByteArray>("backlight");
    QTest::newRow("power save") << true << QByteArray("0") << QByteArray("1");
    QTest::newRow("awake") << false << QByteArray("1") << QByteArray("0");
}

void tst_PowerSavePins::powerSave()
{
    QFETCH(bool, enabled);
    QFETCH(QByteArray, switched);
    QFETCH(QByteArray, backlight);
    PowerSavePins pins(boardPin);
    pins.setPowerSave(enabled);
    for (int pin : {boardPin, 43, 44})
        QCOMPARE(value(pin), switched);
    QCOMPARE(value(53), backlight);
    // Checked in both rows: entering power save must not cut the main board's supply.
    QCOMPARE(value(11), QByteArray("1"));
}

ORVANE_TEST_MAIN(tst_PowerSavePins)
#include "tst_PowerSavePins.moc"
