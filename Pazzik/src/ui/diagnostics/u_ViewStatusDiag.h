#pragma once

#include "Linux/ui/FormOwner.h"
#include "ui/u_Page.h"

#include <QVector>

class QJsonObject;
class QPlainTextEdit;
class StatusTabs;
class Ui_u_ViewStatusDiag;

// "STATUS VIEWER": the status, the configuration, the fixed configuration
// and the preferences as indented JSON in four tabs, followed live or held.
class u_ViewStatusDiag : public FormOwner<u_Page, Ui_u_ViewStatusDiag>
{
    Q_OBJECT

public:
    explicit u_ViewStatusDiag(u_MainWindow* mWindow);
    ~u_ViewStatusDiag() override;

    void showLiveStatus(const PazzikStatus& status);
    // The tab's view keeps its scroll position.
    void showStatus(const QJsonObject& object, int tab);

    bool isLive() const;
    const QVector<QPlainTextEdit*>& views() const;

public slots:
    void systemStatusUpdated(const PazzikStatus& status) override;
    void retranslateUI() override;

protected:
    bool processKeyEvent(qint32 key) override;
    void processShowEvent() override;

private:
    StatusTabs* tabs;
};
