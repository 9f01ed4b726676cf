/*
 * Edits one charger sequence as a form plus a list of test rows. mSeqData holds the sequence as it
 * was opened, while the widgets and rows hold the edits, and getSequenceFromUI merges the two for
 * the cancel check and for saving. Row buttons open the setup popup, and focus moving between
 * widgets decides which row F1 to F4 act on. Saving validates first, then writes rows built from
 * the old and new sequence, and leaves the page only on success. mSeqData has to be set before the
 * page is shown, because processShowEvent loads from it.
 */
#include "u_SequenceEditor.h"

#include "Common/database/DatabaseHandle.h"
#include "Common/database/sequences/SequenceRevision.h"
#include "Linux/ui/sequences/SequenceEditorFrame.h"
#include "Linux/ui/sequences/TestRowMarks.h"
#include "Linux/ui/theme/ThemeRole.h"
#include "Ui_u_SequenceEditor.h"
#include "u_EvseTestSetupPopup.h"
#include "u_SequenceLibrary.h"

#include <QComboBox>
#include <QDateTime>
#include <QDebug>
#include <QDoubleSpinBox>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

namespace {
// Holds only for simulation tests named exactly NL or SL; the match is case-sensitive, and a test
// of another type passes whatever its name.
bool notAllowedInDc(const TestSetup& setup)
{
    return setup.testType == TestSetup::EvseSimulation
        && (setup.evseSimTestName == QLatin1String("NL") || setup.evseSimTestName == QLatin1String("SL"));
}

void setRowLook(EvseTestRow* row, const QString& look)
{
    ThemeRole::setRole(row->grpTestRow, look);
}
}

u_SequenceEditor::u_SequenceEditor(u_MainWindow* window) : u_Page(window), ui(new Ui_u_SequenceEditor)
{
    ui->setupUi(this);
    // eventFilter compares this name with the current page, and the sequence library looks the
    // editor up by the same text, so the three must change together.
    setObjectName(QStringLiteral("u_SequenceEditor"));
    ui->cmbService->clear();
    ui->cmbService->addItems({QStringLiteral("AC"), QStringLiteral("DC")});
    ui->spnTolerance->setValue(1.0);
    ui->verticalLayout->setAlignment(Qt::AlignTop);
    testRowList = new EvseTestRows(ui->scrollArea, ui->grpTestRowList, QSize(860, 48), QStringLiteral("EDIT..."),
                                   EvseTestRows::ValuesShown::ByType, this);
    // Rows come and go at run time, so the tab chain is rebuilt whenever the list reports a
    // change.
    testRowList->changed = [this] { updateTabOrder(); };
    ui->btnAddBtn->installEventFilter(this);
    connect(ui->btnAddBtn, &QPushButton::clicked, this, &u_SequenceEditor::on_btnAddBtn_clicked);
    // Connected after the combo is filled and testRowList exists, since the slot walks the rows.
    connect(ui->cmbService, &QComboBox::currentTextChanged, this, &u_SequenceEditor::on_cmbService_currentTextChanged);
    installKeypadFilter();
    // Leaving with PageUp asks only when the form differs from mSeqData; otherwise the comparison
    // short-circuits and the page closes at once. The row keys look up the focused row when
    // pressed, not when bound, so they follow every move and delete.
    setKeys({{Qt::Key_PageUp,
              [this] {
                  if (getSequenceFromUI() == mSeqData
                      || showYesNoMsgBox(QStringLiteral("Are you sure you want to cancel? any changes will be lost."),
                                         QStringLiteral("YES"), QStringLiteral("NO"), true)
                             == 1)
                      leave(mSeqData.sequenceName);
              }},
             {Qt::Key_F1,
              [this] {
                  const qint32 index = focusedRow();
                  if (index >= 0) {
                      // The new test goes in front of the focused one. With focus on row 1, an
                      // accepted popup makes the new test row 1 and the old one row 2; after a
                      // cancel, index 1 is still the old row. Either way the row at that index
                      // gets the focus.
                      addNewTestRowPrompt(index);
                      if (TestRow* row = testRowList->at(index))
                          row->button->setFocus();
                  }
              },
              F1},
             {Qt::Key_F2, [this] { deleteTestRow(focusedRow()); }, F2},
             {Qt::Key_F3,
              [this] {
                  const qint32 index = focusedRow();
                  // The keys are set for the row's new place: row 1 moved up becomes row 0, which
                  // loses MOVE UP.
                  if (testRowList->moveUp(index))
                      updateFKeysButton(index - 1);
              },
              F3},
             {Qt::Key_F4,
              [this] {
                  const qint32 index = focusedRow();
                  if (testRowList->moveDown(index))
                      updateFKeysButton(index + 1);
              },
              F4},
             {Qt::Key_F5, [this] { saveSequence(); }}});
}

u_SequenceEditor::~u_SequenceEditor()
{
    // Frees only the form struct; the widgets it points to are children of the page and go with
    // it.
    delete ui;
}

Sequence u_SequenceEditor::createDefaultSequence()
{
    Sequence seq;
    seq.sequenceName = QStringLiteral("SEQUENCE NAME");
    seq.deviceType = Sequence::FEXO1;
    seq.service = QStringLiteral("AC");
    TestSetup setup = u_EvseTestSetupPopup::categoryDefault(QStringLiteral("LL"));
    seq.setups << setup;
    return seq;
}

// The category default is taken over only if it is a simulation test; otherwise a blank setup is
// the base. Type, name and the tolerance on screen are then set in both cases, so they win over
// whatever the default held.
TestSetup u_SequenceEditor::createDefaultTestSetup(const QString& testName) const
{
    TestSetup setup;
    const TestSetup category = u_EvseTestSetupPopup::categoryDefault(testName);
    if (category.testType == TestSetup::EvseSimulation)
        setup = category;
    setup.testType = TestSetup::EvseSimulation;
    setup.evseSimTestName = testName;
    setup.evseTolerance = ui->spnTolerance->value();
    return setup;
}

Sequence u_SequenceEditor::getSequenceFromUI() const
{
    // Starting from the opened sequence keeps its record key and other fields that have no widget
    // here.
    Sequence seq = mSeqData;
    // Stray blanks around a name would make two sequences look alike.
    seq.sequenceName = ui->txtSequenceName->text().trimmed();
    seq.deviceType = Sequence::FEXO1;
    seq.service = ui->cmbService->currentText();
    seq.tolerance = ui->spnTolerance->value();
    // The setups must be in place before the loop below, which gives each of them the one
    // tolerance on screen and overwrites what the row carried.
    SequenceRevision::setSetups(seq, testRowList->setups());
    for (TestSetup& setup : seq.setups)
        setup.evseTolerance = seq.tolerance;
    return seq;
}

void u_SequenceEditor::processShowEvent()
{
    // A show without a refresh keeps the rows and unsaved edits as they are.
    if (!refreshPage)
        return;
    for (qint32 key : {F1, F2, F3, F4})
        setButton(key, QString(), false);
    setButton(F5, QStringLiteral("SAVE"), true);
    SequenceEditorFrame::openSequence(this, mSeqData, createDefaultSequence,
                                      [this](const Sequence& sequence) { loadSequence(sequence); }, ui->txtSequenceName);
}

void u_SequenceEditor::loadSequence(const Sequence& seq)
{
    ui->txtSequenceName->setText(seq.sequenceName);
    // With signals on, a change of service would check the rows of the previous sequence, which
    // are cleared a few lines further down.
    ui->cmbService->blockSignals(true);
    // findText gives -1 for an unknown service, and qMax turns that into 0, the AC entry.
    ui->cmbService->setCurrentIndex(
        qMax(ui->cmbService->findText(seq.service, Qt::MatchExactly | Qt::MatchCaseSensitive), 0));
    ui->cmbService->blockSignals(false);
    // All tests share one tolerance, so the first stands for the rest; a sequence without tests
    // leaves the spin box as it was.
    if (!seq.setups.isEmpty())
        ui->spnTolerance->setValue(seq.setups.first().evseTolerance);
    testRowList->clear();
    for (const TestSetup& setup : seq.setups)
        testRowList->insert(testRowList->size(), createTestRow(setup));
    testRowList->scrollToLater(0);
}

// Builds and wires a row but does not place it; the caller inserts it. The click handler keeps the
// bare row pointer, so a row must live as long as its button.
u_SequenceEditor::TestRow* u_SequenceEditor::createTestRow(const TestSetup& setup)
{
    TestRow* row = testRowList->create(setup);
    row->button->installEventFilter(this);
    connect(row->button, &QPushButton::clicked, this, [this, row] { editTestRowPrompt(row); });
    return row;
}

void u_SequenceEditor::deleteTestRow(qint32 index)
{
    if (!testRowList->remove(index))
        return;
    // After the removal the same index names the row that followed. Of three rows, deleting row 1
    // focuses the former row 2; deleting row 2 finds nothing at that index and focus goes to the
    // add button.
    if (TestRow* next = testRowList->at(index))
        next->button->setFocus();
    else
        ui->btnAddBtn->setFocus();
}

bool u_SequenceEditor::rowMarkedInvalid(const TestRow* row)
{
    return TestRowMarks::isMarkedInvalid(row->lblTestIndex);
}

// A row is valid when its setup passes its own check and the selected service allows it, so an NL
// test that is fine under AC gets marked under DC. The outcome is only a mark: saving goes by
// validateSequence and does not read it.
void u_SequenceEditor::checkTestValidity(TestRow* testRow)
{
    if (!testRow) {
        qWarning() << Q_FUNC_INFO << "Internal Error: testRow is null!";
        return;
    }
    const bool valid = testRow->setup.isValid(false).errorCode == 0
        && !(ui->cmbService->currentText() == QLatin1String("DC") && notAllowedInDc(testRow->setup));
    TestRowMarks::mark(valid, testRow->lblTestIndex, {testRow->txtDesc});
}

// Blocks until the popup closes. The setup is replaced only on acceptance, and the dialog result
// is returned so that callers can skip their own follow-up after a cancel.
int u_SequenceEditor::showTestSetup(TestSetup& setup, bool readOnly)
{
    u_EvseTestSetupPopup popup(setup, ui->cmbService->currentText(), readOnly, this);
    const int result = popup.exec();
    if (result == QDialog::Accepted)
        setup = popup.getTest();
    return result;
}

void u_SequenceEditor::editTestRowPrompt(TestRow* testRow)
{
    if (!testRow) {
        qWarning() << Q_FUNC_INFO << "Internal Error: testRow is null!";
        return;
    }
    // The window buttons stay off while the popup runs its own event loop; each path below must
    // reach the call that turns them on again.
    setWindowButtons(false);
    if (showTestSetup(testRow->setup, false) == QDialog::Accepted) {
        testRowList->show(testRow);
        checkTestValidity(testRow);
    }
    setWindowButtons(true);
    testRow->button->setFocus();
}

void u_SequenceEditor::addNewTestRowPrompt(qint32 index)
{
    // An index equal to the size is allowed and means append: with three rows, 0 to 3 are
    // accepted.
    if (index < 0 || index > testRowList->size()) {
        qWarning() << Q_FUNC_INFO << "Internal Error: " << "Index: " << index << " is not valid!";
        return;
    }
    TestSetup setup = createDefaultTestSetup(QStringLiteral("LL"));
    setWindowButtons(false);
    if (showTestSetup(setup, false) == QDialog::Accepted) {
        // The row is created only after acceptance, so a cancel leaves no widget behind.
        TestRow* row = createTestRow(setup);
        testRowList->insert(index, row);
        checkTestValidity(row);
    }
    setWindowButtons(true);
}

void u_SequenceEditor::on_btnAddBtn_clicked()
{
    addNewTestRowPrompt(testRowList->size());
    ui->btnAddBtn->setFocus();
}

// Whether a test is allowed depends on the service, so a switch between AC and DC checks every row
// again.
void u_SequenceEditor::on_cmbService_currentTextChanged(const QString&)
{
    for (TestRow* row : testRowList->all())
        checkTestValidity(row);
}

// Sets the look of every row, so the previous highlight goes without being remembered; -1 matches
// no row and clears them all.
void u_SequenceEditor::highlightRow(qint32 index)
{
    for (int i = 0; i < testRowList->size(); ++i)
        setRowLook(testRowList->at(i), i == index ? QStringLiteral("testHighlight") : QStringLiteral("test"));
}

// Offers only the moves that are possible. Of three rows, row 0 gets only MOVE DOWN, row 2 only
// MOVE UP and row 1 both; a single row gets neither. A negative index means no row has the focus
// and blanks all four keys.
void u_SequenceEditor::updateFKeysButton(qint32 index)
{
    if (index < 0) {
        for (qint32 key : {F1, F2, F3, F4})
            setButton(key, QString(), false);
        return;
    }
    const bool up = index > 0;
    const bool down = index < testRowList->size() - 1;
    setButton(F1, QStringLiteral("INSERT TEST"), true);
    setButton(F2, QStringLiteral("DELETE"), true);
    setButton(F3, up ? QStringLiteral("MOVE UP") : QString(), up);
    setButton(F4, down ? QStringLiteral("MOVE DOWN") : QString(), down);
    if (TestRow* row = testRowList->at(index))
        setRowLook(row, QStringLiteral("testHighlight"));
}

bool u_SequenceEditor::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusIn) {
        // The class name is compared exactly, so a focused widget of another class, such as the
        // name field or the service combo, ends the row selection.
        if (qstrcmp(watched->metaObject()->className(), "QPushButton") != 0) {
            updateFKeysButton(-1);
            highlightRow(-1);
        } else if (getCurrentPage() == objectName()) {
            // The add button belongs to no row, so its focus blanks the row keys while the list
            // scrolls down to it.
            const qint32 index = testRowList->indexOfButton(watched);
            updateFKeysButton(index);
            if (index == 0)
                testRowList->scrollToTop();
            if (watched == ui->btnAddBtn) {
                testRowList->scrollToBottom();
                highlightRow(-1);
            } else {
                highlightRow(index);
            }
        }
    }
    // The event is passed on, never swallowed, so the base page still sees the focus change.
    return u_Page::eventFilter(watched, event);
}

qint32 u_SequenceEditor::focusedRow() const
{
    // Asks the page for its focus widget; a negative result means that it is no row button, which
    // the callers have to allow for.
    return testRowList->indexOfButton(focusWidget());
}

void u_SequenceEditor::updateTabOrder()
{
    QVector<QWidget*> buttons;
    for (const TestRow* row : testRowList->all())
        buttons << row->button;
    SequenceEditorFrame::chainTabs(this, {ui->txtSequenceName, ui->cmbService, ui->spnTolerance}, buttons,
                                   ui->btnAddBtn);
}

ErrorCodeString u_SequenceEditor::validateSequence(const Sequence& seq) const
{
    const ErrorCodeString valid = seq.isValid(false);
    if (valid.errorCode != 0)
        return valid;
    // A stored sequence that keeps its name would find itself in the lookup below and be refused,
    // so it passes here. New and renamed sequences go on, and a found record key other than 0
    // means the name is taken.
    if (seq.recordKey != 0 && seq.sequenceName == mSeqData.sequenceName)
        return ErrorCodeString();
    if (myDB().getSequence(seq.sequenceName, Sequence::FEXO1).recordKey != 0)
        return ErrorCodeString(
            4, QStringLiteral("Sequence name has been used for another sequence. Please provide a unique one."));
    return ErrorCodeString();
}

void u_SequenceEditor::leave(const QString& highlighted)
{
    if (auto* library = gotoPageOf<u_SequenceLibrary>(true))
        library->highlightSequence(highlighted);
    // Reset last: on cancel, the highlighted argument refers to mSeqData's own name, which must
    // stay intact until the library has used it.
    mSeqData = createDefaultSequence();
}

void u_SequenceEditor::saveSequence()
{
    Sequence seq = getSequenceFromUI();
    const ErrorCodeString valid = validateSequence(seq);
    if (valid.errorCode != 0) {
        showErrorMsg(errorText(valid), 0);
        return;
    }
    // A new sequence has record key 0 and is written even if nothing was changed from the default.
    const bool stored = mSeqData.recordKey != 0;
    // A stored sequence saved as it is: nothing to write, and writing it
    // again would only meet its own keys.
    if (stored && seq == mSeqData) {
        showSuccessMsg(QStringLiteral("Have successfully saved the sequence!"), SUCCESS_TIMEOUT_DEFAULT);
        leave(seq.sequenceName);
        return;
    }
    // The old name is retired in the same transaction as the new revision:
    // a failure leaves both names as they were.
    const QVector<Sequence> revision = SequenceRevision::rowsToSave(mSeqData, seq, getPrevUserPrefs().userName, false);
    const ErrorCodeString saved = myDB().saveSequence(revision);
    // On failure the page stays open with mSeqData untouched, so the user can correct the form and
    // press F5 again. More than one row in the revision selects the general update message instead
    // of the database's own text.
    if (saved.errorCode != 0) {
        showErrorMsg(revision.size() > 1 ? QStringLiteral("Failed to update sequence!") : errorText(saved), 0);
        return;
    }
    showSuccessMsg(QStringLiteral("Have successfully saved the sequence!"), SUCCESS_TIMEOUT_DEFAULT);
    leave(seq.sequenceName);
    mSeqData = Sequence();
}
