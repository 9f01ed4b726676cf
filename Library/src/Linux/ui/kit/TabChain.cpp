#include "TabChain.h"

#include <QWidget>

void TabChain::link(const QVector<QWidget*>& fields)
{
    for (int i = 1; i < fields.size(); ++i)
        QWidget::setTabOrder(fields.at(i - 1), fields.at(i));
}
