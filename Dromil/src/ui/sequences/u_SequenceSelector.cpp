#include "u_SequenceSelector.h"

#include "Common/database/DatabaseHandle.h"
#include "Common/structs/staticStructs/PortType.h"
#include "Linux/ui/theme/ThemeRole.h"
#include "Ui_u_SequenceSelector.h"
#include "u_EvseTestSetupPopup.h"

#include <QComboBox>
#include <QDebug>
#include <QDoubleSpinBox>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTime>
#include <QTimer>
#include <QVBoxLayout>

namespace {
constexpr int rowScrollDelayMs = 50;

QLineEdit* selectorRowBox(QWidget* parent, const char* name, const QString& text, const QRect& geometry,
                          Qt::Alignment alignment)
{
    auto* box = new QLineEdit(text, parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setGeometry(geometry);
    box->setAlignment(alignment);
    box->setEnabled(false);
    ThemeRole::setRole(box, QStringLiteral("testTxtBox"));
    return box;
}
}

u_SequenceSelector::u_SequenceSelector(u_MainWindow* window) : u_Page(window), ui(new Ui_u_SequenceSelector)
{
    ui->setupUi(this);
    setObjectName(QStringLiteral("u_SequenceSelector"));
    pageState.pageTitle = QStringLiteral("SEQUENCE SELECTOR");
    ui->cmbService->clear();
    ui->cmbService->addItems({QStringLiteral("AC"), QStringLiteral("DC")});
    ui->spnTolerance->setValue(1);
    vlayout = ui->verticalLayout;
    vlayout->setAlignment(Qt::AlignTop);
    connect(ui->cmbSeqNameList, &QComboBox::currentTextChanged, this,
            &u_SequenceSelector::on_cmbSeqNameList_currentTextChanged);
    installKeypadFilter();
}

u_SequenceSelector::~u_SequenceSelector()
{
    // The row widgets go with the page's widget tree.
    qDeleteAll(testRowList);
    delete ui;
}

QString u_SequenceSelector::testName(const TestSetup& setup)
{
    switch (setup.testType) {
    case TestSetup::EvseSimulation:
        return setup.evseSimTestName;
    case TestSetup::EvseManInTheMiddle:
        return QStringLiteral("MITM");
    case TestSetup::EvseGfci:
        return QStringLiteral("GFCI");
    case TestSetup::EvseDiode:
        return QStringLiteral("DIODE");
    default:
        return QString();
    }
}

void u_SequenceSelector::processShowEvent()
{
    if (refreshPage)
        refreshUI();
}

void u_SequenceSelector::refreshUI()
{
    const DromilStatus& status = getPrevSystemStatus();
    const QString chargerType = PortType::isDcTest(status.portInfo.portType) ? QStringLiteral("DC") : QStringLiteral("AC");
    const QStringList names = myDB().getAllSequenceNames(chargerType, Sequence::FEXO1);
    if (names.isEmpty()) {
        showInfoMsg(QStringLiteral("No available sequence to show"), 5000);
        gotoPage(getPrevPage(), true);
        return;
    }
    ui->cmbSeqNameList->clear();
    ui->cmbSeqNameList->addItems(names);
    const QString& defaultSequence = status.chargerInfo.defaultSequence;
    if (!defaultSequence.isEmpty())
        ui->cmbSeqNameList->setCurrentIndex(
            qMax(ui->cmbSeqNameList->findText(defaultSequence, Qt::MatchExactly | Qt::MatchCaseSensitive), 0));
    seqLoaded = myDB().getSequence(ui->cmbSeqNameList->currentText(), Sequence::FEXO1);
    loadSequence(seqLoaded);
    for (qint32 key : {F1, F2, F3, F4})
        setButton(key, QString(), false);
    setButton(F5, QStringLiteral("START"), true);
}

bool u_SequenceSelector::processKeyEvent(qint32 key)
{
    switch (key) {
    case Qt::Key_PageUp:
        gotoPage(QStringLiteral("u_MainMenu"), false);
        return true;
    case Qt::Key_F5:
        startSelectedSequenceTest();
        return true;
    default:
        return false;
    }
}

bool u_SequenceSelector::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusIn && qstrcmp(watched->metaObject()->className(), "QPushButton") == 0
        && getCurrentPage() == objectName()) {
        const qint32 index = getTestIndexByViewButton(qobject_cast<QPushButton*>(watched));
        QScrollBar* bar = ui->scrollArea->verticalScrollBar();
        if (index == 0)
            bar->setValue(0);
        else if (index >= 0 && index == testRowList.size() - 1)
            bar->setValue(bar->maximum());
    }
    return u_Page::eventFilter(watched, event);
}

void u_SequenceSelector::on_cmbSeqNameList_currentTextChanged(const QString& seqName)
{
    seqLoaded = myDB().getSequence(seqName, Sequence::FEXO1);
    loadSequence(seqLoaded);
}

void u_SequenceSelector::loadSequence(const Sequence& sequence)
{
    ui->cmbService->setCurrentIndex(
        qMax(ui->cmbService->findText(sequence.service, Qt::MatchExactly | Qt::MatchCaseSensitive), 0));
    if (!sequence.setups.isEmpty())
        ui->spnTolerance->setValue(sequence.setups.first().evseTolerance);
    while (!testRowList.isEmpty())
        deleteTestRow(0);
    for (const TestSetup& setup : sequence.setups)
        insertTestRow(testRowList.size(), createTestRow(setup, ui->grpTestRowList));
    QTimer::singleShot(rowScrollDelayMs, this, [this] { updateSliderPosition(0); });
    ui->cmbSeqNameList->setFocus();
}

void u_SequenceSelector::startSelectedSequenceTest()
{
    if (seqLoaded.recordKey == 0) {
        showErrorMsg(QStringLiteral("Failed to run, there is no valid sequence!"), 0);
        return;
    }
    gotoSequenceMode(seqLoaded, [this](const ErrorCodeString& error) {
        if (error.errorCode != 0)
            showErrorMsg(errorText(error), 0);
    });
}

u_SequenceSelector::TestRow* u_SequenceSelector::createTestRow(const TestSetup& setup, QWidget* parent)
{
    auto* row = new TestRow;
    row->setup = setup;
    row->grpTestRow = new QGroupBox(parent);
    row->grpTestRow->setFixedSize(850, 46);
    ThemeRole::setRole(row->grpTestRow, QStringLiteral("test"));
    QWidget* box = row->grpTestRow;

    row->lblTestIndex = new QLabel(box);
    row->lblTestIndex->setObjectName(QStringLiteral("lblTestIndex"));
    row->lblTestIndex->setGeometry(6, 8, 60, 30);
    row->lblTestIndex->setAlignment(Qt::AlignCenter);
    row->lblTestIndex->setFocusPolicy(Qt::NoFocus);
    ThemeRole::setRole(row->lblTestIndex, QStringLiteral("testIndex"));

    const double current = setup.evseSimTargetCurrent;
    row->txtDesc = selectorRowBox(box, "txtDesc", testName(setup), QRect(78, 5, 200, 36), Qt::AlignLeft | Qt::AlignVCenter);
    row->txtIter = selectorRowBox(box, "txtIter", numToStringFmt(setup.testIterations, 0), QRect(286, 5, 90, 36),
                                  Qt::AlignCenter);
    row->txtLoad = selectorRowBox(box, "txtLoad", numToStringFmt(qAbs(current), 2), QRect(384, 5, 90, 36),
                                  Qt::AlignRight | Qt::AlignVCenter);
    row->lblLoadSign = new QLabel(current >= 0 ? QStringLiteral("A") : QStringLiteral("%"), box);
    row->lblLoadSign->setObjectName(QStringLiteral("lblLoadSign"));
    row->lblLoadSign->setGeometry(474, 5, 36, 36);
    row->lblLoadSign->setAlignment(Qt::AlignCenter);
    row->lblLoadSign->setFocusPolicy(Qt::NoFocus);
    ThemeRole::setRole(row->lblLoadSign, QStringLiteral("loadSign"));
    // Whole seconds as a time of day: a day or more wraps.
    const QString time = QTime(0, 0).addSecs(int(setup.evseSimTargetSeconds)).toString(QStringLiteral("HH:mm:ss"));
    row->txtTime = selectorRowBox(box, "txtTime", time, QRect(518, 5, 110, 36), Qt::AlignCenter);
    row->txtEnergy = selectorRowBox(box, "txtEnergy", numToStringFmt(setup.evseSimTargetEnergy / 1000.0, 3),
                                    QRect(636, 5, 100, 36), Qt::AlignCenter);
    row->btnView = new QPushButton(QStringLiteral("VIEW..."), box);
    row->btnView->setObjectName(QStringLiteral("btnView"));
    row->btnView->setGeometry(748, 8, 92, 30);
    row->btnView->setFocusPolicy(Qt::StrongFocus);
    ThemeRole::setRole(row->btnView, QStringLiteral("testEditBtn"));
    row->btnView->installEventFilter(this);
    connect(row->btnView, &QPushButton::clicked, this, [this, row] { viewTestRowPrompt(row); });

    // By the name shown: the stored GFCI and diode tests carry no test name.
    const QString shownName = row->txtDesc->text();
    const bool noLoad = shownName == QLatin1String("DIODE") || shownName == QLatin1String("GFCI");
    for (QWidget* field : {static_cast<QWidget*>(row->txtLoad), static_cast<QWidget*>(row->lblLoadSign),
                           static_cast<QWidget*>(row->txtTime), static_cast<QWidget*>(row->txtEnergy)})
        field->setHidden(noLoad);
    return row;
}

void u_SequenceSelector::insertTestRow(qint32 index, TestRow* row)
{
    if (index < 0 || index > testRowList.size() || index >= vlayout->count()) {
        qWarning() << Q_FUNC_INFO << "Internal Error: " << "Index: " << index << " is not valid!";
        return;
    }
    testRowList.insert(index, row);
    vlayout->insertWidget(index, row->grpTestRow);
    updateTestIndices();
    updateTabOrder();
    QTimer::singleShot(rowScrollDelayMs, this, [this, index] { updateSliderPosition(index); });
}

void u_SequenceSelector::deleteTestRow(qint32 index)
{
    if (index < 0 || index >= testRowList.size() || index >= vlayout->count() - 1) {
        qWarning() << Q_FUNC_INFO << "Internal Error: " << "Index: " << index << " is not valid!";
        return;
    }
    TestRow* row = testRowList.takeAt(index);
    vlayout->removeWidget(row->grpTestRow);
    delete row->grpTestRow;
    delete row;
    updateTestIndices();
    updateTabOrder();
}

void u_SequenceSelector::updateTestIndices()
{
    for (int i = 0; i < testRowList.size(); ++i)
        testRowList[i]->lblTestIndex->setText(QString::number(i + 1));
}

qint32 u_SequenceSelector::getTestIndexByViewButton(const QPushButton* button) const
{
    for (int i = 0; i < testRowList.size(); ++i)
        if (testRowList[i]->btnView == button)
            return i;
    return -1;
}

void u_SequenceSelector::viewTestRowPrompt(TestRow* row)
{
    if (!row)
        return;
    u_EvseTestSetupPopup popup(row->setup, seqLoaded.service, true, this);
    if (popup.exec() == QDialog::Accepted)
        row->setup = popup.getTestSetup();
    row->btnView->setFocus();
}

void u_SequenceSelector::updateSliderPosition(qint32 index)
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
    const int end = item.top() + item.height();
    const int visible = ui->grpTestRowList->height() - bar->maximum();
    if (end > bar->value() + visible)
        bar->setValue(end - visible + 6);
}

void u_SequenceSelector::updateTabOrder()
{
    QWidget* previous = ui->cmbSeqNameList;
    for (const TestRow* row : testRowList) {
        QWidget::setTabOrder(previous, row->btnView);
        previous = row->btnView;
    }
    QVector<QWidget*> groups{ui->cmbSeqNameList};
    if (!testRowList.isEmpty())
        groups << testRowList.first()->btnView;
    initTabGrpOrder(groups);
}
