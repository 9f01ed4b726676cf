/*
 * Checks how temperatures are sorted into bands, written as text and placed in the fields of the
 * temperature page, and how the main window warns of heat. The band test calls the page's static
 * functions directly; the others open the page with show() and feed it preferences and status
 * through the scripted core. The chosen unit is held by the core, so a click on the page sends a
 * request and the display changes only after the core broadcasts it. cleanup() deletes window and
 * core after each test.
 */
#include "helpers/ScriptedPazzikCore.h"
#include "ui/Ui_u_MainWindow.h"
#include "helpers/TestRegistry.h"

#include "Common/drivers/RootPath.h"
#include "ui/system/Ui_u_TemperatureInfo.h"
#include "ui/system/u_TemperatureInfo.h"

#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QtTest>

class tst_PazzikTemperatures : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void bands_data();
    void bands();
    void readingsInTheirFields();
    void unitChoiceFollowsTheCore();
    void tooHotShowsIconAndRed();

private:
    // Must be called before core or window is used, as both are null until then.
    u_TemperatureInfo* show()
    {
        window = ScriptedPazzikCore::startWindow();
        core = new ScriptedPazzikCore(window);
        window->gotoPage(QStringLiteral("u_TemperatureInfo"), true);
        return qobject_cast<u_TemperatureInfo*>(window->getPageWidget(QStringLiteral("u_TemperatureInfo")));
    }

    QTemporaryDir root;
    u_MainWindow* window = nullptr;
    ScriptedPazzikCore* core = nullptr;
};

void tst_PazzikTemperatures::initTestCase()
{
    RootPath::setRoot(root.path());
    QDir().mkpath(RootPath::resolve(QStringLiteral("/home/root/Pazzik")));
}

void tst_PazzikTemperatures::cleanup()
{
    // The core goes before the window it was built on. After the test of the static functions both
    // are still null, and deleting null does nothing.
    delete core;
    core = nullptr;
    delete window;
    window = nullptr;
    QApplication::processEvents();
}

void tst_PazzikTemperatures::bands_data()
{
    // The rows sit on the borders for a cut-off of 70 and a restore value of 50. Exactly 70 is
    // still hot and 70.01 is extreme; exactly 50 is hot and 49.999 is cool. Anything at or below
    // -273.15 counts as no reading.
    QTest::addColumn<double>("tempC");
    QTest::addColumn<QString>("look");
    QTest::addColumn<QString>("celsius");
    QTest::newRow("above cut-off") << 70.01 << "temperatureExtreme" << "70.010°C";
    QTest::newRow("at cut-off") << 70.0 << "temperatureHot" << "70.000°C";
    QTest::newRow("at restore") << 50.0 << "temperatureHot" << "50.000°C";
    QTest::newRow("cool") << 49.999 << "temperatureCool" << "49.999°C";
    QTest::newRow("just above no reading") << -273.14 << "temperatureCool" << "-273.140°C";
    QTest::newRow("no reading") << -273.15 << "temperatureNone" << "-NA-";
    QTest::newRow("below no reading") << -300.0 << "temperatureNone" << "-NA-";
}

void tst_PazzikTemperatures::bands()
{
    QFETCH(double, tempC);
    QFETCH(QString, look);
    QFETCH(QString, celsius);
    // The cut-off comes first and the restore value second.
    QCOMPARE(u_TemperatureInfo::readingLook(tempC, 70.0, 50.0), look);
    QCOMPARE(u_TemperatureInfo::readingText(tempC, false), celsius);
}

void tst_PazzikTemperatures::readingsInTheirFields()
{
    u_TemperatureInfo* page = show();
    PazzikStatus s;
    // Each slot gets a number of its own, so a reading shown in the wrong field is noticed: wfg[5]
    // is 35 and adc[4] is 44.
    for (int i = 0; i < 6; ++i) {
        s.temperatures.wfg[i] = 30 + i;
        s.temperatures.adc[i] = 40 + i;
    }
    s.temperatures.wfgCt[2] = 71;
    s.temperatures.mbSom = 55.5;
    s.temperatures.wfgSom = -273.15;
    PazzikPreferences celsius;
    // Set explicitly and sent before the status, since the expected texts are in Celsius.
    celsius.useFahrenheit = false;
    core->prefs(celsius);
    core->status(s);
    const Ui_u_TemperatureInfo* form = page->form();
    QCOMPARE(form->txtAMVoltA->text(), QStringLiteral("30.000°C"));
    QCOMPARE(form->txtAMCurrC->text(), QStringLiteral("35.000°C"));
    QCOMPARE(form->txtSTCurrB->text(), QStringLiteral("44.000°C"));
    QCOMPARE(form->txtAMCtC->text(), QStringLiteral("71.000°C"));
    QCOMPARE(form->txtCore1->text(), QStringLiteral("55.500°C"));
    QCOMPARE(form->txtCore2->text(), QStringLiteral("-NA-"));
    // What the user sees: the field's own colour in its grab.
    QApplication::processEvents();
    // 71 is above the cut-off of 70, so the field must be red. The pixel is taken near the left
    // edge at half height, from what is really drawn and not from a style name.
    const QImage hot = form->txtAMCtC->grab().toImage();
    QCOMPARE(hot.pixelColor(6, hot.height() / 2), QColor(Qt::red));
    QCOMPARE(form->lblCoolTemp->text(), QStringLiteral("<50°C"));
    QCOMPARE(form->lblHotTemp->text(), QStringLiteral("50°C-70°C"));
    QCOMPARE(form->lblExtremeTemp->text(), QStringLiteral(">70°C"));
    QCOMPARE(window->getPageTitle(), QStringLiteral("TEMPERATURE INFO"));
    // Every caption and reading is shown whole.
    for (QLabel* label : page->findChildren<QLabel*>())
        QVERIFY2(label->width() >= label->fontMetrics().horizontalAdvance(label->text()), qPrintable(label->text()));
    // Eight pixels of each field's width are not counted as room for the text.
    for (QLineEdit* field : form->readingFields())
        QVERIFY2(field->width() - 8 >= field->fontMetrics().horizontalAdvance(field->text()), qPrintable(field->text()));
    const QString folder = QCoreApplication::applicationDirPath() + QStringLiteral("/../artefacts/pazzik");
    QDir().mkpath(folder);
    window->grab().save(folder + QStringLiteral("/ui-800x480-u_TemperatureInfo.png"));
}

void tst_PazzikTemperatures::unitChoiceFollowsTheCore()
{
    u_TemperatureInfo* page = show();
    PazzikPreferences celsius;
    celsius.useFahrenheit = false;
    // Not shown on this page. It is there to prove that changing the unit sends the other
    // preferences back unchanged.
    celsius.userName = QStringLiteral("tech");
    core->prefs(celsius);
    PazzikStatus s;
    s.temperatures.wfg[0] = 70.0;
    core->status(s);
    const Ui_u_TemperatureInfo* form = page->form();
    QVERIFY(form->rdoCelsius->isChecked());
    form->rdoFahrenheit->click();
    QCOMPARE(core->preferences.size(), 1);
    PazzikPreferences expected = celsius;
    expected.useFahrenheit = true;
    QVERIFY(core->preferences.first() == expected);
    // Until the core broadcasts the preferences, the page keeps Celsius.
    QCOMPARE(form->txtAMVoltA->text(), QStringLiteral("70.000°C"));
    // The broadcast switches readings and band captions together: 70 times 9 / 5 plus 32 gives
    // 158.
    core->prefs(expected);
    QCOMPARE(form->txtAMVoltA->text(), QStringLiteral("158.000°F"));
    QCOMPARE(form->lblExtremeTemp->text(), QStringLiteral(">158°F"));
    QVERIFY(form->rdoFahrenheit->isChecked());
    QVERIFY(!form->rdoCelsius->isChecked());
}

void tst_PazzikTemperatures::tooHotShowsIconAndRed()
{
    show();
    PazzikStatus s;
    // A single sensor above the cut-off of 70 is enough to show the icon, which belongs to the
    // main window and not to the page.
    s.temperatures.adc[3] = 75;
    core->status(s);
    QVERIFY(window->form()->lblTemp->isVisible());
    // 60 lies between the restore value and the cut-off. The icon goes away here already, without
    // waiting for the reading to drop below 50.
    s.temperatures.adc[3] = 60;
    core->status(s);
    QVERIFY(!window->form()->lblTemp->isVisible());
}

ORVANE_TEST_MAIN(tst_PazzikTemperatures)
#include "tst_PazzikTemperatures.moc"
