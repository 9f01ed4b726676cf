/*
 * Uses the tab widget's current index as an index into the list of text views, to fill, scroll and
 * focus them. An index outside the list is ignored where a view is looked up.
 */
#include "StatusTabs.h"

#include "Linux/ui/diagnostics/JsonTextView.h"

#include <QJsonObject>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTabWidget>

StatusTabs::StatusTabs(QTabWidget* tabs, const QVector<QPlainTextEdit*>& views, const Keys& keys)
    : tabWidget(tabs), textViews(views), keys(keys)
{
}

void StatusTabs::show(int tab, const QJsonObject& object) const
{
    if (tab >= 0 && tab < textViews.size())
        JsonTextView::show(textViews[tab], object);
}

void StatusTabs::scrollNewTabToTop()
{
    const int tab = tabWidget->currentIndex();
    if (tab == lastTab || tab < 0 || tab >= textViews.size())
        return;
    // Remembered so that the next status leaves the user's scrolling alone. It starts at 0, so the
    // first tab is not scrolled until another has been current.
    lastTab = tab;
    textViews[tab]->verticalScrollBar()->setValue(0);
}

void StatusTabs::clear() const
{
    for (QPlainTextEdit* view : textViews)
        view->clear();
}

void StatusTabs::showTab(int tab) const
{
    tabWidget->setCurrentIndex(tab);
    focusCurrent();
}

void StatusTabs::focusCurrent() const
{
    const int tab = tabWidget->currentIndex();
    if (tab >= 0 && tab < textViews.size())
        textViews[tab]->setFocus(Qt::OtherFocusReason);
}

bool StatusTabs::handleKey(int key)
{
    const int count = textViews.size();
    // Adding count - 1 steps back without going negative: of 3 tabs, 0 gives (0 + 2) % 3 = 2.
    if (key == keys.prev)
        showTab((tabWidget->currentIndex() + count - 1) % count);
    else if (key == keys.next)
        showTab((tabWidget->currentIndex() + 1) % count);
    else if (key == keys.live)
        live = !live;
    else
        return false;
    return true;
}
