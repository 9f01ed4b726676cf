/*
 * Starts a main window on scripted configuration and status data, opens one information page in it
 * and measures the page's widgets for cut text. The data function pairs board names with page
 * names, and each pairing gets a window of its own. A page is opened, laid out, measured and only
 * then pictured, since widths mean nothing before the layout has run.
 */
#include "Linux/ui/Iu_Page.h"
#include "helpers/ScriptedPazzikCore.h"
#include "helpers/TestRegistry.h"

#include "Common/drivers/RootPath.h"

#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QtTest>

// The information pages at both screen sizes, with every caption and value
// shown whole; the pictures go to build/artefacts/pazzik/.
class tst_PazzikScreens : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void pagesWhole_data();
    void pagesWhole();

private:
    QTemporaryDir root;
};

void tst_PazzikScreens::initTestCase()
{
    RootPath::setRoot(root.path());
    QDir().mkpath(RootPath::resolve(QStringLiteral("/home/root/Pazzik")));
}

void tst_PazzikScreens::pagesWhole_data()
{
    QTest::addColumn<QString>("model");
    QTest::addColumn<QString>("page");
    // Two models times three pages give six rows, named like "Ludran4 u_Configuration".
    for (const char* model : {"Ludran4", "Ludran1"}) {
        for (const char* page : {"u_TemperatureInfo", "u_Configuration", "u_CalibrationInfo"})
            QTest::newRow(qPrintable(QStringLiteral("%1 %2").arg(model, page))) << model << page;
    }
}

void tst_PazzikScreens::pagesWhole()
{
    QFETCH(QString, model);
    QFETCH(QString, page);
    PazzikConfig config;
    config.socketSerials = QStringList{QStringLiteral("S-0001"), QStringLiteral("S-0002"), QStringLiteral("S-0003")};
    config.sysProduct = QStringLiteral("PAZZIK");
    PazzikFixedConfig fixed = ScriptedPazzikCore::defaultFixed();
    fixed.mainBoardFpgaName = model;
    fixed.hasXfrmBoard = true;
    fixed.deviceCalDate = QDateTime(QDate(2024, 2, 29), QTime(0, 0));
    fixed.deviceModel = QStringLiteral("PZ-3");
    fixed.deviceSerial = QStringLiteral("SN0042");
    u_MainWindow* window = ScriptedPazzikCore::startWindow(config, fixed);
    PazzikStatus s;
    // Six different readings: 45.125 at index 0 up to 70.125 at index 5.
    for (int i = 0; i < 6; ++i)
        s.temperatures.wfg[i] = 45.125 + 5 * i;
    window->systemStatusUpdated(s);
    window->gotoPage(QStringLiteral("u_SystemMenu"), true);
    window->gotoPage(page, true);
    // Lets pending layout and show events run before anything is measured.
    QApplication::processEvents();
    QWidget* shown = window->getPageWidget(page);
    QCOMPARE(window->getCurrentPage(), page);
    // Rich text is left out because text() returns its markup too, which is not what is drawn.
    for (QLabel* label : shown->findChildren<QLabel*>()) {
        if (label->isVisible() && label->textFormat() != Qt::RichText)
            QVERIFY2(label->width() >= label->fontMetrics().horizontalAdvance(label->text()), qPrintable(label->text()));
    }
    // Eight pixels are held back: a field 100 wide passes with text up to 92.
    for (QLineEdit* field : shown->findChildren<QLineEdit*>()) {
        if (field->isVisible())
            QVERIFY2(field->width() - 8 >= field->fontMetrics().horizontalAdvance(field->text()),
                     qPrintable(field->text()));
    }
    // bottom() is the last pixel row inside the rectangle, so a page that ends exactly at the
    // window's edge passes.
    QVERIFY(shown->geometry().bottom() < window->height());
    const QString folder = QCoreApplication::applicationDirPath() + QStringLiteral("/../artefacts/pazzik");
    QDir().mkpath(folder);
    window->grab().save(folder + QStringLiteral("/screen-%1x%2-").arg(window->width()).arg(window->height()) + page
                        + QStringLiteral(".png"));
    delete window;
    QApplication::processEvents();
}

ORVANE_TEST_MAIN(tst_PazzikScreens)
#include "tst_PazzikScreens.moc"
