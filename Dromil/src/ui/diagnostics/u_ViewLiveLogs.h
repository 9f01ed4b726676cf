#pragma once

#include "Linux/ui/diagnostics/GrowingTextFile.h"
#include "ui/u_Page.h"

class QPlainTextEdit;
class QTimer;

// The text of "Log.log" in the log folder, re-read twice a second while shown.
class u_ViewLiveLogs : public u_Page
{
    Q_OBJECT

public:
    static constexpr int refreshMs = 500;

    explicit u_ViewLiveLogs(u_MainWindow* window);

    void updateUI();
    const QPlainTextEdit* view() const { return textEdit; }
    const QTimer* refreshTimer() const { return timer; }

protected:
    bool processKeyEvent(qint32 key) override;
    void processShowEvent() override;
    void _hideEvent(QHideEvent* event) override;

private:
    QPlainTextEdit* textEdit;
    QTimer* timer;
    GrowingTextFile logFile;
};
