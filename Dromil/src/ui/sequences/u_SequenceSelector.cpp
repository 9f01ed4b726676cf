/*
 * Lets the user pick a stored sequence and start it. refreshUI fills the name list for the port's
 * charger type, and each change of name reads that sequence into seqLoaded and rebuilds the rows
 * from it. Rows open their test in a read-only popup. F5 sends seqLoaded, not the rows, so the two
 * are always replaced together.
 */
#include "u_SequenceSelector.h"

#include "Common/database/DatabaseHandle.h"
#include "Common/structs/staticStructs/PortType.h"
#include "Linux/ui/sequences/SequenceEditorFrame.h"
#include "Ui_u_SequenceSelector.h"
#include "u_EvseTestSetupPopup.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QEvent>
#include <QPushButton>
#include <QVBoxLayout>

u_SequenceSelector::u_SequenceSelector(u_MainWindow* window) : FormOwner(window)
{
    ui->setupUi(this);
    setObjectName(QStringLiteral("u_SequenceSelector"));
    pageState.pageTitle = QStringLiteral("SEQUENCE SELECTOR");
    ui->cmbService->clear();
    ui->cmbService->addItems({QStringLiteral("AC"), QStringLiteral("DC")});
    ui->spnTolerance->setValue(1);
    ui->verticalLayout->setAlignment(Qt::AlignTop);
    testRowList = new EvseTestRows(ui->scrollArea, ui->grpTestRowList, QSize(850, 46), QStringLiteral("VIEW..."),
                                   EvseTestRows::ValuesShown::ByName, this);
    // Set before any row is added, so that the first load already builds the tab chain.
    testRowList->changed = [this] { updateTabOrder(); };
    connect(ui->cmbSeqNameList, &QComboBox::currentTextChanged, this,
            &u_SequenceSelector::on_cmbSeqNameList_currentTextChanged);
    installKeypadFilter();
    setKeys({{Qt::Key_PageUp, [this] { gotoPage(QStringLiteral("u_MainMenu"), false); }},
             {Qt::Key_F5, [this] { startSelectedSequenceTest(); }}});
}

void u_SequenceSelector::processShowEvent()
{
    if (refreshPage)
        refreshUI();
}

void u_SequenceSelector::refreshUI()
{
    const DromilStatus& status = getPrevSystemStatus();
    // A port type that isDcTest does not accept is treated as AC.
    const QString chargerType = PortType::isDcTest(status.portInfo.portType) ? QStringLiteral("DC") : QStringLiteral("AC");
    const QStringList names = myDB().getAllSequenceNames(chargerType, Sequence::FEXO1);
    // With nothing to choose from, the page says so and returns to the previous one before
    // touching the combo or seqLoaded.
    if (names.isEmpty()) {
        showInfoMsg(QStringLiteral("No available sequence to show"), 5000);
        gotoPage(getPrevPage(), true);
        return;
    }
    ui->cmbSeqNameList->clear();
    ui->cmbSeqNameList->addItems(names);
    const QString& defaultSequence = status.chargerInfo.defaultSequence;
    // A default sequence that is no longer in the list gives -1 from findText, raised to 0, the
    // first name. Without a default the selection stays where addItems left it.
    if (!defaultSequence.isEmpty())
        ui->cmbSeqNameList->setCurrentIndex(
            qMax(ui->cmbSeqNameList->findText(defaultSequence, Qt::MatchExactly | Qt::MatchCaseSensitive), 0));
    // Refilling the combo already fires the change slot for passing selections; this load settles
    // seqLoaded and the rows on the final one.
    seqLoaded = myDB().getSequence(ui->cmbSeqNameList->currentText(), Sequence::FEXO1);
    loadSequence(seqLoaded);
    for (qint32 key : {F1, F2, F3, F4})
        setButton(key, QString(), false);
    setButton(F5, QStringLiteral("START"), true);
}

bool u_SequenceSelector::eventFilter(QObject* watched, QEvent* event)
{
    // Only push buttons on the page in view make the list follow the focus; other events just pass
    // through to the base page.
    if (event->type() == QEvent::FocusIn && qstrcmp(watched->metaObject()->className(), "QPushButton") == 0
        && getCurrentPage() == objectName())
        testRowList->followFocus(watched);
    return u_Page::eventFilter(watched, event);
}

void u_SequenceSelector::on_cmbSeqNameList_currentTextChanged(const QString& seqName)
{
    seqLoaded = myDB().getSequence(seqName, Sequence::FEXO1);
    loadSequence(seqLoaded);
}

void u_SequenceSelector::loadSequence(const Sequence& sequence)
{
    // An unknown service falls back to index 0, AC.
    ui->cmbService->setCurrentIndex(
        qMax(ui->cmbService->findText(sequence.service, Qt::MatchExactly | Qt::MatchCaseSensitive), 0));
    // The first test's tolerance stands for the whole sequence; without tests the box keeps its
    // former value.
    if (!sequence.setups.isEmpty())
        ui->spnTolerance->setValue(sequence.setups.first().evseTolerance);
    testRowList->clear();
    for (const TestSetup& setup : sequence.setups)
        testRowList->insert(testRowList->size(), createTestRow(setup));
    testRowList->scrollToLater(0);
    // Focus returns to the name list, so the user can go on stepping through sequences after each
    // load.
    ui->cmbSeqNameList->setFocus();
}

void u_SequenceSelector::startSelectedSequenceTest()
{
    // Key 0 marks a sequence that was not found in the database, so there is nothing to run.
    if (seqLoaded.recordKey == 0) {
        showErrorMsg(QStringLiteral("Failed to run, there is no valid sequence!"), 0);
        return;
    }
    // The result arrives through the callback, possibly after this method has returned; only an
    // error is reported here.
    gotoSequenceMode(seqLoaded, [this](const ErrorCodeString& error) {
        if (error.errorCode != 0)
            showErrorMsg(errorText(error), 0);
    });
}

// The row still has to be inserted by the caller. Its button is watched so that the list can
// scroll along with the focus.
u_SequenceSelector::TestRow* u_SequenceSelector::createTestRow(const TestSetup& setup)
{
    TestRow* row = testRowList->create(setup);
    row->button->installEventFilter(this);
    connect(row->button, &QPushButton::clicked, this, [this, row] { viewTestRowPrompt(row); });
    return row;
}

void u_SequenceSelector::viewTestRowPrompt(TestRow* row)
{
    if (!row)
        return;
    // The service comes from the loaded sequence, and the true flag opens the popup read-only.
    u_EvseTestSetupPopup popup(row->setup, seqLoaded.service, true, this);
    if (popup.exec() == QDialog::Accepted)
        row->setup = popup.getTest();
    row->button->setFocus();
}

void u_SequenceSelector::updateTabOrder()
{
    QVector<QWidget*> buttons;
    for (const TestRow* row : testRowList->all())
        buttons << row->button;
    // There is no add button on this page, hence the null at the end of the chain.
    SequenceEditorFrame::chainTabs(this, {ui->cmbSeqNameList}, buttons, nullptr);
}
