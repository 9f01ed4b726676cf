/*
 * Loads a stored sequence into the page and sends it to the core when the user starts it.
 * processShowEvent fills the name list and loads the current name; loadSequence fills the fields
 * and rows and keeps the result in seqLoaded, which runSequence completes and sends. A held
 * station with record key 0 is prepared and sent first, and the sequence follows once that request
 * has succeeded. Replies arrive later through callbacks, which check that the page still exists.
 */
#include "u_SequenceSelector.h"

#include "Common/database/DatabaseHandle.h"
#include "Common/structs/staticStructs/MeterFormInfo.h"
#include "Common/structs/staticStructs/Service.h"
#include "Linux/ui/sequences/SequenceEditorFrame.h"
#include "Ui_u_SequenceSelector.h"
#include "ui/u_MainWindow.h"

#include <QComboBox>
#include <QCompleter>
#include <QDateTime>
#include <QDebug>
#include <QDoubleSpinBox>
#include <QEvent>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QStringListModel>
#include <QVBoxLayout>

namespace {
const QString blankSiteQuestion = QStringLiteral(
    "Blank site detected. Results will be associated with an auto-generated site. Are you sure you want to proceed?");

QString universalName()
{
    return Service::service_Univeral().serviceName();
}

// A temporary VT of a never-stored station, on a phase that has voltage.
Vt temporaryVt(int phase, const QString& userName)
{
    Vt vt;
    // One key serves as record key, as part of the serial and as the link of the first ratio, so
    // the three agree. Phase 1 with key 42 gives the serial TMPVTB-42. The phase indexes the
    // letters ABC and must be 0 to 2.
    const qint64 key = DatabaseHandle::generateUniqueKey();
    vt.recordKey = key;
    vt.vtSerial = QStringLiteral("TMPVT") + QLatin1Char("ABC"[phase]) + QLatin1Char('-') + QString::number(key);
    vt.insertedBy = userName;
    vt.insertedDateTime = QDateTime::currentDateTime();
    if (!vt.vtRatios.isEmpty())
        vt.vtRatios[0].vtKey = key;
    return vt;
}
}

u_SequenceSelector::u_SequenceSelector(u_MainWindow* window)
    : FormOwner(window), reasonModel(new QStringListModel(this)),
      notesModel(new QStringListModel(this))
{
    ui->setupUi(this);
    pageState.pageTitle = QStringLiteral("SEQUENCE SELECTOR");
    testRowList = new SequenceTestRows(ui->scrollArea, ui->grpTestRowList, 861, QStringLiteral("VIEW..."), this);
    // Loading a sequence replaces the rows, so the tab chain is built anew whenever the row list
    // reports a change.
    testRowList->changed = [this] { updateTabOrder(); };

    // The completers keep their models, and processShowEvent later swaps only the strings, so
    // newly stored reasons and notes are suggested without building new completers.
    reasonModel->setStringList(myDB().getAllSequencTestReason());
    notesModel->setStringList(myDB().getAllSequencPreTestNotes());
    ui->txtTestReason->setCompleter(new QCompleter(reasonModel, this));
    ui->txtPreTestNotes->setCompleter(new QCompleter(notesModel, this));
    // textActivated is sent for a choice of the user and not when code fills the list or sets its
    // index. That is why processShowEvent calls loadSequence itself.
    connect(ui->cmbSeqNameList, &QComboBox::textActivated, this,
            &u_SequenceSelector::on_cmbSeqNameList_activated);
    installKeypadFilter();
    updateTabOrder();
    setKeys({{Qt::Key_F1, [this] { runSequence(true); }, F1},
             {Qt::Key_F4, [this] { startPulseAlignTest(); }},
             {Qt::Key_F5, [this] { runSequence(false); }},
             {Qt::Key_PageUp, [this] { gotoPage(QStringLiteral("u_MainMenu"), false); }}});
}

void u_SequenceSelector::processShowEvent()
{
    if (!refreshPage)
        return;
    ui->cmbSeqNameList->clear();
    const QString stationService = getPrevSystemStatus().stationInfo.stationService;
    QStringList names = myDB().getAllSequenceNames(universalName(), Sequence::FEXO19);
    // A station of the universal service would list every name twice.
    if (stationService != universalName())
        names += myDB().getAllSequenceNames(stationService, Sequence::FEXO19);
    ui->cmbSeqNameList->addItems(names);
    // Without a name there is nothing to select, so the page returns to the previous one before it
    // sets any button.
    if (ui->cmbSeqNameList->count() == 0) {
        showInfoMsg(QStringLiteral("No available sequence to show"), 5000);
        gotoPage(getPrevPage(), true);
        return;
    }
    const QString defaultSequence = getPrevSystemStatus().stationInfo.defaultSequence;
    if (!defaultSequence.isEmpty()) {
        // The match is exact, including upper and lower case. A default sequence that is not in
        // the list gives -1, which becomes entry 0.
        const int index = ui->cmbSeqNameList->findText(defaultSequence, Qt::MatchExactly | Qt::MatchCaseSensitive);
        ui->cmbSeqNameList->setCurrentIndex(qMax(index, 0));
    }
    // The keys are reset before loadSequence runs, because that call may turn F1 into SKIP VT
    // VRFY; clearing it afterwards would remove the offer.
    setButton(F1, QString(), false);
    setButton(F2, QString(), false);
    setButton(F3, QString(), false);
    setButton(F4, QStringLiteral("PULSE ALIGN"), true);
    setButton(F5, QStringLiteral("START"), true);
    loadSequence(ui->cmbSeqNameList->currentText());
    reasonModel->setStringList(myDB().getAllSequencTestReason());
    notesModel->setStringList(myDB().getAllSequencPreTestNotes());
}

bool u_SequenceSelector::eventFilter(QObject* watched, QEvent* event)
{
    // The class name is compared exactly, so a subclass of QPushButton does not count. The row
    // list is asked to follow the focus only while this page is the current one.
    if (event->type() == QEvent::FocusIn && qstrcmp(watched->metaObject()->className(), "QPushButton") == 0
        && Iu_MainWindow::getInstance() == myWindow && getCurrentPage() == objectName())
        testRowList->followFocus(watched);
    return Iu_Page::eventFilter(watched, event);
}

// Runs for a choice made by the user, so the reason pops up then and not when the page loads a
// sequence by itself on showing.
void u_SequenceSelector::on_cmbSeqNameList_activated(const QString& seqName)
{
    loadSequence(seqName);
    if (!seqLoaded.sequenceReason.isEmpty())
        showToastNotification(seqLoaded.sequenceReason, 5000);
}

// Fills the page from the database. An empty or unknown name leaves seqLoaded blank, and
// runSequence then refuses to start because the sequence name is empty.
void u_SequenceSelector::loadSequence(const QString& name)
{
    if (name.isEmpty()) {
        seqLoaded = Sequence();
        return;
    }
    const Sequence sequence = myDB().getSequence(name, Sequence::FEXO19);
    if (sequence.recordKey == 0) {
        qWarning() << Q_FUNC_INFO << "Sequence with name" << name << "is not in the database";
        seqLoaded = Sequence();
        return;
    }
    // A service missing from the list gives index -1, which is raised to the first entry.
    ui->cmbService->setCurrentIndex(
        qMax(ui->cmbService->findText(sequence.service, Qt::MatchExactly | Qt::MatchCaseSensitive), 0));
    ui->spnTolerance->setValue(sequence.tolerance);
    testRowList->clear();
    for (const TestSetup& setup : sequence.setups) {
        SequenceTestRow* row = testRowList->create(setup);
        // The filter lets the list follow the focus to this button, and the click handler holds
        // the row it belongs to.
        row->button->installEventFilter(this);
        connect(row->button, &QPushButton::clicked, this, [this, row] { viewTestRowPrompt(row); });
        testRowList->insert(testRowList->size(), row);
    }
    ui->txtTestReason->setText(sequence.testReason);
    ui->txtPreTestNotes->setText(sequence.preTestNotes);
    // The skip is offered for a sequence that mixes VT verification with other tests, and only
    // with a station of record key 0. runSequence uses the flag on that path alone, to decide
    // about the temporary VTs.
    const bool skipOffered = sequence.hasVtVerificationTests() && !sequence.onlyContainsVtVerificationTests()
        && getMeterStationInfo().recordKey == 0;
    setButton(F1, skipOffered ? QStringLiteral("SKIP VT VRFY") : QString(), skipOffered);
    testRowList->scrollToLater(0);
    ui->cmbSeqNameList->setFocus();
    seqLoaded = sequence;
}

void u_SequenceSelector::viewTestRowPrompt(SequenceTestRow* testRow)
{
    if (!testRow)
        return;
    const Service service(seqLoaded.service);
    // The window's buttons are off while the wizard runs and come back afterwards. The wizard is
    // opened read only, its result is not used, and the focus returns to the button that opened
    // it.
    setWindowButtons(false);
    runTestSetup(testRow->setup, service, getPrevConfig(), true, this);
    setWindowButtons(true);
    testRow->button->setFocus();
}

void u_SequenceSelector::updateTabOrder()
{
    QVector<QWidget*> buttons;
    for (const SequenceTestRow* row : testRowList->all())
        buttons << row->button;
    SequenceEditorFrame::chainTabs(this, {ui->cmbSeqNameList, ui->cmbService, ui->spnTolerance}, buttons, nullptr);
}

// Error code 0 stands for success and shows nothing, so the same callback can serve both outcomes.
void u_SequenceSelector::showReplyError(const ErrorCodeString& error)
{
    if (error.errorCode != 0)
        showErrorMsg(error.toString(), 0);
}

void u_SequenceSelector::runSequence(bool skipVtVerificationTests)
{
    if (ui->cmbSeqNameList->count() == 0 || seqLoaded.sequenceName.isEmpty()) {
        showErrorMsg(QStringLiteral("Select a Sequence to run first."), 0);
        return;
    }
    if (!verifyTestSession())
        return;
    // A universal sequence takes over the service of the held station before it is sent.
    if (seqLoaded.service == universalName())
        seqLoaded.service = getMeterStationInfo().stationService;
    // The core applies the station's voltages; the stored ones never reach it.
    for (TestSetup& setup : seqLoaded.setups) {
        for (int chan = 0; chan < 3; ++chan)
            setup.wfgSetup.chan(chan).rms = 0;
        setup.wfgSetup.chan(1).phase = 0;
        setup.wfgSetup.chan(2).phase = 0;
    }
    seqLoaded.testReason = ui->txtTestReason->text();
    seqLoaded.preTestNotes = ui->txtPreTestNotes->text();

    // The answer may arrive after the page has been destroyed. The QPointer is then null and the
    // callback does nothing.
    QPointer<u_SequenceSelector> self(this);
    const auto reply = [self](ErrorCodeString error) {
        if (self)
            self->showReplyError(error);
    };
    // A station with a record key is already stored, so the sequence can go out without the
    // question and the preparation below.
    if (getMeterStationInfo().recordKey != 0) {
        request(&u_MainWindow::gotoSequenceModeReq, seqLoaded, reply);
        return;
    }
    if (showYesNoMsgBox(blankSiteQuestion, QStringLiteral("Yes"), QStringLiteral("No"), true) != 1)
        return;
    MeterStation station = getMeterStationInfo();
    prepareNewStation(station, seqLoaded.hasVtVerificationTests() && !skipVtVerificationTests);
    // The callback works on its own copy, since the user may load another sequence into seqLoaded
    // before the station request is answered.
    const Sequence sequence = seqLoaded;
    request(&u_MainWindow::setStationReq, station, [self, sequence, reply](ErrorCodeString error) {
        if (!self)
            return;
        if (error.errorCode != 0) {
            self->showReplyError(error);
            return;
        }
        // Sent from within the station's reply, so the sequence goes out only after the station
        // was accepted; a failed station request ends the start with its error.
        self->request(&u_MainWindow::gotoSequenceModeReq, sequence, reply);
    });
}

void u_SequenceSelector::prepareNewStation(MeterStation& station, bool withVts)
{
    Vt vts[3];
    if (withVts) {
        const Service service(station.stationService);
        for (int phase = 0; phase < 3; ++phase) {
            // A phase without voltage keeps a default Vt. A service with voltage on phases 0 and 2
            // gets serials starting with TMPVTA and TMPVTC and a blank one between them.
            if (service.chan(phase).rms() != 0)
                vts[phase] = temporaryVt(phase, getPrevUserPrefs().userName);
        }
    }
    const MeterFormInfo form(static_cast<unsigned char>(station.meter.meterForm));
    // A dismissed prompt leaves the stored Kh.
    showPromptBoxDouble(QStringLiteral("Please enter the Kh / Kt of the meter: "), station.meter.meterKh,
                        numToStringFmt(form.kh(), 2));
    // Kt follows Kh in every case, whether the prompt changed the value or not.
    station.meter.meterKt = station.meter.meterKh;
    if (isCustomerLoad()) {
        for (int phase = 0; phase < 3; ++phase) {
            Ct& ct = station.ct[phase];
            for (CtRatio& ratio : ct.ctRatios) {
                // On the customer load just the ratio picked by the CT's default index is changed;
                // the other ratios of the CT keep their values.
                if (ratio.ctRatioIndex == ct.ctDefaultRatioIndex) {
                    ratio.priNoml = 0;
                    ratio.secNoml = 5.0;
                }
            }
        }
    }
    // All three places are overwritten, blank ones included, so no earlier VT stays on a phase
    // without voltage. Without VTs the station's own entries are left alone.
    if (withVts) {
        for (int phase = 0; phase < 3; ++phase)
            station.vt[phase] = vts[phase];
    }
}

void u_SequenceSelector::startPulseAlignTest()
{
    // Pulse align needs no loaded sequence: it sends the load type and a default waveform setup,
    // and guards its reply against a destroyed page as runSequence does.
    QPointer<u_SequenceSelector> self(this);
    request(&u_MainWindow::gotoPulseAlignModeReq, isCustomerLoad() ? QStringLiteral("CL") : QStringLiteral("FL"),
            WfgSetup(), [self](ErrorCodeString error) {
                if (self)
                    self->showReplyError(error);
            });
}
