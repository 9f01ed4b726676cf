#pragma once

#include "ui/u_Page.h"

#include <QVector>

class QJsonObject;
class QPlainTextEdit;
class StatusTabs;
class Ui_u_ViewStatusDiag;

// "STATUS VIEWER": the status, the configuration, the fixed configuration
// and the preferences as indented JSON in four tabs, followed live or held.
class u_ViewStatusDiag : public u_Page
{
    Q_OBJECT

public:
    explicit u_ViewStatusDiag(u_MainWindow* mWindow);
    ~u_ViewStatusDiag() override;

    void showLiveStatus(const PazzikStatus& status);
    // The tab's view keeps its scroll position.
    void showStatus(const QJsonObject& object, int tab);

    bool isLive() const;
    const Ui_u_ViewStatusDiag* form() const { return ui; }
    const QVector<QPlainTextEdit*>& views() const;

public slots:
    void systemStatusUpdated(const PazzikStatus& status) override;
    void retranslateUI() override;

protected:
    bool processKeyEvent(qint32 key) override;
    void processShowEvent() override;

private:
    Ui_u_ViewStatusDiag* ui;
    StatusTabs* tabs;
};
