#pragma once

#include "Linux/ui/Iu_Page.h"
#include "Projects/ActiveCompMainApp/ActiveCompAdcResultsBuffer.h"
#include "Projects/ActiveCompMainApp/ActiveCompCommands.h"
#include "Projects/Yarlo/YarloConfig.h"
#include "Projects/Yarlo/YarloFixedConfig.h"
#include "Projects/Yarlo/YarloPreferences.h"
#include "Projects/Yarlo/YarloStatus.h"

class u_MainWindow;

// Base of every console page: read access to the main window's copies of the
// core's records, the three update hooks (replayed, configuration first, each
// time the page is shown) and the requests to the core, which leave as the
// window's signals. A page reads the instrument state only through here.
class u_Page : public Iu_Page
{
    Q_OBJECT

public:
    explicit u_Page(u_MainWindow* window);
    ~u_Page() override;

    const YarloStatus& getPrevSystemStatus() const;
    const YarloPreferences& getPrevUserPrefs() const;
    const YarloConfig& getPrevConfig() const;
    const YarloFixedConfig& getPrevFixedConfig() const;

    void gotoNormalModeReq(eLambda retLambda);
    void goto1ARefModeReq(eLambda retLambda);
    void gotoDemagModeReq(eLambda retLambda);
    void startHoldAndMeasureReq(qint32 seconds, eLambda retLambda);
    void stopHoldAndMeasureReq(eLambda retLambda);
    void sendSerialDataReq(eLambda retLambda);
    void setUserPreferences(const YarloPreferences& prefs, eLambda retLambda);
    void getActiveCompADC1Buffer(ACTIVE_COMP_ADC1 chan, ActiveCompAdcResultsBufferLambda retLambda);

    // Pages built from here show and take keys like the rest of the program;
    // tests reach the page's own handling through these.
    bool handleKey(qint32 key) { return processKeyEvent(key); }

public slots:
    virtual void systemStatusUpdated(const YarloStatus& status);
    virtual void userPrefUpdated(const YarloPreferences& prefs);
    virtual void configUpdated(const YarloConfig& config, const YarloFixedConfig& fixedConfig);

protected:
    bool _keyPressEvent(QKeyEvent* event) override;
    void _showEvent(QShowEvent* event) override;
    void _hideEvent(QHideEvent* event) override;

    u_MainWindow* myWindow;
};
