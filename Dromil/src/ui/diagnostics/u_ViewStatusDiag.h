#pragma once

#include "ui/u_Page.h"

#include <QVector>

#include <memory>

class QJsonObject;
class QPlainTextEdit;
class QTabWidget;
class StatusTabs;

// The live status record as indented JSON in seven tabs, with a hold key
// that freezes the text while the tabs can still be switched.
class u_ViewStatusDiag : public u_Page
{
    Q_OBJECT

public:
    explicit u_ViewStatusDiag(u_MainWindow* window);
    ~u_ViewStatusDiag() override;

    void showLiveStatus(const DromilStatus& status);
    void showStatus(const QJsonObject& object, qint32 tab);
    bool isLive() const;
    QTabWidget* tabs() const { return tabWidget; }
    const QVector<QPlainTextEdit*>& views() const;

public slots:
    void systemStatusUpdated(const DromilStatus& status) override;

protected:
    bool processKeyEvent(qint32 key) override;
    void processShowEvent() override;

private:
    void setKeys();

    QTabWidget* tabWidget;
    std::unique_ptr<StatusTabs> statusTabs;
};
