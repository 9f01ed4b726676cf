#pragma once

#include "Common/structs/ErrorCodeString.h"
#include "Common/structs/db/EvsePort.h"
#include "Linux/ui/FormOwner.h"
#include "Linux/ui/Iu_Popup.h"

#include <QStringList>

class Ui_u_EvsePortPopup;

// Enters or changes one port of a charger: its name, unique within the
// charger, and its connector type. Stores nothing; the caller takes the
// accepted port.
class u_EvsePortPopup : public FormOwner<Iu_Popup, Ui_u_EvsePortPopup>
{
    Q_OBJECT

public:
    u_EvsePortPopup(const EvsePort& port, const QStringList& disallowedPortNames, QWidget* parent);

    EvsePort getPort() const { return mPort; }
    ErrorCodeString validatePort(const EvsePort& port) const;

public slots:
    void on_btnSave_clicked();
    void on_btnCancel_clicked();

protected:
    void processKeyEvent(qint32 key) override;

private:
    EvsePort mPort;
    QStringList mDisallowedPortNames;
};
