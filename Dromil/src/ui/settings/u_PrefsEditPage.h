#pragma once

#include "ui/u_Page.h"

// Base of the pages that edit a copy of the preferences and apply it only on
// SAVE: F4 "CANCEL" and F5 "SAVE" are offered exactly while the record from
// the form differs from the stored one; a broadcast or a show puts the
// stored values back; leaving with changes asks first.
class u_PrefsEditPage : public u_Page
{
    Q_OBJECT

public:
    static const QString leaveQuestion;

    u_PrefsEditPage(u_MainWindow* window, const QString& successMessage);

    // The stored preferences with this page's fields taken from the form.
    virtual DromilPreferences getPrefsFromUi() const = 0;
    void setPrefsToUi(const DromilPreferences& prefs);

public slots:
    void updateSaveCancelButtons();
    void enableSaveCancelButtons(bool enable);
    void userPrefUpdated(const DromilPreferences& prefs) override;

protected:
    // Sets the page's own widgets; the soft keys are not touched meanwhile.
    virtual void fillForm(const DromilPreferences& prefs) = 0;
    // The menu Page Up returns to.
    virtual QString menuPage() const { return QStringLiteral("u_PreferencesMenu"); }

private:
    void save();

    QString successMessage;
    bool lockButtonUpdate = false;
};
