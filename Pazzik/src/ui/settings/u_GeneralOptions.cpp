#include "u_GeneralOptions.h"

#include "Common/structs/staticStructs/TimeZone.h"
#include "ui/LanguageFile.h"

#include <QComboBox>
#include <QDebug>
#include <QLabel>
#include <QPointer>

u_GeneralOptions::u_GeneralOptions(u_MainWindow* mWindow)
    : GeneralOptionsPage(mWindow, QString(), QStringLiteral("u_PreferencesMenu"), TimeZone::DEFAULT_LINUX_TIMEZONE)
{
    connect(ui->cmbLanguage, QOverload<int>::of(&QComboBox::activated), this, &u_GeneralOptions::settingsChanged);
    loadSupportedLanguage();
}

void u_GeneralOptions::loadSupportedLanguage()
{
    ui->cmbLanguage->clear();
    ui->cmbLanguage->addItems(LanguageFile::shippedLanguages());
    ui->cmbLanguage->setCurrentIndex(ui->cmbLanguage->findText(getPrevUserPrefs().language));
}

void u_GeneralOptions::processShowEvent()
{
    showUnitTimeZone();
}

void u_GeneralOptions::userPrefUpdated(const PazzikPreferences&)
{
    retranslateUI();
}

void u_GeneralOptions::retranslateUI()
{
    setPageTitle(tr("GENERAL OPTIONS"));
    setButton(F1, tr("NETWORK"), true);
    setButton(F2, QString(), false);
    enableCancelEditButtons(false);
    setButton(F5, QString(), false);
    const QString colon = QStringLiteral(":");
    ui->lblDateAndTime->setText(tr("DATE AND TIME"));
    ui->lblTimeZone->setText(tr("TIMEZONE") + colon);
    ui->lblTime->setText(tr("TIME") + colon);
    ui->lblDate->setText(tr("DATE") + colon);
    ui->lblLanguageTitle->setText(tr("LANGUAGE"));
    ui->lblLanguage->setText(tr("LANGUAGE") + colon);
}

void u_GeneralOptions::enableCancelEditButtons(bool enable)
{
    setButton(F3, enable ? tr("CANCEL") : QString(), enable);
    setButton(F4, enable ? tr("SAVE") : QString(), enable);
}

bool u_GeneralOptions::processKeyEvent(qint32 key)
{
    switch (key) {
    case Qt::Key_F3:
        if (isButtonEnabled(F3)) {
            enableCancelEditButtons(false);
            retranslateUI();
        }
        return true;
    case Qt::Key_F4:
        if (isButtonEnabled(F4))
            saveLanguage();
        return true;
    default:
        return GeneralOptionsPage::processKeyEvent(key);
    }
}

void u_GeneralOptions::openNetworkSetup()
{
    showNetworksPopup();
}

PazzikPreferences u_GeneralOptions::prefsWithChosenLanguage() const
{
    PazzikPreferences prefs = getPrevUserPrefs();
    prefs.language = ui->cmbLanguage->currentText();
    return prefs;
}

void u_GeneralOptions::settingsChanged()
{
    enableCancelEditButtons(prefsWithChosenLanguage() != getPrevUserPrefs());
}

void u_GeneralOptions::saveLanguage()
{
    QPointer<u_GeneralOptions> self(this);
    setUserPreferences(prefsWithChosenLanguage(), [self](ErrorCodeString error) {
        if (!self)
            return;
        if (error.errorCode == 0) {
            self->retranslateUI();
            self->showSuccessMsg(tr("Successfully saved!"), 5000);
            self->enableCancelEditButtons(false);
        } else {
            self->showErrorMsg(asPlainMessage(tr("Error Code: ") + QString::number(error.errorCode)
                                              + tr(". Error Message: ") + error.errorString + QStringLiteral(".")),
                               0);
        }
    });
}

void u_GeneralOptions::updateCoreUserPrefs()
{
    const PazzikPreferences prefs = prefsWithChosenLanguage();
    if (prefs == getPrevUserPrefs())
        return;
    setUserPreferences(prefs, [](ErrorCodeString error) {
        if (error.errorCode != 0)
            qWarning() << "u_GeneralOptions::updateCoreUserPrefs()::<lambda(const ErrorCodeString&)>"
                       << error.toJsonVal();
    });
}
