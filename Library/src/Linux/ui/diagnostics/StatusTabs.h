#pragma once

#include <QVector>

class QJsonObject;
class QPlainTextEdit;
class QTabWidget;

// The tabs of a status viewer, one JSON text view each: moved through with
// a previous and a next key that wrap round, followed live or held with a
// third; a tab chosen since the last status starts at its top. The keys are
// Qt keys a program chooses.
class StatusTabs
{
public:
    struct Keys
    {
        int prev;
        int live;
        int next;
    };

    StatusTabs(QTabWidget* tabs, const QVector<QPlainTextEdit*>& views, const Keys& keys);

    // The tab's view keeps its scroll position.
    void show(int tab, const QJsonObject& object) const;
    // After a status is shown in every tab.
    void scrollNewTabToTop();
    void clear() const;
    void showTab(int tab) const;
    void focusCurrent() const;
    // Acts on the three keys and returns true for them.
    bool handleKey(int key);

    bool isLive() const { return live; }
    void setLive(bool on) { live = on; }
    const QVector<QPlainTextEdit*>& views() const { return textViews; }

private:
    QTabWidget* tabWidget;
    QVector<QPlainTextEdit*> textViews;
    const Keys keys;
    bool live = true;
    int lastTab = 0;
};
