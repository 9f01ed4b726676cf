/*
 * Moves a tabbed page to one tab while keeping its paging keys in step, and turns a refused
 * request into a line of text.
 */
#include "PageKeys.h"

#include "Linux/ui/Iu_Page.h"

#include <QTabWidget>

void PageKeys::showTab(Iu_Page* page, QTabWidget* tabs, int index)
{
    const bool prev = index >= 1;
    // With three tabs, index 2 gives 2 < 2, so the last tab has no NEXT.
    const bool next = index < tabs->count() - 1;
    page->setButton(Iu_Page::F1, prev ? QStringLiteral("PREV") : QString(), prev);
    page->setButton(Iu_Page::F5, next ? QStringLiteral("NEXT") : QString(), next);
    tabs->setCurrentIndex(index);
}

QString PageKeys::errorText(const ErrorCodeString& error)
{
    return QStringLiteral("Error Code: %1. Error Message: %2.").arg(error.errorCode).arg(error.errorString);
}
