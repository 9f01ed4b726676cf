#include "u_MeterInfo.h"

#include "ui/PazzikTheme.h"
#include "Common/database/DatabaseHandle.h"
#include "Common/rules/EquipmentRevisions.h"
#include "Common/structs/db/MeterLibrary.h"
#include "Common/structs/staticStructs/MeterClassInfo.h"
#include "Linux/ui/theme/ThemeRole.h"
#include "Ui_u_MeterInfo.h"
#include "MeterFieldLists.h"
#include "MeterRevisionPlan.h"
#include "ui/u_MainWindow.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>

#include <utility>

namespace {
// The substitute meter of a socket keeps what identifies and documents the
// meter in it; the rest comes from the library or the form's defaults.
Meter withSocketIdentity(Meter shown, const Meter& socket)
{
    shown.meterSerial = socket.meterSerial;
    shown.meterUtilitySerial = socket.meterUtilitySerial;
    shown.meterComSerial = socket.meterComSerial;
    shown.wire = socket.wire;
    shown.RR = socket.RR;
    shown.phase = socket.phase;
    shown.meterImage = socket.meterImage;
    shown.meterNotes = socket.meterNotes;
    shown.meterRetired = socket.meterRetired;
    shown.defaultSequence = socket.defaultSequence;
    shown.modificationNum = socket.modificationNum;
    shown.revReason = socket.revReason;
    shown.previousKey = socket.previousKey;
    return shown;
}
}

u_MeterInfo::u_MeterInfo(u_MainWindow* mWindow) : FormOwner(mWindow), mapping(ui)
{
    ui->setupUi(this);
    installKeypadFilter();
    MeterFieldLists::attachCodeCompleter(ui->txtFuncCode, this, myDB());
    availableMfg = MeterFieldLists::fillManufacturers(ui->txtMfg, myDB());
    ui->cmbForm->setEnabled(false);
    connect(ui->cmbClass, &QComboBox::textActivated, this,
            &u_MeterInfo::on_cmbClass_activated);
    connect(ui->txtSerialNo, &QLineEdit::textChanged, this, &u_MeterInfo::on_txtSerialNo_textChanged);
}

void u_MeterInfo::loadMeterInfos(const QVector<Meter>& meters, quint8 form)
{
    nMeterInfos = meters;
    targetForm = form;
    meterIndex = 0;
    MeterFieldLists::refreshCodes(ui->txtFuncCode, myDB());
    updateUI();
}

QString u_MeterInfo::titleText() const
{
    if (nMeterInfos.size() < 2)
        return tr("METER INFO");
    return tr("METER INFO") + QLatin1Char(' ') + QString::number(meterIndex + 1);
}

void u_MeterInfo::retranslateUI()
{
    setPageTitle(titleText());
    ui->lblDateAndTime->setText(tr("METER INFORMATION"));
    const QString colon = QStringLiteral(":");
    const std::pair<QLabel*, QString> captions[] = {
        {ui->lblSerialNo, tr("SERIAL #")},       {ui->lblForm, tr("FORM")},
        {ui->lblBase, tr("BASE")},               {ui->lblUtilitySN, tr("UTILITY S/N")},
        {ui->lblKh, tr("KH")},                   {ui->lblKt, tr("KT")},
        {ui->lblCommSn, tr("COMM S/N")},         {ui->lblTA, tr("TA")},
        {ui->lblClass, tr("CLASS")},             {ui->lblMfg, tr("MFG")},
        {ui->lblVoltage, tr("VOLTAGE")},         {ui->lblModel, tr("MODEL")},
        {ui->lblAccuracyClass, tr("ACCURACY CLASS")}, {ui->lblCatalogNo, tr("CATALOG #")},
        {ui->lblFuncCode, tr("FUNC. CODE")}};
    for (const auto& caption : captions)
        caption.first->setText(caption.second + colon);
    ui->chkBidir->setText(tr("BIDIRECTION"));
    ui->chkKYZ->setText(tr("KYZ"));
    ui->chkDemand->setText(tr("DEMAND"));
    ui->chkVectArithmatic->setText(tr("VECTORIAL ARITHMATIC"));
}

void u_MeterInfo::updateUI()
{
    const Meter socket = nMeterInfos.value(meterIndex);
    Meter shown = socket;
    if (socket.recordKey == 0 || socket.meterForm != targetForm) {
        const MeterLibrary entry = myDB().getMeterLibraryForm(QString::number(targetForm));
        shown = withSocketIdentity(entry.recordKey != 0 ? Meter(entry) : Meter(quint8(targetForm)), socket);
    }
    setPageTitle(titleText());
    // An empty list has no socket a typed serial could be kept for.
    ui->txtSerialNo->setEnabled(meterIndex < nMeterInfos.size());
    // May look the serial up and replace the socket's entry; the fields still
    // show the meter this call began with.
    ui->txtSerialNo->setText(shown.meterSerial);
    mapping.show(shown);
    setButton(F1, meterIndex == 0 ? tr("CANCEL") : tr("PREV"), true);
    setButton(F4, tr("NEXT"), true);
    ui->txtSerialNo->setFocus();
}

void u_MeterInfo::updateMeters()
{
    if (meterIndex >= 0 && meterIndex < nMeterInfos.size())
        nMeterInfos[meterIndex] = mapping.read(nMeterInfos.at(meterIndex));
}

void u_MeterInfo::on_cmbClass_activated(const QString& className)
{
    ui->spnTA->setValue(MeterClassInfo::getMeterClass(className).FL());
}

void u_MeterInfo::on_txtSerialNo_textChanged(const QString& text)
{
    const Meter stored = myDB().getMeter(text);
    ThemeRole::setRole(ui->txtSerialNo, QString());
    PazzikTheme::applyWidgetLook(ui->txtSerialNo, stored.recordKey != 0 ? QStringLiteral("storedSerial")
                                                                         : QStringLiteral("newSerial"));
    if (stored.recordKey == 0 || meterIndex < 0 || meterIndex >= nMeterInfos.size())
        return;
    nMeterInfos[meterIndex] = stored;
    updateUI();
}

bool u_MeterInfo::isComingFromUnitTestPages()
{
    const QString previous = getPrevPage();
    return previous == QLatin1String("u_DriveSetup") || previous == QLatin1String("u_UnitTestSetup");
}

bool u_MeterInfo::processKeyEvent(qint32 key)
{
    switch (key) {
    case Qt::Key_F1:
    case Qt::Key_PageUp:
        if (meterIndex == 0) {
            if (isComingFromUnitTestPages()) {
                gotoPage(QStringLiteral("u_DriveSetup"), false);
            } else {
                gotoIdleMode(showErrLambda);
                gotoPage(QStringLiteral("u_MainMenu"), false);
            }
            return true;
        }
        updateMeters();
        --meterIndex;
        updateUI();
        return true;
    case Qt::Key_F4:
        // One list at a time: the core's answer decides where the page goes.
        if (waitingForCore)
            return true;
        updateMeters();
        if (meterIndex < nMeterInfos.size() - 1) {
            ++meterIndex;
            updateUI();
        } else {
            setWindowButtons(false);
            setMeterInfosToCore();
            setWindowButtons(true);
        }
        return true;
    case Qt::Key_F6:
        if (ui->cmbForm->isEnabled())
            ui->cmbForm->setFocus();
        return true;
    case Qt::Key_F7:
        ui->cmbVoltage->setFocus();
        return true;
    case Qt::Key_F8:
        ui->spnTA->setFocus();
        ui->spnTA->selectAll();
        return true;
    default:
        return false;
    }
}

bool u_MeterInfo::validateSockets()
{
    const QVector<MeterConnStatus>& connections = getPrevSystemStatus().socketMeterStatus;
    bool anyWithoutSerial = false;
    for (int i = 0; i < nMeterInfos.size(); ++i) {
        const Meter& meter = nMeterInfos.at(i);
        const MeterConnStatus connection = connections.value(i, MTR_DISCONNECTED);
        const ErrorCodeString invalid = meter.isValid(false);
        if (invalid.errorCode != 0) {
            showErrorMsg(asPlainMessage(tr("Unit failed to set meter info to socket")
                                        + QStringLiteral(" %1: %2").arg(i + 1).arg(invalid.toString())),
                         0);
            return false;
        }
        if (connection == MTR_DISCONNECTED) {
            showErrorMsg(tr("Unit cannot run with an empty socket"), 0);
            return false;
        }
        if (targetForm != 0 && meter.meterForm != targetForm) {
            showErrorMsg(tr("New meter information is incompatible with the target form")
                             + QStringLiteral(" %1").arg(targetForm),
                         0);
            return false;
        }
        anyWithoutSerial = anyWithoutSerial || meter.meterSerial.isEmpty();
    }
    if (anyWithoutSerial)
        showInfoMsg(tr("Test results will not be saved for bypassed sockets and meters that do not have serial"), 0);
    return true;
}

bool u_MeterInfo::confirmMajorChanges(MeterRevisionPlan& plan)
{
    if (!plan.hasMajorChange())
        return true;
    const QString question = QStringLiteral("<p>")
                             + PazzikTheme::styledText(QStringLiteral("A Meter with this serial already exists. The changes "
                                                                      "made may result in existing test results with "
                                                                      "incompatible Meter information. Proceed?"),
                                                       QStringLiteral("question"))
                             + QStringLiteral("</p>");
    if (showYesNoMsgBox(question, QStringLiteral("YES"), QStringLiteral("NO"), true) != 1)
        return false;
    for (MeterRevisionPlan::Revision& revision : plan.revisions) {
        if (!revision.majorChange)
            continue;
        QString reason;
        const int answered = showPromptBoxString(
            asPlainMessage(tr("Please enter a reason for the major changes made for Meter SN ")
                           + revision.meter.meterSerial),
            reason, QString());
        // A major change is stored only with its reason.
        if (answered != 1 || reason.trimmed().isEmpty())
            return false;
        EquipmentRevisions::countMajorChange(revision.meter, reason);
    }
    return true;
}

void u_MeterInfo::setMeterInfosToCore()
{
    if (nMeterInfos.isEmpty()) {
        // A socketless unit: the form is all the core needs, and no serial
        // can be kept for a socket that is not there.
        Meter formOnly = mapping.read(Meter(quint8(targetForm)));
        formOnly.meterSerial.clear();
        sendToCore({formOnly});
        return;
    }
    if (!validateSockets())
        return;
    MeterRevisionPlan plan =
        MeterRevisionPlan::make(nMeterInfos, myDB(), getPrevUserPrefs().userName, QDateTime::currentDateTime());
    if (!confirmMajorChanges(plan))
        return;
    if (!plan.revisions.isEmpty()) {
        const ErrorCodeString saved = myDB().saveMeters(plan.revisionMeters());
        if (saved.errorCode != 0) {
            showErrorMsg(asPlainMessage(tr("Unit failed to save new meters") + QStringLiteral(": %1").arg(saved.errorString)),
                         0);
            return;
        }
    }
    // The sockets now hold what was stored, reasons and counts included.
    nMeterInfos = plan.storedSockets();
    sendToCore(nMeterInfos);
}

void u_MeterInfo::sendToCore(const QVector<Meter>& meters)
{
    const PazzikStatus& status = getPrevSystemStatus();
    const QString service = status.meterForm == meters.first().meterForm ? status.activeService : QString();
    waitingForCore = true;
    QPointer<u_MeterInfo> self(this);
    request(&u_MainWindow::setMeterInfoReq, meters, service, [self](ErrorCodeString err) {
        if (!self)
            return;
        self->waitingForCore = false;
        if (err.errorCode != 0) {
            self->showErrorMsg(asPlainMessage(tr("Failed to set meter info") + QStringLiteral(": ") + err.toString()), 0);
            return;
        }
        if (self->isComingFromUnitTestPages())
            self->gotoPage(QStringLiteral("u_UnitTestSetup"), false);
        else
            self->gotoPage(QStringLiteral("u_SequenceSelector"), true);
    });
}
