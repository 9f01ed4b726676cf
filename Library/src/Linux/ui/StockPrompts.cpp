/*
 * Keeps its own copies of both tables for later lookups.
 */
#include "StockPrompts.h"

StockPrompts::StockPrompts(const QVector<int>& silent, const QMap<int, CorePromptPopup::Kind>& kinds)
    : silent(silent), kinds(kinds)
{
}
