/*
 * Checks the status, configuration and temperature pages by sending them statuses, preferences and
 * configurations and reading their widgets back. The scripted core supplies the broadcasts, while
 * PageRequests records what a page asks for and can answer with an error. JSON shown on screen is
 * parsed by a Python process, so it is judged by its meaning rather than its layout. Colours are
 * read from grabbed pixels, and the platform factory is replaced where network interfaces matter.
 */
#include "helpers/DebianPython.h"
#include "helpers/TestRegistry.h"
#include "helpers/PageRequests.h"
#include "helpers/ScriptedKevaruCore.h"

#include "Linux/drivers/linuxDrivers/PlatformFactory.h"
#include "Linux/ui/theme/ThemeRole.h"
#include "Sim/SimPlatformFactory.h"
#include "ui/KevaruTheme.h"
#include "ui/system/Ui_u_Configuration.h"
#include "ui/system/Ui_u_TemperatureInfo.h"
#include "ui/diagnostics/Ui_u_ViewStatusDiag.h"
#include "ui/system/u_Configuration.h"
#include "ui/system/u_TemperatureInfo.h"
#include "ui/diagnostics/u_ViewStatusDiag.h"

#include <QJsonDocument>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProcess>
#include <QRadioButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QtTest>

using Prefs = KevaruPreferences1_0_1;

// The read-only information pages on a scripted core: the status text as a
// JSON reader sees it, the configuration's texts and the temperature bands.
class tst_u_InfoPages : public QObject
{
    Q_OBJECT

private slots:
    // These two run around every data row as well, so every row starts with a new window and an
    // empty request record.
    void init();
    void cleanup();

    void statusTextIsTheRecordsJson();
    void liveRefreshKeepsTheScroll();
    void holdAndViews();

    void kernelText_data();
    void kernelText();
    void limitsInTheChosenUnit_data();
    void limitsInTheChosenUnit();
    void macAddressOfEth0();
    void tabsWrap();

    void band_data();
    void band();
    void readingsAndLegend_data();
    void readingsAndLegend();
    void unitChoiceIsStored();
    void refusedUnitIsShownAndRestored();

private:
    template <typename Page>
    Page* open(const QString& name)
    {
        // The page is navigated to before it is fetched; a page of another type comes back as
        // null.
        window->gotoPage(name, true);
        return qobject_cast<Page*>(window->getPageWidget(name));
    }
    // Python's reading of a JSON text: its value, or its top-level keys in order.
    static QByteArray python(const QString& script, const QString& text)
    {
        QProcess process;
        process.start(debianPython(), {QStringLiteral("-c"), script});
        process.write(text.toUtf8());
        process.closeWriteChannel();
        // The exit state is not reported: a script that fails prints nothing to standard output,
        // and the empty result then differs from what the caller expects.
        process.waitForFinished();
        return process.readAllStandardOutput().trimmed();
    }
    static KevaruStatus busyStatus()
    {
        KevaruStatus status;
        // A fixed UTC time makes two calls yield the same record whatever the local zone.
        status.currentDateTime = QDateTime(QDate(2026, 1, 2), QTime(3, 4, 5), Qt::UTC);
        status.temperatures.som = 45.5;
        // An accented letter, quotes and a line break need correct encoding and escaping to
        // survive the trip through JSON.
        status.userInputStateMsg = QStringLiteral("Caf\u00e9 \"quoted\"\nline");
        // Thirty results make the printed text long enough to scroll, which
        // liveRefreshKeepsTheScroll depends on.
        for (int i = 0; i < 30; ++i)
            status.stationSequenceResults.meterSequenceResult.results << MeterTestResult();
        return status;
    }

    u_MainWindow* window = nullptr;
    ScriptedKevaruCore* core = nullptr;
    PageRequests* requests = nullptr;
};

void tst_u_InfoPages::init()
{
    window = ScriptedKevaruCore::startWindow();
    core = new ScriptedKevaruCore(window);
    requests = new PageRequests(window);
}

void tst_u_InfoPages::cleanup()
{
    // The factory is static and would outlive the window, so the one installed by macAddressOfEth0
    // is taken out before the next test.
    PlatformFactory::set(nullptr);
    delete requests;
    delete core;
    delete window;
    QApplication::processEvents();
}

void tst_u_InfoPages::statusTextIsTheRecordsJson()
{
    const KevaruStatus status = busyStatus();
    // The status goes out before the page is opened, so the page has to show one that was
    // broadcast earlier.
    core->status(status);
    auto* page = open<u_ViewStatusDiag>(QStringLiteral("u_ViewStatusDiag"));
    QCOMPARE(page->form()->lblStatusType->text(), QStringLiteral("KEVARU STATUS"));
    const QString expected = QString::fromUtf8(QJsonDocument(status.toJsonObj()).toJson(QJsonDocument::Compact));
    // Comparing parsed values ignores spacing and key order. The doubled backslash leaves the
    // escape for Python to read.
    const QString same = QStringLiteral(
        "import json,sys\ntext=sys.stdin.read()\nshown,expected=text.split('\\x00')\n"
        "print(json.loads(shown)==json.loads(expected))");
    // A zero character can separate the two texts because JSON writes control characters inside
    // strings as escapes.
    QCOMPARE(python(same, page->form()->textEdit->toPlainText() + QChar(0) + expected), QByteArray("True"));

    page->handleKey(Qt::Key_F2);
    QCOMPARE(page->form()->lblStatusType->text(), QStringLiteral("CONFIGURATION & PREFERENCES"));
    // Python dictionaries keep the order of the text, so this also checks that config comes before
    // prefs.
    const QString keys = QStringLiteral("import json,sys\nprint(','.join(json.load(sys.stdin).keys()))");
    QCOMPARE(python(keys, page->form()->textEdit->toPlainText()), QByteArray("config,prefs"));
    const QString prefs = QStringLiteral("import json,sys\nprint(json.load(sys.stdin)['prefs']['userName'])");
    QCOMPARE(python(prefs, page->form()->textEdit->toPlainText()), QByteArray("ORVANE"));
    // The key of the view being shown is disabled, while the one leading back stays usable.
    QVERIFY(!window->isButtonEnabled(Iu_Page::F2));
    QVERIFY(window->isButtonEnabled(Iu_Page::F1));
}

void tst_u_InfoPages::liveRefreshKeepsTheScroll()
{
    core->status(busyStatus());
    auto* page = open<u_ViewStatusDiag>(QStringLiteral("u_ViewStatusDiag"));
    QScrollBar* bar = page->form()->textEdit->verticalScrollBar();
    // A scroll bar clamps its value to the maximum; with a shorter text, the 100 set below would
    // not be reached.
    QVERIFY(bar->maximum() > 100);
    bar->setValue(100);
    // The new status replaces the text, which on its own could send the view back to the top.
    core->status(busyStatus());
    QCOMPARE(bar->value(), 100);
    // F1 in the same view re-prints in place; F2 starts the other view at the top.
    page->handleKey(Qt::Key_F1);
    QCOMPARE(bar->value(), 100);
    page->handleKey(Qt::Key_F2);
    QCOMPARE(bar->value(), 0);
}

void tst_u_InfoPages::holdAndViews()
{
    auto* page = open<u_ViewStatusDiag>(QStringLiteral("u_ViewStatusDiag"));
    QCOMPARE(window->getButtonText(Iu_Page::F5), QStringLiteral("HOLD"));
    page->handleKey(Qt::Key_F5);
    QCOMPARE(window->getButtonText(Iu_Page::F5), QStringLiteral("LIVE"));
    // The text is taken after HOLD, so it is exactly what the next broadcast must leave alone.
    const QString held = page->form()->textEdit->toPlainText();
    core->status(busyStatus());
    QCOMPARE(page->form()->textEdit->toPlainText(), held);
    page->handleKey(Qt::Key_F5);
    QCOMPARE(window->getButtonText(Iu_Page::F5), QStringLiteral("HOLD"));
    page->handleKey(Qt::Key_F2);
    // Leaving while the preferences are shown and coming back must start with the status view
    // again.
    window->gotoPage(QStringLiteral("u_DiagMenu"), false);
    window->gotoPage(QStringLiteral("u_ViewStatusDiag"), false);
    QCOMPARE(page->form()->lblStatusType->text(), QStringLiteral("KEVARU STATUS"));
    page->handleKey(Qt::Key_Escape);
    QCOMPARE(window->getCurrentPage(), QStringLiteral("u_DiagMenu"));
}

void tst_u_InfoPages::kernelText_data()
{
    QTest::addColumn<QString>("kernel");
    QTest::addColumn<QString>("shown");
    // Only a lower-case suffix is cut off; the next row shows that the match is case-sensitive.
    QTest::newRow("dirty") << "4.9.144-rt94-dirty" << "4.9.144-rt94";
    QTest::newRow("upper case stays") << "4.9.144-rt94-DIRTY" << "4.9.144-rt94-DIRTY";
    QTest::newRow("clean") << "5.10.0" << "5.10.0";
}

void tst_u_InfoPages::kernelText()
{
    QFETCH(QString, kernel);
    QFETCH(QString, shown);
    auto* page = open<u_Configuration>(QStringLiteral("u_Configuration"));
    KevaruFixedConfig fixed;
    fixed.linuxRev = kernel;
    fixed.mbFpgaRev = Version(1, 2, 2, 'r');
    fixed.ctFpgaRev = Version(1, 1, 0, 'r');
    // Firmware revisions and kernel come from the fixed part, while the first argument is a
    // default configuration.
    window->configUpdated(KevaruConfig_2_0_0(), fixed);
    QCOMPARE(page->form()->txtLinuxVersion->text(), shown);
    QCOMPARE(page->form()->txtMbFpgaSwVersion->text(), QStringLiteral("1.2.2r"));
    QCOMPARE(page->form()->txtCtFpgaSwVersion->text(), QStringLiteral("1.1.0r"));
    // The test supplies neither this version nor the two limits below, so these expected texts
    // have to follow any change to them.
    QCOMPARE(page->form()->txtFirmwareVersion->text(), QStringLiteral("1.4.8r"));
    QCOMPARE(page->form()->txtMaxSynFreq->text(), QStringLiteral("65.00Hz"));
    QCOMPARE(page->form()->txtMinSynCurrent->text(), QStringLiteral("0.01A"));
}

void tst_u_InfoPages::limitsInTheChosenUnit_data()
{
    QTest::addColumn<bool>("fahrenheit");
    QTest::addColumn<QString>("cutoff");
    QTest::addColumn<QString>("restore");
    // The limits are 100 and 80 degrees Celsius: 100 × 1.8 + 32 = 212 and 80 × 1.8 + 32 = 176.
    QTest::newRow("Fahrenheit") << true << "212.00\u00b0F" << "176.00\u00b0F";
    QTest::newRow("Celsius") << false << "100.00\u00b0C" << "80.00\u00b0C";
}

void tst_u_InfoPages::limitsInTheChosenUnit()
{
    QFETCH(bool, fahrenheit);
    QFETCH(QString, cutoff);
    QFETCH(QString, restore);
    Prefs prefs;
    prefs.useFahrenheit = fahrenheit;
    // The preference is in force before the page opens, so its first fill already has to use the
    // chosen unit.
    core->prefs(prefs);
    auto* page = open<u_Configuration>(QStringLiteral("u_Configuration"));
    QCOMPARE(page->form()->txtThermalCuttoff->text(), cutoff);
    QCOMPARE(page->form()->txtThermalRestore->text(), restore);
}

void tst_u_InfoPages::macAddressOfEth0()
{
    auto platform = std::make_shared<SimPlatformFactory>();
    // The near match eth0x stands first, so a search by prefix would show the wrong address.
    platform->setNetworkInterfaces({{QStringLiteral("eth0x"), QStringLiteral("11:11:11:11:11:11")},
                                    {QStringLiteral("eth0"), QStringLiteral("00:1E:C0:4A:7B:21")}});
    PlatformFactory::set(platform);
    auto* page = open<u_Configuration>(QStringLiteral("u_Configuration"));
    QCOMPARE(page->form()->txtMacAddress->text(), QStringLiteral("00:1E:C0:4A:7B:21"));
    // Without an eth0 the field keeps what it showed.
    platform->setNetworkInterfaces({{QStringLiteral("wlan0"), QStringLiteral("22:22:22:22:22:22")}});
    window->gotoPage(QStringLiteral("u_SystemMenu"), false);
    window->gotoPage(QStringLiteral("u_Configuration"), false);
    QCOMPARE(page->form()->txtMacAddress->text(), QStringLiteral("00:1E:C0:4A:7B:21"));
}

void tst_u_InfoPages::tabsWrap()
{
    auto* page = open<u_Configuration>(QStringLiteral("u_Configuration"));
    QTabWidget* tabs = page->form()->tabWidget;
    // Three steps from the first tab reach index 3, the last of four.
    for (int i = 0; i < 3; ++i)
        page->handleKey(Qt::Key_F5);
    QCOMPARE(tabs->currentIndex(), 3);
    window->gotoPage(QStringLiteral("u_SystemMenu"), false);
    window->gotoPage(QStringLiteral("u_Configuration"), false);
    // The chosen tab survives leaving the page, unlike the view of the status page.
    QCOMPARE(tabs->currentIndex(), 3);
    page->handleKey(Qt::Key_F5);
    // One more step from the last tab goes round to the first.
    QCOMPARE(tabs->currentIndex(), 0);
    QCOMPARE(window->getButtonText(Iu_Page::F5), QStringLiteral("NEXT"));
}

void tst_u_InfoPages::band_data()
{
    QTest::addColumn<double>("temp");
    QTest::addColumn<QString>("role");
    QTest::addColumn<QString>("background");
    // Both limits belong to the hot band; the rows just outside them, 79.999 and 100.001, fall
    // into the neighbouring bands.
    QTest::newRow("at restore") << 80.0 << "tempHot" << "orange";
    QTest::newRow("at cutoff") << 100.0 << "tempHot" << "orange";
    QTest::newRow("above cutoff") << 100.001 << "tempExtreme" << "red";
    QTest::newRow("below restore") << 79.999 << "tempCool" << "blue";
    // The value of absolute zero marks a sensor without a reading and must not be taken for a very
    // cool one.
    QTest::newRow("not read") << -273.15 << "tempUnread" << "transparent";
}

// The reading's role, and the face the page's look gives it (the page's own
// background where it has none).
void tst_u_InfoPages::band()
{
    QFETCH(double, temp);
    QFETCH(QString, role);
    QFETCH(QString, background);
    // The cutoff is passed before the restore limit, both in Celsius.
    QCOMPARE(u_TemperatureInfo::temperatureRole(temp, 100, 80), role);
    QWidget form;
    KevaruTheme::applyPageLook(&form, QStringLiteral("u_TemperatureInfo"));
    form.resize(200, 40);
    auto* field = new QLineEdit(&form);
    // The field covers the left half of the form, so x = 50 samples the field and x = 150 the bare
    // page background.
    field->setGeometry(0, 0, 100, 40);
    ThemeRole::setRole(field, role);
    const QImage picture = form.grab().toImage();
    // A transparent field must look like the page behind it, so the expected colour is taken from
    // the same picture.
    const QColor expected = background == QLatin1String("transparent") ? picture.pixelColor(150, 20) : QColor(background);
    QCOMPARE(picture.pixelColor(50, 20), expected);
}

void tst_u_InfoPages::readingsAndLegend_data()
{
    QTest::addColumn<bool>("fahrenheit");
    QTest::addColumn<QString>("som");
    QTest::addColumn<QStringList>("legend");
    // 25 degrees Celsius are 25 × 1.8 + 32 = 77 degrees Fahrenheit; the legend converts 80 and 100
    // in the same way.
    QTest::newRow("Fahrenheit") << true << "77.000\u00b0F" << QStringList{"<176\u00b0F", "176\u00b0F-212\u00b0F", ">212\u00b0F"};
    QTest::newRow("Celsius") << false << "25.000\u00b0C" << QStringList{"<80\u00b0C", "80\u00b0C-100\u00b0C", ">100\u00b0C"};
}

void tst_u_InfoPages::readingsAndLegend()
{
    QFETCH(bool, fahrenheit);
    QFETCH(QString, som);
    QFETCH(QStringList, legend);
    Prefs prefs;
    prefs.useFahrenheit = fahrenheit;
    core->prefs(prefs);
    auto* page = open<u_TemperatureInfo>(QStringLiteral("u_TemperatureInfo"));
    const Ui_u_TemperatureInfo* f = page->form();
    KevaruStatus status;
    status.temperatures.som = 25.0;
    // The band follows the Celsius value whatever unit is displayed, so 101 is extreme in both
    // rows and 25 is cool.
    status.temperatures.ct[1] = 101.0;
    core->status(status);
    QCOMPARE(f->txtSom->text(), som);
    // The battery temperature is left at its default, which the page shows as missing rather than
    // as a number.
    QCOMPARE(f->txtBattery->text(), QStringLiteral("-NA-"));
    QCOMPARE(ThemeRole::role(f->txtCtPhaseB), QStringLiteral("tempExtreme"));
    QCOMPARE(ThemeRole::role(f->txtSom), QStringLiteral("tempCool"));
    // Row 2 lies near the top edge of the field, away from the text, so the pixel shows the
    // background.
    QCOMPARE(f->txtCtPhaseB->grab().toImage().pixelColor(f->txtCtPhaseB->width() / 2, 2), QColor(Qt::red));
    QCOMPARE(f->txtSom->grab().toImage().pixelColor(f->txtSom->width() / 2, 2), QColor(Qt::blue));
    // The extra parentheses keep the commas of the braced list from splitting the macro's
    // arguments.
    QCOMPARE((QStringList{f->lblCoolTemp->text(), f->lblHotTemp->text(), f->lblExtremeTemp->text()}), legend);
    QCOMPARE(f->rdoFahrenheit->isChecked(), fahrenheit);
    QCOMPARE(f->rdoCelsius->isChecked(), !fahrenheit);
}

void tst_u_InfoPages::unitChoiceIsStored()
{
    auto* page = open<u_TemperatureInfo>(QStringLiteral("u_TemperatureInfo"));
    page->form()->rdoCelsius->click();
    // The request may arrive only after events have run, so the check polls; exactly one is
    // expected for one click.
    QTRY_COMPARE(requests->prefs.size(), 1);
    QVERIFY(!requests->prefs[0].useFahrenheit);
    // The legend has to follow the choice, not just the stored preference.
    QTRY_VERIFY(page->form()->lblExtremeTemp->text().endsWith(QStringLiteral("\u00b0C")));
}

void tst_u_InfoPages::refusedUnitIsShownAndRestored()
{
    auto* page = open<u_TemperatureInfo>(QStringLiteral("u_TemperatureInfo"));
    // Results are looked up by request name, so only storing the preferences is answered with this
    // error.
    requests->results.insert(QStringLiteral("setUserPreferences"),
                             ErrorCodeString(103, QStringLiteral("Failed to write to /home/root//Kevaru//userPref.json")));
    QString shown;
    // The handler is set up before the click, because a modal dialog can hold up the code that
    // opens it.
    PageRequests::whenModal([&](QWidget* popup, const QString& text) {
        shown = text;
        popup->close();
        return true;
    });
    page->form()->rdoCelsius->click();
    QTRY_VERIFY(!shown.isEmpty());
    QVERIFY(shown.contains(QStringLiteral("Error Code: 103.")));
    // After the refusal the buttons must return to the unit still in force, not stay on the one
    // clicked.
    QVERIFY(page->form()->rdoFahrenheit->isChecked());
    QVERIFY(!page->form()->rdoCelsius->isChecked());
}

ORVANE_TEST_MAIN(tst_u_InfoPages)
#include "tst_u_InfoPages.moc"
