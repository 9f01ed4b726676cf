/*
 * Declares the one main window, which stands between the core and the pages. Broadcasts come in
 * through the public slots and are spread by the private show functions; requests go out as
 * signals, which pages emit through their window pointer. The shared records of status,
 * preferences and configuration come from the second base class. Popups are held by guarded
 * pointers, so each can be tested for existence before use.
 */
#pragma once

#include "Common/structs/CallbackTypes.h"
#include "Common/structs/Network.h"
#include "Common/structs/db/Meter.h"
#include "Common/structs/db/WfgSetup.h"
#include "Linux/ui/CorePromptGate.h"
#include "Linux/ui/CoreRecords.h"
#include "Linux/ui/Iu_MainWindow.h"
#include "Linux/ui/popups/u_PulseAlignCheck.h"
#include "Projects/Pazzik/PazzikConfig.h"
#include "Projects/Pazzik/PazzikFixedConfig.h"
#include "Projects/Pazzik/PazzikPreferences.h"
#include "Projects/Pazzik/PazzikStatus.h"
#include "TitleFlash.h"

#include <QPointer>
#include <QString>
#include <QTranslator>
#include <QVector>

class Iu_Popup;
class Ui_u_MainWindow;
class u_Page;

using PazzikRecords = CoreRecords<PazzikStatus, PazzikPreferences, PazzikConfig, PazzikFixedConfig>;

// The meter test board's window on the library's shell, 800 x 480 (1024 x 600
// on a Ludran1), in its language: it turns every status into header icons and
// the flashing title of a live generator, the page of the core's mode, the
// remote-control warning, the pulse-align popup and the popups of the core's
// prompt, and carries the pages' requests to the core as signals.
class u_MainWindow : public Iu_MainWindow, public PazzikRecords
{
    Q_OBJECT

public:
    // The default size; initialize() switches to the wide one by the name of the main board's
    // FPGA.
    static constexpr int screenWidth = 800;
    static constexpr int screenHeight = 480;
    static constexpr int wideWidth = 1024;
    static constexpr int wideHeight = 600;

    static u_MainWindow* getInstance();
    ~u_MainWindow() override;

    void setPageTitle(const QString& title) override;
    void setButton(quint32 btnNum, const QString& text, bool enable) override;

    // May be null, so test it before use.
    u_Page* currentPage() const;
    const Ui_u_MainWindow* form() const { return ui; }
    // This and the next getter return null while no such popup exists. A popup that is returned
    // may be hidden, as closing one does not clear the pointer.
    Iu_Popup* getWarnPopup() const { return warnPopup; }
    u_PulseAlignCheck* getPulseAlignPopup() const { return pulseAlignPopup; }
    QString currentLanguage() const { return m_currLang; }

    // Takes the English name of the language, such as "Spanish", not a locale code. Does nothing
    // if that language is already current.
    void loadLanguage(const QString& language);

public slots:
    void initialize() override;
    void systemStatusUpdated(const PazzikStatus& nStatus);
    void userPrefUpdated(const PazzikPreferences& nPrefs);
    void configUpdated(const PazzikConfig& nConfig, const PazzikFixedConfig& nFixedConfig);
    // Deliberately empty in its definition, so keys pressed in the pulse-align popup go no
    // further.
    void executePopupKeyPress(int key, int modifiers, QString text) override;

signals:
    // The eLambda that ends this and the following requests receives the outcome as an
    // ErrorCodeString, where code 0 means success.
    void gotoMeterDriveModeReq(QString setupName, WfgSetup setup, QString service, eLambda retLambda);
    void gotoPulseAlignModeReq(QString setupName, WfgSetup setup, QString service, eLambda retLambda);
    void gotoDisconnectModeReq(double current, bool backVoltage, eLambda retLambda);
    void gotoPlcModeReq(double voltage, double current, eLambda retLambda);
    void gotoWfgCalModeReq(eLambda retLambda);
    void setUserPreferencesReq(PazzikPreferences prefs, eLambda retLambda);
    // Both Ethernet ports: this unit's and its generator unit's.
    void setNetworkInfoReq(Network primary, Network secondary, eLambda retLambda);
    void setMeterInfoReq(QVector<Meter> meters, QString service, eLambda retLambda);
    void meterReadingsConfirmed(double r0, double r1, double r2, double r3, double r4, double r5, eLambda retLambda);
    void unmountFlashDriveReq(QString deviceName, eLambda retLambda);
    void backupDbReq(QString filePath, eLambda retLambda);
    // Has no reply, unlike the requests above. The window emits it with false when the user closes
    // the remote-control warning.
    void setRemoteControl(bool remote);

protected:
    u_MainWindow();

    void _createMainPage() override;
    Iu_Page* _makePage(const QString& pageName) override;
    void changeEvent(QEvent* event) override;

private:
    void updateMainWindowIcons(const PazzikStatus& status);
    void showPageHandler(const PazzikStatus& status);
    void showPopupHandler(const PazzikStatus& status);
    void showRemoteControlWarning(const PazzikStatus& status);
    void showPulseAlignPopup(const PazzikStatus& status);
    void showCorePopup(const PazzikStatus& status);
    Iu_Popup* createWaitStatePopup(const PazzikStatus& status);
    void switchTranslator(QTranslator& translator, const QString& filename);

    // Owned: created in the constructor, deleted and set to null in the destructor.
    Ui_u_MainWindow* ui;
    // The popups are children of the window. QPointer turns null if one is deleted elsewhere.
    QPointer<Iu_Popup> warnPopup;
    QPointer<u_PulseAlignCheck> pulseAlignPopup;
    // A member because an installed translator must stay alive while it is in use.
    QTranslator m_translator;
    QString m_currLang = QStringLiteral("English");
    // Shared by showCorePopup() and createWaitStatePopup(), and starts in the state without a
    // prompt.
    CorePromptGate prompts{PazzikStatus::PZ_WAIT_NONE};
    TitleFlash titleFlash;

};
