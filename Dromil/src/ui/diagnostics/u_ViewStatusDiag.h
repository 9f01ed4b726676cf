#pragma once

#include "ui/u_Page.h"

#include <QVector>

class QJsonObject;
class QPlainTextEdit;
class QTabWidget;

// The live status record as indented JSON in seven tabs, with a hold key
// that freezes the text while the tabs can still be switched.
class u_ViewStatusDiag : public u_Page
{
    Q_OBJECT

public:
    explicit u_ViewStatusDiag(u_MainWindow* window);

    void showLiveStatus(const DromilStatus& status);
    void showStatus(const QJsonObject& object, qint32 tab);
    void gotoNextTab();
    void gotoPrevTab();
    bool isLive() const { return showLiveData; }
    QTabWidget* tabs() const { return tabWidget; }
    const QVector<QPlainTextEdit*>& views() const { return plainTextEdits; }

public slots:
    void systemStatusUpdated(const DromilStatus& status) override;

protected:
    bool processKeyEvent(qint32 key) override;
    void processShowEvent() override;

private:
    void setKeys();

    QTabWidget* tabWidget;
    QVector<QPlainTextEdit*> plainTextEdits;
    bool showLiveData = true;
    qint32 currentStatusType = 0;
};
