#include "sim/SimPazzikEnableLines.h"
#include "helpers/TestRegistry.h"

#include "Linux/drivers/linuxDrivers/GPIO.h"
#include "Sim/SimGpioLines.h"
#include "helpers/ScratchRoot.h"

#include <QFile>
#include <QTest>

#include <cstdio>

// The amplifiers' enable lines read through files held open: every level the
// program writes is the one read next, as when each read opened the file.
class tst_SimPazzikEnableLines : public QObject
{
    Q_OBJECT

private slots:
    void readsFollowTheDriversWrites_data();
    void readsFollowTheDriversWrites();
    void lineMadeLaterIsFound();
    void lineReplacedIsReadAgain_data();
    void lineReplacedIsReadAgain();
};

void tst_SimPazzikEnableLines::readsFollowTheDriversWrites_data()
{
    QTest::addColumn<QList<int>>("levels");
    QTest::newRow("stays low") << QList<int>{0, 0};
    QTest::newRow("raised") << QList<int>{1};
    QTest::newRow("raised and dropped") << QList<int>{1, 0, 1, 0};
}

void tst_SimPazzikEnableLines::readsFollowTheDriversWrites()
{
    QFETCH(QList<int>, levels);
    ScratchRoot root;
    SimGpioLines::create({41, 130});
    SimPazzikEnableLines lines({41, 0, 130, 0, 0, 0});
    GPIO first(41);
    first.setDirection(GPIO_OUT);
    QCOMPARE(lines.isHigh(0), false);
    for (int level : levels) {
        first.setValue(level);
        QCOMPARE(lines.isHigh(0), level != 0);
        QCOMPARE(lines.isHigh(2), false);
    }
    // Without a line, and past the channels, a channel reads low.
    QCOMPARE(lines.isHigh(1), false);
    QCOMPARE(lines.isHigh(SimPazzikEnableLines::channels), false);
}

void tst_SimPazzikEnableLines::lineMadeLaterIsFound()
{
    ScratchRoot root;
    SimPazzikEnableLines lines({41, 0, 0, 0, 0, 0});
    QCOMPARE(lines.isHigh(0), false);
    SimGpioLines::create({41});
    SimGpioLines::setLevel(41, true);
    QCOMPARE(lines.isHigh(0), true);
}

// A value file put in place anew (deleted and made again, or a new file
// renamed over it) is the line's from then on, not the one held open.
void tst_SimPazzikEnableLines::lineReplacedIsReadAgain_data()
{
    QTest::addColumn<bool>("renamed");
    QTest::newRow("deleted and made again") << false;
    QTest::newRow("renamed over") << true;
}

void tst_SimPazzikEnableLines::lineReplacedIsReadAgain()
{
    QFETCH(bool, renamed);
    ScratchRoot root;
    SimGpioLines::create({41});
    SimPazzikEnableLines lines({41, 0, 0, 0, 0, 0});
    QCOMPARE(lines.isHigh(0), false);
    const QString path = SimGpioLines::valueFile(41);
    const QString fresh = path + QStringLiteral(".new");
    QFile file(renamed ? fresh : path);
    if (!renamed)
        QVERIFY(QFile::remove(path));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("1\n");
    file.close();
    if (renamed)
        QVERIFY(::rename(QFile::encodeName(fresh).constData(), QFile::encodeName(path).constData()) == 0);
    QCOMPARE(lines.isHigh(0), true);
    SimGpioLines::setLevel(41, false);
    QCOMPARE(lines.isHigh(0), false);
}

ORVANE_TEST_GUILESS_MAIN(tst_SimPazzikEnableLines)
#include "tst_SimPazzikEnableLines.moc"
