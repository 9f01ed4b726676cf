#pragma once

#include "Linux/ui/Iu_PageOf.h"
#include "Projects/ActiveCompMainApp/ActiveCompAdcResultsBuffer.h"
#include "Projects/ActiveCompMainApp/ActiveCompCommands.h"
#include "u_MainWindow.h"

// Base of every console page, on the library's record page: the requests to
// the core, which leave as the window's signals.
class u_Page : public Iu_PageOf<YarloRecords>
{
    Q_OBJECT

public:
    explicit u_Page(u_MainWindow* window);
    ~u_Page() override;

    void gotoNormalModeReq(eLambda retLambda);
    void goto1ARefModeReq(eLambda retLambda);
    void gotoDemagModeReq(eLambda retLambda);
    void startHoldAndMeasureReq(qint32 seconds, eLambda retLambda);
    void stopHoldAndMeasureReq(eLambda retLambda);
    void sendSerialDataReq(eLambda retLambda);
    void setUserPreferences(const YarloPreferences& prefs, eLambda retLambda);
    void getActiveCompADC1Buffer(ACTIVE_COMP_ADC1 chan, ActiveCompAdcResultsBufferLambda retLambda);

protected:
    u_MainWindow* myWindow;
};
