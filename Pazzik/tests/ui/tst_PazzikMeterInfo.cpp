/*
 * Walks the meter info page through the sockets of a unit and checks both ends of the last NEXT:
 * the meter list that reaches the scripted core and the rows added to the Meter table. open()
 * builds the window, feeds the core a status and loads the page; the test edits the fields of the
 * shown socket, and next() presses F4 with the popup answers already set up. NEXT on an earlier
 * socket only moves on; the last one checks the sockets, stores new or changed meters and sends
 * the list. The tables start empty, so each test stores the meters it needs.
 */
#include "helpers/MeterDbShell.h"
#include "helpers/ModalAnswer.h"
#include "helpers/ScriptedPazzikCore.h"
#include "helpers/TestRegistry.h"

#include "Common/drivers/RootPath.h"
#include "Linux/ui/theme/ThemeRole.h"
#include "ui/equipment/Ui_u_MeterInfo.h"
#include "ui/equipment/u_MeterInfo.h"

#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

// What the operator does with each popup, in order: "yes", "no" (a yes/no
// box), "enter" (a message), "reply:<text>" (a prompt), "close" (a prompt
// closed without a reply).
using Answers = QStringList;
// QFETCH and addColumn need the type registered with Qt's meta type system; socketStates_data()
// has a column of it.
Q_DECLARE_METATYPE(QVector<MeterConnStatus>)

class tst_PazzikMeterInfo : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void titleAndSoftKeys_data();
    void titleAndSoftKeys();
    void sequenceEntryLoadsTheStatusMeters();
    void storedSerialLoadsTheStoredMeter();
    void showingASocketLooksItsSerialUp();
    void socketStates_data();
    void socketStates();
    void meterWithoutSerialIsSentUnstored();
    void storedMetersSentAsStored_data();
    void storedMetersSentAsStored();
    void newSerialOfStoredMeterAsksAndStoresReason();
    void refusedMajorChangeStoresNothingAndAsksAgain_data();
    void refusedMajorChangeStoresNothingAndAsksAgain();
    void onlyTheChangedSocketIsAskedAbout();
    void untouchedFieldsKeepStoredValues_data();
    void untouchedFieldsKeepStoredValues();
    void classSetsTestAmps();
    void coreAnswer_data();
    void coreAnswer();
    void nextWaitsForTheCore();
    void cancelOnFirstSocket_data();
    void cancelOnFirstSocket();
    void emptyListSendsTheFormOnly();

private:
    // sockets is what the unit is configured for, while connections and meters are passed on as
    // given, so their lengths may differ; socketStates() relies on that. from is the page visited
    // just before, which decides where the page goes when it is left.
    u_MeterInfo* open(int sockets, const QVector<MeterConnStatus>& connections, const QVector<Meter>& meters,
                      quint8 form = 9, const QString& from = QStringLiteral("u_MainMenu"))
    {
        PazzikFixedConfig fixed = ScriptedPazzikCore::defaultFixed();
        fixed.numExpectedSockets = sockets;
        PazzikPreferences prefs;
        prefs.userName = QStringLiteral("tech");
        window = ScriptedPazzikCore::startWindow(PazzikConfig(), fixed, prefs);
        core = new ScriptedPazzikCore(window);
        PazzikStatus status;
        status.meterForm = form;
        status.meterInfos = meters;
        status.socketMeterStatus = connections;
        // Comes back in the request text that meterWithoutSerialIsSentUnstored() compares.
        status.activeService = QStringLiteral("SP 3-Wire, Residential");
        // The status goes in before the page opens, so the connection states are known by the time
        // NEXT checks them.
        core->status(status);
        if (from != QLatin1String("u_MainMenu"))
            window->gotoPage(from, false);
        window->gotoPage(QStringLiteral("u_MeterInfo"), false);
        auto* page = qobject_cast<u_MeterInfo*>(window->getPageWidget(QStringLiteral("u_MeterInfo")));
        // Loads the test's own list, whichever page came before.
        page->loadMeterInfos(meters, form);
        return page;
    }
    // Meters with form 9 but no serial and no record key, as for sockets nobody has filled in yet.
    static QVector<Meter> blanks(int n) { return QVector<Meter>(n, Meter(quint8(9))); }
    static QVector<MeterConnStatus> inserted(int n) { return QVector<MeterConnStatus>(n, MTR_INSERTED); }

    // Answers the popups as they come and records their texts.
    void answer(const Answers& answers)
    {
        // Shared with the handler, which runs after this call has returned and takes one reply per
        // popup.
        auto left = std::make_shared<Answers>(answers);
        if (left->isEmpty())
            return;
        whenModal([this, left](QWidget* popup) {
            // Recorded first, because the reply closes the popup.
            seen << MeterDbShell::popupText(popup);
            const QString step = left->takeFirst();
            if (step == QLatin1String("yes"))
                popup->findChild<QPushButton*>(QStringLiteral("btnYes"))->click();
            else if (step == QLatin1String("no"))
                popup->findChild<QPushButton*>(QStringLiteral("btnNo"))->click();
            else if (step.startsWith(QLatin1String("reply:"))) {
                // Everything after the six characters of "reply:" is typed as it stands, so
                // "reply:  " enters two blanks.
                popup->findChild<QLineEdit*>(QStringLiteral("txtInput"))->setText(step.mid(6));
                QTest::keyClick(popup, Qt::Key_Return);
            } else if (step == QLatin1String("close"))
                qobject_cast<QDialog*>(popup)->reject();
            else
                QTest::keyClick(popup, Qt::Key_Return);
            // Tells the helper whether the last reply has been given.
            return left->isEmpty();
        });
    }
    // Sets the replies up before the key, since F4 may open a popup at once. It does not compare
    // the number of popups, so a test that cares has to check seen itself.
    void next(u_MeterInfo* page, const Answers& answers = Answers())
    {
        answer(answers);
        QVERIFY(page->handleKey(Qt::Key_F4));
        ScriptedPazzikCore::settle();
    }
    QStringList shell(const QString& sql) { return MeterDbShell::run(dbFile, sql); }
    void storeMeter(const MeterDbShell::Row& row) { QCOMPARE(shell(MeterDbShell::insert(row)), QStringList()); }
    // The result of save() is not checked: the pictures are by-products and cannot fail a test.
    void saveScreen(const QString& name)
    {
        const QString folder = QCoreApplication::applicationDirPath() + QStringLiteral("/../artefacts/pazzik");
        QDir().mkpath(folder);
        window->grab().save(folder + QStringLiteral("/ui-800x480-") + name + QStringLiteral(".png"));
    }
    // A popup is a window of its own and is missing from a grab of the main window, so both are
    // painted into one image.
    void savePopup(QWidget* popup, const QString& name)
    {
        const QString folder = QCoreApplication::applicationDirPath() + QStringLiteral("/../artefacts/pazzik");
        QImage screen(window->size(), QImage::Format_RGB32);
        QPainter painter(&screen);
        painter.drawImage(QPoint(), window->grab().toImage());
        // The difference of the two global positions places the popup inside the picture: a popup
        // at (300, 200) over a window at (100, 50) is drawn at (200, 150).
        painter.drawImage(popup->mapToGlobal(QPoint()) - window->mapToGlobal(QPoint()), popup->grab().toImage());
        // The painter has to let go of the image before it is saved.
        painter.end();
        screen.save(folder + QStringLiteral("/ui-800x480-") + name + QStringLiteral(".png"));
    }

    QTemporaryDir root;
    QString dbFile;
    u_MainWindow* window = nullptr;
    ScriptedPazzikCore* core = nullptr;
    // Popup texts in order of appearance, emptied by init() before each test and each data row.
    QStringList seen;
};

void tst_PazzikMeterInfo::initTestCase()
{
    // Comes before any resolve(), so that the page and the shell both work on the file in the
    // temporary directory.
    RootPath::setRoot(root.path());
    QDir().mkpath(RootPath::resolve(QStringLiteral("/home/root/Pazzik")));
    dbFile = RootPath::resolve(QStringLiteral("/home/root/Pazzik/Pazzik.db"));
    MeterDbShell::freshDatabase(dbFile);
    // Ends the whole class, as no test gets past init() without the shell.
    if (QStandardPaths::findExecutable(QStringLiteral("sqlite3")).isEmpty())
        QSKIP("needs the sqlite3 shell");
}

// No meter is left in the table, so a count of 0 later on means that the page stored nothing.
void tst_PazzikMeterInfo::init()
{
    QCOMPARE(shell(QStringLiteral("DELETE FROM Meter; DELETE FROM MeterLibrary;")), QStringList());
    seen.clear();
}

// Both pointers are null if a test built no window, which delete accepts. The core is built on the
// window and is deleted before it.
void tst_PazzikMeterInfo::cleanup()
{
    delete core;
    core = nullptr;
    delete window;
    window = nullptr;
    QApplication::processEvents();
}

// nexts is the number of F4 presses before the check. The title carries a socket number only if
// there is more than one socket, and F1 turns from CANCEL to PREV once the first socket is left.
void tst_PazzikMeterInfo::titleAndSoftKeys_data()
{
    QTest::addColumn<int>("sockets");
    QTest::addColumn<int>("nexts");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("f1");
    QTest::newRow("one meter") << 1 << 0 << "METER INFO" << "CANCEL";
    QTest::newRow("first of three") << 3 << 0 << "METER INFO 1" << "CANCEL";
    QTest::newRow("second of three") << 3 << 1 << "METER INFO 2" << "PREV";
}

void tst_PazzikMeterInfo::titleAndSoftKeys()
{
    QFETCH(int, sockets);
    QFETCH(int, nexts);
    QFETCH(QString, title);
    QFETCH(QString, f1);
    u_MeterInfo* page = open(sockets, inserted(sockets), blanks(sockets));
    for (int i = 0; i < nexts; ++i)
        next(page);
    QCOMPARE(window->getPageTitle(), title);
    QCOMPARE(window->getButtonText(0), f1);
    QCOMPARE(window->getButtonText(3), QStringLiteral("NEXT"));
    QVERIFY(window->isButtonEnabled(0) && window->isButtonEnabled(3));
    QVERIFY(!window->isButtonEnabled(1) && !window->isButtonEnabled(2));
    QCOMPARE(page->form()->lblSerialNo->text(), QStringLiteral("SERIAL #:"));
    QCOMPARE(ThemeRole::role(page->form()->txtSerialNo), QStringLiteral("required"));
    // Showing the page or stepping between sockets sends nothing to the core.
    QVERIFY(core->meterLists.isEmpty());
    if (sockets == 3 && nexts == 1) {
        // Widths are valid only after the pending layout events have run.
        QApplication::processEvents();
        // Every caption and check box text shows whole.
        for (QLabel* label : page->findChildren<QLabel*>())
            QVERIFY2(label->contentsRect().width() >= label->fontMetrics().horizontalAdvance(label->text()),
                     qPrintable(label->text()));
        saveScreen(QStringLiteral("u_MeterInfo"));
    }
}

// Does not use open(), which would load the meters itself; here F2 on the main menu has to bring
// them over from the status.
void tst_PazzikMeterInfo::sequenceEntryLoadsTheStatusMeters()
{
    PazzikFixedConfig fixed = ScriptedPazzikCore::defaultFixed();
    fixed.numExpectedSockets = 2;
    window = ScriptedPazzikCore::startWindow(PazzikConfig(), fixed);
    core = new ScriptedPazzikCore(window);
    // The database handle belongs to the application, so the window is started first and the meter
    // read back through it afterwards.
    storeMeter({111, QStringLiteral("SN-A")});
    Meter stored = u_Page::myDB().getMeter(QStringLiteral("SN-A"));
    PazzikStatus status;
    status.meterForm = 9;
    status.meterInfos = {stored, Meter(quint8(9))};
    status.socketMeterStatus = inserted(2);
    core->status(status);
    QVERIFY(qobject_cast<u_Page*>(window->getPageWidget(QStringLiteral("u_MainMenu")))->handleKey(Qt::Key_F2));
    QCOMPARE(window->getCurrentPage(), QStringLiteral("u_MeterInfo"));
    auto* page = qobject_cast<u_MeterInfo*>(window->getPageWidget(QStringLiteral("u_MeterInfo")));
    QCOMPARE(page->meters().size(), 2);
    QCOMPARE(page->form()->txtSerialNo->text(), QStringLiteral("SN-A"));
    QCOMPARE(window->getPageTitle(), QStringLiteral("METER INFO 1"));
}

void tst_PazzikMeterInfo::storedSerialLoadsTheStoredMeter()
{
    MeterDbShell::Row row{222, QStringLiteral("SN-7")};
    row.model = QStringLiteral("Stored model");
    row.maker = QStringLiteral("Acme");
    storeMeter(row);
    u_MeterInfo* page = open(1, inserted(1), blanks(1));
    // Typed key by key: "S", "SN" and "SN-" match no stored meter, and the full serial then loads
    // the record, its key and its fields.
    QTest::keyClicks(page->form()->txtSerialNo, QStringLiteral("SN-7"));
    // This colour marks a serial that is in the database; black marks one that is not.
    QCOMPARE(page->form()->txtSerialNo->styleSheet(), QStringLiteral("color: #b06100;"));
    QCOMPARE(page->meters().at(0).recordKey, qint64(222));
    QCOMPARE(page->form()->txtModel->text(), QStringLiteral("Stored model"));
    QCOMPARE(page->form()->txtMfg->currentText(), QStringLiteral("Acme"));

    // "SN-7X" is unknown, but the socket keeps record 222 and its values. The edit therefore
    // counts as a new serial for that meter and not as a blank new meter.
    QTest::keyClicks(page->form()->txtSerialNo, QStringLiteral("X"));
    QCOMPARE(page->form()->txtSerialNo->styleSheet(), QStringLiteral("color: black;"));
    QCOMPARE(page->meters().at(0).recordKey, qint64(222));
    QCOMPARE(page->form()->txtModel->text(), QStringLiteral("Stored model"));
}

// The status holds an older revision: showing the socket finds the newest
// one by its serial, while the fields keep what the socket had.
void tst_PazzikMeterInfo::showingASocketLooksItsSerialUp()
{
    // Two revisions of one serial; the later date on 802 makes it the newest.
    MeterDbShell::Row older(801, QStringLiteral("SN-8"));
    older.model = QStringLiteral("old");
    MeterDbShell::Row newer(802, QStringLiteral("SN-8"));
    newer.model = QStringLiteral("new");
    newer.when = QStringLiteral("2024-05-06 00:00:00.000");
    storeMeter(older);
    storeMeter(newer);
    // Read by key, because a lookup by serial would return row 802.
    const Meter held = u_Page::myDB().getMeter(801, false);
    QCOMPARE(held.meterModel, QStringLiteral("old"));
    u_MeterInfo* page = open(1, inserted(1), {held});
    // Only the key has moved on from 801 to 802.
    QCOMPARE(page->meters().first().recordKey, qint64(802));
    QCOMPARE(page->form()->txtModel->text(), QStringLiteral("old"));
    QCOMPARE(page->form()->txtSerialNo->styleSheet(), QStringLiteral("color: #b06100;"));
}

void tst_PazzikMeterInfo::socketStates_data()
{
    QTest::addColumn<QVector<MeterConnStatus>>("connections");
    QTest::addColumn<QString>("error");
    QTest::newRow("middle socket empty") << QVector<MeterConnStatus>{MTR_INSERTED, MTR_DISCONNECTED, MTR_INSERTED}
                                         << "Unit cannot run with an empty socket";
    // Two states for three meters: a socket without a state is treated like an empty one.
    QTest::newRow("status shorter than the list") << QVector<MeterConnStatus>{MTR_INSERTED, MTR_INSERTED}
                                                   << "Unit cannot run with an empty socket";
    // A bypassed socket does not stop the run, unlike a disconnected one.
    QTest::newRow("bypass cover passes") << QVector<MeterConnStatus>{MTR_INSERTED, MTR_BYPASS, MTR_INSERTED} << "";
}

void tst_PazzikMeterInfo::socketStates()
{
    QFETCH(QVector<MeterConnStatus>, connections);
    QFETCH(QString, error);
    u_MeterInfo* page = open(3, connections, blanks(3));
    const QStringList serials = {QStringLiteral("A1"), QStringLiteral("A2"), QStringLiteral("A3")};
    for (int i = 0; i < 3; ++i) {
        page->form()->txtSerialNo->setText(serials.at(i));
        // The sockets are checked on the last NEXT only, so the first two presses expect no popup
        // even when socket 2 is the empty one.
        next(page, i == 2 && !error.isEmpty() ? Answers{QStringLiteral("enter")} : Answers());
    }
    if (!error.isEmpty()) {
        QCOMPARE(seen, QStringList{error});
        QVERIFY(core->meterLists.isEmpty());
        // The check comes before the save: the three serials typed so far leave no row behind.
        QCOMPARE(shell(QStringLiteral("SELECT COUNT(*) FROM Meter;")), QStringList{QStringLiteral("0")});
        QCOMPARE(window->getCurrentPage(), QStringLiteral("u_MeterInfo"));
        return;
    }
    QTRY_COMPARE(core->meterLists.size(), 1);
    // Sorted in the query, so that the result lines up with the serials list.
    QCOMPARE(shell(QStringLiteral("SELECT meterSerial FROM Meter ORDER BY meterSerial;")), serials);
    QCOMPARE(window->getCurrentPage(), QStringLiteral("u_SequenceSelector"));
}

// The first meter is stored and sent with its new key. The second has no serial, so it goes out
// with key 0 and gets no row, after a message that its results will not be saved.
void tst_PazzikMeterInfo::meterWithoutSerialIsSentUnstored()
{
    u_MeterInfo* page = open(2, inserted(2), blanks(2));
    page->form()->txtSerialNo->setText(QStringLiteral("B1"));
    next(page);
    next(page, {QStringLiteral("enter")});
    QCOMPARE(seen, QStringList{QStringLiteral(
                       "Test results will not be saved for bypassed sockets and meters that do not have serial")});
    QCOMPARE(core->meterLists.size(), 1);
    const QVector<Meter>& sent = core->meterLists.first();
    QVERIFY(sent.at(0).recordKey != 0);
    QCOMPARE(sent.at(1).recordKey, qint64(0));
    QCOMPARE(sent.at(1).meterSerial, QString());
    // The key in the list sent to the core must be the one in the table.
    QCOMPARE(shell(QStringLiteral("SELECT meterSerial, recordKey FROM Meter;")),
             QStringList{QStringLiteral("B1|%1").arg(sent.at(0).recordKey)});
    // Two meters, form 9 and the service name from the status set in open().
    QCOMPARE(core->requests.last(), QStringLiteral("setMeterInfo 2 9 SP 3-Wire, Residential"));
}

void tst_PazzikMeterInfo::storedMetersSentAsStored_data()
{
    QTest::addColumn<QString>("newModel");
    QTest::newRow("unchanged") << "";
    QTest::newRow("model changed") << "Model Z";
}

// A stored meter goes to the core under its key; a changed model becomes a
// new revision without a question and without a reason.
void tst_PazzikMeterInfo::storedMetersSentAsStored()
{
    QFETCH(QString, newModel);
    MeterDbShell::Row row{333, QStringLiteral("SN-3")};
    // Values a revision could wrongly inherit or lose: the expected row below has an empty reason
    // but keeps the modification number 2.
    row.reason = QStringLiteral("old reason");
    row.modification = 2;
    storeMeter(row);
    const Meter stored = u_Page::myDB().getMeter(QStringLiteral("SN-3"));
    u_MeterInfo* page = open(1, inserted(1), {stored});
    if (!newModel.isEmpty())
        page->form()->txtModel->setText(newModel);
    next(page);
    QCOMPARE(seen, QStringList());
    QCOMPARE(core->meterLists.size(), 1);
    const Meter sent = core->meterLists.first().first();
    if (newModel.isEmpty()) {
        // An unchanged meter is sent as it was read, and no second row is written.
        QCOMPARE(sent, stored);
        QCOMPARE(shell(QStringLiteral("SELECT COUNT(*) FROM Meter;")), QStringList{QStringLiteral("1")});
        return;
    }
    QVERIFY(sent.recordKey != 333);
    QCOMPARE(shell(QStringLiteral("SELECT recordKey, meterModel, revReason, modificationNum, insertedBy, previousKey "
                                  "FROM Meter WHERE recordKey <> 333;")),
             QStringList{QStringLiteral("%1|Model Z||2|tech|333").arg(sent.recordKey)});
}

// A stored meter with a new serial is a major change: the page asks, then wants a reason, and only
// then writes the revision.
void tst_PazzikMeterInfo::newSerialOfStoredMeterAsksAndStoresReason()
{
    storeMeter({444, QStringLiteral("SN-4")});
    const Meter stored = u_Page::myDB().getMeter(QStringLiteral("SN-4"));
    u_MeterInfo* page = open(1, inserted(1), {stored});
    page->form()->txtSerialNo->setText(QStringLiteral("SN-40"));
    QCOMPARE(page->form()->txtSerialNo->styleSheet(), QStringLiteral("color: black;"));
    // Takes pictures of the popups while next() handles the key. None of the checks below depends
    // on it.
    auto* shot = new QTimer(this);
    auto saved = std::make_shared<QSet<QString>>();
    connect(shot, &QTimer::timeout, this, [this, shot, saved] {
        auto* box = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        // Waits until the dialog is on the screen and has its text, because the text decides the
        // name of the picture.
        if (!box || !box->isVisible() || MeterDbShell::popupText(box).isEmpty())
            return;
        const QString name = MeterDbShell::popupText(box).startsWith(QLatin1String("A Meter"))
            ? QStringLiteral("u_MeterInfo-majorChange")
            : QStringLiteral("u_MeterInfo-reason");
        // The timer fires again while the same popup is open, so each name is saved once; after
        // both it stops.
        if (saved->contains(name))
            return;
        saved->insert(name);
        savePopup(box, name);
        if (saved->size() == 2)
            shot->stop();
    });
    shot->start(5);
    next(page, {QStringLiteral("yes"), QStringLiteral("reply:meter swapped")});
    QCOMPARE(seen, (QStringList{QStringLiteral("A Meter with this serial already exists. The changes made may result "
                                               "in existing test results with incompatible Meter information. Proceed?"),
                                QStringLiteral("Please enter a reason for the major changes made for Meter SN SN-40")}));
    // The new row carries the typed reason and names 444 as the row it replaces.
    QCOMPARE(shell(QStringLiteral("SELECT meterSerial, revReason, modificationNum, previousKey FROM Meter "
                                  "WHERE recordKey <> 444;")),
             QStringList{QStringLiteral("SN-40|meter swapped|1|444")});
    QCOMPARE(core->meterLists.size(), 1);
    const Meter sent = core->meterLists.first().first();
    QCOMPARE(sent.meterSerial, QStringLiteral("SN-40"));
    // What the core receives equals the record read back from the database.
    QCOMPARE(sent, u_Page::myDB().getMeter(QStringLiteral("SN-40")));
}

// Three ways to refuse. A prompt closed without a reply and a reason of blanks both stop the save
// here, whereas the meter editor page still saves when its prompt is closed.
void tst_PazzikMeterInfo::refusedMajorChangeStoresNothingAndAsksAgain_data()
{
    QTest::addColumn<Answers>("answers");
    QTest::newRow("NO") << Answers{QStringLiteral("no")};
    QTest::newRow("reason prompt closed") << Answers{QStringLiteral("yes"), QStringLiteral("close")};
    QTest::newRow("empty reason") << Answers{QStringLiteral("yes"), QStringLiteral("reply:  ")};
}

// The new key of a refused revision stays off the socket, so the next NEXT
// finds the stored meter changed again and asks again.
void tst_PazzikMeterInfo::refusedMajorChangeStoresNothingAndAsksAgain()
{
    QFETCH(Answers, answers);
    storeMeter({555, QStringLiteral("SN-5")});
    u_MeterInfo* page = open(1, inserted(1), {u_Page::myDB().getMeter(QStringLiteral("SN-5"))});
    page->form()->txtSerialNo->setText(QStringLiteral("SN-55"));
    next(page, answers);
    QCOMPARE(seen.size(), answers.size());
    QVERIFY(core->meterLists.isEmpty());
    QCOMPARE(shell(QStringLiteral("SELECT COUNT(*) FROM Meter;")), QStringList{QStringLiteral("1")});
    // The socket still holds the stored key. With a key that has no row, the next NEXT would have
    // nothing to compare with.
    QCOMPARE(page->meters().first().recordKey, qint64(555));

    seen.clear();
    // One popup this time: NO ends it before the reason prompt.
    next(page, {QStringLiteral("no")});
    QCOMPARE(seen.size(), 1);
    QVERIFY(seen.first().startsWith(QLatin1String("A Meter with this serial already exists.")));
    QVERIFY(core->meterLists.isEmpty());
}

void tst_PazzikMeterInfo::onlyTheChangedSocketIsAskedAbout()
{
    storeMeter({601, QStringLiteral("SN-61")});
    storeMeter({602, QStringLiteral("SN-62")});
    DatabaseHandle& db = u_Page::myDB();
    u_MeterInfo* page =
        open(2, inserted(2), {db.getMeter(QStringLiteral("SN-61")), db.getMeter(QStringLiteral("SN-62"))});
    // Leaves the first socket untouched, so it must raise no question later.
    next(page);
    page->form()->txtSerialNo->setText(QStringLiteral("SN-620"));
    next(page, {QStringLiteral("yes"), QStringLiteral("reply:relabelled")});
    // One question and one reason prompt, both for the second socket.
    QCOMPARE(seen.size(), 2);
    QCOMPARE(seen.at(1), QStringLiteral("Please enter a reason for the major changes made for Meter SN SN-620"));
    // The old SN-62 stays beside its revision SN-620.
    QCOMPARE(shell(QStringLiteral("SELECT meterSerial FROM Meter ORDER BY meterSerial;")),
             (QStringList{QStringLiteral("SN-61"), QStringLiteral("SN-62"), QStringLiteral("SN-620")}));
    QCOMPARE(core->meterLists.first().at(0).recordKey, qint64(601));
}

// shownAs is the text in the field. A combo box without a matching entry shows nothing; a spin box
// limits or rounds: 120 becomes 99.990, 1.2346 becomes 1.235 and 1.125 becomes 1.13.
void tst_PazzikMeterInfo::untouchedFieldsKeepStoredValues_data()
{
    QTest::addColumn<QString>("column");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("shownAs");
    QTest::newRow("voltage outside the list") << "meterVoltage" << "208.0" << "";
    QTest::newRow("Kh above the box") << "meterKh" << "120.0" << "99.990";
    QTest::newRow("Kh with four decimals") << "meterKh" << "1.2346" << "1.235";
    QTest::newRow("class 2") << "meterClass" << "2" << "";
    QTest::newRow("accuracy class 0.3") << "meterAccuracyClass" << "0.3" << "";
    QTest::newRow("multiplier with three decimals") << "multiplier" << "1.125" << "1.13";
}

// Stepping to the next socket writes the shown one back: a value the field
// cannot show stays as stored unless the operator changes the field.
void tst_PazzikMeterInfo::untouchedFieldsKeepStoredValues()
{
    QFETCH(QString, column);
    QFETCH(QString, stored);
    QFETCH(QString, shownAs);
    storeMeter({701, QStringLiteral("SN-71")});
    QCOMPARE(shell(QStringLiteral("UPDATE Meter SET %1 = %2;").arg(column, stored)), QStringList());
    const Meter before = u_Page::myDB().getMeter(QStringLiteral("SN-71"));
    // The blank second meter gives NEXT a socket to step to, which is what writes the first one
    // back.
    u_MeterInfo* page = open(2, inserted(2), {before, Meter(quint8(9))});
    const QMap<QString, QWidget*> fields = {{QStringLiteral("meterVoltage"), page->form()->cmbVoltage},
                                            {QStringLiteral("meterKh"), page->form()->spnKh},
                                            {QStringLiteral("meterClass"), page->form()->cmbClass},
                                            {QStringLiteral("meterAccuracyClass"), page->form()->cmbAccClass},
                                            {QStringLiteral("multiplier"), page->form()->spnMtrMult}};
    QWidget* field = fields.value(column);
    // The fields are combo boxes or spin boxes; a failed qobject_cast gives null and selects the
    // other branch.
    const QString shown = qobject_cast<QComboBox*>(field) ? qobject_cast<QComboBox*>(field)->currentText()
                                                          : qobject_cast<QDoubleSpinBox*>(field)->text();
    QCOMPARE(shown, shownAs);
    next(page);
    QCOMPARE(page->socketIndex(), 1);
    // A Kh shown as 1.235 must still be 1.2346 in the list.
    QCOMPARE(page->meters().at(0), before);
}

// The list runs from 480 at index 0 to 10 at index 5.
void tst_PazzikMeterInfo::classSetsTestAmps()
{
    u_MeterInfo* page = open(1, inserted(1), blanks(1));
    QComboBox* classes = page->form()->cmbClass;
    QCOMPARE(classes->itemText(0), QStringLiteral("480"));
    QCOMPARE(classes->itemText(5), QStringLiteral("10"));
    classes->setCurrentIndex(classes->findText(QStringLiteral("100")));
    // setCurrentIndex() does not emit textActivated, so the test emits it to act as the operator's
    // choice.
    emit classes->textActivated(QStringLiteral("100"));
    QCOMPARE(page->form()->spnTA->value(), 15.0);
}

// code 0 means that the core took the meters. The next page then depends on the entry: the menu
// leads to the sequence selector, the drive setup and the unit test both lead to the unit test
// setup.
void tst_PazzikMeterInfo::coreAnswer_data()
{
    QTest::addColumn<QString>("from");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("page");
    QTest::newRow("refused") << "u_MainMenu" << 4 << "u_MeterInfo";
    QTest::newRow("taken, from the menu") << "u_MainMenu" << 0 << "u_SequenceSelector";
    QTest::newRow("taken, from the drive setup") << "u_DriveSetup" << 0 << "u_UnitTestSetup";
    QTest::newRow("taken, from the unit test") << "u_UnitTestSetup" << 0 << "u_UnitTestSetup";
}

void tst_PazzikMeterInfo::coreAnswer()
{
    QFETCH(QString, from);
    QFETCH(int, code);
    QFETCH(QString, page);
    u_MeterInfo* info = open(2, inserted(2), blanks(2), 9, from);
    // A result is scripted only for the refusal; otherwise the core gives its usual answer.
    if (code != 0)
        core->results.insert(QStringLiteral("setMeterInfo"),
                             ErrorCodeString(code, QStringLiteral("Unknown service")));
    info->form()->txtSerialNo->setText(QStringLiteral("C1"));
    next(info);
    info->form()->txtSerialNo->setText(QStringLiteral("C2"));
    answer(code != 0 ? Answers{QStringLiteral("enter")} : Answers());
    // The key is sent directly and the outcome awaited, in place of next(). On a refusal the
    // expected page is already showing, so it is the wait for the message that proves the answer
    // came.
    QVERIFY(info->handleKey(Qt::Key_F4));
    QTRY_COMPARE(window->getCurrentPage(), page);
    if (code != 0) {
        QTRY_COMPARE(seen, QStringList{QStringLiteral("Failed to set meter info: 4: Unknown service")});
        // The page stays on the socket from which the list was sent.
        QCOMPARE(info->socketIndex(), 1);
    }
}

void tst_PazzikMeterInfo::nextWaitsForTheCore()
{
    u_MeterInfo* page = open(1, inserted(1), blanks(1));
    // Set after open(), so that it holds back the answer to the request under test.
    core->holdAnswers = true;
    page->form()->txtSerialNo->setText(QStringLiteral("D1"));
    next(page);
    // The second F4 arrives while the first request is unanswered. It is accepted as handled but
    // must neither send the list again nor store a second row.
    next(page);
    QCOMPARE(core->count(QStringLiteral("setMeterInfo")), 1);
    QVERIFY(page->isWaitingForCore());
    core->release();
    QTRY_COMPARE(window->getCurrentPage(), QStringLiteral("u_SequenceSelector"));
    QCOMPARE(shell(QStringLiteral("SELECT COUNT(*) FROM Meter;")), QStringList{QStringLiteral("1")});
}

// Only a page entered from the menu puts the core back into idle mode when it is cancelled. From
// the unit test, CANCEL leads to the drive setup and not back to the page it came from.
void tst_PazzikMeterInfo::cancelOnFirstSocket_data()
{
    QTest::addColumn<QString>("from");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("to");
    QTest::addColumn<int>("idleRequests");
    // The cast is needed because QTest compares the type of each value with the int of its column.
    QTest::newRow("F1 from the menu") << "u_MainMenu" << int(Qt::Key_F1) << "u_MainMenu" << 1;
    QTest::newRow("PageUp from the menu") << "u_MainMenu" << int(Qt::Key_PageUp) << "u_MainMenu" << 1;
    QTest::newRow("F1 from the drive setup") << "u_DriveSetup" << int(Qt::Key_F1) << "u_DriveSetup" << 0;
    QTest::newRow("F1 from the unit test") << "u_UnitTestSetup" << int(Qt::Key_F1) << "u_DriveSetup" << 0;
}

void tst_PazzikMeterInfo::cancelOnFirstSocket()
{
    QFETCH(QString, from);
    QFETCH(int, key);
    QFETCH(QString, to);
    QFETCH(int, idleRequests);
    u_MeterInfo* page = open(2, inserted(2), blanks(2), 9, from);
    // A typed serial shows that cancelling drops the input: nothing is sent and nothing stored.
    page->form()->txtSerialNo->setText(QStringLiteral("E1"));
    QVERIFY(page->handleKey(key));
    ScriptedPazzikCore::settle();
    QCOMPARE(window->getCurrentPage(), to);
    QCOMPARE(core->count(QStringLiteral("gotoIdleMode")), idleRequests);
    QVERIFY(core->meterLists.isEmpty());
    QCOMPARE(shell(QStringLiteral("SELECT COUNT(*) FROM Meter;")), QStringList{QStringLiteral("0")});
}

// A socketless unit keeps no meters: the page sends the form alone.
void tst_PazzikMeterInfo::emptyListSendsTheFormOnly()
{
    u_MeterInfo* page = open(0, {}, {}, 9);
    QVERIFY(!page->form()->txtSerialNo->isEnabled());
    QCOMPARE(window->getPageTitle(), QStringLiteral("METER INFO"));
    next(page);
    QCOMPARE(core->meterLists.size(), 1);
    // The list is not sent empty: one meter without a serial carries the form number.
    QCOMPARE(core->meterLists.first().size(), 1);
    QCOMPARE(core->meterLists.first().first().meterSerial, QString());
    QCOMPARE(core->meterLists.first().first().meterForm, 9);
    QCOMPARE(shell(QStringLiteral("SELECT COUNT(*) FROM Meter;")), QStringList{QStringLiteral("0")});
}

// The moc include that follows supplies the meta object code of the class defined above; it has to
// come after the class.
ORVANE_TEST_MAIN(tst_PazzikMeterInfo)
#include "tst_PazzikMeterInfo.moc"
