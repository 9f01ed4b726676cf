/*
 * Edits one test sequence: its name, service, tolerance, notes and list of tests. loadSequence
 * copies a sequence into the widgets and getSequenceFromUI builds one from them again, while
 * mSeqData keeps the state to compare with and to save against. Function keys act on the row whose
 * button has the focus, so focus changes, moves and deletions all end in updateFKeysButton. Rows
 * are marked when they don't suit the chosen service, and those marks are read again when the
 * sequence is saved.
 */
#include "u_SequenceEditor.h"

#include "Common/database/DatabaseHandle.h"
#include "Common/database/sequences/SequenceRevision.h"
#include "Common/structs/staticStructs/Service.h"
#include "Linux/ui/sequences/SequenceEditorFrame.h"
#include "Linux/ui/sequences/TestRowMarks.h"
#include "Ui_u_SequenceEditor.h"
#include "u_SequenceLibrary.h"
#include "ui/u_MainWindow.h"

#include <QApplication>
#include <QComboBox>
#include <QDateTime>
#include <QDebug>
#include <QDoubleSpinBox>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {
// The arguments are the load type, the number of pulses and the weight.
TestSetup meterAccuracy(const QString& load, qint32 pulses, double weight)
{
    return SequenceRevision::accuracyTest(load, pulses, weight);
}

TestSetup ofType(TestSetup::TestType type)
{
    TestSetup setup;
    setup.testType = type;
    return setup;
}
}

u_SequenceEditor::u_SequenceEditor(u_MainWindow* window) : u_Page(window), ui(new Ui_u_SequenceEditor)
{
    // The form comes first, because the row list is built on its scroll area and group box.
    ui->setupUi(this);
    testRowList = new SequenceTestRows(ui->scrollArea, ui->grpTestRowList, 850, QStringLiteral("EDIT..."), this);
    // The row buttons are part of the tab chain, so the chain has to be rebuilt when the list
    // changes. The direct call at the end of the constructor sets it up for the empty list.
    testRowList->changed = [this] { updateTabOrder(); };
    connect(ui->btnAddBtn, &QPushButton::clicked, this, &u_SequenceEditor::on_btnAddBtn_clicked);
    connect(ui->cmbService, &QComboBox::currentTextChanged, this, &u_SequenceEditor::on_cmbService_currentTextChanged);
    // The add button is watched like the row buttons, so that moving onto it clears the row keys
    // and scrolls to the end.
    ui->btnAddBtn->installEventFilter(this);
    installKeypadFilter();
    updateTabOrder();
}

u_SequenceEditor::~u_SequenceEditor()
{
    // The form object was created without a parent, so nothing else deletes it.
    delete ui;
}

// Starting point for a new sequence: a site scan, a CT ratio and burden test, then four accuracy
// tests. The FL test, for instance, has 5 pulses and weight 3. The setups are numbered last, once
// the list is complete.
Sequence u_SequenceEditor::createDefaultSequence()
{
    Sequence sequence;
    sequence.sequenceName = QStringLiteral("SEQUENCE NAME");
    sequence.service.clear();
    sequence.tolerance = DEFAULT_TOLERANCE;
    sequence.setups = {ofType(TestSetup::SiteScanSimple), ofType(TestSetup::CtRatioAndBurden),
                       meterAccuracy(QStringLiteral("CL"), 3, 1.0), meterAccuracy(QStringLiteral("FL"), 5, 3.0),
                       meterAccuracy(QStringLiteral("LL"), 1, 1.0), meterAccuracy(QStringLiteral("PF"), 1, 1.0)};
    SequenceRevision::numberSetups(sequence);
    return sequence;
}

void u_SequenceEditor::processShowEvent()
{
    // When no refresh is wanted, the page keeps its widgets as they are, including edits not yet
    // saved.
    if (!refreshPage)
        return;
    // No row has been chosen yet, so the four row keys start out blank and disabled.
    for (qint32 key = F1; key <= F4; ++key)
        setButton(key, QString(), false);
    SequenceEditorFrame::showSaveKey(this, mSeqData.recordKey != 0, F5);
    SequenceEditorFrame::openSequence(this, mSeqData, createDefaultSequence,
                                      [this](const Sequence& sequence) { loadSequence(sequence); }, ui->txtSequenceName);
}

void u_SequenceEditor::loadSequence(const Sequence& sequence)
{
    ui->txtSequenceName->setText(sequence.sequenceName);
    // findText gives -1 for a name that is not in the list, and qMax turns that into 0, the first
    // entry. Setting the index can fire the service slot, which checks the rows then in the list;
    // doing it before the new rows are added keeps them unmarked.
    ui->cmbService->setCurrentIndex(
        qMax(ui->cmbService->findText(sequence.service, Qt::MatchExactly | Qt::MatchCaseSensitive), 0));
    ui->spnTolerance->setValue(sequence.tolerance);
    ui->txtSequenceNotes->setText(sequence.sequenceReason);
    testRowList->clear();
    // Loaded rows are not checked: they show as stored until the service or the row changes.
    for (const TestSetup& setup : sequence.setups)
        addRow(testRowList->size(), setup);
    testRowList->scrollToLater(0);
}

// Creates a row, wires it up and puts it at the index; an index equal to the list's size appends.
// Returns null if the list refuses the row, so callers must test the result before using it.
SequenceTestRow* u_SequenceEditor::addRow(qint32 index, const TestSetup& setup)
{
    SequenceTestRow* row = testRowList->create(setup);
    // Tag and description follow from the setup and are changed through the edit prompt, not by
    // typing.
    row->txtTag->setReadOnly(true);
    row->txtDesc->setReadOnly(true);
    row->button->installEventFilter(this);
    // The handler keeps the row pointer rather than its index, because inserting, moving and
    // deleting change the index.
    connect(row->button, &QPushButton::clicked, this, [this, row] { editTestRowPrompt(row); });
    if (!testRowList->insert(index, row)) {
        // A refused row still belongs to this method, and its group widget and the row object are
        // deleted separately.
        delete row->grpTestRow;
        delete row;
        return nullptr;
    }
    return row;
}

// Returns true for the keys it knows even when their button is disabled, so the key counts as
// handled. The row is found once, before an action can move the focus.
bool u_SequenceEditor::processKeyEvent(qint32 key)
{
    const qint32 row = focusedRow();
    switch (key) {
    case Qt::Key_F1:
        if (isButtonEnabled(F1) && row >= 0) {
            // The new test goes in front of the focused one: with the focus on row 2 it becomes
            // row 2 and the old one row 3. After a cancelled prompt the same call puts the focus
            // back on the old row.
            addNewTestRowPrompt(row);
            focusRowButton(row);
        }
        return true;
    case Qt::Key_F2:
        if (isButtonEnabled(F2))
            deleteTestRow(row);
        return true;
    case Qt::Key_F3:
        if (isButtonEnabled(F3) && testRowList->moveUp(row))
            updateFKeysButton(row - 1);
        return true;
    case Qt::Key_F4:
        if (isButtonEnabled(F4) && testRowList->moveDown(row))
            updateFKeysButton(row + 1);
        return true;
    case Qt::Key_F5:
        saveSequence();
        return true;
    case Qt::Key_PageUp:
        // Leaves without asking if the widgets still give the loaded sequence. Otherwise the user
        // is asked, and the answer 1 is taken as YES.
        if (mSeqData == getSequenceFromUI()
            || showYesNoMsgBox(QStringLiteral("Are you sure you want to cancel? any changes will be lost."),
                               QStringLiteral("YES"), QStringLiteral("NO"), true)
                == 1)
            leave();
        return true;
    default:
        return false;
    }
}

void u_SequenceEditor::leave()
{
    // Cleared before leaving, so that the abandoned sequence is not kept for the next visit.
    mSeqData = Sequence();
    gotoPage(QStringLiteral("u_SequenceLibrary"), false);
}

qint32 u_SequenceEditor::focusedRow() const
{
    return testRowList->indexOfButton(QApplication::focusWidget());
}

void u_SequenceEditor::focusRowButton(qint32 index)
{
    // An index past the last row means the add button. After deleting the last of three rows the
    // index is 2 and the size is 2, so the focus goes there.
    QWidget* target = index < testRowList->size() ? static_cast<QWidget*>(testRowList->at(index)->button)
                                                   : static_cast<QWidget*>(ui->btnAddBtn);
    target->setFocus();
    // Called directly as well, because setFocus sends no event to a widget that already has the
    // focus, while the number of rows may have changed.
    updateFKeysButton(testRowList->indexOfButton(target));
}

bool u_SequenceEditor::eventFilter(QObject* watched, QEvent* event)
{
    // Reacts to focus on plain push buttons, and only while this window and this page are the
    // current ones. The class name is compared exactly, so a subclass of QPushButton would not
    // match.
    if (event->type() == QEvent::FocusIn && qstrcmp(watched->metaObject()->className(), "QPushButton") == 0
        && Iu_MainWindow::getInstance() == myWindow && getCurrentPage() == objectName()) {
        const qint32 index = testRowList->indexOfButton(watched);
        updateFKeysButton(index);
        if (index == 0)
            testRowList->scrollToTop();
        else if (watched == ui->btnAddBtn)
            testRowList->scrollToBottom();
    }
    // The filter only watches; whether the event goes on to the button is decided by the base
    // class.
    return Iu_Page::eventFilter(watched, event);
}

// Sets F1 to F4 for the given row; a negative index, meaning no row, clears them. Of three rows,
// the first can only move down, the middle one both ways and the last only up. A single row can do
// neither.
void u_SequenceEditor::updateFKeysButton(qint32 index)
{
    if (index < 0) {
        for (qint32 key = F1; key <= F4; ++key)
            setButton(key, QString(), false);
        return;
    }
    setButton(F1, QStringLiteral("INSERT TEST"), true);
    setButton(F2, QStringLiteral("DELETE"), true);
    const bool up = index > 0;
    const bool down = index < testRowList->size() - 1;
    setButton(F3, up ? QStringLiteral("MOVE UP") : QString(), up);
    setButton(F4, down ? QStringLiteral("MOVE DOWN") : QString(), down);
}

void u_SequenceEditor::updateTabOrder()
{
    QVector<QWidget*> buttons;
    for (const SequenceTestRow* row : testRowList->all())
        buttons << row->button;
    SequenceEditorFrame::chainTabs(this, {ui->txtSequenceName, ui->cmbService, ui->spnTolerance, ui->txtSequenceNotes},
                                   buttons, ui->btnAddBtn);
}

void u_SequenceEditor::deleteTestRow(qint32 index)
{
    if (!testRowList->remove(index))
        return;
    // The same index now belongs to the row that followed the deleted one, so pressing DELETE
    // again goes on down the list.
    focusRowButton(index);
}

void u_SequenceEditor::on_btnAddBtn_clicked()
{
    // The size as index appends the test. The focus then returns to the add button, even after a
    // cancelled prompt, so that several tests can be added in a row.
    addNewTestRowPrompt(testRowList->size());
    ui->btnAddBtn->setFocus();
}

Service u_SequenceEditor::getServiceFromUI() const
{
    const QString text = ui->cmbService->currentText();
    // The universal service is taken from its own function rather than built from its name. The
    // slot below makes the same choice and must stay in step with this one.
    return text == Service::service_Univeral().serviceName() ? Service::service_Univeral() : Service(text);
}

void u_SequenceEditor::on_cmbService_currentTextChanged(const QString& text)
{
    const Service service =
        text == Service::service_Univeral().serviceName() ? Service::service_Univeral() : Service(text);
    // Rows are checked again in both directions: a change of service can mark a row or clear its
    // mark.
    for (SequenceTestRow* row : testRowList->all())
        checkTestValidity(row, service);
}

void u_SequenceEditor::addNewTestRowPrompt(qint32 index)
{
    // An index equal to the size is valid here, because it means adding at the end.
    if (index < 0 || index > testRowList->size()) {
        qWarning() << Q_FUNC_INFO << "Internal Error: " << "Index: " << index << " is not valid!";
        return;
    }
    const TestSetup setup = meterAccuracy(QStringLiteral("CL"), 3, 1.0);
    // Read before the wizard opens, so the wizard and the check of the new row work with the same
    // service.
    const Service service = getServiceFromUI();
    const TestSetupWizard::Outcome outcome =
        SequenceEditorFrame::runModal(this, [&] { return runTestSetup(setup, service, getPrevConfig(), false, this); });
    if (!outcome.accepted)
        return;
    if (SequenceTestRow* row = addRow(index, outcome.test))
        checkTestValidity(row, service);
}

void u_SequenceEditor::editTestRowPrompt(SequenceTestRow* testRow)
{
    if (!testRow) {
        qWarning() << Q_FUNC_INFO << "Internal Error: testRow is null!";
        return;
    }
    const Service service = getServiceFromUI();
    const TestSetupWizard::Outcome outcome =
        SequenceEditorFrame::runModal(this, [&] {
            return runTestSetup(testRow->setup, service, getPrevConfig(), false, this);
        });
    if (outcome.accepted) {
        // The setup is replaced as a whole, and the tag and description are written again to
        // match. The row is then checked, since the edited test may no longer suit the service.
        testRow->setup = outcome.test;
        testRow->txtTag->setText(outcome.test.getDefaultTag());
        SequenceTestRows::setDescription(testRow, outcome.test);
        checkTestValidity(testRow, service);
    }
    // The focus goes back to the row's button whether or not the edit was accepted.
    testRow->button->setFocus();
}

void u_SequenceEditor::checkTestValidity(SequenceTestRow* testRow, const Service& service)
{
    if (!testRow) {
        qWarning() << Q_FUNC_INFO << "Internal Error: testRow is null!";
        return;
    }
    TestRowMarks::mark(TestRowMarks::isValidFor(testRow->setup, service), testRow->lblTestIndex,
                       {testRow->txtTag, testRow->txtDesc});
}

// Reads the marks instead of checking the tests again, so a loaded row counts only after
// checkTestValidity has marked it.
bool u_SequenceEditor::hasIncompatibleTest() const
{
    for (const SequenceTestRow* row : testRowList->all()) {
        if (TestRowMarks::isMarkedInvalid(row->lblTestIndex))
            return true;
    }
    return false;
}

Sequence u_SequenceEditor::getSequenceFromUI() const
{
    // Starting from a copy keeps the members that have no widget here, such as the record key. It
    // also lets an unedited sequence compare equal when the user leaves.
    Sequence sequence = mSeqData;
    sequence.deviceType = Sequence::FEXO19;
    // Stored as checked for uniqueness: blanks around a name would make a
    // second sequence that reads like the first.
    sequence.sequenceName = ui->txtSequenceName->text().trimmed();
    sequence.service = ui->cmbService->currentText();
    sequence.tolerance = ui->spnTolerance->value();
    sequence.sequenceReason = ui->txtSequenceNotes->text();
    SequenceRevision::setSetups(sequence, testRowList->setups());
    return sequence;
}

void u_SequenceEditor::saveSequence()
{
    // Trimmed in the same way as in getSequenceFromUI, so the name looked up is the name that will
    // be stored.
    const QString name = ui->txtSequenceName->text().trimmed();
    const QString refused =
        SequenceRevision::refusal(mSeqData, name, myDB().getSequence(name, Sequence::FEXO19), hasIncompatibleTest());
    // An empty text means there is no objection. Otherwise the reason is shown and the page stays
    // open with its edits.
    if (!refused.isEmpty()) {
        showErrorMsg(refused, 0);
        return;
    }
    Sequence sequence = getSequenceFromUI();
    // The old name's deletion marker goes with the new rows or not at all.
    const bool renamed = SequenceRevision::renames(mSeqData, sequence);
    const ErrorCodeString result =
        myDB().saveSequence(SequenceRevision::rowsToSave(mSeqData, sequence, getPrevUserPrefs().userName, true));
    if (result.errorCode != 0) {
        showErrorMsg(renamed ? QStringLiteral("Failed to update sequence: ") + result.errorString : result.errorString,
                     0);
        // Nothing has been cleared yet, so the user can correct the entry and save again.
        return;
    }
    // The library page gets the saved sequence before it is shown. The cast gives null if the page
    // is of another class, and this step is then skipped.
    if (auto* library = qobject_cast<u_SequenceLibrary*>(getPageWidget(QStringLiteral("u_SequenceLibrary"))))
        library->saveSeqData(sequence);
    mSeqData = Sequence();
    showSuccessMsg(QStringLiteral("Sequence saved successfully!"), SUCCESS_TIMEOUT_DEFAULT);
    gotoPage(QStringLiteral("u_SequenceLibrary"), false);
}
