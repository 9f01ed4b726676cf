#pragma once

#include "Linux/ui/CorePromptPopup.h"

#include <QMap>
#include <QVector>

// How a program's wait states meet the stock popups: the states that show
// no popup (no prompt, a delay, a pause) and the stock kind of each state
// that asks through one. A program's own popups take the states left over.
class StockPrompts
{
public:
    StockPrompts(const QVector<int>& silent, const QMap<int, CorePromptPopup::Kind>& kinds);

    bool isSilent(int waitState) const { return silent.contains(waitState); }
    bool isStock(int waitState) const { return kinds.contains(waitState); }
    CorePromptPopup::Kind kind(int waitState) const { return kinds.value(waitState); }

private:
    QVector<int> silent;
    QMap<int, CorePromptPopup::Kind> kinds;
};
