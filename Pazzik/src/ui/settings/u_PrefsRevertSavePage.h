#pragma once

#include "ui/u_Page.h"

// Base of the pages that edit part of the preferences locally: F3 "REVERT"
// and F4 "SAVE" are offered exactly while the record read from the page
// differs from the held preferences; SAVE sends the whole record, REVERT
// shows the held values again, PageUp leaves without asking.
class u_PrefsRevertSavePage : public u_Page
{
    Q_OBJECT

public:
    explicit u_PrefsRevertSavePage(u_MainWindow* mWindow);

    // The held preferences with this page's fields taken from the page.
    virtual PazzikPreferences getPrefsFromUI() const = 0;
    virtual void updateUI(const PazzikPreferences& prefs) = 0;

public slots:
    void updateRevertSaveButtons();
    void userPrefUpdated(const PazzikPreferences& prefs) override;

protected:
    // The page's own texts, translated in its own context.
    virtual QString savedText() const = 0;
    virtual qint32 savedTimeoutMs() const = 0;
    virtual QString saveErrorText() const = 0;
    virtual QString revertText() const = 0;
    virtual QString saveText() const = 0;

private:
    void save();
};
