/*
 * Drives the meter editor page in a main window with a scripted core, and checks what the operator
 * sees against what lands in the Meter table. Page and tests share one SQLite file: the page uses
 * its own database handle, the tests mostly the sqlite3 shell. init() leaves one stored meter,
 * ED-1 under key 500, so a row count of 1 means that no row was added. A test opens the page with
 * edit(), changes fields through form() and calls press(), which sets up the popup answers before
 * it sends the key.
 */
#include "helpers/MeterDbShell.h"
#include "helpers/ModalAnswer.h"
#include "helpers/ScriptedPazzikCore.h"
#include "helpers/TestRegistry.h"

#include "Common/drivers/RootPath.h"
#include "Common/ui/utils/u_CustomTableWidget.h"
#include "ui/equipment/Ui_u_MeterInfoEditor.h"
#include "ui/equipment/u_MeterDb.h"
#include "ui/equipment/u_MeterInfoEditor.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

// Each popup's answer in order: "yes", "no", "enter", "reply:<text>", "close".
using Answers = QStringList;

class tst_PazzikMeterEditor : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void storedMeterShowsItsOwnValues();
    void newMeterTakesTheLibraryValues();
    void usedSerialRefused();
    void emptySerialRefused();
    void makerChangeSavesRevisionWithoutQuestion();
    void formChange_data();
    void formChange();
    void formChoiceFills_data();
    void formChoiceFills();
    void classSetsTestAmps_data();
    void classSetsTestAmps();
    void valuesTheFieldsCannotShow_data();
    void valuesTheFieldsCannotShow();
    void pageUpAsksOnlyAfterChanges_data();
    void pageUpAsksOnlyAfterChanges();

private:
    // Visits the meter list before the editor, the page the tests expect to return to. A default
    // Meter() opens the form for a new meter; one read with stored() opens it for editing.
    u_MeterInfoEditor* edit(const Meter& meter)
    {
        PazzikPreferences prefs;
        // The save tests look for this name in the insertedBy column.
        prefs.userName = QStringLiteral("tech");
        window = ScriptedPazzikCore::startWindow(PazzikConfig(), ScriptedPazzikCore::defaultFixed(), prefs);
        core = new ScriptedPazzikCore(window);
        window->gotoPage(QStringLiteral("u_MeterDb"), true);
        window->gotoPage(QStringLiteral("u_MeterInfoEditor"), true);
        auto* page = qobject_cast<u_MeterInfoEditor*>(window->getPageWidget(QStringLiteral("u_MeterInfoEditor")));
        page->loadMeterInfo(meter);
        return page;
    }
    // Reads through the application's handle, so the result can be compared with what the page
    // returns. Once a serial has several revisions, this gives the newest one.
    Meter stored(const QString& serial) { return u_Page::myDB().getMeter(serial); }
    // Sets up the replies for popups that open later. An empty list installs no handler, because
    // takeFirst() needs at least one entry.
    void answer(const Answers& answers)
    {
        // The handler runs after answer() has returned and uses up the list from call to call, so
        // the list lives on the heap and is shared with the lambda.
        auto left = std::make_shared<Answers>(answers);
        if (left->isEmpty())
            return;
        whenModal([this, left](QWidget* popup) {
            // The text is taken before the reply, since the reply closes the popup.
            seen << MeterDbShell::popupText(popup);
            const QString step = left->takeFirst();
            if (step == QLatin1String("yes"))
                popup->findChild<QPushButton*>(QStringLiteral("btnYes"))->click();
            else if (step == QLatin1String("no"))
                popup->findChild<QPushButton*>(QStringLiteral("btnNo"))->click();
            else if (step.startsWith(QLatin1String("reply:"))) {
                // mid(6) drops the six characters of "reply:", so "reply:new register" types "new
                // register".
                popup->findChild<QLineEdit*>(QStringLiteral("txtInput"))->setText(step.mid(6));
                QTest::keyClick(popup, Qt::Key_Return);
            } else if (step == QLatin1String("close"))
                qobject_cast<QDialog*>(popup)->reject();
            else
                QTest::keyClick(popup, Qt::Key_Return);
            // True once the last reply has been given.
            return left->isEmpty();
        });
    }
    // The replies must be in place before the key is sent, as the key may open a popup at once.
    // The wait at the end compares the total in seen, so seen has to be empty on entry; with no
    // answers it checks that no popup has been recorded.
    void press(u_MeterInfoEditor* page, int key, const Answers& answers = Answers())
    {
        answer(answers);
        QVERIFY(page->handleKey(key));
        QTRY_COMPARE(seen.size(), answers.size());
    }
    // Setting the index from code does not emit the activated signals, which Qt keeps for a choice
    // by the user. They are emitted by hand, so that the page reacts as it would to an operator. A
    // text outside the list gives index -1, which clears the selection.
    void choose(QComboBox* box, const QString& text)
    {
        box->setCurrentIndex(box->findText(text));
        emit box->activated(box->currentIndex());
        emit box->textActivated(text);
    }
    // Writes are compared with an empty list, queries with one string per row whose columns are
    // joined by "|".
    QStringList shell(const QString& sql) { return MeterDbShell::run(dbFile, sql); }
    // Adds a library entry for form 9: base A, 240 V, Kh 7.2, class 200, 30 test amps, accuracy
    // class 0.5, code LIB9, multiplier 2, with demand. Without this call the library is empty,
    // because init() clears it.
    void library9() { QCOMPARE(shell(MeterDbShell::insertLibrary(90, 9, "A", 240, 7.2, 200, 30, 0.5, "LIB9", 2, true)), QStringList()); }

    QTemporaryDir root;
    QString dbFile;
    u_MainWindow* window = nullptr;
    ScriptedPazzikCore* core = nullptr;
    // Popup texts in the order they appeared. A test that presses twice has to clear it in
    // between.
    QStringList seen;
};

void tst_PazzikMeterEditor::initTestCase()
{
    // The root has to be set before the first resolve(), so that the database path falls inside
    // the temporary directory.
    RootPath::setRoot(root.path());
    QDir().mkpath(RootPath::resolve(QStringLiteral("/home/root/Pazzik")));
    dbFile = RootPath::resolve(QStringLiteral("/home/root/Pazzik/Pazzik.db"));
    MeterDbShell::freshDatabase(dbFile);
    // Skipping here skips the whole class: init() already needs the shell for each test.
    if (QStandardPaths::findExecutable(QStringLiteral("sqlite3")).isEmpty())
        QSKIP("needs the sqlite3 shell");
}

// Runs before each test and each data row, so no row sees the meters saved by another.
void tst_PazzikMeterEditor::init()
{
    QCOMPARE(shell(QStringLiteral("DELETE FROM Meter; DELETE FROM MeterLibrary;")), QStringList());
    // The other columns take the defaults of Row; storedMeterShowsItsOwnValues() spells many of
    // them out, such as base S, 120 V, class 20 and Kh 1.8.
    MeterDbShell::Row row(500, QStringLiteral("ED-1"));
    row.maker = QStringLiteral("Acme");
    row.code = QStringLiteral("OWN1");
    QCOMPARE(shell(MeterDbShell::insert(row)), QStringList());
    seen.clear();
}

// The core was constructed with the window, so it goes first. The events still pending are then
// handled before the next test builds its own window.
void tst_PazzikMeterEditor::cleanup()
{
    delete core;
    core = nullptr;
    delete window;
    window = nullptr;
    QApplication::processEvents();
}

// The library entry of the form differs in every value; a stored meter
// still shows, keeps and saves its own.
void tst_PazzikMeterEditor::storedMeterShowsItsOwnValues()
{
    library9();
    u_MeterInfoEditor* page = edit(stored(QStringLiteral("ED-1")));
    const Ui_u_MeterInfoEditor* ui = page->form();
    QCOMPARE(window->getPageTitle(), QStringLiteral("EDIT METER INFO"));
    // The serial identifies the stored meter, so it is locked here; a new meter has it enabled.
    QVERIFY(!ui->txtSerialNo->isEnabled());
    QCOMPARE(ui->cmbBase->currentText(), QStringLiteral("S"));
    QCOMPARE(ui->cmbVoltage->currentText(), QStringLiteral("120"));
    QCOMPARE(ui->cmbClass->currentText(), QStringLiteral("20"));
    QCOMPARE(ui->cmbAccClass->currentText(), QStringLiteral("1.0"));
    QCOMPARE(ui->spnKh->value(), 1.8);
    QCOMPARE(ui->spnTA->value(), 2.5);
    QCOMPARE(ui->txtFuncCode->text(), QStringLiteral("OWN1"));
    QVERIFY(!ui->chkDemand->isChecked());
    QCOMPARE(window->getButtonText(3), QStringLiteral("SAVE"));
    // Reading the fields back has to give a meter equal to the stored one. Otherwise the F4 below
    // would meet a changed meter although nobody touched a field.
    QCOMPARE(page->getMeterInfoFromUI(), stored(QStringLiteral("ED-1")));
    const QString folder = QCoreApplication::applicationDirPath() + QStringLiteral("/../artefacts/pazzik");
    QDir().mkpath(folder);
    window->grab().save(folder + QStringLiteral("/ui-800x480-u_MeterInfoEditor.png"));

    // Unchanged: nothing written, back to the list with the meter selected.
    press(page, Qt::Key_F4);
    QCOMPARE(shell(QStringLiteral("SELECT COUNT(*) FROM Meter;")), QStringList{QStringLiteral("1")});
    QCOMPARE(window->getCurrentPage(), QStringLiteral("u_MeterDb"));
    auto* list = qobject_cast<u_MeterDb*>(window->getPageWidget(QStringLiteral("u_MeterDb")));
    // Column 0 of the list holds the serial.
    QCOMPARE(list->table()->item(list->table()->selectedItems().value(0)->row(), 0)->text(), QStringLiteral("ED-1"));
}

// With no stored values to protect, the form starts from the library entry, and the serial is the
// one field the test has to fill.
void tst_PazzikMeterEditor::newMeterTakesTheLibraryValues()
{
    library9();
    u_MeterInfoEditor* page = edit(Meter());
    const Ui_u_MeterInfoEditor* ui = page->form();
    QCOMPARE(window->getPageTitle(), QStringLiteral("NEW METER INFO"));
    QVERIFY(ui->txtSerialNo->isEnabled());
    QCOMPARE(ui->cmbBase->currentText(), QStringLiteral("A"));
    QCOMPARE(ui->cmbVoltage->currentText(), QStringLiteral("240"));
    QCOMPARE(ui->cmbClass->currentText(), QStringLiteral("200"));
    QCOMPARE(ui->cmbAccClass->currentText(), QStringLiteral("0.5"));
    QCOMPARE(ui->spnKh->value(), 7.2);
    QCOMPARE(ui->spnTA->value(), 30.0);
    QCOMPARE(ui->spnMtrMult->value(), 2.0);
    QCOMPARE(ui->txtFuncCode->text(), QStringLiteral("LIB9"));
    QVERIFY(ui->chkDemand->isChecked());

    ui->txtSerialNo->setText(QStringLiteral("NEW-1"));
    press(page, Qt::Key_F4, {QStringLiteral("enter")});
    QCOMPARE(seen, QStringList{QStringLiteral("Successfully saved meter: NEW-1")});
    // The row proves that the library values were saved and not just displayed; "tech" comes from
    // the preferences set in edit().
    QCOMPARE(shell(QStringLiteral("SELECT meterBase, meterVoltage, meterClass, meterKh, meterTA, multiplier, "
                                  "meterFunctionalityCode, hasDemand, insertedBy FROM Meter WHERE meterSerial = 'NEW-1';")),
             QStringList{QStringLiteral("A|240.0|200|7.2|30.0|2|LIB9|1|tech")});
    // The page may change only after the message has closed, hence the wait.
    QTRY_COMPARE(window->getCurrentPage(), QStringLiteral("u_MeterDb"));
    auto* list = qobject_cast<u_MeterDb*>(window->getPageWidget(QStringLiteral("u_MeterDb")));
    QCOMPARE(list->table()->item(list->table()->selectedItems().value(0)->row(), 0)->text(), QStringLiteral("NEW-1"));
}

// ED-1 is taken by the meter from init(). The refusal keeps the operator on the page with SAVE
// (button 3, key F4) enabled, so the serial can be corrected and saved again.
void tst_PazzikMeterEditor::usedSerialRefused()
{
    u_MeterInfoEditor* page = edit(Meter());
    page->form()->txtSerialNo->setText(QStringLiteral("ED-1"));
    press(page, Qt::Key_F4, {QStringLiteral("enter")});
    QCOMPARE(seen, QStringList{QStringLiteral("The meter serial number is already in use. Please enter a different one.")});
    QCOMPARE(shell(QStringLiteral("SELECT COUNT(*) FROM Meter;")), QStringList{QStringLiteral("1")});
    QCOMPARE(window->getCurrentPage(), QStringLiteral("u_MeterInfoEditor"));
    QVERIFY(window->isButtonEnabled(3));
}

void tst_PazzikMeterEditor::emptySerialRefused()
{
    u_MeterInfoEditor* page = edit(Meter());
    press(page, Qt::Key_F4, {QStringLiteral("enter")});
    QCOMPARE(seen, QStringList{QStringLiteral("Please enter the meter serial number.")});
    // The one row is ED-1 from init(); nothing was added without a serial.
    QCOMPARE(shell(QStringLiteral("SELECT COUNT(*) FROM Meter;")), QStringList{QStringLiteral("1")});
}

// Each saved change is a new row that names the row it replaces: two edits
// make a chain of three rows.
void tst_PazzikMeterEditor::makerChangeSavesRevisionWithoutQuestion()
{
    // Gives the old row a reason and a number to tell apart what a revision inherits: the new row
    // below has an empty reason but still carries 3.
    QCOMPARE(shell(QStringLiteral("UPDATE Meter SET revReason = 'earlier', modificationNum = 3;")), QStringList());
    u_MeterInfoEditor* page = edit(stored(QStringLiteral("ED-1")));
    page->form()->txtMfg->setCurrentText(QStringLiteral("Other Maker"));
    press(page, Qt::Key_F4, {QStringLiteral("enter")});
    QCOMPARE(seen, QStringList{QStringLiteral("Successfully saved meter: ED-1")});
    QCOMPARE(shell(QStringLiteral("SELECT meterManufacturer, revReason, modificationNum, insertedBy, previousKey "
                                  "FROM Meter WHERE recordKey <> 500;")),
             QStringList{QStringLiteral("Other Maker||3|tech|500")});
    // Two rows now bear the serial ED-1, and the lookup returns the new one.
    const Meter first = stored(QStringLiteral("ED-1"));
    QCOMPARE(first.meterManufacturer, QStringLiteral("Other Maker"));

    // press() counts the texts in seen; with the earlier message left in, it would find 2 instead
    // of 1.
    seen.clear();
    page = edit(first);
    page->form()->txtModel->setText(QStringLiteral("Model 2"));
    press(page, Qt::Key_F4, {QStringLiteral("enter")});
    const qint64 second = stored(QStringLiteral("ED-1")).recordKey;
    // The second edit points at the first revision and not at 500, so the chain runs from the
    // newest row to the first revision to 500.
    QCOMPARE(shell(QStringLiteral("SELECT previousKey, meterModel FROM Meter WHERE recordKey = %1;").arg(second)),
             QStringList{QStringLiteral("%1|Model 2").arg(first.recordKey)});
    QCOMPARE(shell(QStringLiteral("SELECT COUNT(*) FROM Meter;")), QStringList{QStringLiteral("3")});
}

// newRow is the expected "form|reason|modification|previous key" of the added row; empty means
// that nothing may be stored.
void tst_PazzikMeterEditor::formChange_data()
{
    QTest::addColumn<Answers>("answers");
    QTest::addColumn<QString>("newRow");
    QTest::newRow("YES with a reason") << Answers{"yes", "reply:new register", "enter"} << "12|new register|1|500";
    // Closing the reason prompt does not stop the save: the revision is written with the reason of
    // the row it replaces.
    QTest::newRow("YES, prompt closed") << Answers{"yes", "close", "enter"} << "12|earlier|1|500";
    QTest::newRow("NO") << Answers{"no"} << "";
}

// A changed form counts as a major change, so F4 asks first, unlike the maker and model edits
// above.
void tst_PazzikMeterEditor::formChange()
{
    QFETCH(Answers, answers);
    QFETCH(QString, newRow);
    QCOMPARE(shell(QStringLiteral("UPDATE Meter SET revReason = 'earlier';")), QStringList());
    u_MeterInfoEditor* page = edit(stored(QStringLiteral("ED-1")));
    choose(page->form()->cmbForm, QStringLiteral("12"));
    press(page, Qt::Key_F4, answers);
    QCOMPARE(seen.value(0), QStringLiteral("The changes made may result in existing test results with incompatible "
                                           "Meter information. Proceed?"));
    // After NO there is a single popup, so the reason prompt is checked only for the longer answer
    // lists.
    if (answers.size() > 1)
        QCOMPARE(seen.value(1), QStringLiteral("Please enter a reason for the major changes made"));
    const QStringList rows =
        shell(QStringLiteral("SELECT meterForm, revReason, modificationNum, previousKey FROM Meter WHERE recordKey <> 500;"));
    QCOMPARE(rows, newRow.isEmpty() ? QStringList() : QStringList{newRow});
    QCOMPARE(window->getCurrentPage(), newRow.isEmpty() ? QStringLiteral("u_MeterInfoEditor") : QStringLiteral("u_MeterDb"));
}

// The same choice of form 9 has two sources: the library entry if there is one, otherwise the
// built-in values of the form.
void tst_PazzikMeterEditor::formChoiceFills_data()
{
    QTest::addColumn<bool>("withLibrary");
    QTest::addColumn<double>("kh");
    QTest::addColumn<QString>("meterClass");
    QTest::addColumn<QString>("volts");
    QTest::addColumn<double>("ta");
    QTest::addColumn<double>("multiplier");
    QTest::newRow("library entry") << true << 7.2 << "200" << "240" << 30.0 << 2.0;
    QTest::newRow("form table") << false << 1.8 << "20" << "120" << 2.5 << 1.0;
}

void tst_PazzikMeterEditor::formChoiceFills()
{
    QFETCH(bool, withLibrary);
    QFETCH(double, kh);
    QFETCH(QString, meterClass);
    QFETCH(QString, volts);
    QFETCH(double, ta);
    QFETCH(double, multiplier);
    if (withLibrary)
        library9();
    // Starts from form 2 with Kh 3.6 and multiplier 3, values found in neither data row, so a
    // field the choice failed to fill would show up. Without a library, Kh has to go from 3.6 to
    // 1.8 and the multiplier from 3 to 1.
    MeterDbShell::Row form2(501, QStringLiteral("ED-2"));
    form2.form = 2;
    form2.multiplier = 3;
    form2.kh = 3.6;
    form2.kt = 3.6;
    QCOMPARE(shell(MeterDbShell::insert(form2)), QStringList());
    u_MeterInfoEditor* page = edit(stored(QStringLiteral("ED-2")));
    const Ui_u_MeterInfoEditor* ui = page->form();
    choose(ui->cmbForm, QStringLiteral("9"));
    QCOMPARE(ui->spnKh->value(), kh);
    // Kt is filled along with Kh and takes the same value.
    QCOMPARE(ui->spnKt->value(), kh);
    QCOMPARE(ui->cmbClass->currentText(), meterClass);
    QCOMPARE(ui->cmbVoltage->currentText(), volts);
    QCOMPARE(ui->spnTA->value(), ta);
    QCOMPARE(ui->spnMtrMult->value(), multiplier);
    // What the form put there is what would be saved.
    const Meter read = page->getMeterInfoFromUI();
    QCOMPARE(read.meterForm, 9);
    QCOMPARE(read.meterKh, kh);
    QCOMPARE(read.multiplier, multiplier);
}

// Pairs of meter class and the test amps that choosing it has to put in the field, such as class
// 200 and 30 A.
void tst_PazzikMeterEditor::classSetsTestAmps_data()
{
    QTest::addColumn<QString>("className");
    QTest::addColumn<double>("ta");
    QTest::newRow("10") << "10" << 2.5;
    QTest::newRow("100") << "100" << 15.0;
    QTest::newRow("200") << "200" << 30.0;
    QTest::newRow("480") << "480" << 50.0;
}

void tst_PazzikMeterEditor::classSetsTestAmps()
{
    QFETCH(QString, className);
    QFETCH(double, ta);
    u_MeterInfoEditor* page = edit(Meter());
    choose(page->form()->cmbClass, className);
    QCOMPARE(page->form()->spnTA->value(), ta);
}

// Each update is the SET part of an UPDATE on ED-1. The values go in through the shell, because
// the fields could not enter them.
void tst_PazzikMeterEditor::valuesTheFieldsCannotShow_data()
{
    QTest::addColumn<QString>("update");
    QTest::newRow("208 V") << "meterVoltage = 208";
    QTest::newRow("Kh 120") << "meterKh = 120, meterKt = 1.2";
    QTest::newRow("class 2") << "meterClass = 2";
    QTest::newRow("accuracy class 0.3") << "meterAccuracyClass = 0.3";
}

// A stored value no field can show stays as it is: unchanged, the meter is
// equal to the stored one; changed elsewhere, it is saved with the value (or
// refused by the record's own check).
void tst_PazzikMeterEditor::valuesTheFieldsCannotShow()
{
    QFETCH(QString, update);
    QCOMPARE(shell(QStringLiteral("UPDATE Meter SET ") + update + QLatin1Char(';')), QStringList());
    const Meter before = stored(QStringLiteral("ED-1"));
    u_MeterInfoEditor* page = edit(before);
    // The values must come from the stored record where the fields cannot hold them; taken from
    // the field alone, a Kh of 120 would come back altered.
    QCOMPARE(page->getMeterInfoFromUI(), before);
    page->form()->txtModel->setText(QStringLiteral("changed"));
    press(page, Qt::Key_F4, {QStringLiteral("enter")});
    // Picks out the accuracy class row, the one case where the save is refused and the table keeps
    // its single row.
    if (before.meterAccuracyClass == 0.3) {
        QCOMPARE(seen, QStringList{QStringLiteral("Invalid Meter entry - Unsupported Meter accuracy class")});
        QCOMPARE(shell(QStringLiteral("SELECT COUNT(*) FROM Meter;")), QStringList{QStringLiteral("1")});
        return;
    }
    QCOMPARE(seen, QStringList{QStringLiteral("Successfully saved meter: ED-1")});
    const Meter saved = stored(QStringLiteral("ED-1"));
    // A new key shows that a revision was added and that row 500 was not overwritten.
    QVERIFY(saved.recordKey != before.recordKey);
    QCOMPARE(saved.meterModel, QStringLiteral("changed"));
    QCOMPARE(saved.meterVoltage, before.meterVoltage);
    QCOMPARE(saved.meterKh, before.meterKh);
    QCOMPARE(saved.meterKt, before.meterKt);
    QCOMPARE(saved.meterClass, before.meterClass);
}

void tst_PazzikMeterEditor::pageUpAsksOnlyAfterChanges_data()
{
    QTest::addColumn<bool>("change");
    QTest::addColumn<Answers>("answers");
    QTest::addColumn<QString>("page");
    QTest::newRow("unchanged") << false << Answers() << "u_MeterDb";
    QTest::newRow("changed, YES") << true << Answers{"yes"} << "u_MeterDb";
    QTest::newRow("changed, NO") << true << Answers{"no"} << "u_MeterInfoEditor";
}

void tst_PazzikMeterEditor::pageUpAsksOnlyAfterChanges()
{
    QFETCH(bool, change);
    QFETCH(Answers, answers);
    QFETCH(QString, page);
    // The library differs from ED-1, yet the "unchanged" row expects no question: only the
    // operator's edits count as changes.
    library9();
    u_MeterInfoEditor* editor = edit(stored(QStringLiteral("ED-1")));
    if (change)
        editor->form()->chkKYZ->setChecked(true);
    press(editor, Qt::Key_PageUp, answers);
    if (change)
        QCOMPARE(seen, QStringList{QStringLiteral("All changes will be lost. Are you sure you want to exit?")});
    QCOMPARE(window->getCurrentPage(), page);
    // PageUp stores nothing in any of the three cases, not even after YES.
    QCOMPARE(shell(QStringLiteral("SELECT COUNT(*) FROM Meter;")), QStringList{QStringLiteral("1")});
}

// The Q_OBJECT class is defined in this .cpp, so its moc code has to be included below it; without
// that the class would not link.
ORVANE_TEST_MAIN(tst_PazzikMeterEditor)
#include "tst_PazzikMeterEditor.moc"
