#pragma once

#include "Linux/ui/Iu_PageOf.h"
#include "Projects/ActiveCompMainApp/ActiveCompAdcResultsBuffer.h"
#include "Projects/ActiveCompMainApp/ActiveCompCommands.h"
#include "u_MainWindow.h"

// Base of every console page, on the library's record page; its requests go
// out through the page's generic request, the preferences as a copy.
class u_Page : public Iu_PageOf<YarloRecords>
{
    Q_OBJECT

public:
    explicit u_Page(u_MainWindow* window);
    ~u_Page() override;

    void setUserPreferences(const YarloPreferences& prefs, eLambda retLambda);

protected:
    u_MainWindow* myWindow;
};
