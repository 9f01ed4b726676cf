/*
 * Drives the menu pages of a main window with key presses, combo choices and scripted statuses,
 * then checks what the pages show and what they ask of the core. Three stations are saved once
 * into a seeded database under a temporary root, and the cases read them back by ID. Each case and
 * data row gets its own window and scripted core, while the root, the database and the clock last
 * for the whole run. Whatever answers a popup is set up before the key or click that opens it.
 */
#include "helpers/DebianPython.h"
#include "helpers/TestRegistry.h"
#include "helpers/DbTestFiles.h"
#include "helpers/ScriptedKevaruCore.h"
#include "helpers/UiArtefacts.h"

#include "Common/database/DatabaseHandle.h"
#include "Common/drivers/RootPath.h"
#include "Sim/SimClock.h"
#include "sim/SimKevaruSeed.h"
#include "ui/menus/Ui_u_Menu.h"
#include "ui/menus/u_Menu.h"
#include "ui/menus/u_ManualMenu.h"
#include "ui/u_Page.h"
#include "ui/menus/u_SystemMenu.h"

#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

#include <cmath>

using S = KevaruStatus;

namespace {
// Degrees of latitude for a distance north, by the same haversine a map uses.
double metresNorth(double metres)
{
    // The arc on a sphere of 6371 km, turned from radians into degrees: 50 m gives about 0.00045.
    // It holds for latitude alone, as a degree of longitude shrinks with the cosine of the
    // latitude.
    return metres / 6371000.0 * 180.0 / M_PI;
}
}

class tst_u_Menu : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void stationListNewestLast();
    void filterLabelFromPreferences();
    void hiddenDiagnosticsMenu_data();
    void hiddenDiagnosticsMenu();
    void pageUpReturns();
    void gpsLocate_data();
    void gpsLocate();
    void choosingBlankSendsBlankStation();
    void unknownFormShownAsForm9();
    void quickTestWithoutStationOrLoad();
    void quickTestWithLoad_data();
    void quickTestWithLoad();
    void pulseAlignLoad();
    void menuScreens();

private:
    // Builds on the simulator's seed and counts the record keys up from key: site + 1, meter + 2,
    // the three CTs + 3 to + 5. Stations therefore need keys at least six apart. Names and serials
    // derive from the ID, so NEAR has the meter serial NEAR-MTR, which the filter case looks for.
    static MeterStation station(const QString& id, qint64 key, double latitude, double longitude)
    {
        MeterStation s = SimKevaruSeed::station(SimKevaruScenario());
        s.recordKey = key;
        s.meterStationId = id;
        s.site.recordKey = key + 1;
        s.site.siteName = id + QStringLiteral("-SITE");
        s.site.siteLatitude = latitude;
        s.site.siteLongitude = longitude;
        s.meter.recordKey = key + 2;
        s.meter.meterSerial = id + QStringLiteral("-MTR");
        for (int p = 0; p < 3; ++p) {
            s.ct[p].recordKey = key + 3 + p;
            s.ct[p].ctSerial = id + QStringLiteral("-CT%1").arg(p);
            s.ct[p].ctRatios[0].ctKey = s.ct[p].recordKey;
        }
        return s;
    }
    // Starts from the last status the window received and swaps only the station, so readings and
    // modes already shown stay as they were.
    void showStation(const MeterStation& s)
    {
        KevaruStatus status = core->window->getPrevSystemStatus();
        status.stationInfo = s;
        core->status(status);
    }
    template <typename Page> Page* open(const QString& name)
    {
        window->gotoPage(name, true);
        return qobject_cast<Page*>(window->getPageWidget(name));
    }

    QTemporaryDir root;
    // Handed to u_SystemMenu once and kept across cases, so time moved on in one data row is still
    // in effect in the next.
    std::shared_ptr<SimClock> clock = std::make_shared<SimClock>();
    const double homeLat = 45.5017;
    const double homeLon = -73.5673;
    u_MainWindow* window = nullptr;
    ScriptedKevaruCore* core = nullptr;
};

void tst_u_Menu::initTestCase()
{
    // The root is set before any path is resolved, so the database lands in the temporary
    // directory. The seed copy has to be there before the first use of myDB() below.
    RootPath::setRoot(root.path());
    QDir().mkpath(RootPath::resolve(QStringLiteral("/home/root/Kevaru")));
    DbTestFiles::seedCopy(RootPath::resolve(QStringLiteral("/home/root/Kevaru/Kevaru.db")));
    // Saved one after the other: the list shows them oldest first.
    QVector<MeterStation> stations = {station(QStringLiteral("NEAR"), 1000, homeLat + metresNorth(50), homeLon),
                                      station(QStringLiteral("FAR"), 2000, homeLat + metresNorth(150), homeLon + 0.01),
                                      station(QStringLiteral("OTHER"), 3000, 10, 10)};
    stations[2].stationNotes = QStringLiteral("<b>gate code</b> 1234");
    for (const MeterStation& s : stations)
        QCOMPARE(u_Page::myDB().saveMeterStation({s}).errorCode, 0);
    u_SystemMenu::setClock(clock);
}

void tst_u_Menu::init()
{
    window = ScriptedKevaruCore::startWindow();
    core = new ScriptedKevaruCore(window);
    // Default preferences go out each time, so each case starts from the same filter.
    core->prefs(KevaruPreferences1_0_1());
}

void tst_u_Menu::cleanup()
{
    // The core was built on the window, so it goes first. Events still queued are run before the
    // next case builds its window.
    delete core;
    delete window;
    QApplication::processEvents();
}

void tst_u_Menu::stationListNewestLast()
{
    auto* menu = qobject_cast<u_Menu*>(window->getPageWidget(QStringLiteral("u_MainMenu")));
    QComboBox* list = menu->form()->cmbStation;
    QStringList shown;
    for (int i = 0; i < list->count(); ++i)
        shown << list->itemText(i);
    // The sqlite3 shell's own answer: current stations in the order saved.
    QProcess sqlite;
    // A separate program reads the database, so an error in the menu's own query can't hide. A
    // null dirty counts as 0, and rowid settles the order of stations saved at the same time.
    sqlite.start(QStringLiteral("sqlite3"), {RootPath::resolve(QStringLiteral("/home/root/Kevaru/Kevaru.db")),
                                             QStringLiteral("SELECT meterStationId FROM MeterStation "
                                                            "WHERE IFNULL(dirty,0)=0 ORDER BY insertedDateTime, rowid;")});
    QVERIFY(sqlite.waitForFinished(10000));
    const QStringList expected = QString::fromUtf8(sqlite.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
    QCOMPARE(shown, QStringList{QStringLiteral("---")} + expected);
    QCOMPARE(menu->form()->lblFilter->text(), QStringLiteral("SITE ID:"));
}

void tst_u_Menu::filterLabelFromPreferences()
{
    KevaruPreferences1_0_1 prefs;
    // The first filter gives the label and leads each entry; the next one follows after a dash, as
    // in NEAR-MTR - NEAR. That is entry 1 because entry 0 is the blank choice.
    prefs.stationFilters = JArray<KevaruPreferences1_0_1::StationFilter, 3>(
        std::array<KevaruPreferences1_0_1::StationFilter, 3>{KevaruPreferences1_0_1::FilterByMeterSerial,
                                                            KevaruPreferences1_0_1::FilterByStationID,
                                                            KevaruPreferences1_0_1::FilterNone});
    core->prefs(prefs);
    auto* menu = qobject_cast<u_Menu*>(window->getPageWidget(QStringLiteral("u_MainMenu")));
    QCOMPARE(menu->form()->lblFilter->text(), QStringLiteral("METER SN:"));
    QCOMPARE(menu->form()->cmbStation->itemText(1), QStringLiteral("NEAR-MTR - NEAR"));
    // No text column: the query fails, the list keeps its entries.
    prefs.stationFilters = JArray<KevaruPreferences1_0_1::StationFilter, 3>(
        std::array<KevaruPreferences1_0_1::StationFilter, 3>{KevaruPreferences1_0_1::FilterNone,
                                                            KevaruPreferences1_0_1::FilterNone,
                                                            KevaruPreferences1_0_1::FilterNone});
    // Both warnings have to be announced before the preferences are sent. QtTest fails the case if
    // an announced message never comes.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("filter is unset")));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("Failed to query station information")));
    core->prefs(prefs);
    QCOMPARE(menu->form()->cmbStation->count(), 4);
}

void tst_u_Menu::hiddenDiagnosticsMenu_data()
{
    // Each number is the time let pass before a press, so the first is 0. The first row takes 3600
    // ms in all and still opens the menu: the limit applies to a single gap and lies between 900
    // and 1200 ms. In the third row the long gap comes before the third press and leaves a run of
    // three.
    QTest::addColumn<QVector<int>>("gapsMs");
    QTest::addColumn<bool>("opens");
    QTest::newRow("five, 900 ms apart") << QVector<int>{0, 900, 900, 900, 900} << true;
    QTest::newRow("four") << QVector<int>{0, 900, 900, 900} << false;
    QTest::newRow("one gap of 1.2 s") << QVector<int>{0, 900, 1200, 900, 900} << false;
    QTest::newRow("one press") << QVector<int>{0} << false;
}

void tst_u_Menu::hiddenDiagnosticsMenu()
{
    QFETCH(QVector<int>, gapsMs);
    QFETCH(bool, opens);
    // Without this step the last presses of the previous row could count towards the five of this
    // one.
    clock->advance(5000);
    auto* menu = open<u_SystemMenu>(QStringLiteral("u_SystemMenu"));
    QVERIFY(!menu->form()->btnMenu3->isEnabled());
    for (int gap : gapsMs) {
        clock->advance(gap);
        QTest::keyClick(menu, Qt::Key_F3);
    }
    QCOMPARE(window->getCurrentPage(), opens ? QStringLiteral("u_DiagMenu") : QStringLiteral("u_SystemMenu"));
    if (opens)
        QCOMPARE(window->getPageTitle(), QStringLiteral("DIAGNOSTICS MENU"));
}

void tst_u_Menu::pageUpReturns()
{
    auto* diag = open<u_Menu>(QStringLiteral("u_DiagMenu"));
    QTest::keyClick(diag, Qt::Key_PageUp);
    QCOMPARE(window->getCurrentPage(), QStringLiteral("u_SystemMenu"));
    QTest::keyClick(window->getPageWidget(QStringLiteral("u_SystemMenu")), Qt::Key_PageUp);
    QCOMPARE(window->getCurrentPage(), QStringLiteral("u_MainMenu"));
}

void tst_u_Menu::gpsLocate_data()
{
    // nearestMetres is the distance the fixtures are meant to have; 0 skips the check against
    // Python. The rows put the limit for a near station between 50 and 150 m. An empty chosen
    // means that no request may reach the core.
    QTest::addColumn<double>("latitude");
    QTest::addColumn<double>("longitude");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<double>("nearestMetres");
    QTest::newRow("no fix") << 0.0 << 0.0 << "Failed to get valid GPS coordinates!" << "" << 0.0;
    QTest::newRow("50 m away") << homeLat << homeLon
                               << "Successfully filtered the meter Sites list based on your nearest location!"
                               << "setStation NEAR" << 50.0;
    // FAR lies 150 m south of this point, NEAR some 800 m west.
    QTest::newRow("nearest 150 m away") << homeLat + metresNorth(300) << homeLon + 0.01
                                        << "No near meter Site is located!" << "" << 150.0;
}

void tst_u_Menu::gpsLocate()
{
    QFETCH(double, latitude);
    QFETCH(double, longitude);
    QFETCH(QString, message);
    QFETCH(QString, chosen);
    QFETCH(double, nearestMetres);
    if (nearestMetres > 0) {
        // The fixture's distances as an independent haversine (Python's) puts them.
        QStringList sites;
        for (const QString& id : {QStringLiteral("NEAR"), QStringLiteral("FAR"), QStringLiteral("OTHER")}) {
            const Site site = u_Page::myDB().getMeterStation(id, false).site;
            // Seventeen significant digits carry a double through text unchanged, so Python works
            // on the very coordinates the database returned.
            sites << QStringLiteral("(%1,%2)").arg(site.siteLatitude, 0, 'g', 17).arg(site.siteLongitude, 0, 'g', 17);
        }
        QProcess python;
        python.start(debianPython(), {QStringLiteral("-c"), QStringLiteral(R"(
from math import radians, sin, cos, asin, sqrt
def km(a, b):
    (la1, lo1), (la2, lo2) = [(radians(x), radians(y)) for x, y in (a, b)]
    h = sin((la2 - la1) / 2) ** 2 + cos(la1) * cos(la2) * sin((lo2 - lo1) / 2) ** 2
    return 2 * 6371.0 * asin(sqrt(h))
print(min(km((%1, %2), s) for s in [%3]) * 1000)
)").arg(latitude, 0, 'g', 17).arg(longitude, 0, 'g', 17).arg(sites.join(QLatin1Char(',')))});
        QVERIFY(python.waitForFinished(10000));
        // If Python prints nothing, this becomes 0 and misses both 50 and 150 by more than the
        // metre allowed.
        const double metres = python.readAllStandardOutput().trimmed().toDouble();
        QVERIFY2(qAbs(metres - nearestMetres) < 1, qPrintable(QString::number(metres)));
    }
    KevaruStatus s;
    s.latitude = latitude;
    s.longitude = longitude;
    core->status(s);
    auto* menu = qobject_cast<u_Menu*>(window->getPageWidget(QStringLiteral("u_MainMenu")));
    QString shown;
    // Started before the click, as the message box may hold the click until it is answered. The
    // timer fires once; with no modal up by then, shown stays empty and the comparison below
    // fails.
    QTimer::singleShot(50, [&shown] {
        QWidget* modal = QApplication::activeModalWidget();
        if (auto* label = modal ? modal->findChild<QLabel*>(QStringLiteral("lblMsg")) : nullptr)
            shown = label->text();
        if (modal)
            QTest::keyClick(modal, Qt::Key_Return);
    });
    menu->form()->btnGpsLocate->click();
    ScriptedKevaruCore::settle();
    QTRY_COMPARE(shown, message);
    // value(0) gives an empty string for an empty list, which matches the rows that expect no
    // request.
    QTRY_COMPARE(core->requests.value(0), chosen);
}

void tst_u_Menu::choosingBlankSendsBlankStation()
{
    showStation(u_Page::myDB().getMeterStation(QStringLiteral("NEAR"), false));
    auto* menu = qobject_cast<u_Menu*>(window->getPageWidget(QStringLiteral("u_MainMenu")));
    QCOMPARE(menu->form()->cmbStation->currentText(), QStringLiteral("NEAR"));
    // Entry 0 is the blank choice. The slot is called directly, since setting the index in code
    // does not emit activated().
    menu->on_cmbStation_activated(0);
    ScriptedKevaruCore::settle();
    QTRY_COMPARE(core->stations.size(), 1);
    QCOMPARE(core->stations[0].recordKey, qint64(0));
    QCOMPARE(core->stations[0].meter.meterForm, 9);
    // A station with notes shows them as typed.
    const int other = menu->form()->cmbStation->findData(QStringLiteral("OTHER"));
    QVERIFY(other > 0);
    QCOMPARE(u_Page::myDB().getMeterStation(QStringLiteral("OTHER"), false).stationNotes, QStringLiteral("<b>gate code</b> 1234"));
    menu->on_cmbStation_activated(other);
    bool escaped = false;
    // The database keeps the notes as typed. The label must carry them escaped, or Qt could take
    // the b tags as bold.
    for (QLabel* label : window->findChildren<QLabel*>())
        escaped = escaped || label->text().contains(QStringLiteral("&lt;b&gt;gate code&lt;/b&gt; 1234"));
    QVERIFY(escaped);
}

void tst_u_Menu::unknownFormShownAsForm9()
{
    MeterStation s = u_Page::myDB().getMeterStation(QStringLiteral("NEAR"), false);
    // The page falls back to form 9 both in its combo box and in the station it sends, so display
    // and core agree.
    s.meter.meterForm = 77;
    showStation(s);
    window->gotoPage(QStringLiteral("u_ManualMenu"), true);
    auto* menu = qobject_cast<u_ManualMenu*>(window->getPageWidget(QStringLiteral("u_ManualMenu")));
    QCOMPARE(menu->form()->cmbMeterForm->currentText(), QStringLiteral("9"));
    ScriptedKevaruCore::settle();
    QTRY_VERIFY(!core->stations.isEmpty());
    QCOMPARE(core->stations.last().meter.meterForm, 9);
}

void tst_u_Menu::quickTestWithoutStationOrLoad()
{
    auto* menu = open<u_ManualMenu>(QStringLiteral("u_ManualMenu"));
    core->requests.clear();
    core->stations.clear();
    QStringList asked;
    // The question, then the Kh prompt (proposed 1.80, answered 7.2).
    auto* poll = new QTimer(this);
    connect(poll, &QTimer::timeout, [&asked, poll] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!qobject_cast<Iu_Popup*>(modal) || !modal->isVisible())
            return;
        // Answered once it has the keyboard, as a user sees it.
        const QWidget* focus = QApplication::focusWidget();
        if (!focus || !modal->isAncestorOf(focus))
            return;
        QLabel* label = modal->findChild<QLabel*>(QStringLiteral("lblMsg"));
        const QString text = label ? label->text() : QString();
        // The same popup can still be up at the next tick, 10 ms later. Its text tells that it has
        // been answered.
        if (!asked.isEmpty() && asked.last() == text)
            return;
        asked << text;
        // A line edit marks the Kh prompt, which is the last popup, so the polling ends here. The
        // proposed text is noted before it is overwritten.
        if (auto* edit = modal->findChild<QLineEdit*>()) {
            asked << edit->text();
            edit->setText(QStringLiteral("7.2"));
            QTest::keyClick(modal, Qt::Key_Return);
            poll->stop();
        } else if (QPushButton* yes = modal->findChild<QPushButton*>(QStringLiteral("btnYes"))) {
            // The answer itself: whether the focus is on "Yes" yet when the
            // poll sees the popup depends on the machine's load.
            yes->click();
        } else {
            QTest::keyClick(modal, Qt::Key_Return);
        }
    });
    poll->start(10);
    QTest::keyClick(menu, Qt::Key_F4);
    ScriptedKevaruCore::settle();
    QTRY_COMPARE(core->sequences.size(), 1);
    QVERIFY(asked.value(0).startsWith(QStringLiteral("Blank site detected.")));
    QCOMPARE(asked.value(1), QStringLiteral("Please enter the Kh / Kt of the meter: "));
    QCOMPARE(asked.value(2), QStringLiteral("1.80"));
    QCOMPARE(core->stations.size(), 1);
    QCOMPARE(core->stations[0].meter.meterKh, 7.2);
    QCOMPARE(core->stations[0].meter.meterKt, 7.2);
    const Sequence& sequence = core->sequences[0];
    QCOMPARE(sequence.sequenceName, QStringLiteral("QUICK TEST"));
    QCOMPARE(sequence.tolerance, 0.5);
    QCOMPARE(sequence.setups.size(), 3);
    // Without a customer load the quick test runs three loads in this order, FL with five pulses
    // and triple weight. The index of each setup equals its place.
    const QStringList loads = {QStringLiteral("FL"), QStringLiteral("LL"), QStringLiteral("PF")};
    const QVector<int> pulses = {5, 1, 1};
    const QVector<double> weights = {3, 1, 1};
    for (int i = 0; i < 3; ++i) {
        QCOMPARE(sequence.setups[i].testType, TestSetup::MeterAccuracy);
        QCOMPARE(sequence.setups[i].wfgSetupName, loads[i]);
        QCOMPARE(sequence.setups[i].mtTargetPulses, pulses[i]);
        QCOMPARE(sequence.setups[i].mtWeight, weights[i]);
        QCOMPARE(sequence.setups[i].testIndex, i);
    }
    // The station has to go out before the sequence. Its ID is empty, so nothing follows the space
    // after setStation.
    QCOMPARE(core->requests, (QStringList{QStringLiteral("setStation "), QStringLiteral("gotoSequenceMode QUICK TEST")}));
}

void tst_u_Menu::quickTestWithLoad_data()
{
    QTest::addColumn<bool>("calibratedProbe");
    QTest::addColumn<int>("ctTest");
    // With a calibrated probe the CT test covers ratio and burden, without one burden alone.
    QTest::newRow("calibrated probe") << true << int(TestSetup::CtRatioAndBurden);
    QTest::newRow("no probe") << false << int(TestSetup::CtBurden);
}

void tst_u_Menu::quickTestWithLoad()
{
    QFETCH(bool, calibratedProbe);
    QFETCH(int, ctTest);
    KevaruStatus s;
    s.stationInfo = u_Page::myDB().getMeterStation(QStringLiteral("NEAR"), false);
    s.metResultsFd.chanAvg.resize(10);
    // Channels 0 to 2 are voltages and 3 to 5 currents, so this is 2.5 A on phase A: a customer
    // load. The quick test then takes CL with three pulses in place of FL, LL and PF.
    s.metResultsFd.chanAvg[3].acRms = 2.5;
    s.probes[1].calibrated = calibratedProbe;
    core->status(s);
    auto* menu = open<u_ManualMenu>(QStringLiteral("u_ManualMenu"));
    QTest::keyClick(menu, Qt::Key_F4);
    ScriptedKevaruCore::settle();
    QTRY_COMPARE(core->sequences.size(), 1);
    const QVector<TestSetup>& setups = core->sequences[0].setups;
    QCOMPARE(setups.size(), 3);
    QCOMPARE(setups[0].wfgSetupName, QStringLiteral("CL"));
    QCOMPARE(setups[0].mtTargetPulses, 3);
    QCOMPARE(int(setups[1].testType), ctTest);
    QCOMPARE(setups[2].testType, TestSetup::SiteScanSimple);
    QVERIFY(setups[2].mtTag.isEmpty());
    // NEAR is a stored station, so it is not sent again before the sequence.
    QVERIFY(core->stations.isEmpty());
}

void tst_u_Menu::pulseAlignLoad()
{
    auto* menu = open<u_ManualMenu>(QStringLiteral("u_ManualMenu"));
    // The first F5 finds no current and asks for FL. After a status with 0.025 A on phase C,
    // channel 5, the second asks for CL. Each request must come exactly once, and the page must
    // not change.
    QTest::keyClick(menu, Qt::Key_F3);
    QTest::keyClick(menu, Qt::Key_F5);
    KevaruStatus s;
    s.metResultsFd.chanAvg.resize(10);
    s.metResultsFd.chanAvg[5].acRms = 0.025;
    core->status(s);
    QTest::keyClick(menu, Qt::Key_F5);
    ScriptedKevaruCore::settle();
    QTRY_COMPARE(core->count(QStringLiteral("gotoPulseAlignMode FL")), 1);
    QTRY_COMPARE(core->count(QStringLiteral("gotoPulseAlignMode CL")), 1);
    QCOMPARE(window->getCurrentPage(), QStringLiteral("u_ManualMenu"));
}

// Pictures of the menus as the window frames them.
void tst_u_Menu::menuScreens()
{
    for (const QString& name : {QStringLiteral("u_MainMenu"), QStringLiteral("u_ManualMenu"),
                                QStringLiteral("u_SettingsMenu"), QStringLiteral("u_SystemMenu"),
                                QStringLiteral("u_DiagMenu")}) {
        window->gotoPage(name, true);
        QApplication::processEvents();
        QVERIFY(!UiArtefacts::save(window, QStringLiteral("kevaru_") + name).isEmpty());
    }
}

ORVANE_TEST_MAIN(tst_u_Menu)
#include "tst_u_Menu.moc"
