#include "u_SequenceSelector.h"

#include "Linux/ui/kit/FormParts.h"
#include "Common/database/DatabaseHandle.h"
#include "Common/structs/staticStructs/MeterFormInfo.h"
#include "Common/structs/staticStructs/Service.h"
#include "Linux/ui/kit/TextFit.h"
#include "Linux/ui/theme/ThemeRole.h"
#include "Ui_u_SequenceSelector.h"
#include "ui/equipment/MeterInfoReturn.h"
#include "ui/u_MainWindow.h"

#include <QComboBox>
#include <QCompleter>
#include <QDebug>
#include <QDoubleSpinBox>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QScrollArea>
#include <QScrollBar>
#include <QStringListModel>
#include <QVBoxLayout>

namespace {
const QString noSequence = QStringLiteral("---");

QLineEdit* rowBox(QWidget* parent, const char* name, const QRect& geometry, Qt::Alignment alignment)
{
    auto* box = FormParts::named<QLineEdit>(parent, QLatin1String(name));
    box->setGeometry(geometry);
    box->setFocusPolicy(Qt::NoFocus);
    box->setAlignment(alignment);
    box->setReadOnly(true);
    ThemeRole::setRole(box, QStringLiteral("testTxtBox"));
    return box;
}
}

u_SequenceSelector::u_SequenceSelector(u_MainWindow* mWindow) : FormOwner(mWindow)
{
    ui->setupUi(this);
    installKeypadFilter();
    vLayout = ui->verticalLayout_2;
    deleteAllTestRows();
    // The list is never wider than its rows: keep it at its right end.
    QScrollBar* across = ui->scrollArea->horizontalScrollBar();
    connect(across, &QScrollBar::rangeChanged, across, [across](int, int max) { across->setValue(max); });
    connect(ui->cmbSeqNameList, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            [this](int index) { on_cmbSeqNameList_currentIndexChanged(ui->cmbSeqNameList->itemText(index)); });

    reloadNotesCompleter();
    availableTestReason = myDB().searchTestReason(QString());
    ui->cmbTestReason->addItems(availableTestReason);
    ui->cmbTestReason->model()->sort(0, Qt::AscendingOrder);
    updateTabOrder();
    setKeys({{Qt::Key_F1, [this] { onBtnF1Clicked(); }},
             {Qt::Key_F2,
              [this] {
                  request(&u_MainWindow::gotoPulseAlignModeReq, QStringLiteral("FL"), WfgSetup(),
                          getPrevSystemStatus().activeService, showErrLambda);
              }},
             {Qt::Key_F4, [this] { runSequence(); }},
             {Qt::Key_PageUp, [this] { onBtnPageUpClicked(); }}});
}

u_SequenceSelector::~u_SequenceSelector()
{
    qDeleteAll(testRowList);
}

Sequence::SEQUENCE_DEVICE_TYPE u_SequenceSelector::deviceTypeFor(PazzikConfig::PZ_SYNTHESIZER_TYPES synthType)
{
    // A unit without a generator looks among the series-parallel sequences.
    return synthType == PazzikConfig::ThreePhaseUnit ? Sequence::PAZZIK_THREE_PHASE : Sequence::PAZZIK_SERIES_PARALLEL;
}

QStringList u_SequenceSelector::servicesFor(int meterForm, PazzikConfig::PZ_SYNTHESIZER_TYPES synthType)
{
    QStringList names{Service::service_Univeral().serviceName()};
    const MeterFormInfo info(static_cast<unsigned char>(meterForm));
    if (synthType == PazzikConfig::SinglePhaseUnit || synthType == PazzikConfig::SeriesParallelUnit) {
        // A form without a series-parallel service has nothing to add.
        if (info.spService().isValid())
            names << info.spService().serviceName();
        return names;
    }
    for (const Service& service : info.services())
        names << service.serviceName();
    return names;
}

void u_SequenceSelector::retranslateUI()
{
    setPageTitle(tr("SEQUENCE SELECTOR"));
    setButton(F1, getPrevSystemStatus().isVoltageOn() ? tr("VOLTAGE OFF") : tr("VOLTAGE ON"), true);
    setButton(F2, tr("PULSE ALIGN"), true);
    setButton(F3, QString(), false);
    setButton(F4, tr("START"), true);
    setButton(F5, QString(), false);
    ui->retranslateUi(this);
}

void u_SequenceSelector::systemStatusUpdated(const PazzikStatus& status)
{
    if (status.meterForm != currentMeterForm)
        loadApplicableSequences(status.meterForm);
    setButton(F1, status.isVoltageOn() ? tr("VOLTAGE OFF") : tr("VOLTAGE ON"), true);
}

void u_SequenceSelector::processShowEvent()
{
    if (refreshPage)
        refreshUI();
}

void u_SequenceSelector::refreshUI()
{
    const PazzikStatus& status = getPrevSystemStatus();
    loadApplicableSequences(status.meterForm);
    availableTestReason = myDB().searchTestReason(QString());
    ui->cmbTestReason->clear();
    ui->cmbTestReason->addItems(availableTestReason);
    ui->cmbTestReason->model()->sort(0, Qt::AscendingOrder);
    ui->cmbTestReason->setCurrentText(
        status.meterSequenceResults.isEmpty() ? QString() : status.meterSequenceResults.first().testReason);
    reloadNotesCompleter();
}

void u_SequenceSelector::reloadNotesCompleter()
{
    const QStringList notes = myDB().getAllSequencPreTestNotes();
    QCompleter* completer = ui->txtPreTestNotes->completer();
    auto* model = completer ? qobject_cast<QStringListModel*>(completer->model()) : nullptr;
    if (!model) {
        model = new QStringListModel(this);
        completer = new QCompleter(model, this);
        ui->txtPreTestNotes->setCompleter(completer);
    }
    model->setStringList(notes);
}

void u_SequenceSelector::loadApplicableSequences(int form)
{
    const PazzikConfig& config = getPrevConfig();
    const Sequence::SEQUENCE_DEVICE_TYPE deviceType = deviceTypeFor(config.synthType);
    QStringList names;
    for (const QString& service : servicesFor(form, config.synthType)) {
        names << (config.accuracyCapable ? myDB().getAllSequenceNames(service, deviceType)
                                         : myDB().getAllSequenceNamesByPassComp(service, deviceType));
    }
    ui->cmbSeqNameList->clear();
    ui->cmbSeqNameList->addItems(names.isEmpty() ? QStringList{noSequence} : names);
    loadSequence(ui->cmbSeqNameList->currentText());
    currentMeterForm = form;
}

void u_SequenceSelector::loadSequence(const QString& seqName)
{
    Sequence sequence;
    if (!seqName.isEmpty() && seqName != noSequence)
        sequence = myDB().getSequence(seqName, deviceTypeFor(getPrevConfig().synthType));
    ui->cmbService->clear();
    ui->cmbService->addItem(sequence.service);
    // A stored -1 stands for each meter's own tolerance; the box shows the usual one.
    ui->spnTolerance->setValue(sequence.tolerance < 0 ? 0.5 : sequence.tolerance);
    deleteAllTestRows();
    for (const TestSetup& setup : sequence.setups)
        insertTestRow(testRowList.size(), createTestRow(setup, ui->grpTestRowList));
    ui->scrollArea->verticalScrollBar()->setValue(0);
    ui->cmbTestReason->setCurrentText(sequence.testReason);
    ui->txtPreTestNotes->setText(sequence.preTestNotes);
    ui->cmbSeqNameList->setFocus();
    seqLoaded = sequence;
}

void u_SequenceSelector::on_cmbSeqNameList_currentIndexChanged(const QString& seqName)
{
    loadSequence(seqName);
    if (!seqLoaded.sequenceReason.isEmpty())
        showToastNotification(seqLoaded.sequenceReason, 5000);
}

u_SequenceSelector::TestRow* u_SequenceSelector::createTestRow(const TestSetup& setup, QWidget* parent)
{
    auto* row = new TestRow;
    row->setup = setup;
    row->grpTestRow = new QGroupBox(parent);
    row->grpTestRow->setObjectName(QStringLiteral("grpTestRow"));
    row->grpTestRow->setFixedSize(Ui_u_SequenceSelector::rowWidth, Ui_u_SequenceSelector::rowHeight);
    row->grpTestRow->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    ThemeRole::setRole(row->grpTestRow, QStringLiteral("test"));

    row->lblTestIndex = new QLabel(row->grpTestRow);
    row->lblTestIndex->setObjectName(QStringLiteral("lblTestIndex"));
    row->lblTestIndex->setGeometry(10, 10, 60, 30);
    row->lblTestIndex->setFocusPolicy(Qt::StrongFocus);
    row->lblTestIndex->setAlignment(Qt::AlignCenter);
    row->lblTestIndex->setText(QString::number(setup.testIndex + 1));
    ThemeRole::setRole(row->lblTestIndex, QStringLiteral("testIndex"));
    row->lblTestIndex->installEventFilter(this);

    row->txtTag = rowBox(row->grpTestRow, "txtTag", {80, 5, 130, 40}, Qt::AlignCenter);
    row->txtTag->setText(setup.mtTag.isEmpty() ? setup.getDefaultTag() : setup.mtTag);
    row->txtDesc = rowBox(row->grpTestRow, "txtDesc", {220, 5, 510, 40}, Qt::AlignLeft | Qt::AlignVCenter);
    row->txtDesc->setText(setup.getDescription());
    row->txtDesc->setCursorPosition(0);
    // The operator must read which test it is: a long description comes
    // down in size rather than be cut.
    TextFit::fit(row->txtDesc);
    return row;
}

void u_SequenceSelector::insertTestRow(int index, TestRow* row)
{
    // The layout ends in its spacer, which stays last.
    if (index < 0 || index > testRowList.size() || index >= vLayout->count()) {
        qWarning() << Q_FUNC_INFO << "Internal Error: " << "Index: " << index << " is not valid!";
        return;
    }
    testRowList.insert(index, row);
    vLayout->insertWidget(index, row->grpTestRow);
    row->grpTestRow->show();
    updateTestIndices();
    updateTabOrder();
    vLayout->activate();
    ui->scrollArea->ensureWidgetVisible(row->grpTestRow, 50, 50);
}

void u_SequenceSelector::deleteAllTestRows()
{
    const QRegularExpression rowName(QStringLiteral("^grpTestRow"));
    for (QGroupBox* box : ui->grpTestRowList->findChildren<QGroupBox*>(rowName)) {
        vLayout->removeWidget(box);
        delete box;
    }
    qDeleteAll(testRowList);
    testRowList.clear();
    updateTabOrder();
}

void u_SequenceSelector::updateTestIndices()
{
    for (int i = 0; i < testRowList.size(); ++i)
        testRowList[i]->lblTestIndex->setText(QString::number(i + 1));
}

void u_SequenceSelector::updateTabOrder()
{
    QWidget* previous = ui->txtPreTestNotes;
    QWidget::setTabOrder(ui->cmbSeqNameList, ui->cmbService);
    QWidget::setTabOrder(ui->cmbService, ui->spnTolerance);
    QWidget::setTabOrder(ui->spnTolerance, ui->cmbTestReason);
    QWidget::setTabOrder(ui->cmbTestReason, ui->txtPreTestNotes);
    for (const TestRow* row : qAsConst(testRowList)) {
        QWidget::setTabOrder(previous, row->lblTestIndex);
        previous = row->lblTestIndex;
    }
    QVector<QWidget*> groups{ui->cmbSeqNameList};
    if (!testRowList.isEmpty())
        groups << testRowList.first()->lblTestIndex;
    initTabGrpOrder(groups);
}

bool u_SequenceSelector::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusIn) {
        auto* label = qobject_cast<QLabel*>(watched);
        if (label && ThemeRole::role(label) == QLatin1String("testIndex"))
            ui->scrollArea->ensureWidgetVisible(label, 0, 0);
    }
    return Iu_Page::eventFilter(watched, event);
}

void u_SequenceSelector::onBtnF1Clicked()
{
    const PazzikStatus& status = getPrevSystemStatus();
    if (status.isVoltageOn())
        gotoIdleMode(showErrLambda);
    else
        request(&u_MainWindow::gotoMeterDriveModeReq, QStringLiteral("CR"), WfgSetup(), status.activeService,
                showErrLambda);
}

void u_SequenceSelector::onBtnPageUpClicked()
{
    MeterInfoReturn::show(this);
}

void u_SequenceSelector::runSequence()
{
    const PazzikStatus& status = getPrevSystemStatus();
    if (ui->cmbSeqNameList->count() == 0 || seqLoaded.sequenceName.isEmpty()) {
        showErrorMsg(tr("There is no available sequence to run."), 0);
        return;
    }
    if (status.socketMeterStatus.contains(MTR_DISCONNECTED)) {
        showErrorMsg(tr("Unit cannot run any sequence with an empty socket"), 0);
        return;
    }
    if (status.socketMeterStatus.contains(MTR_BYPASS) && !seqLoaded.compatibleWithBypassMeters()) {
        showErrorMsg(tr("Cannot run this sequence with bypass covers"), 0);
        return;
    }
    if (seqLoaded.service == Service::service_Univeral().serviceName())
        seqLoaded.service = status.activeService;
    seqLoaded.testReason = ui->cmbTestReason->currentText();
    seqLoaded.preTestNotes = ui->txtPreTestNotes->text();
    gotoSequenceMode(seqLoaded, showErrLambda);
}
