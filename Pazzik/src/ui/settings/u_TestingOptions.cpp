/*
 * Turns four yes/no preferences into pairs of radio buttons and back. updateUI writes a
 * PazzikPreferences into the buttons, getPrefsFromUI reads them into a copy of the held
 * preferences, and a click calls updateRevertSaveButtons. One button of a pair is enough to read
 * the choice, so both methods must agree on which one stands for true.
 */
#include "u_TestingOptions.h"

#include "Ui_u_TestingOptions.h"

#include <QLabel>
#include <QRadioButton>

u_TestingOptions::u_TestingOptions(u_MainWindow* mWindow)
    : FormOwner(mWindow)
{
    ui->setupUi(this);
    installKeypadFilter();
    initExclRdoButtons({ui->rdoBeeperOn, ui->rdoBeeperOff});
    initExclRdoButtons({ui->rdoTitleFlashingOn, ui->rdoTitleFlashingOff});
    initExclRdoButtons({ui->rdoReg, ui->rdoErr});
    initExclRdoButtons({ui->rdoEnablePostTestNotes, ui->rdoDisablePostTestNotes});
    initTabGrpOrder({ui->rdoBeeperOn, ui->rdoErr, ui->rdoEnablePostTestNotes});
    // setChecked does not emit clicked, so updateUI can fill the buttons without running this
    // slot.
    for (QRadioButton* button : {ui->rdoBeeperOn, ui->rdoBeeperOff, ui->rdoTitleFlashingOn, ui->rdoTitleFlashingOff,
                                 ui->rdoReg, ui->rdoErr, ui->rdoEnablePostTestNotes, ui->rdoDisablePostTestNotes})
        connect(button, &QRadioButton::clicked, this, &u_TestingOptions::updateRevertSaveButtons);
}

void u_TestingOptions::updateUI(const PazzikPreferences& prefs)
{
    // Writes both buttons of a pair, so they get opposite states: beeperSound false gives ON
    // unchecked and OFF checked.
    const auto pick = [](QRadioButton* first, QRadioButton* second, bool useFirst) {
        first->setChecked(useFirst);
        second->setChecked(!useFirst);
    };
    pick(ui->rdoBeeperOn, ui->rdoBeeperOff, prefs.beeperSound);
    pick(ui->rdoTitleFlashingOn, ui->rdoTitleFlashingOff, prefs.titleFlashing);
    pick(ui->rdoReg, ui->rdoErr, prefs.useRegistration);
    pick(ui->rdoEnablePostTestNotes, ui->rdoDisablePostTestNotes, prefs.captureTestNotes);
}

PazzikPreferences u_TestingOptions::getPrefsFromUI() const
{
    // Starting from the held preferences keeps the fields this page doesn't show; a default
    // PazzikPreferences would carry defaults for them.
    PazzikPreferences prefs = getPrevUserPrefs();
    prefs.beeperSound = ui->rdoBeeperOn->isChecked();
    prefs.titleFlashing = ui->rdoTitleFlashingOn->isChecked();
    prefs.useRegistration = ui->rdoReg->isChecked();
    prefs.captureTestNotes = ui->rdoEnablePostTestNotes->isChecked();
    return prefs;
}

void u_TestingOptions::processShowEvent()
{
    // Filling the buttons emits no clicked, so the revert and save buttons are brought up to date
    // when the page shows.
    updateRevertSaveButtons();
}

void u_TestingOptions::retranslateUI()
{
    setPageTitle(tr("TESTING OPTIONS"));
    const QString colon = QStringLiteral(":");
    ui->lblBeeperFunction->setText(tr("BEEPER AND TITLE FLASHING FUNCTIONS"));
    ui->lblBeeperSound->setText(tr("BEEPER SOUND") + colon);
    ui->lblTitleFlashing->setText(tr("TITLE FLASHING"));
    ui->lblResultFormatTitle->setText(tr("RESULT FORMAT"));
    ui->lblResultFormat->setText(tr("RESULT FORMAT") + colon);
    ui->rdoErr->setText(tr("%ERROR"));
    ui->rdoReg->setText(tr("%REG"));
    ui->lblTestNotes->setText(tr("TEST NOTES"));
    ui->lblAskEndSequence->setText(tr("ASK AT END OF SEQUENCE") + colon);
    for (QRadioButton* on : {ui->rdoBeeperOn, ui->rdoTitleFlashingOn, ui->rdoEnablePostTestNotes})
        on->setText(tr("ON"));
    for (QRadioButton* off : {ui->rdoBeeperOff, ui->rdoTitleFlashingOff, ui->rdoDisablePostTestNotes})
        off->setText(tr("OFF"));
}
