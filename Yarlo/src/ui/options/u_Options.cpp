/*
 * Lets the user edit preferences in the widgets, which are the only place where unsaved changes
 * live. Incoming preferences fill the widgets, each edit compares them with the stored set to
 * enable Reset, and saving reads them back and sends them. The 5A/1A reference is not part of the
 * preferences but an operating mode, so it is followed through the statuses and sent as a request
 * of its own. A flag records whether its boxes have been filled yet, so that later statuses leave
 * the user's choice alone.
 */
#include "u_Options.h"

#include "Ui_u_Options.h"
#include "ui/u_MainWindow.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QLabel>
#include <QMetaMethod>
#include <QPointer>
#include <QSpinBox>
#include <QStackedWidget>

#include <memory>

u_Options::u_Options(u_MainWindow* window)
    : FormOwner(window)
{
    setObjectName(QStringLiteral("u_Options"));
    ui->setupUi(this);
    installKeypadFilter();
    pageState.pageTitle = QStringLiteral("PREFERENCES");

    // The clicked signal comes from the user and not from setChecked, so filling the boxes in code
    // does not call these handlers.
    const QList<QPair<QCheckBox*, void (u_Options::*)()>> clicks = {
        {ui->chkAbsolute, &u_Options::on_chkAbsolute_clicked}, {ui->chkPRatio, &u_Options::on_chkPRatio_clicked},
        {ui->chkRCF, &u_Options::on_chkRCF_clicked},           {ui->chkPErr, &u_Options::on_chkPErr_clicked},
        {ui->chkDegrees, &u_Options::on_chkDegrees_clicked},   {ui->chkMiliRads, &u_Options::on_chkMiliRads_clicked},
        {ui->chkMinutes, &u_Options::on_chkMinutes_clicked},   {ui->chkShowTCF, &u_Options::on_chkShowTCF_clicked},
        {ui->chkAutoRD, &u_Options::on_chkAutoRD_clicked},     {ui->chkAutoPrint, &u_Options::on_chkAutoPrint_clicked},
        {ui->chk5A, &u_Options::on_chk5A_clicked},             {ui->chk1A, &u_Options::on_chk1A_clicked},
        {ui->chkProdMode, &u_Options::on_chkProdMode_clicked}, {ui->chkEngMode, &u_Options::on_chkEngMode_clicked},
    };
    for (const auto& click : clicks)
        connect(click.first, &QCheckBox::clicked, this, click.second);
    // Unlike clicked, valueChanged also fires when code sets the value, which is why
    // userPrefUpdated blocks it.
    connect(ui->spnMeasure, QOverload<int>::of(&QSpinBox::valueChanged), this,
            &u_Options::on_spnMeasure_valueChanged);
    // PageUp leaves the page without sending anything; what was edited is sent by F4 alone.
    setKeys({{Qt::Key_PageUp, [this] { gotoPage(QStringLiteral("u_Measure"), false); }},
             {Qt::Key_F1, [this] { resetToStored(); }, F1},
             {Qt::Key_F2, [this] { showNetworkPopup(getPrevSystemStatus().ethernet); }},
             {Qt::Key_F3, [this] { gotoPage(QStringLiteral("u_SysInfo"), false); }},
             {Qt::Key_F4, [this] { save(); }}});
}

bool u_Options::hasRelay() const
{
    return getPrevFixedConfig().model.has5A1Arelay();
}

// Overwrites whatever is in the widgets, unsaved edits included. resetToStored relies on this.
void u_Options::userPrefUpdated(const YarloPreferences& prefs)
{
    ui->chkAbsolute->setChecked(prefs.avrType == YarloPreferences::AbsoluteValues);
    ui->chkPRatio->setChecked(prefs.avrType == YarloPreferences::PercentRatio);
    ui->chkRCF->setChecked(prefs.rType == YarloPreferences::RCF);
    ui->chkPErr->setChecked(prefs.rType == YarloPreferences::PercentError);
    ui->chkDegrees->setChecked(prefs.mType == YarloPreferences::Degrees);
    ui->chkMiliRads->setChecked(prefs.mType == YarloPreferences::MilliRads);
    ui->chkMinutes->setChecked(prefs.mType == YarloPreferences::Minutes);
    ui->chkShowTCF->setChecked(prefs.showTcf);
    ui->chkAutoPrint->setChecked(prefs.enableAutoPrint);
    ui->chkAutoRD->setChecked(prefs.enableAutoRundown);
    // Without the block, a changed duration would run updateResetButton in the middle of loading,
    // before the tolerance boxes below hold their new values.
    ui->spnMeasure->blockSignals(true);
    ui->spnMeasure->setValue(prefs.holdAndMeasureSeconds);
    ui->spnMeasure->blockSignals(false);
    ui->chkEngMode->setChecked(prefs.useTightTolerance);
    ui->chkProdMode->setChecked(!prefs.useTightTolerance);
}

// Starts from the stored preferences, so that fields without a widget here pass through unchanged.
// Where no box of a group is ticked, the last alternative applies, such as minutes for the phase.
YarloPreferences u_Options::getPreferencesFromUI() const
{
    YarloPreferences prefs = getPrevUserPrefs();
    prefs.avrType = ui->chkAbsolute->isChecked() ? YarloPreferences::AbsoluteValues : YarloPreferences::PercentRatio;
    prefs.rType = ui->chkRCF->isChecked() ? YarloPreferences::RCF : YarloPreferences::PercentError;
    if (ui->chkDegrees->isChecked())
        prefs.mType = YarloPreferences::Degrees;
    else if (ui->chkMiliRads->isChecked())
        prefs.mType = YarloPreferences::MilliRads;
    else
        prefs.mType = YarloPreferences::Minutes;
    prefs.holdAndMeasureSeconds = ui->spnMeasure->value();
    prefs.enableAutoRundown = ui->chkAutoRD->isChecked();
    prefs.enableAutoPrint = ui->chkAutoPrint->isChecked();
    prefs.showTcf = ui->chkShowTCF->isChecked();
    // Also read on models that hide this group; the box then still carries the stored value, so
    // saving does not alter it.
    prefs.useTightTolerance = ui->chkEngMode->isChecked();
    return prefs;
}

// The relay is tested first, so a model with both a relay and an active burden gets the 5A/1A
// choice. With neither, the whole stack is hidden.
void u_Options::configUpdated(const YarloConfig&, const YarloFixedConfig& fixedConfig)
{
    const YarloModel& model = fixedConfig.model;
    ui->grpAutoRD->setVisible(model.hasAutoRundown());
    if (model.has5A1Arelay()) {
        ui->stackRef->setCurrentWidget(ui->grpRef);
        ui->stackRef->show();
        ui->grpRef->show();
        ui->grpTol->hide();
    } else if (model.hasActiveBurden()) {
        ui->stackRef->setCurrentWidget(ui->grpTol);
        ui->stackRef->show();
        ui->grpTol->show();
        ui->grpRef->hide();
    } else {
        ui->grpRef->hide();
        ui->grpTol->hide();
        ui->stackRef->hide();
    }
}

// The stored status serves as the previous one, against which a change of reference mode is
// detected.
void u_Options::systemStatusUpdated(const YarloStatus& status)
{
    applyReferenceChoice(status, getPrevSystemStatus());
}

// Rewrites the ticks only on the first status or when 1A mode starts or ends. If the user ticks 1A
// in normal mode, further normal statuses compare as unchanged and the unsaved choice stays.
// Enabling the boxes and showing the note are done with every status.
void u_Options::applyReferenceChoice(const YarloStatus& status, const YarloStatus& previous)
{
    if (!hasRelay()) {
        // Cleared so that the first status after a change to a relay model fills the boxes.
        refInitialized = false;
        return;
    }
    const bool oneAmp = status.operatingMode == YarloStatus::YRL_MODE_1A_REF;
    const bool wasOneAmp = previous.operatingMode == YarloStatus::YRL_MODE_1A_REF;
    if (!refInitialized || oneAmp != wasOneAmp) {
        // In a mode that is neither normal nor 1A, such as demag, both boxes are left clear.
        ui->chk5A->setChecked(status.operatingMode == YarloStatus::YRL_MODE_NORMAL);
        ui->chk1A->setChecked(oneAmp);
    }
    const double minRef = getPrevFixedConfig().model.hamMinRef();
    // Both amplitudes must be at or below the minimum; a signal on either one locks the choice and
    // shows the note.
    const bool noSignal = status.boraltAvg.rmsRef <= minRef && status.boraltAvg.rmsTutMeasured <= minRef;
    ui->chk5A->setEnabled(noSignal);
    ui->chk1A->setEnabled(noSignal);
    ui->lblRefNote->setVisible(!noSignal);
    refInitialized = true;
}

// Works from the current widgets each time, so ticking a box back to its stored value disables
// Reset again.
void u_Options::updateResetButton()
{
    const bool oneAmpMode = getPrevSystemStatus().operatingMode == YarloStatus::YRL_MODE_1A_REF;
    bool changed = getPreferencesFromUI() != getPrevUserPrefs();
    // The reference is compared with the operating mode of the last status: 1A ticked in normal
    // mode is a change, and so is 5A ticked in 1A mode.
    if (hasRelay()) {
        changed = changed || (ui->chk1A->isChecked() && !oneAmpMode);
        changed = changed || (ui->chk5A->isChecked() && oneAmpMode);
    }
    setButton(F1, QStringLiteral("Reset"), changed);
}

// Makes tick boxes behave like radio buttons. Clicking the box that is already ticked would clear
// it, and the loop ticks it again. Reset is judged after the loop, when all boxes of the group are
// final.
void u_Options::selectExclusive(QCheckBox* chosen, const QList<QCheckBox*>& group)
{
    for (QCheckBox* box : group)
        box->setChecked(box == chosen);
    updateResetButton();
}

void u_Options::on_chkAbsolute_clicked()
{
    selectExclusive(ui->chkAbsolute, {ui->chkAbsolute, ui->chkPRatio});
}

void u_Options::on_chkPRatio_clicked()
{
    selectExclusive(ui->chkPRatio, {ui->chkAbsolute, ui->chkPRatio});
}

void u_Options::on_chkRCF_clicked()
{
    selectExclusive(ui->chkRCF, {ui->chkRCF, ui->chkPErr});
}

void u_Options::on_chkPErr_clicked()
{
    selectExclusive(ui->chkPErr, {ui->chkRCF, ui->chkPErr});
}

void u_Options::on_chkDegrees_clicked()
{
    selectExclusive(ui->chkDegrees, {ui->chkDegrees, ui->chkMiliRads, ui->chkMinutes});
}

void u_Options::on_chkMiliRads_clicked()
{
    selectExclusive(ui->chkMiliRads, {ui->chkDegrees, ui->chkMiliRads, ui->chkMinutes});
}

void u_Options::on_chkMinutes_clicked()
{
    selectExclusive(ui->chkMinutes, {ui->chkDegrees, ui->chkMiliRads, ui->chkMinutes});
}

// A setting of its own with no partner to clear, so only Reset needs attention.
void u_Options::on_chkShowTCF_clicked()
{
    updateResetButton();
}

void u_Options::on_chkAutoRD_clicked()
{
    updateResetButton();
}

void u_Options::on_chkAutoPrint_clicked()
{
    updateResetButton();
}

// Changes the ticks only; the unit switches its reference when save sends the request.
void u_Options::on_chk5A_clicked()
{
    selectExclusive(ui->chk5A, {ui->chk5A, ui->chk1A});
}

void u_Options::on_chk1A_clicked()
{
    selectExclusive(ui->chk1A, {ui->chk5A, ui->chk1A});
}

void u_Options::on_chkProdMode_clicked()
{
    selectExclusive(ui->chkProdMode, {ui->chkEngMode, ui->chkProdMode});
}

void u_Options::on_chkEngMode_clicked()
{
    selectExclusive(ui->chkEngMode, {ui->chkEngMode, ui->chkProdMode});
}

// The argument is not needed, as getPreferencesFromUI reads the spin box itself.
void u_Options::on_spnMeasure_valueChanged(int)
{
    updateResetButton();
}

void u_Options::processShowEvent()
{
    setButton(F1, QStringLiteral("Reset"), false);
    setButton(F2, QStringLiteral("Network"), true);
    setButton(F3, QStringLiteral("System Info"), true);
    setButton(F4, QStringLiteral("Save"), true);
    // Gives the keypad a defined starting point each time the page is shown.
    ui->chkAbsolute->setFocus(Qt::OtherFocusReason);
}

// The same status is passed as new and previous, so no mode change can be seen; clearing the flag
// is what forces the reference boxes to be rewritten.
void u_Options::resetToStored()
{
    userPrefUpdated(getPrevUserPrefs());
    if (hasRelay()) {
        refInitialized = false;
        applyReferenceChoice(getPrevSystemStatus(), getPrevSystemStatus());
    }
    setButton(F1, QStringLiteral("Reset"), false);
}

// Sends the preferences first and the reference mode second, then returns to the measure page. An
// error is reported but does not keep the user on this page.
void u_Options::save()
{
    QPointer<u_Options> self(this);
    setUserPreferences(getPreferencesFromUI(), [self](ErrorCodeString err) {
        if (self && err.errorCode != 0)
            self->showErrorMsg(QStringLiteral("Error setting prefs: ") + err.toString(), 0);
    });
    if (hasRelay()) {
        // Shared with the callback, so the flag still exists if the reply comes after this method
        // has returned. The callback sets it before it looks at the page, so the wait ends even if
        // the page is gone.
        auto done = std::make_shared<bool>(false);
        const eLambda onDone = [self, done](ErrorCodeString err) {
            *done = true;
            if (self && err.errorCode != 0)
                self->showToastNotification(QStringLiteral("ERROR: ") + err.toString(), 5000);
        };
        const bool oneAmp = ui->chk1A->isChecked();
        // Nobody answers a request that no core receives.
        const bool answered = myWindow->isRequestConnected(
            QMetaMethod::fromSignal(oneAmp ? &u_MainWindow::goto1ARefModeReq : &u_MainWindow::gotoNormalModeReq));
        if (oneAmp)
            request(&u_MainWindow::goto1ARefModeReq, onDone);
        else
            request(&u_MainWindow::gotoNormalModeReq, onDone);
        // Sleeps until events arrive and handles them, which lets the reply through. It is skipped
        // when nothing is connected to the request.
        while (answered && !*done)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        // Other handlers ran during the wait and may have destroyed the page, so no member may be
        // used before this check.
        if (!self)
            return;
    }
    gotoPage(QStringLiteral("u_Measure"), false);
}
