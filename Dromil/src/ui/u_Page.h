#pragma once

#include "Common/structs/PartNumber.h"
#include "Common/structs/SerialNumber.h"
#include "Common/structs/db/EvseCharger.h"
#include "Linux/ui/Iu_PageOf.h"
#include "Projects/GfciMainApp/GfciGroundFaultParams.h"
#include "Projects/GfciMainApp/GfciProxStruct.h"
#include "Projects/MitmMainApp/MitmProductInfo.h"

#include "u_MainWindow.h"

class DatabaseHandle;

// Base of every charger tester page, on the library's record page (its
// requests go out through the page's generic request): the preferences
// request the library's pages use, the charger and port in the status, and
// the database handle all pages share.
class u_Page : public Iu_PageOf<DromilRecords>
{
    Q_OBJECT

public:
    explicit u_Page(u_MainWindow* window);
    ~u_Page() override;

    // One handle for all pages, on the unit's database; opened by its first query.
    static DatabaseHandle& myDB();

    const EvseCharger& getChargerInfo() const;
    const EvsePort& getPortInfo() const;

    void setUserPreferences(const DromilPreferences& prefs, eLambda retLambda);

    // An error answer as the user sees it: its message, or "Error: %1."
    // with the code when the message is empty.
    static QString errorText(const ErrorCodeString& error);

protected:
    u_MainWindow* myWindow;
};
