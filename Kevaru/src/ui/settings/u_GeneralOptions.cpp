/*
 * Sets up the shared general options page with this program's title, return page and default time
 * zone, and supplies the handler that undoes a refused edit.
 */
#include "u_GeneralOptions.h"

#include "ui/PageKeys.h"

#include <QDebug>
#include <QPointer>

u_GeneralOptions::u_GeneralOptions(u_MainWindow* window)
    : GeneralOptionsPage(window, QStringLiteral("GENERAL OPTIONS"), QStringLiteral("u_SettingsMenu"),
                         TimeZone::DEFAULT_LINUX_TIMEZONE)
{
}

eLambda u_GeneralOptions::prefsAnswer()
{
    QPointer<u_GeneralOptions> self(this);
    return [self](ErrorCodeString error) {
        if (error.errorCode == 0 || !self)
            return;
        qWarning() << Q_FUNC_INFO << error.toString();
        // A refused edit is shown, and the form goes back to what is stored.
        self->showErrorMsg(PageKeys::errorText(error), 0);
        // The page may be gone once the message call returns.
        if (!self)
            return;
        // Brightness is written back here directly, ahead of the general refresh.
        self->ui->spnBrightness->setValue(int(self->getPrevUserPrefs().brightnessLevel));
        self->userPrefUpdated(self->getPrevUserPrefs());
    };
}
