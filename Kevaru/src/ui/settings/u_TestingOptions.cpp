/*
 * Edits the testing options in a two-tab form and saves them as one preferences object.
 * setPreferencesToUI loads the widgets, getPreferencesFromUI reads them back, and settingsChanged
 * compares the result with the stored set to show or hide CANCEL and SAVE. A single stored delay
 * lies behind two radio buttons and a spin box: a positive value is the time delay, anything else
 * means waiting for the user.
 */
#include "u_TestingOptions.h"

#include "Common/structs/staticStructs/CtAccuracyClass.h"
#include "Ui_u_TestingOptions.h"
#include "ui/PageKeys.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>

// The text itself is stored in the preferences and matched exactly on loading, so after a change
// of wording here the old stored values no longer match and show as the first entry.
const QStringList u_TestingOptions::ctTestTypes = {QStringLiteral("BURDEN + RATIO"), QStringLiteral("RATIO ONLY"),
                                                   QStringLiteral("BURDEN ONLY"), QStringLiteral("ADMITTANCE"),
                                                   QStringLiteral("DEMAGNETIZATION")};

u_TestingOptions::u_TestingOptions(u_MainWindow* window)
    : FormOwner(window)
{
    setObjectName(QStringLiteral("u_TestingOptions"));
    ui->setupUi(this);
    installKeypadFilter();
    pageState.pageTitle = QStringLiteral("TESTING OPTIONS");
    ui->cmbDefaultMultiplier->clear();
    // Loading finds the row by its text and saving reads the double in the item data, so the text
    // must be formatted here just as in setPreferencesToUI.
    for (double multiplier : CtAccuracyClass::multipliersList)
        ui->cmbDefaultMultiplier->addItem(numToStringFmt(multiplier, 2) + QStringLiteral("x"), multiplier);
    ui->cmbDefaultCtTestType->clear();
    ui->cmbDefaultCtTestType->addItems(ctTestTypes);
    // The pairs are registered one by one. Qt treats auto-exclusive radio buttons with a common
    // parent as a single set, in which choosing a beeper button would clear the delay choice.
    initExclRdoButtons({ui->rdoWaitUser, ui->rdoTimeDelay});
    initExclRdoButtons({ui->rdoTestReasonPopupOn, ui->rdoTestReasonPopupOff});
    initExclRdoButtons({ui->rdoBeeperOn, ui->rdoBeeperOff});
    initExclRdoButtons({ui->rdoSet5sPowerPairV2ToVn, ui->rdoSet5sPowerPairV2ToVb});
    initExclRdoButtons({ui->rdoProbesAsCurrentChansOn, ui->rdoProbesAsCurrentChansOff});

    // clicked arrives after the button has changed state, so settingsChanged already reads the new
    // choice.
    connect(ui->rdoWaitUser, &QRadioButton::clicked, this, [this] {
        settingsChanged();
        if (ui->rdoWaitUser->isChecked())
            enableTimeDelaySpnBox(false);
    });
    connect(ui->rdoTimeDelay, &QRadioButton::clicked, this, [this] {
        settingsChanged();
        if (ui->rdoTimeDelay->isChecked())
            enableTimeDelaySpnBox(true);
    });
    // clicked and, for the lists below, activated come only from the user, so loading the form
    // does not run settingsChanged through them. The spin box is the exception: its valueChanged
    // also fires when code sets a new value.
    for (QRadioButton* button : {ui->rdoTestReasonPopupOn, ui->rdoTestReasonPopupOff, ui->rdoBeeperOn, ui->rdoBeeperOff,
                                 ui->rdoSet5sPowerPairV2ToVn, ui->rdoSet5sPowerPairV2ToVb,
                                 ui->rdoProbesAsCurrentChansOn, ui->rdoProbesAsCurrentChansOff})
        connect(button, &QRadioButton::clicked, this, &u_TestingOptions::settingsChanged);
    connect(ui->chkPauseBetweenPhases, &QCheckBox::clicked, this, &u_TestingOptions::settingsChanged);
    connect(ui->spnDelayBetweenTests, QOverload<int>::of(&QSpinBox::valueChanged), this,
            &u_TestingOptions::settingsChanged);
    for (QComboBox* box : {ui->cmbDefaultMultiplier, ui->cmbDefaultCtTestType, ui->cmbErrorReg})
        connect(box, QOverload<int>::of(&QComboBox::activated), this, &u_TestingOptions::settingsChanged);
    initTabGrpOrder({ui->rdoWaitUser, ui->chkPauseBetweenPhases, ui->rdoTestReasonPopupOn, ui->cmbDefaultMultiplier,
                     ui->cmbDefaultCtTestType, ui->cmbErrorReg, ui->rdoBeeperOn, ui->rdoProbesAsCurrentChansOn});
    setKeys({{Qt::Key_PageUp, [this] { gotoPage(QStringLiteral("u_SettingsMenu"), false); }},
             {Qt::Key_F1, [this] { showTab(currentTabPageIndex - 1); }, F1},
             {Qt::Key_F3,
              [this] {
                  // The load can change the spin box, whose signal compares a half-loaded form and
                  // may show the keys, so they are cleared afterwards.
                  setPreferencesToUI(getPrevUserPrefs());
                  enableCancelEditButtons(false);
              },
              F3},
             {Qt::Key_F4, [this] { save(); }, F4},
             {Qt::Key_F5, [this] { showTab(currentTabPageIndex + 1); }, F5}});
}

KevaruPreferences1_0_1 u_TestingOptions::getPreferencesFromUI() const
{
    KevaruPreferences1_0_1 prefs = getPrevUserPrefs();
    // Waiting for the user is stored as -1, whatever number the spin box still holds. With the
    // time delay chosen and 30 entered, 30 is stored.
    prefs.delayBetweenTests = ui->rdoTimeDelay->isChecked() ? ui->spnDelayBetweenTests->value() : -1;
    prefs.pauseBetweenCtPhases = ui->chkPauseBetweenPhases->isChecked();
    // A stored multiplier that is none of the list's keeps its value: the
    // form holds no other to put in its place.
    const QVariant multiplier = ui->cmbDefaultMultiplier->currentData();
    if (multiplier.isValid())
        prefs.defaultMultiplierLimit = multiplier.toDouble();
    prefs.captureTestNotes = ui->rdoTestReasonPopupOn->isChecked();
    prefs.defaultCtTestType = ui->cmbDefaultCtTestType->currentText();
    prefs.useRegistration = ui->cmbErrorReg->currentIndex() == 1;
    prefs.beeperSound = ui->rdoBeeperOn->isChecked();
    prefs.set5sAnd45sPowerPairV2ToVb = ui->rdoSet5sPowerPairV2ToVb->isChecked();
    prefs.probesAsCurrentChans = ui->rdoProbesAsCurrentChansOn->isChecked();
    return prefs;
}

void u_TestingOptions::setPreferencesToUI(const KevaruPreferences1_0_1& prefs)
{
    // Zero and all negative values show as waiting for the user, not just the -1 that
    // getPreferencesFromUI writes.
    const bool waitUser = prefs.delayBetweenTests <= 0;
    ui->rdoWaitUser->setChecked(waitUser);
    ui->rdoTimeDelay->setChecked(!waitUser);
    ui->lblSec->setEnabled(!waitUser);
    ui->spnDelayBetweenTests->setEnabled(!waitUser);
    // Clearing the inner line edit only blanks the display; the spin box keeps its number. That is
    // why enableTimeDelaySpnBox later writes the text back itself.
    if (waitUser)
        ui->spnDelayBetweenTests->findChild<QLineEdit*>()->clear();
    else
        ui->spnDelayBetweenTests->setValue(prefs.delayBetweenTests);
    ui->chkPauseBetweenPhases->setChecked(prefs.pauseBetweenCtPhases);
    // Comparing formatted text avoids an exact match between doubles. A multiplier that is not
    // listed gives row -1, which has no item data for getPreferencesFromUI to read.
    ui->cmbDefaultMultiplier->setCurrentIndex(
        ui->cmbDefaultMultiplier->findText(numToStringFmt(prefs.defaultMultiplierLimit, 2) + QStringLiteral("x"),
                                           Qt::MatchExactly | Qt::MatchCaseSensitive));
    // Both buttons of a pair are set because unchecking the checked button of an exclusive pair
    // has no effect. Checking its partner is what clears it.
    ui->rdoTestReasonPopupOn->setChecked(prefs.captureTestNotes);
    ui->rdoTestReasonPopupOff->setChecked(!prefs.captureTestNotes);
    const int type = ui->cmbDefaultCtTestType->findText(prefs.defaultCtTestType, Qt::MatchExactly | Qt::MatchCaseSensitive);
    // An unknown or empty stored type selects the first entry, so the list does not stay blank.
    ui->cmbDefaultCtTestType->setCurrentIndex(type >= 0 ? type : 0);
    ui->cmbErrorReg->setCurrentIndex(prefs.useRegistration ? 1 : 0);
    ui->rdoBeeperOn->setChecked(prefs.beeperSound);
    ui->rdoBeeperOff->setChecked(!prefs.beeperSound);
    ui->rdoSet5sPowerPairV2ToVn->setChecked(!prefs.set5sAnd45sPowerPairV2ToVb);
    ui->rdoSet5sPowerPairV2ToVb->setChecked(prefs.set5sAnd45sPowerPairV2ToVb);
    ui->rdoProbesAsCurrentChansOn->setChecked(prefs.probesAsCurrentChans);
    ui->rdoProbesAsCurrentChansOff->setChecked(!prefs.probesAsCurrentChans);
}

void u_TestingOptions::userPrefUpdated(const KevaruPreferences1_0_1& prefs)
{
    setPreferencesToUI(prefs);
}

void u_TestingOptions::settingsChanged()
{
    // The comparison is with the stored values, not with the last edit, so switching the beeper
    // off and on again hides the keys.
    enableCancelEditButtons(!(getPreferencesFromUI() == getPrevUserPrefs()));
}

void u_TestingOptions::enableCancelEditButtons(bool enable)
{
    setButton(F3, enable ? QStringLiteral("CANCEL") : QString(), enable);
    setButton(F4, enable ? QStringLiteral("SAVE") : QString(), enable);
}

void u_TestingOptions::enableTimeDelaySpnBox(bool enable)
{
    ui->lblSec->setEnabled(enable);
    ui->spnDelayBetweenTests->setEnabled(enable);
    if (enable) {
        // A stored delay of 20 is offered again as 20, while a stored -1 gives
        // defaultDelaySeconds. A delay typed but not saved is not brought back after switching to
        // waiting and back.
        const qint32 stored = getPrevUserPrefs().delayBetweenTests;
        ui->spnDelayBetweenTests->setValue(stored >= 1 ? stored : defaultDelaySeconds);
        // The value may already be the one shown while its text was cleared.
        ui->spnDelayBetweenTests->findChild<QLineEdit*>()->setText(
            QString::number(ui->spnDelayBetweenTests->value()));
        // The click handler compared the form before the delay was filled in, and setValue sends
        // no signal for an unchanged value, so the keys are worked out again here.
        settingsChanged();
    } else {
        // No new comparison is needed, because the spin box is not read while waiting for the user
        // is chosen.
        ui->spnDelayBetweenTests->findChild<QLineEdit*>()->clear();
    }
}

void u_TestingOptions::showTab(int index)
{
    currentTabPageIndex = index;
    PageKeys::showTab(this, ui->tabWidget, index);
}

void u_TestingOptions::processShowEvent()
{
    // The first tab and the starting focus are restored only when refreshPage is set; the soft
    // keys below are reset either way.
    if (refreshPage) {
        showTab(0);
        ui->rdoWaitUser->setFocus(Qt::OtherFocusReason);
    }
    setButton(F2, QString(), false);
    enableCancelEditButtons(false);
}

void u_TestingOptions::save()
{
    // The answer may come after the page is deleted; the QPointer is then null and the handler
    // does nothing.
    QPointer<u_TestingOptions> self(this);
    setUserPreferences(getPreferencesFromUI(), [self](ErrorCodeString error) {
        if (!self)
            return;
        // A refusal leaves the edits and both keys in place, so the user can save again or cancel.
        if (error.errorCode != 0) {
            self->showErrorMsg(QStringLiteral("Error Code: %1 Error Message: %2").arg(error.errorCode).arg(error.errorString), 0);
            return;
        }
        self->showSuccessMsg(QStringLiteral("Successfully saved!"), DEFAULT_POPUP_TIMEOUT);
        // The pointer is tested again after the message call. A hidden page leaves the keys alone,
        // since another page may be using them.
        if (self && self->isVisible())
            self->enableCancelEditButtons(false);
    });
}
