#pragma once

#include "ui/settings/u_PrefsEditPage.h"

class QComboBox;

// Which heater boards of the Dornel5 load box are used, and RESET UNIT:
// the preferences, database, calibration files and logs deleted, then a reboot.
class u_UtilityOthers : public u_PrefsEditPage
{
    Q_OBJECT

public:
    static const QString resetQuestion;
    static const QString resetCommand;

    explicit u_UtilityOthers(u_MainWindow* window);

    DromilPreferences getPrefsFromUi() const override;

protected:
    bool processKeyEvent(qint32 key) override;
    void fillForm(const DromilPreferences& prefs) override;
    QString menuPage() const override { return QStringLiteral("u_UtilityMenu"); }

private:
    QComboBox* cmbHeaters;
};
