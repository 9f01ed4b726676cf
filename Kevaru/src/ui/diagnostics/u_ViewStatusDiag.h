#pragma once

#include "Linux/ui/FormOwner.h"
#include "ui/u_Page.h"

#include <QJsonObject>

class Ui_u_ViewStatusDiag;

// The live status record, or the configuration and preferences, as indented
// JSON for a service technician; F5 holds the text, a live refresh keeps the
// place the technician scrolled to.
class u_ViewStatusDiag : public FormOwner<u_Page, Ui_u_ViewStatusDiag>
{
    Q_OBJECT

public:
    explicit u_ViewStatusDiag(u_MainWindow* window);

    void showLiveStatus(qint32 view, const KevaruStatus& status);
    void printStatus(const QJsonObject& object);

public slots:
    void systemStatusUpdated(const KevaruStatus& status) override;

protected:
    bool processKeyEvent(qint32 key) override;
    void processShowEvent() override;

private:
    bool showLiveData = true;
    qint32 currentStatusType = 0;
};
