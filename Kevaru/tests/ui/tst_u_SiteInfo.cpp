/*
 * Walks the station editor through its seven sub-pages with soft keys and field edits, then judges
 * the saves by querying the database file with the sqlite3 shell. initTestCase stores named
 * stations that the tests share or keep to themselves; init gives each test a new window, core and
 * popup timer. A saving test opens a station, edits widgets, sets a script with answer() and
 * presses F5, and onPoll answers the popups from that script and keeps their texts. The database
 * outlives the single test, so a saved revision stays for the later ones.
 */
#include "helpers/DbTestFiles.h"
#include "helpers/TestRegistry.h"
#include "helpers/ReportFixtures.h"
#include "helpers/ScriptedKevaruCore.h"
#include "helpers/UiArtefacts.h"

#include "Common/database/DatabaseHandle.h"
#include "Common/drivers/RootPath.h"
#include "Common/structs/db/MeterLibrary.h"
#include "Common/structs/staticStructs/MeterFormInfo.h"
#include "Common/structs/staticStructs/Service.h"
#include "Common/ui/utils/u_CustomTableWidget.h"
#include "Linux/ui/Iu_Popup.h"
#include "Linux/ui/theme/ThemeRole.h"
#include "Sim/PlatformSelector.h"
#include "Sim/SimPlatformFactory.h"
#include "ui/stations/Ui_u_SiteInfo.h"
#include "ui/stations/u_SiteInfo.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCompleter>
#include <QDir>
#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>

// The station editor on a fixture database, its saves judged with the
// sqlite3 shell.
class tst_u_SiteInfo : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void fixedLists();
    void softKeysPerSubPage_data();
    void softKeysPerSubPage();
    void oneCurrentChannelOffersNoCopy();
    void stationIdEditable_data();
    void stationIdEditable();
    void reviewOfANewStation();
    void validationTexts_data();
    void validationTexts();
    void validationWords();
    void dependentLists();
    void formsAndLibraryRows();
    void exitAsksOnlyAfterChanges();
    void unchangedSaveAddsNoRow();
    // Needs EDIT-1 as initTestCase stored it, with modification 2 on the station and 1 on the
    // first CT. Tests that run earlier may open EDIT-1 but must not save a change to it.
    void ratingFactorMakesRevisions();
    void declinedMajorChangeWritesNothing();
    void addressChangeAsksNothing();
    void anotherMeterSerialIsANewMeter();
    void otherRatioRowsAreKept();
    void temporaryStation_data();
    void temporaryStation();
    void activeStationIsResent();
    void pictures();

private:
    // Names and serials are built from the id because the editor refuses a meter, CT or VT serial
    // that another station holds. EDIT-1, for example, gets the CTs EDIT-1-CTA to EDIT-1-CTC and
    // the VT EDIT-1-VTA.
    MeterStation fixture(const QString& id)
    {
        MeterStation s = ReportFixtures::station(keys, id);
        s.site.siteName = id + QStringLiteral("-SITE");
        s.meter.meterSerial = id + QStringLiteral("-MTR");
        for (int k = 0; k < 3; ++k)
            s.ct[k].ctSerial = id + QStringLiteral("-CT") + QChar('A' + k);
        s.vt[0].vtSerial = id + QStringLiteral("-VTA");
        // Known start values for the revision tests: a primary of 200 and a rating factor of 2 on
        // the first CT.
        s.ct[0].ctRatios[0].priNoml = 200;
        s.ct[0].ctRatios[0].ratingFactor = 2;
        return s;
    }
    // Reads the file from a separate process, so it sees what was really written and not the
    // page's own state. Columns come back joined by '|', with nulls as empty text, which is why
    // callers cut the result with section. An SQL error goes to the error output and gives an
    // empty string here.
    QString shell(const QString& sql) const
    {
        QProcess sqlite;
        sqlite.start(QStringLiteral("sqlite3"), {RootPath::resolve(QStringLiteral("/home/root/Kevaru/Kevaru.db")), sql});
        sqlite.waitForFinished(10000);
        return QString::fromUtf8(sqlite.readAllStandardOutput()).trimmed();
    }
    // Equal texts before and after a save mean that these six tables gained no row. An update in
    // place would not show.
    QString rowCounts() const
    {
        return shell(QStringLiteral("SELECT (SELECT COUNT(*) FROM MeterStation), (SELECT COUNT(*) FROM Site), "
                                    "(SELECT COUNT(*) FROM Meter), (SELECT COUNT(*) FROM Ct), "
                                    "(SELECT COUNT(*) FROM CtRatio), (SELECT COUNT(*) FROM Vt);"));
    }
    // The newest row of a station, as "key|previousKey|modificationNum|revReason|insertedBy".
    QString newestStation(const QString& id) const
    {
        // The second sort key, recordKey, settles the order when two revisions carry the same
        // insert time.
        return shell(QStringLiteral("SELECT recordKey, previousKey, modificationNum, revReason, insertedBy FROM "
                                    "MeterStation WHERE meterStationId = '%1' ORDER BY insertedDateTime DESC, "
                                    "recordKey DESC LIMIT 1;")
                         .arg(id));
    }
    // Passes through the database page first, so the editor is entered anew and has that page to
    // return to; the station is handed over once the editor is showing. Repeated calls give the
    // same widget, so a form pointer taken earlier stays usable.
    u_SiteInfo* open(const MeterStation& station)
    {
        window->gotoPage(QStringLiteral("u_SiteDatabase"), true);
        window->gotoPage(QStringLiteral("u_SiteInfo"), true);
        auto* page = qobject_cast<u_SiteInfo*>(window->getPageWidget(QStringLiteral("u_SiteInfo")));
        page->acceptStationData(station);
        return page;
    }
    u_SiteInfo* openStored(const QString& id) { return open(u_Page::myDB().getMeterStation(id, false)); }
    static int subPage(u_SiteInfo* page) { return page->form()->stackedWidget->currentIndex(); }
    // F5 until the sub-page, or until it stops advancing.
    static void walkTo(u_SiteInfo* page, int index)
    {
        // Goes forward and not back. A refused step leaves the index unchanged, and stopping there
        // keeps the loop from running for ever. Callers compare subPage afterwards to tell arrival
        // from refusal.
        while (subPage(page) < index) {
            const int before = subPage(page);
            page->handleKey(Qt::Key_F5);
            if (subPage(page) == before)
                return;
        }
    }
    QStringList keys5() const
    {
        QStringList labels;
        for (quint32 i = 0; i < 5; ++i)
            labels << window->getButtonText(i);
        return labels;
    }
    // Answers the popups in order: "YES", "NO", "TEXT:<reply>" or anything
    // else for ENTER; "<picture>|<answer>" first saves the screen. Popups
    // beyond the script are declined or closed, so a test never hangs.
    void answer(const QStringList& script)
    {
        // Clearing the texts here makes popupTexts.size() the number of popups since the latest
        // call.
        popupScript = script;
        popupTexts.clear();
    }
    void onPoll();
    bool toastShown() const
    {
        // The window has many labels, so the theme role picks out the toast, and a hidden one does
        // not count.
        const QList<QLabel*> labels = window->findChildren<QLabel*>();
        return std::any_of(labels.cbegin(), labels.cend(), [](const QLabel* label) {
            return label->isVisible() && ThemeRole::role(label) == QLatin1String("toast");
        });
    }
    static QImage screenWith(QWidget* window, QWidget* popup)
    {
        // Grabbing the window renders it and its children but not a popup that is a window of its
        // own. The popup is therefore painted on top, at its screen position mapped back through
        // global coordinates.
        QImage image = window->grab().toImage();
        QPainter painter(&image);
        painter.drawPixmap(window->mapFromGlobal(popup->mapToGlobal(QPoint())), popup->grab());
        return image;
    }

    QTemporaryDir root;
    std::shared_ptr<SimPlatformFactory> platform;
    // One builder serves the whole case, so the keys of fixtures, results and the library row come
    // from a single source.
    ResultTreeBuilder keys;
    u_MainWindow* window = nullptr;
    ScriptedKevaruCore* core = nullptr;
    QTimer* poll = nullptr;
    // QPointer turns null when the popup is deleted, so a later popup at the same address is not
    // taken for one already answered.
    QPointer<QWidget> lastPopup;
    QStringList popupScript;
    QStringList popupTexts;
};

// Runs from a 10 ms timer, also inside the event loop of an open popup, which is how a popup gets
// its answer while the handleKey call that opened it is still waiting. Modal widgets other than
// Iu_Popup are left alone.
void tst_u_SiteInfo::onPoll()
{
    QWidget* modal = QApplication::activeModalWidget();
    if (!qobject_cast<Iu_Popup*>(modal) || modal == lastPopup || !modal->isVisible())
        return;
    // Marked before anything below runs events: processEvents and the waits let this timer fire
    // again, and without the mark the same popup would use up a second answer.
    lastPopup = modal;
    const QLabel* message = modal->findChild<QLabel*>(QStringLiteral("lblMsg"));
    popupTexts << (message ? message->text() : QString());
    // Past the end of the script the action is NO; on a popup without such a button this falls
    // through to the Return at the end.
    QString action = popupScript.isEmpty() ? QStringLiteral("NO") : popupScript.takeFirst();
    if (action.contains(QLatin1Char('|'))) {
        // The layout the popup posted when it opened, and the focus its
        // activation moves onto its key, before its picture (a loaded X
        // server activates the window late).
        QApplication::processEvents();
        QVERIFY(QTest::qWaitForWindowActive(modal));
        // The login toast times out by the wall clock: a loaded host can
        // bring the popup while it still stands over the page.
        QVERIFY(QTest::qWaitFor([this] { return !toastShown(); }, 10000));
        UiArtefacts::save(screenWith(window, modal), action.section(QLatin1Char('|'), 0, 0));
        // "kevaru-site-info-major-change|YES" has now given its first part as the picture's name
        // and leaves YES, which goes on like a plain answer.
        action = action.section(QLatin1Char('|'), 1);
    }
    // "TEXT:new tap" types "new tap": mid(5) skips the five characters of the prefix.
    if (action.startsWith(QLatin1String("TEXT:"))) {
        if (auto* input = modal->findChild<QLineEdit*>(QStringLiteral("txtInput")))
            input->setText(action.mid(5));
        QTest::keyClick(modal, Qt::Key_Return);
        return;
    }
    if (action == QLatin1String("YES") || action == QLatin1String("NO")) {
        for (QPushButton* button : modal->findChildren<QPushButton*>()) {
            if (button->text() == action) {
                button->click();
                return;
            }
        }
    }
    // Reached by ENTER or another plain word, and by YES or NO when the popup has no button of
    // that text.
    QTest::keyClick(modal, Qt::Key_Return);
}

void tst_u_SiteInfo::initTestCase()
{
    RootPath::setRoot(root.path());
    platform = PlatformSelector::select(true);
    QDir().mkpath(RootPath::resolve(QStringLiteral("/home/root/Kevaru")));
    DbTestFiles::seedCopy(RootPath::resolve(QStringLiteral("/home/root/Kevaru/Kevaru.db")));
    DatabaseHandle& db = u_Page::myDB();

    // ratingFactorMakesRevisions relies on these different numbers: its save must take the station
    // from 2 to 3 and the CT from 1 to 2, which shows that the two count separately.
    MeterStation edit = fixture(QStringLiteral("EDIT-1"));
    edit.modificationNum = 2;
    edit.revReason = QStringLiteral("first reason");
    edit.ct[0].modificationNum = 1;
    QCOMPARE(db.saveMeterStation(edit), ErrorCodeString());
    QCOMPARE(db.saveMeterStation(fixture(QStringLiteral("OTHER-1"))), ErrorCodeString());
    // The stored reason lets addressChangeAsksNothing show that it is not carried into the next
    // revision.
    MeterStation address = fixture(QStringLiteral("ADDR-1"));
    address.revReason = QStringLiteral("an older revision's reason");
    QCOMPARE(db.saveMeterStation(address), ErrorCodeString());
    // Each of these belongs to a single test, so none of them meets a revision saved by another
    // test.
    for (const char* id : {"DECLINE-1", "ACTIVE-1", "ACTIVE-2", "SERIAL-1"})
        QCOMPARE(db.saveMeterStation(fixture(QLatin1String(id))), ErrorCodeString());

    // A CT with two taps whose second one is the default.
    MeterStation multi = fixture(QStringLiteral("MULTI-1"));
    // The copy keeps the CT key of the first tap and differs in index and primary: tap 0 stays at
    // 200 and tap 1 has 400.
    CtRatio tap = multi.ct[0].ctRatios[0];
    tap.ctRatioIndex = 1;
    tap.priNoml = 400;
    multi.ct[0].ctRatios.append(tap);
    multi.ct[0].ctDefaultRatioIndex = 1;
    QCOMPARE(db.saveMeterStation(multi), ErrorCodeString());

    // A station the core saved with results before it had keys.
    MeterStation tmp = fixture(QStringLiteral("TMPSTATION-77"));
    // temporaryStation replaces these TMP names step by step and expects a refusal while one is
    // left.
    tmp.site.siteName = QStringLiteral("TMPSITE-77");
    tmp.meter.meterSerial = QStringLiteral("TMPMTR-77");
    for (int k = 0; k < 3; ++k)
        tmp.ct[k].ctSerial = QStringLiteral("TMPCT%1-77").arg(QChar('A' + k));
    tmp.vt[0].vtSerial = QStringLiteral("TMPVTA-77");
    // Copied from the first VT, so it needs a key of its own. stamp has to run before vtKey is
    // set, because the ratio row must name the new recordKey.
    tmp.vt[1] = tmp.vt[0];
    keys.stamp(tmp.vt[1]);
    tmp.vt[1].vtSerial = QStringLiteral("TMPVTB-77");
    tmp.vt[1].vtRatios[0].vtKey = tmp.vt[1].recordKey;
    QCOMPARE(db.saveMeterStation(tmp), ErrorCodeString());
    // With results stored as well, temporaryStation can check that they follow the station to its
    // proper ID.
    QCOMPARE(db.saveMeterStationSequenceResult(ReportFixtures::fullRun(keys, tmp, QStringLiteral("tmp-run"))),
             ErrorCodeString());
}

void tst_u_SiteInfo::init()
{
    window = ScriptedKevaruCore::startWindow();
    core = new ScriptedKevaruCore(window);
    KevaruPreferences1_0_1 prefs;
    // Expected back as insertedBy in the rows the editor saves.
    prefs.userName = QStringLiteral("TECH-7");
    core->prefs(prefs);
    poll = new QTimer();
    connect(poll, &QTimer::timeout, this, &tst_u_SiteInfo::onPoll);
    poll->start(10);
    // The script is a member and outlives a test, so leftovers are dropped before the next one
    // starts.
    answer({});
}

void tst_u_SiteInfo::cleanup()
{
    // The timer goes first, so no popup is looked for while the core and the window are taken
    // down.
    delete poll;
    poll = nullptr;
    delete core;
    delete window;
    QApplication::processEvents();
}

void tst_u_SiteInfo::fixedLists()
{
    // A default MeterStation has record key 0 and opens as a new station, hence the title checked
    // at the end.
    u_SiteInfo* page = open(MeterStation());
    const Ui_u_SiteInfo* ui = page->form();
    QCOMPARE(subPage(page), 0);
    // Both ends of the lists are checked, 600 and 69 for the voltage, 8.00 and 0.05 for the
    // burden. A burden of 0 must not be offered.
    QCOMPARE(ui->cmbVoltage->itemText(0), QStringLiteral("600"));
    QCOMPARE(ui->cmbVoltage->itemText(ui->cmbVoltage->count() - 1), QStringLiteral("69"));
    for (int k = 0; k < 3; ++k) {
        QCOMPARE(ui->cmbMaxTestBurdenCT[k]->itemText(0), QStringLiteral("8.00"));
        QCOMPARE(ui->cmbMaxTestBurdenCT[k]->itemText(ui->cmbMaxTestBurdenCT[k]->count() - 1), QStringLiteral("0.05"));
        QCOMPARE(ui->cmbMaxTestBurdenCT[k]->findData(0.0), -1);
    }
    QCOMPARE(ui->cmbLocationCode->itemText(0), QStringLiteral("---"));
    QCOMPARE(ui->cmbDefaultSequence->itemText(0), QStringLiteral("---"));
    QCOMPARE(window->getPageTitle(), QStringLiteral("NEW METER SITE INFO"));
}

void tst_u_SiteInfo::softKeysPerSubPage_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QStringList>("labels");
    // The labels stand for F1 to F5 in order. On sub-page 6 F5 changes from NEXT to SAVE, so
    // walkTo(page, 6) followed by F5 is how the tests save.
    QTest::newRow("site") << 0 << QStringList{"", "", "", "GPS LOCATE", "NEXT"};
    QTest::newRow("meter") << 1 << QStringList{"BACK", "", "", "", "NEXT"};
    QTest::newRow("CTs") << 2 << QStringList{"BACK", "COPY 1 TO ALL", "", "", "NEXT"};
    QTest::newRow("VTs") << 3 << QStringList{"BACK", "COPY 1 TO ALL", "", "", "NEXT"};
    QTest::newRow("other") << 4 << QStringList{"BACK", "", "", "", "NEXT"};
    QTest::newRow("review 1") << 5 << QStringList{"BACK", "", "", "", "NEXT"};
    QTest::newRow("review 2") << 6 << QStringList{"BACK", "", "", "", "SAVE"};
}

void tst_u_SiteInfo::softKeysPerSubPage()
{
    QFETCH(int, index);
    QFETCH(QStringList, labels);
    // A complete stored station is used because the walk to 5 and 6 has to get through validation.
    u_SiteInfo* page = openStored(QStringLiteral("EDIT-1"));
    walkTo(page, index);
    QCOMPARE(subPage(page), index);
    QCOMPARE(keys5(), labels);
    // BACK goes one sub-page back; on the first one F1 does nothing, yet is taken.
    QVERIFY(page->handleKey(Qt::Key_F1));
    QCOMPARE(subPage(page), qMax(0, index - 1));
    // F3 has a blank label in every row above and is reported as not taken, unlike F1 on the first
    // sub-page.
    QVERIFY(!page->handleKey(Qt::Key_F3));
}

void tst_u_SiteInfo::oneCurrentChannelOffersNoCopy()
{
    // A form offering a service with a single current channel.
    QString serviceName;
    int form = 0;
    // Channels 3 to 5 are counted as the currents of a service, and one with exactly one non-zero
    // current is wanted. The first hit is kept, since later ones find serviceName filled.
    for (quint8 f : MeterFormInfo::transformerRatedMeterFormInfoForms) {
        for (const Service& s : MeterFormInfo(f).services()) {
            int currents = 0;
            for (int c = 3; c < 6; ++c)
                currents += s.chan(c).rms() != 0;
            if (currents == 1 && serviceName.isEmpty()) {
                serviceName = s.serviceName();
                form = f;
            }
        }
    }
    QVERIFY(!serviceName.isEmpty());
    // Form and service are enough here: sub-page 2 comes before the step that validates the
    // station.
    MeterStation station;
    station.meter.meterForm = form;
    station.stationService = serviceName;
    u_SiteInfo* page = open(station);
    QCOMPARE(page->form()->cmbService->currentText(), serviceName);
    walkTo(page, 2);
    // With a single current channel there is no other CT to copy to, so F2, which is label 1, is
    // blank and disabled.
    QCOMPARE(window->getButtonText(1), QString());
    QVERIFY(!window->isButtonEnabled(1));
}

void tst_u_SiteInfo::stationIdEditable_data()
{
    QTest::addColumn<QString>("id");
    QTest::addColumn<bool>("readOnly");
    QTest::newRow("stored") << "EDIT-1" << true;
    QTest::newRow("new") << "" << false;
    // Stored with a record key like EDIT-1, yet open for editing, because a temporary ID has to be
    // replaced before the station can be saved.
    QTest::newRow("temporary") << "TMPSTATION-77" << false;
}

void tst_u_SiteInfo::stationIdEditable()
{
    QFETCH(QString, id);
    QFETCH(bool, readOnly);
    u_SiteInfo* page = id.isEmpty() ? open(MeterStation()) : openStored(id);
    QCOMPARE(page->form()->txtSiteID->isReadOnly(), readOnly);
}

void tst_u_SiteInfo::reviewOfANewStation()
{
    u_SiteInfo* page = open(MeterStation());
    const Ui_u_SiteInfo* ui = page->form();
    // The spaces are trimmed on the way to the review, which shows NEW-1.
    ui->txtSiteID->setText(QStringLiteral("  NEW-1 "));
    ui->txtSiteName->setText(QStringLiteral("NEW-1-SITE"));
    // A blank meter serial does not stop the walk: the review shows a temporary one beginning with
    // TMPMTR-. The CT serials not typed here are filled in the same way, TMPCTA- for the first and
    // TMPCTC- for the third.
    ui->txtSerial->clear();
    ui->spnRatioPriCT[0]->setValue(200);
    ui->spnRatioSecCT[0]->setValue(5);
    ui->spnRatingFactorCT[0]->setValue(1.5);
    ui->txtCtModel[0]->setText(QStringLiteral("Bar"));
    walkTo(page, 5);
    QCOMPARE(subPage(page), 5);
    QVERIFY(popupTexts.isEmpty());
    QCOMPARE(ui->txtSiteIDRev->text(), QStringLiteral("NEW-1"));
    QVERIFY(ui->txtSerialNumRev->text().startsWith(QStringLiteral("TMPMTR-")));
    const u_CustomTableWidget* cts = page->ctReview();
    QCOMPARE(cts->getNumRows(), 3);
    const QStringList first = cts->getRow(0);
    // The columns are number, ratio, accuracy class, burden class, rating factor, model and
    // serial; 200 and 5 are joined to 200:5.
    QCOMPARE(first.mid(0, 2), (QStringList{"1", "200:5"}));
    QCOMPARE(first.value(2), ui->cmbAccuracyClassCT[0]->currentText());
    QCOMPARE(first.value(3), ui->cmbBurdenClassCT[0]->currentText());
    QCOMPARE(first.value(4), QStringLiteral("1.5"));
    QCOMPARE(first.value(5), QStringLiteral("Bar"));
    QVERIFY2(first.value(6).startsWith(QStringLiteral("TMPCTA-")), qPrintable(first.value(6)));
    QVERIFY(cts->getRow(2).value(6).startsWith(QStringLiteral("TMPCTC-")));
    // VTs get no temporary serial: a blank one is no VT.
    QCOMPARE(page->vtReview()->getNumRows(), 0);
    QVERIFY(page->workingCopy().vt[0].vtSerial.isEmpty());
}

void tst_u_SiteInfo::validationTexts_data()
{
    // A row names the stored station to open, or none for a new one, then the edits as name=value
    // pairs parted by ';', then the message expected. An empty message means the review must be
    // reached.
    QTest::addColumn<QString>("station");
    QTest::addColumn<QString>("edits");
    QTest::addColumn<QString>("message");
    const QString usedId = QStringLiteral("Meter Site ID has been used by another meter Site. ID's cannot match.");
    QTest::newRow("blank ID") << "" << "" << "Meter Site ID should not be blank";
    QTest::newRow("blank site name") << "" << "id=N-2" << "Loc. ID should not be blank";
    // The limit itself is allowed: 5.01 is refused, while 5 in the next row passes.
    QTest::newRow("TA 5.01") << "" << "id=N-2;site=N-2-SITE;ta=5.01"
                             << "Invalid Meter - TA cannot be greater than the max syn current \"5A\"";
    QTest::newRow("TA 5") << "" << "id=N-2;site=N-2-SITE;ta=5" << "";
    QTest::newRow("new station, stored ID") << "" << "id=EDIT-1;site=N-2-SITE" << usedId;
    // For the ID check a temporary station counts as new: it may not take the ID of a stored one,
    // while EDIT-1 may keep its own.
    QTest::newRow("temporary station, stored ID") << "TMPSTATION-77" << "id=EDIT-1" << usedId;
    QTest::newRow("stored station keeps its ID") << "EDIT-1" << "" << "";
    QTest::newRow("CT of another station")
        << "EDIT-1" << "ct1=OTHER-1-CTA" << "A Ct with the serial OTHER-1-CTA is already being used by another meter Site.";
    QTest::newRow("two CTs, one serial") << "EDIT-1" << "ct2=EDIT-1-CTA" << "Meter Site uses duplicate Ct serial.";
    // Both serials already belong to this station and stay distinct, so the swap is neither a
    // duplicate nor a clash with another station.
    QTest::newRow("CTs swapped") << "EDIT-1" << "ct1=EDIT-1-CTB;ct2=EDIT-1-CTA" << "";
    QTest::newRow("VT of another station")
        << "EDIT-1" << "vt1=OTHER-1-VTA" << "A Vt with the serial OTHER-1-VTA is already being used by another meter Site.";
    QTest::newRow("two VTs, one serial") << "EDIT-1" << "vt2=EDIT-1-VTA" << "Meter Site uses duplicate Vt serial.";
    QTest::newRow("meter of another station")
        << "EDIT-1" << "meter=OTHER-1-MTR" << "A meter with serial OTHER-1-MTR is already used by another Meter Site";
}

void tst_u_SiteInfo::validationTexts()
{
    QFETCH(QString, station);
    QFETCH(QString, edits);
    QFETCH(QString, message);
    u_SiteInfo* page = station.isEmpty() ? open(MeterStation()) : openStored(station);
    const Ui_u_SiteInfo* ui = page->form();
    // Names used in the rows must be in this map, because value() gives a null pointer for an
    // unknown one. ta is handled apart, being a spin box and not a line edit.
    const QMap<QString, QLineEdit*> fields = {
        {"id", ui->txtSiteID},          {"site", ui->txtSiteName},      {"meter", ui->txtSerial},
        {"ct1", ui->txtSerialNoCT[0]},  {"ct2", ui->txtSerialNoCT[1]},  {"vt1", ui->txtSerialNoVT[0]},
        {"vt2", ui->txtSerialNoVT[1]}};
    for (const QString& edit : edits.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const QString name = edit.section(QLatin1Char('='), 0, 0);
        const QString value = edit.section(QLatin1Char('='), 1);
        if (name == QLatin1String("ta"))
            ui->spnTA->setValue(value.toDouble());
        else
            fields.value(name)->setText(value);
    }
    // The station is validated on the step from 4 to 5. A bad one raises one popup and stays on 4;
    // a good one arrives at 5 with none.
    walkTo(page, 5);
    if (message.isEmpty()) {
        QVERIFY2(popupTexts.isEmpty(), qPrintable(popupTexts.join('|')));
        QCOMPARE(subPage(page), 5);
    } else {
        QCOMPARE(popupTexts.size(), 1);
        QVERIFY2(popupTexts.first().contains(message), qPrintable(popupTexts.first()));
        QCOMPARE(subPage(page), 4);
    }
}

void tst_u_SiteInfo::validationWords()
{
    // The messages follow the nomenclature; a blank service cannot come
    // from the form's lists, so the station is given as it is.
    KevaruPreferences1_0_1 prefs;
    prefs.nomSite = QStringLiteral("Station");
    prefs.nomLocID = QStringLiteral("Premise");
    core->prefs(prefs);
    u_SiteInfo* page = open(MeterStation());
    MeterStation station = fixture(QStringLiteral("WORDS-1"));
    station.recordKey = 0;
    // The fields are blanked from the last one checked to the first. A blank service is reported
    // by itself, then the blank site name takes its place, then the blank ID, so the three calls
    // also pin the order of the checks.
    station.stationService.clear();
    QCOMPARE(page->validateMeterStationInfo(station),
             ErrorCodeString(4, QStringLiteral("Station Service should not be blank")));
    station.site.siteName.clear();
    QCOMPARE(page->validateMeterStationInfo(station), ErrorCodeString(4, QStringLiteral("Premise should not be blank")));
    station.meterStationId.clear();
    QCOMPARE(page->validateMeterStationInfo(station),
             ErrorCodeString(4, QStringLiteral("Meter Station ID should not be blank")));
}

void tst_u_SiteInfo::dependentLists()
{
    MeterStation station = fixture(QStringLiteral("LISTS"));
    // With key 0 the fixture opens as a new station and not as a revision of a stored one.
    station.recordKey = 0;
    u_SiteInfo* page = open(station);
    const Ui_u_SiteInfo* ui = page->form();
    QCOMPARE(ui->cmbForm->currentText(), QStringLiteral("9"));
    QCOMPARE(ui->cmbService->currentText(), station.stationService);
    QVERIFY(ui->grpCT[2]->isEnabled());

    // COPY 1 TO ALL copies all but the serial, to the groups that exist.
    ui->txtSerialNoCT[1]->setText(QStringLiteral("OWN-B"));
    ui->spnRatioPriCT[0]->setValue(600);
    ui->txtCtModel[0]->setText(QStringLiteral("Copied"));
    // The fields can be set while another sub-page shows, but F2 copies on this one.
    walkTo(page, 2);
    QVERIFY(page->handleKey(Qt::Key_F2));
    QCOMPARE(ui->txtSerialNoCT[1]->text(), QStringLiteral("OWN-B"));
    QCOMPARE(ui->spnRatioPriCT[1]->value(), 600);
    QCOMPARE(ui->txtCtModel[1]->text(), QStringLiteral("Copied"));
    QCOMPARE(ui->txtCtModel[2]->text(), QStringLiteral("Copied"));

    // A service without CT#3: the group goes; when it comes back it is blank,
    // while a group that stayed keeps what was typed.
    QString fewer;
    // Looks for a service with the first and second current present and the third absent. If form
    // 9 offers none, the block below is skipped.
    for (const Service& s : MeterFormInfo(9).services())
        if (s.chan(3).rms() != 0 && s.chan(4).rms() != 0 && s.chan(5).rms() == 0)
            fewer = s.serviceName();
    if (!fewer.isEmpty()) {
        // Setting the text from code does not emit activated, which Qt sends when the user makes a
        // choice, so the slot is called by hand after it.
        ui->cmbService->setCurrentText(fewer);
        page->on_cmbService_activated(fewer);
        QVERIFY(!ui->grpCT[2]->isEnabled());
        ui->cmbService->setCurrentText(station.stationService);
        page->on_cmbService_activated(station.stationService);
        QVERIFY(ui->grpCT[2]->isEnabled());
        QCOMPARE(ui->txtCtModel[2]->text(), QString());
        QCOMPARE(ui->txtCtModel[1]->text(), QStringLiteral("Copied"));
    }

    // GPS LOCATE takes whatever the status holds.
    KevaruStatus status;
    status.latitude = 42.1234567;
    status.longitude = -71.5;
    core->status(status);
    // GPS LOCATE sits on sub-page 0, and walkTo cannot go back there.
    page->showStackPage(0);
    QVERIFY(page->handleKey(Qt::Key_F4));
    // 42.1234567 is rounded to 42.12346, while -71.5 gets no padding zeros.
    QCOMPARE(ui->txtGPS->text(), QStringLiteral("42.12346, -71.5"));

    // The country decides the states.
    page->on_cmbCountry_activated(QStringLiteral("Canada"));
    QVERIFY(ui->cmbState->findText(QStringLiteral("ON")) >= 0);
}

void tst_u_SiteInfo::formsAndLibraryRows()
{
    // A form with a library row presets the ratings, not what identifies the meter.
    const quint8 libraryForm = MeterFormInfo::transformerRatedMeterFormInfoForms.first() != 9
                                   ? MeterFormInfo::transformerRatedMeterFormInfoForms.first()
                                   : MeterFormInfo::transformerRatedMeterFormInfoForms.last();
    // This row stays in the database after the test. Its form is picked to differ from 9, the form
    // of the fixture stations, so that they are not affected by it.
    MeterLibrary row;
    keys.stamp(row);
    row.meterForm = libraryForm;
    row.meterModel = QStringLiteral("LIB-MODEL");
    row.meterManufacturer = QStringLiteral("LibMaker");
    row.meterKh = 7.2;
    row.meterKt = 3.6;
    row.meterTA = 1.5;
    row.hasKYZ = true;
    QCOMPARE(u_Page::myDB().saveMeterLibraryForm(row), ErrorCodeString());
    u_SiteInfo* page = open(MeterStation());
    const Ui_u_SiteInfo* ui = page->form();
    ui->txtSerial->setText(QStringLiteral("TYPED-SN"));
    ui->txtMeterModel->setText(QStringLiteral("Typed model"));
    // The list keeps the form number as item data, so the index is looked up by it.
    // setCurrentIndex does not emit activated either, hence the direct call of the slot.
    const int index = ui->cmbForm->findData(int(libraryForm));
    ui->cmbForm->setCurrentIndex(index);
    page->on_cmbForm_activated(index);
    QCOMPARE(ui->spnMeterForm->value(), int(libraryForm));
    QCOMPARE(ui->spnKh->value(), 7.2);
    QCOMPARE(ui->spnKt->value(), 3.6);
    QCOMPARE(ui->spnTA->value(), 1.5);
    QVERIFY(ui->chkKYZ->isChecked());
    // Both were typed before the form was chosen, and LIB-MODEL from the library row must not
    // replace the model.
    QCOMPARE(ui->txtSerial->text(), QStringLiteral("TYPED-SN"));
    QCOMPARE(ui->txtMeterModel->text(), QStringLiteral("Typed model"));

    // A form that is not offered shows the first one and its services.
    MeterStation odd;
    // 250 is not among the offered forms, so the list falls back to entry 0 and must still load
    // services for it.
    odd.meter.meterForm = 250;
    page = open(odd);
    QCOMPARE(ui->cmbForm->currentIndex(), 0);
    QVERIFY(ui->cmbService->count() > 0);

    // A stored site chosen by name fills the site fields.
    QMetaObject::invokeMethod(page->siteNameCompleter(), "activated", Q_ARG(QString, QStringLiteral("EDIT-1-SITE")));
    QCOMPARE(ui->txtSiteName->text(), QStringLiteral("EDIT-1-SITE"));
    QCOMPARE(ui->txtCity->text(), QStringLiteral("Springfield"));
    QCOMPARE(ui->cmbState->currentText(), QStringLiteral("MA"));
}

void tst_u_SiteInfo::exitAsksOnlyAfterChanges()
{
    // Opening a station, stored or blank, is not a change in itself, so PageUp leaves without a
    // popup in both cases.
    u_SiteInfo* page = openStored(QStringLiteral("EDIT-1"));
    QCOMPARE(page->returnPage(), QStringLiteral("u_SiteDatabase"));
    QVERIFY(page->handleKey(Qt::Key_PageUp));
    QVERIFY(popupTexts.isEmpty());
    QCOMPARE(window->getCurrentPage(), QStringLiteral("u_SiteDatabase"));
    page = open(MeterStation());
    QVERIFY(page->handleKey(Qt::Key_PageUp));
    QVERIFY(popupTexts.isEmpty());

    page = openStored(QStringLiteral("EDIT-1"));
    page->form()->txtCity->setText(QStringLiteral("Elsewhere"));
    // NO keeps the page and the typed city, so the same edit is still there for the YES below.
    answer({QStringLiteral("NO")});
    QVERIFY(page->handleKey(Qt::Key_PageUp));
    QCOMPARE(popupTexts.size(), 1);
    QVERIFY(popupTexts.first().contains(
        QStringLiteral("All changes will be lost. Are you sure you want to exit Edit Meter Site Info?")));
    QCOMPARE(window->getCurrentPage(), QStringLiteral("u_SiteInfo"));
    QCOMPARE(page->form()->txtCity->text(), QStringLiteral("Elsewhere"));
    answer({QStringLiteral("YES")});
    QVERIFY(page->handleKey(Qt::Key_PageUp));
    QCOMPARE(window->getCurrentPage(), QStringLiteral("u_SiteDatabase"));
    // Leaving also drops the loaded station: the last revision is a default one again and nothing
    // of EDIT-1 remains.
    QCOMPARE(page->lastRevision(), MeterStation());
}

void tst_u_SiteInfo::unchangedSaveAddsNoRow()
{
    const QString before = rowCounts();
    u_SiteInfo* page = openStored(QStringLiteral("EDIT-1"));
    walkTo(page, 6);
    // ENTER is no keyword of onPoll and ends in a plain Return. The single popup shows that
    // neither the question nor the reason was asked.
    answer({QStringLiteral("ENTER")});
    QVERIFY(page->handleKey(Qt::Key_F5));
    QCOMPARE(popupTexts, QStringList{QStringLiteral("Successfully saved meter Site: EDIT-1")});
    QCOMPARE(rowCounts(), before);
    QCOMPARE(window->getCurrentPage(), QStringLiteral("u_SiteDatabase"));
}

void tst_u_SiteInfo::ratingFactorMakesRevisions()
{
    // Read before the save, because the new rows must name these keys as their previousKey.
    const QString oldStation = newestStation(QStringLiteral("EDIT-1"));
    const QString oldCt = shell(QStringLiteral("SELECT recordKey, modificationNum FROM Ct WHERE ctSerial='EDIT-1-CTA';"));
    const QString oldSites = shell(QStringLiteral("SELECT COUNT(*) FROM Site WHERE siteName='EDIT-1-SITE';"));
    u_SiteInfo* page = openStored(QStringLiteral("EDIT-1"));
    // The stored factor is 2, so this changes the first CT. It counts as major: a question, a
    // request for a reason and the success message follow in that order.
    page->form()->spnRatingFactorCT[0]->setValue(3);
    walkTo(page, 6);
    answer({QStringLiteral("YES"), QStringLiteral("TEXT:new tap"), QStringLiteral("ENTER")});
    QVERIFY(page->handleKey(Qt::Key_F5));
    QCOMPARE(popupTexts.size(), 3);
    QVERIFY(popupTexts[0].contains(QStringLiteral(
        "The changes made may result in existing test results with incompatible Site information. Proceed?")));
    QVERIFY(popupTexts[1].contains(QStringLiteral("Please enter a reason for the major changes made")));

    const QString oldStationKey = oldStation.section('|', 0, 0);
    // Cutting from field 1 drops the new key, which cannot be known beforehand. What is left is
    // the old key, 2 + 1 = 3, the typed reason and the user from the preferences.
    QCOMPARE(newestStation(QStringLiteral("EDIT-1")).section('|', 1),
             oldStationKey + QStringLiteral("|3|new tap|TECH-7"));
    const QString ct = shell(QStringLiteral("SELECT recordKey, previousKey, modificationNum, revReason FROM Ct WHERE "
                                            "ctSerial='EDIT-1-CTA' ORDER BY insertedDateTime DESC LIMIT 1;"));
    // The CT counts its own revisions: its stored 1 becomes 2, although the station is at 3.
    QCOMPARE(ct.section('|', 1), oldCt.section('|', 0, 0) + QStringLiteral("|2|new tap"));
    // The ratio row is found under the key of the new CT; the shell prints the real number 3 as
    // 3.0.
    QCOMPARE(shell(QStringLiteral("SELECT ratingFactor FROM CtRatio WHERE ctKey=%1;").arg(ct.section('|', 0, 0))),
             QStringLiteral("3.0"));
    // The station row names the new CT; the site did not change.
    QCOMPARE(shell(QStringLiteral("SELECT ctKeyA FROM MeterStation WHERE recordKey=%1;")
                       .arg(newestStation(QStringLiteral("EDIT-1")).section('|', 0, 0))),
             ct.section('|', 0, 0));
    QCOMPARE(shell(QStringLiteral("SELECT COUNT(*) FROM Site WHERE siteName='EDIT-1-SITE';")), oldSites);
}

void tst_u_SiteInfo::declinedMajorChangeWritesNothing()
{
    const QString before = rowCounts();
    u_SiteInfo* page = openStored(QStringLiteral("DECLINE-1"));
    page->form()->spnRatioPriCT[1]->setValue(2000);
    walkTo(page, 6);
    // Copied before F5, so the last check shows that a declined save leaves no new key, reason or
    // revision number in the working copy.
    const MeterStation reviewed = page->workingCopy();
    answer({QStringLiteral("NO")});
    QVERIFY(page->handleKey(Qt::Key_F5));
    // After NO neither the request for a reason nor the success message appears.
    QCOMPARE(popupTexts.size(), 1);
    QCOMPARE(rowCounts(), before);
    QCOMPARE(subPage(page), 6);
    QVERIFY(page->workingCopy() == reviewed);
}

void tst_u_SiteInfo::addressChangeAsksNothing()
{
    const QString old = newestStation(QStringLiteral("ADDR-1"));
    const QString oldSite = shell(QStringLiteral("SELECT recordKey FROM Site WHERE siteName='ADDR-1-SITE';"));
    u_SiteInfo* page = openStored(QStringLiteral("ADDR-1"));
    // The outer spaces are trimmed before storing; the last check expects 99 New Road.
    page->form()->txtAddr1->setText(QStringLiteral("  99 New Road "));
    walkTo(page, 6);
    answer({QStringLiteral("ENTER")});
    QVERIFY(page->handleKey(Qt::Key_F5));
    QCOMPARE(popupTexts.size(), 1);
    QVERIFY(popupTexts.first().startsWith(QStringLiteral("Successfully saved")));
    // The new row points to the revision it replaces and carries no reason:
    // nothing major changed.
    const QString now = newestStation(QStringLiteral("ADDR-1"));
    QVERIFY(now.section('|', 0, 0) != old.section('|', 0, 0));
    // modificationNum stays 0, so an address change adds a row without counting as a modification.
    // The empty field after it is the reason, although the replaced revision had one.
    QCOMPARE(now.section('|', 1), old.section('|', 0, 0) + QStringLiteral("|0||TECH-7"));
    QCOMPARE(shell(QStringLiteral("SELECT previousKey, siteAddress FROM Site WHERE siteName='ADDR-1-SITE' ORDER BY "
                                  "insertedDateTime DESC LIMIT 1;")),
             oldSite + QStringLiteral("|99 New Road"));
}

void tst_u_SiteInfo::anotherMeterSerialIsANewMeter()
{
    u_SiteInfo* page = openStored(QStringLiteral("SERIAL-1"));
    page->form()->txtSerial->setText(QStringLiteral("SERIAL-1-NEW"));
    page->form()->txtSerialNoCT[1]->setText(QStringLiteral("SERIAL-1-NEWCT"));
    const MeterStation read = page->getMeterStationInfoFromUI();
    // Another serial means another device, so the record read from the form loses its key and is
    // stored as new. The first CT kept its serial and therefore its key.
    QCOMPARE(read.meter.recordKey, qint64(0));
    QCOMPARE(read.ct[1].recordKey, qint64(0));
    QCOMPARE(read.ct[0].recordKey, page->lastRevision().ct[0].recordKey);
    walkTo(page, 6);
    answer({QStringLiteral("YES"), QStringLiteral("TEXT:meter swapped"), QStringLiteral("ENTER")});
    QVERIFY(page->handleKey(Qt::Key_F5));
    QCOMPARE(popupTexts.size(), 3);
    // previousKey 0 means the new meter does not continue the history of the old one. It starts at
    // 1 with the typed reason, while the new CT below starts at 0.
    QCOMPARE(shell(QStringLiteral("SELECT previousKey, modificationNum, revReason FROM Meter WHERE "
                                  "meterSerial='SERIAL-1-NEW';")),
             QStringLiteral("0|1|meter swapped"));
    // A CT new to the station is a new record too: no revision of the old one.
    QCOMPARE(shell(QStringLiteral("SELECT previousKey, modificationNum FROM Ct WHERE ctSerial='SERIAL-1-NEWCT';")),
             QStringLiteral("0|0"));
}

void tst_u_SiteInfo::otherRatioRowsAreKept()
{
    u_SiteInfo* page = openStored(QStringLiteral("MULTI-1"));
    // The default tap is the one shown; unchanged, the form reads back as stored.
    QCOMPARE(page->form()->spnRatioPriCT[0]->value(), 400);
    // If the round trip through the widgets altered a value, merely opening this station would
    // look like an edit.
    QVERIFY(page->getMeterStationInfoFromUI() == page->lastRevision());
    page->form()->spnRatioPriCT[0]->setValue(800);
    walkTo(page, 6);
    answer({QStringLiteral("YES"), QStringLiteral("TEXT:rewired"), QStringLiteral("ENTER")});
    QVERIFY(page->handleKey(Qt::Key_F5));
    QCOMPARE(popupTexts.size(), 3);
    const QString ct = shell(QStringLiteral("SELECT recordKey, ctDefaultRatioIndex FROM Ct WHERE ctSerial='MULTI-1-CTA' "
                                            "ORDER BY insertedDateTime DESC LIMIT 1;"));
    QCOMPARE(ct.section('|', 1), QStringLiteral("1"));
    // Both taps must reappear under the new CT's key: tap 0, which the form does not show, keeps
    // 200, and the default tap goes from 400 to 800. The inner query sorts the rows before
    // group_concat joins them.
    QCOMPARE(shell(QStringLiteral("SELECT group_concat(ctRatioIndex || ':' || priNoml, ' ') FROM (SELECT * FROM "
                                  "CtRatio WHERE ctKey=%1 ORDER BY ctRatioIndex);")
                       .arg(ct.section('|', 0, 0))),
             QStringLiteral("0:200.0 1:800.0"));
}

void tst_u_SiteInfo::temporaryStation_data()
{
    QTest::addColumn<QString>("edits");
    QTest::addColumn<QString>("message");
    // The rows replace more and more of the TMP names, and the first one left in the order of the
    // checks is reported: the station ID, then the site name, and near the end the second VT.
    QTest::newRow("station ID left") << "" << "Failed to save Site: Please set a proper Meter Site ID";
    QTest::newRow("site name left") << "id=NEW-77" << "Failed to save Site: Please set a proper Loc. ID";
    QTest::newRow("VT B left") << "id=NEW-77;site=NEW-77-SITE;meter=NEW-77-MTR;ct1=NEW-77-CTA;ct2=NEW-77-CTB;"
                                  "ct3=NEW-77-CTC;vt1=NEW-77-VTA"
                               << "Failed to save Site: Please set a proper VT Serial for VT B";
    // This row has to stay last: it saves TMPSTATION-77 as NEW-77 and retires it, after which the
    // other rows could no longer open it.
    QTest::newRow("every ID proper") << "id=NEW-77;site=NEW-77-SITE;meter=NEW-77-MTR;ct1=NEW-77-CTA;ct2=NEW-77-CTB;"
                                        "ct3=NEW-77-CTC;vt1=NEW-77-VTA;vt2=NEW-77-VTB"
                                     << "";
}

void tst_u_SiteInfo::temporaryStation()
{
    QFETCH(QString, edits);
    QFETCH(QString, message);
    const QString before = rowCounts();
    u_SiteInfo* page = openStored(QStringLiteral("TMPSTATION-77"));
    // Makes sure the row was found: an unknown ID gives a station with key 0, which would turn
    // this into the case of a new one.
    QVERIFY(page->lastRevision().recordKey != 0);
    const Ui_u_SiteInfo* ui = page->form();
    const QMap<QString, QLineEdit*> fields = {
        {"id", ui->txtSiteID},          {"site", ui->txtSiteName},      {"meter", ui->txtSerial},
        {"ct1", ui->txtSerialNoCT[0]},  {"ct2", ui->txtSerialNoCT[1]},  {"ct3", ui->txtSerialNoCT[2]},
        {"vt1", ui->txtSerialNoVT[0]},  {"vt2", ui->txtSerialNoVT[1]}};
    for (const QString& edit : edits.split(QLatin1Char(';'), Qt::SkipEmptyParts))
        fields.value(edit.section(QLatin1Char('='), 0, 0))->setText(edit.section(QLatin1Char('='), 1));
    // Temporary names do not hold up the walk to the last sub-page; the refusal comes with SAVE.
    walkTo(page, 6);
    QCOMPARE(subPage(page), 6);
    answer({QStringLiteral("ENTER")});
    QVERIFY(page->handleKey(Qt::Key_F5));
    QCOMPARE(popupTexts.size(), 1);
    if (!message.isEmpty()) {
        // A refusal adds no row and leaves the editor on the last review. The return keeps the
        // checks of a successful save for the row without a message.
        QCOMPARE(popupTexts.first(), message);
        QCOMPARE(rowCounts(), before);
        QCOMPARE(subPage(page), 6);
        return;
    }
    QCOMPARE(popupTexts.first(), QStringLiteral("Successfully saved meter Site: NEW-77"));
    // The results now belong to the new station; the temporary one is gone.
    const QString key = newestStation(QStringLiteral("NEW-77")).section('|', 0, 0);
    // Looks up the result by the new ID among the current rows; its station key must be that of
    // the new station, so both references have moved.
    QCOMPARE(shell(QStringLiteral("SELECT meterStationKey FROM MeterStationSequenceResult WHERE meterStationId='NEW-77' "
                                  "AND IFNULL(dirty,0)=0;")),
             key);
    // The old station is marked and not deleted: its newest row has dirty 1, and a lookup by the
    // old ID then gives key 0.
    QCOMPARE(shell(QStringLiteral("SELECT dirty FROM MeterStation WHERE meterStationId='TMPSTATION-77' ORDER BY "
                                  "insertedDateTime DESC, recordKey DESC LIMIT 1;")),
             QStringLiteral("1"));
    QCOMPARE(u_Page::myDB().getMeterStation(QStringLiteral("TMPSTATION-77"), false).recordKey, qint64(0));
}

void tst_u_SiteInfo::activeStationIsResent()
{
    KevaruStatus status;
    // Makes ACTIVE-2 the station the unit holds, so the save has to send it to the core again.
    status.stationInfo = u_Page::myDB().getMeterStation(QStringLiteral("ACTIVE-2"), false);
    core->status(status);
    // Has to be set before the save, as it is the core's answer to the setStation that follows
    // from it.
    core->results.insert(QStringLiteral("setStation"), ErrorCodeString(1111, QStringLiteral("Busy")));
    u_SiteInfo* page = openStored(QStringLiteral("ACTIVE-2"));
    page->form()->txtNotes->setText(QStringLiteral("gate code 42"));
    walkTo(page, 6);
    // The first answer closes the success message, the second the refusal. A change of the notes
    // asks no question.
    answer({QStringLiteral("ENTER"), QStringLiteral("ENTER")});
    QVERIFY(page->handleKey(Qt::Key_F5));
    QCOMPARE(core->count(QStringLiteral("setStation ACTIVE-2")), 1);
    const MeterStation sent = core->stations.last();
    // The core must get the revision just written, so its key is compared with the newest row and
    // not with the station in the status.
    QCOMPARE(QString::number(sent.recordKey), newestStation(QStringLiteral("ACTIVE-2")).section('|', 0, 0));
    QCOMPARE(sent.stationNotes, QStringLiteral("gate code 42"));
    // A refusal of the core is only reported: the station stays saved.
    QTRY_COMPARE(popupTexts.size(), 2);
    QCOMPARE(popupTexts[1], QStringLiteral("Error Code: 1111. Error Message: Busy."));
}

void tst_u_SiteInfo::pictures()
{
    // Saving the station the unit holds re-sends its newest revision to the
    // core; the pictures are taken on the way.
    window->resize(1024, 600);
    KevaruStatus status;
    status.stationInfo = u_Page::myDB().getMeterStation(QStringLiteral("ACTIVE-1"), false);
    core->status(status);
    u_SiteInfo* page = openStored(QStringLiteral("ACTIVE-1"));
    // Changing the secondary values makes the save ask its question and the reason, so these
    // popups can be pictured too.
    page->form()->spnRatioSecCT[0]->setValue(1);
    page->form()->spnRatioSecVT[0]->setValue(115);
    const QStringList names = {"site", "meter", "cts", "vts", "other", "review-1", "review-2"};
    // The names are in sub-page order, so one index serves for the walk and the file name. Events
    // are run before a picture is taken so that the sub-page is laid out.
    for (int index = 0; index < names.size(); ++index) {
        walkTo(page, index);
        QApplication::processEvents();
        QVERIFY(!UiArtefacts::save(window, QStringLiteral("kevaru-site-info-") + names[index]).isEmpty());
    }
    answer({QStringLiteral("kevaru-site-info-major-change|YES"), QStringLiteral("kevaru-site-info-reason|TEXT:ratio"),
            QStringLiteral("kevaru-site-info-saved|ENTER")});
    QVERIFY(page->handleKey(Qt::Key_F5));
    ScriptedKevaruCore::settle();
    QTRY_COMPARE(core->count(QStringLiteral("setStation ACTIVE-1")), 1);
    QCOMPARE(QString::number(core->stations.last().recordKey),
             newestStation(QStringLiteral("ACTIVE-1")).section('|', 0, 0));

    page = openStored(QStringLiteral("ACTIVE-1"));
    // Blanking the ID makes the step from 4 to 5 fail, which brings up the error popup for its
    // picture.
    page->form()->txtSiteID->setReadOnly(false);
    page->form()->txtSiteID->clear();
    answer({QStringLiteral("kevaru-site-info-error|ENTER")});
    walkTo(page, 5);
    // The refused walk left the editor open with unsaved edits, so PageUp asks. The answer() below
    // clears the texts, so the final count of 1 does not include the error popup.
    page->form()->txtCity->setText(QStringLiteral("Elsewhere"));
    answer({QStringLiteral("kevaru-site-info-exit|NO")});
    page->handleKey(Qt::Key_PageUp);
    QCOMPARE(popupTexts.size(), 1);
}

ORVANE_TEST_MAIN(tst_u_SiteInfo)
#include "tst_u_SiteInfo.moc"
