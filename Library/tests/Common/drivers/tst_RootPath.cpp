/*
 * Checks how absolute paths are moved below a configurable root folder. The root is state shared
 * by the whole process, so it is set before resolving and emptied again after each row.
 */
#include "Common/drivers/RootPath.h"
#include "helpers/TestRegistry.h"

#include <QTest>

class tst_RootPath : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { RootPath::setRoot(QString()); }
    void resolve_data();
    void resolve();
};

void tst_RootPath::resolve_data()
{
    QTest::addColumn<QString>("root");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("resolved");

    QTest::newRow("instrument") << "" << "/home/root/Kevaru/config.json" << "/home/root/Kevaru/config.json";
    QTest::newRow("scratch") << "/scratch/sim" << "/tmp/Orvane.lock" << "/scratch/sim/tmp/Orvane.lock";
    // Doubled slashes survive, so the path is not normalised.
    QTest::newRow("text kept") << "/s" << "/home/root//Kevaru//config.json" << "/s/home/root//Kevaru//config.json";
    QTest::newRow("trailing slash on root") << "/s/" << "/dev/ttymxc1" << "/s/dev/ttymxc1";
    // Resolving twice must not add the root twice.
    QTest::newRow("already resolved") << "/s" << "/s/sys/class/gpio" << "/s/sys/class/gpio";
    // "/sx" begins with the text "/s" but lies outside it, so a bare prefix comparison would be
    // wrong.
    QTest::newRow("sibling of root") << "/s" << "/sx/a" << "/s/sx/a";
    QTest::newRow("relative untouched") << "/s" << "logs/a.log" << "logs/a.log";
    QTest::newRow("slash root means none") << "/" << "/media/usb" << "/media/usb";
}

void tst_RootPath::resolve()
{
    QFETCH(QString, root);
    QFETCH(QString, path);
    QFETCH(QString, resolved);
    RootPath::setRoot(root);
    QCOMPARE(RootPath::resolve(path), resolved);
}

ORVANE_TEST_GUILESS_MAIN(tst_RootPath)
#include "tst_RootPath.moc"
