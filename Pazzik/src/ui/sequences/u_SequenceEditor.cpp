#include "u_SequenceEditor.h"

#include "Common/database/DatabaseHandle.h"
#include "Common/database/sequences/SequenceRevision.h"
#include "Linux/ui/kit/TextFit.h"
#include "Linux/ui/sequences/SequenceEditorFrame.h"
#include "Linux/ui/sequences/TestRowMarks.h"
#include "Linux/ui/theme/ThemeRole.h"
#include "Ui_u_SequenceEditor.h"
#include "u_SequenceLibrary.h"
#include "EditorServiceChoices.h"
#include "UnitSequenceDevice.h"

#include <QApplication>
#include <QComboBox>
#include <QDateTime>
#include <QDebug>
#include <QDoubleSpinBox>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLayoutItem>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

namespace {
constexpr int editorScrollDelayMs = 50;

TestSetup editorAccuracyTest(const QString& load, qint32 pulses, double weight)
{
    return SequenceRevision::accuracyTest(load, pulses, weight);
}

void warnRowIndex(const char* where, qint32 index)
{
    qWarning() << where << "Internal Error: " << "Index: " << index << " is not valid!";
}

QString rowTagOf(const TestSetup& setup)
{
    return setup.mtTag.isEmpty() ? setup.getDefaultTag() : setup.mtTag;
}
}

u_SequenceEditor::u_SequenceEditor(u_MainWindow* window) : u_Page(window), ui(new Ui_u_SequenceEditor)
{
    ui->setupUi(this);
    vlayout = qobject_cast<QVBoxLayout*>(ui->grpTestRowList->layout());
    vlayout->setAlignment(Qt::AlignTop);
    // The designer's sample rows go; the "ADD" box stays the last item.
    const auto removeSample = [this](QGroupBox*& sample) {
        vlayout->removeWidget(sample);
        delete sample;
        sample = nullptr;
    };
    removeSample(ui->grpTestRow1);
    removeSample(ui->grpTestRow2);
    removeSample(ui->grpTestRow3);
    ui->btnAddBtn->installEventFilter(this);
    connect(ui->btnAddBtn, &QPushButton::clicked, this, &u_SequenceEditor::on_btnAddBtn_clicked);
    connect(ui->cmbService, &QComboBox::currentTextChanged, this, &u_SequenceEditor::on_cmbService_currentTextChanged);
    installKeypadFilter();
    updateTabOrder();
    setKeys({{Qt::Key_F1,
              [this] {
                  const qint32 index = focusedRow();
                  if (index >= 0) {
                      addNewTestRowPrompt(index);
                      focusRowOrAdd(index);
                  }
              },
              F1},
             {Qt::Key_F2, [this] { deleteTestRow(focusedRow()); }, F2},
             {Qt::Key_F4, [this] { saveSequence(); }},
             {Qt::Key_PageUp, [this] {
                  if (getSequenceFromUI() == mSeqData
                      || showYesNoMsgBox(tr("Are you sure you want to cancel? any changes will be lost."), tr("YES"),
                                         tr("NO"), true)
                             == 1)
                      leave();
              }}});
}

u_SequenceEditor::~u_SequenceEditor()
{
    qDeleteAll(testRowList);
    delete ui;
}

Sequence::SEQUENCE_DEVICE_TYPE u_SequenceEditor::getUnitSeqDevType() const
{
    return UnitSequenceDevice::deviceType(getPrevConfig());
}

void u_SequenceEditor::fillServiceBox()
{
    const bool seriesParallel = UnitSequenceDevice::isSeriesParallel(getPrevConfig());
    if (serviceBoxFilled && seriesParallel == serviceBoxSeriesParallel)
        return;
    const bool blocked = ui->cmbService->blockSignals(true);
    ui->cmbService->clear();
    for (const EditorServiceChoices::Choice& choice : EditorServiceChoices::forUnit(seriesParallel))
        ui->cmbService->addItem(tr(qPrintable(choice.shown)), choice.stored);
    ui->cmbService->setCurrentIndex(0);
    ui->cmbService->blockSignals(blocked);
    serviceBoxSeriesParallel = seriesParallel;
    serviceBoxFilled = true;
}

QString u_SequenceEditor::storedServiceName() const
{
    return ui->cmbService->currentData().toString();
}

Service u_SequenceEditor::getServiceFromUI() const
{
    const QString name = storedServiceName();
    return name == Service::service_Univeral().serviceName() ? Service::service_Univeral() : Service(name);
}

Sequence u_SequenceEditor::createDefaultSequence()
{
    Sequence sequence;
    sequence.sequenceName = tr("SEQUENCE NAME");
    sequence.service.clear();
    sequence.tolerance = DEFAULT_TOLERANCE;
    sequence.setups = {editorAccuracyTest(QStringLiteral("FL"), 5, 3.0), editorAccuracyTest(QStringLiteral("LL"), 1, 1.0),
                       editorAccuracyTest(QStringLiteral("PF"), 1, 1.0)};
    SequenceRevision::numberSetups(sequence);
    return sequence;
}

void u_SequenceEditor::processShowEvent()
{
    // Taken once: the window system shows the page again on its own (after
    // a popup, on a re-exposed screen), which must not reload over the edits.
    if (!refreshPage)
        return;
    refreshPage = false;
    fillServiceBox();
    setButton(F1, QString(), false);
    setButton(F2, QString(), false);
    SequenceEditorFrame::showSaveKey(this, mSeqData.recordKey != 0, F4);
    SequenceEditorFrame::openSequence(this, mSeqData, createDefaultSequence,
                                      [this](const Sequence& sequence) { loadSequence(sequence); }, ui->txtSequenceName);
}

void u_SequenceEditor::loadSequence(const Sequence& sequence)
{
    const int item = ui->cmbService->findData(sequence.service);
    ui->cmbService->setCurrentIndex(item < 0 ? 0 : item);
    ui->txtSequenceName->setText(sequence.sequenceName);
    ui->spnTolerance->setValue(sequence.tolerance);
    loadedTolerance = sequence.tolerance;
    shownTolerance = ui->spnTolerance->value();
    ui->txtSequenceNotes->setText(sequence.sequenceReason);
    while (!testRowList.isEmpty())
        deleteTestRow(0);
    // Loaded rows are not checked: they show as stored until the service or
    // the row changes.
    for (int i = 0; i < sequence.setups.size(); ++i)
        insertTestRow(i, createTestRow(sequence.setups[i], ui->grpTestRowList));
    QTimer::singleShot(editorScrollDelayMs, this, [this] { updateSliderPosition(0); });
}

u_SequenceEditor::TestRow* u_SequenceEditor::createTestRow(const TestSetup& setup, QWidget* parent)
{
    auto* row = new TestRow;
    row->setup = setup;
    row->grpTestRow = new QGroupBox(parent);
    row->grpTestRow->setFixedSize(Ui_u_SequenceEditor::rowWidth, Ui_u_SequenceEditor::rowHeight);
    ThemeRole::setRole(row->grpTestRow, QStringLiteral("test"));

    row->lblTestIndex = new QLabel(row->grpTestRow);
    row->lblTestIndex->setObjectName(QStringLiteral("lblTestIndex"));
    row->lblTestIndex->setGeometry(6, 4, 60, 27);
    row->lblTestIndex->setAlignment(Qt::AlignCenter);
    row->lblTestIndex->setFocusPolicy(Qt::NoFocus);
    ThemeRole::setRole(row->lblTestIndex, QStringLiteral("testIndex"));

    row->txtTag = new QLineEdit(rowTagOf(setup), row->grpTestRow);
    row->txtTag->setObjectName(QStringLiteral("txtTag"));
    row->txtTag->setGeometry(74, 2, 110, 31);
    row->txtTag->setAlignment(Qt::AlignCenter);
    row->txtTag->setReadOnly(true);
    row->txtTag->setFocusPolicy(Qt::NoFocus);
    ThemeRole::setRole(row->txtTag, QStringLiteral("testTxtBox"));

    row->txtDesc = new QLineEdit(setup.getDescription(), row->grpTestRow);
    row->txtDesc->setObjectName(QStringLiteral("txtDesc"));
    row->txtDesc->setGeometry(190, 2, 458, 31);
    row->txtDesc->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    row->txtDesc->setReadOnly(true);
    row->txtDesc->setFocusPolicy(Qt::NoFocus);
    ThemeRole::setRole(row->txtDesc, QStringLiteral("testTxtBox"));
    showDescription(row);

    row->btnEdit = new QPushButton(tr("EDIT..."), row->grpTestRow);
    row->btnEdit->setObjectName(QStringLiteral("btnEdit"));
    row->btnEdit->setGeometry(655, 3, 92, 29);
    row->btnEdit->setFocusPolicy(Qt::StrongFocus);
    ThemeRole::setRole(row->btnEdit, QStringLiteral("testEditBtn"));
    row->btnEdit->installEventFilter(this);
    connect(row->btnEdit, &QPushButton::clicked, this, [this, row] { editTestRowPrompt(row); });
    return row;
}

void u_SequenceEditor::insertTestRow(qint32 index, TestRow* row)
{
    if (!row) {
        qWarning() << Q_FUNC_INFO << "Internal Error: testRow is null!";
        return;
    }
    if (index < 0 || index > testRowList.size() || index >= vlayout->count()) {
        warnRowIndex(Q_FUNC_INFO, index);
        delete row->grpTestRow;
        delete row;
        return;
    }
    testRowList.insert(index, row);
    vlayout->insertWidget(index, row->grpTestRow);
    row->grpTestRow->show();
    updateTestIndices();
    updateTabOrder();
    scrollLater(index);
}

void u_SequenceEditor::deleteTestRow(qint32 index)
{
    if (index < 0 || index >= testRowList.size() || index >= vlayout->count() - 1) {
        warnRowIndex(Q_FUNC_INFO, index);
        return;
    }
    TestRow* row = testRowList.takeAt(index);
    vlayout->removeWidget(row->grpTestRow);
    delete row->grpTestRow;
    delete row;
    updateTestIndices();
    updateTabOrder();
    focusRowOrAdd(index);
}

void u_SequenceEditor::focusRowOrAdd(qint32 index)
{
    if (index < testRowList.size())
        testRowList[index]->btnEdit->setFocus();
    else
        ui->btnAddBtn->setFocus();
}

void u_SequenceEditor::updateTestIndices()
{
    for (int i = 0; i < testRowList.size(); ++i)
        testRowList[i]->lblTestIndex->setText(QString::number(i + 1));
}

qint32 u_SequenceEditor::getTestIndexByEditButton(const QPushButton* button) const
{
    for (int i = 0; i < testRowList.size(); ++i) {
        if (testRowList[i]->btnEdit == button)
            return i;
    }
    return -1;
}

qint32 u_SequenceEditor::focusedRow() const
{
    return getTestIndexByEditButton(qobject_cast<QPushButton*>(QApplication::focusWidget()));
}

void u_SequenceEditor::addNewTestRowPrompt(qint32 index)
{
    if (index < 0 || index > testRowList.size() || index >= vlayout->count()) {
        warnRowIndex(Q_FUNC_INFO, index);
        return;
    }
    const TestSetup proposal = editorAccuracyTest(QStringLiteral("CL"), 3, 1.0);
    const Service service = getServiceFromUI();
    const EditorTestPrompt::Outcome outcome =
        SequenceEditorFrame::runModal(this, [&] { return runTestSetup(proposal, service, this); });
    if (!outcome.accepted)
        return;
    TestRow* row = createTestRow(outcome.test, ui->grpTestRowList);
    insertTestRow(index, row);
    if (testRowList.contains(row))
        checkTestValidity(row, service);
}

void u_SequenceEditor::editTestRowPrompt(TestRow* row)
{
    if (!row) {
        qWarning() << Q_FUNC_INFO << "Internal Error: testRow is null!";
        return;
    }
    const Service service = getServiceFromUI();
    const EditorTestPrompt::Outcome outcome =
        SequenceEditorFrame::runModal(this, [&] { return runTestSetup(row->setup, service, this); });
    if (outcome.accepted) {
        row->setup = outcome.test;
        row->txtTag->setText(rowTagOf(outcome.test));
        checkTestValidity(row, service);
        row->txtDesc->setText(outcome.test.getDescription());
        showDescription(row);
    }
    row->btnEdit->setFocus();
}

void u_SequenceEditor::on_btnAddBtn_clicked()
{
    addNewTestRowPrompt(testRowList.size());
    ui->btnAddBtn->setFocus();
}

void u_SequenceEditor::checkTestValidity(TestRow* row, const Service& service)
{
    if (!row) {
        qWarning() << Q_FUNC_INFO << "Internal Error: testRow is null!";
        return;
    }
    TestRowMarks::mark(TestRowMarks::isValidFor(row->setup, service), row->lblTestIndex, {row->txtTag, row->txtDesc});
    showDescription(row);
}

void u_SequenceEditor::showDescription(TestRow* row)
{
    // The longest descriptions are wider than the box: the user must read
    // which test a row is, so the text comes down in size rather than be cut.
    TextFit::fit(row->txtDesc);
    row->txtDesc->setCursorPosition(0);
}

void u_SequenceEditor::on_cmbService_currentTextChanged(const QString& text)
{
    // The shown text may be translated: the row checks take the stored name.
    Q_UNUSED(text)
    const Service service = getServiceFromUI();
    for (TestRow* row : qAsConst(testRowList))
        checkTestValidity(row, service);
}

bool u_SequenceEditor::hasIncompatibleTest() const
{
    for (const TestRow* row : testRowList) {
        if (TestRowMarks::isMarkedInvalid(row->lblTestIndex))
            return true;
    }
    return false;
}

bool u_SequenceEditor::eventFilter(QObject* watched, QEvent* event)
{
    auto* button = qobject_cast<QPushButton*>(watched);
    if (button && event->type() == QEvent::FocusIn && getCurrentPage() == objectName()) {
        const qint32 index = getTestIndexByEditButton(button);
        updateFKeysButton(index);
        QScrollBar* bar = ui->scrollArea->verticalScrollBar();
        if (index == 0)
            bar->setValue(0);
        else if (button == ui->btnAddBtn)
            bar->setValue(bar->maximum());
    }
    return Iu_Page::eventFilter(watched, event);
}

void u_SequenceEditor::updateFKeysButton(qint32 index)
{
    const bool onRow = index >= 0;
    setButton(F1, onRow ? tr("INSERT TEST") : QString(), onRow);
    setButton(F2, onRow ? tr("DELETE") : QString(), onRow);
}

void u_SequenceEditor::scrollLater(qint32 index)
{
    QTimer::singleShot(editorScrollDelayMs, this, [this, index] { updateSliderPosition(index); });
}

void u_SequenceEditor::updateSliderPosition(qint32 index)
{
    if (index < 0 || index >= vlayout->count()) {
        qWarning() << Q_FUNC_INFO << "Internal Error: Index is invalid.";
        return;
    }
    QScrollBar* bar = ui->scrollArea->verticalScrollBar();
    if (index == 0) {
        bar->setValue(0);
        return;
    }
    const QRect item = vlayout->itemAt(index)->geometry();
    const int bottom = item.top() + item.height();
    const int visible = ui->grpTestRowList->height() - bar->maximum();
    if (bottom > bar->value() + visible)
        bar->setValue(bottom - visible + 6);
}

void u_SequenceEditor::updateTabOrder()
{
    QVector<QWidget*> buttons;
    for (const TestRow* row : qAsConst(testRowList))
        buttons << row->btnEdit;
    SequenceEditorFrame::chainTabs(this, {ui->txtSequenceName, ui->cmbService, ui->spnTolerance, ui->txtSequenceNotes},
                                   buttons, ui->btnAddBtn);
}

Sequence u_SequenceEditor::getSequenceFromUI() const
{
    Sequence sequence = mSeqData;
    sequence.deviceType = getUnitSeqDevType();
    // Stored as it is looked up: a name kept with blanks around it could
    // never be opened or deleted from the library, which finds it trimmed.
    sequence.sequenceName = ui->txtSequenceName->text().trimmed();
    sequence.service = storedServiceName();
    const double shown = ui->spnTolerance->value();
    sequence.tolerance = shown == shownTolerance ? loadedTolerance : shown;
    sequence.sequenceReason = ui->txtSequenceNotes->text();
    QVector<TestSetup> setups;
    for (const TestRow* row : testRowList)
        setups << row->setup;
    SequenceRevision::setSetups(sequence, setups);
    return sequence;
}

void u_SequenceEditor::saveSequence()
{
    const QString name = ui->txtSequenceName->text().trimmed();
    const QString refused = SequenceRevision::refusal(mSeqData, name, myDB().getSequence(name, getUnitSeqDevType()),
                                                      hasIncompatibleTest());
    if (!refused.isEmpty()) {
        showErrorMsg(tr(qPrintable(refused)), 0);
        return;
    }
    Sequence sequence = getSequenceFromUI();
    // The old name is retired with the new revision or not at all: a
    // refused revision must not leave the sequence deleted.
    const bool renamed = SequenceRevision::renames(mSeqData, sequence);
    const QVector<Sequence> revision =
        SequenceRevision::rowsToSave(mSeqData, sequence, getPrevUserPrefs().userName, true);
    // Unchanged: the stored revision is the one in hand, and rewriting it
    // under its own keys is no change either.
    const bool unchanged = !renamed && mSeqData.recordKey != 0 && sequence == mSeqData;
    const ErrorCodeString result = unchanged ? ErrorCodeString() : myDB().saveSequence(revision);
    if (result.errorCode != 0) {
        showErrorMsg(renamed ? tr("Failed to update sequence: ") + result.errorString : result.errorString, 0);
        return;
    }
    mSeqData = Sequence();
    showSuccessMsg(tr("Sequence saved successfully!"), SUCCESS_TIMEOUT_DEFAULT);
    gotoPage(QStringLiteral("u_SequenceLibrary"), true);
    highlightInLibrary(sequence.sequenceName);
}

void u_SequenceEditor::leave()
{
    gotoPage(QStringLiteral("u_SequenceLibrary"), true);
    highlightInLibrary(mSeqData.sequenceName);
    mSeqData = createDefaultSequence();
}

void u_SequenceEditor::highlightInLibrary(const QString& name)
{
    if (auto* library = qobject_cast<u_SequenceLibrary*>(getPageWidget(QStringLiteral("u_SequenceLibrary"))))
        library->highlightSequence(name);
}
