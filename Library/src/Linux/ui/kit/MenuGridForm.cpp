#include "MenuGridForm.h"

#include "Linux/ui/theme/ThemeRole.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QWidget>

void MenuGridForm::createTileRow(QWidget* page, const QMargins& margins, int spacing, int maxHeight)
{
    grpMenu = new QWidget(page);
    grpMenu->setObjectName(QStringLiteral("grpMenu"));
    auto* row = new QHBoxLayout(grpMenu);
    row->setContentsMargins(margins);
    row->setSpacing(spacing);
    QPushButton** tiles[] = {&btnMenu1, &btnMenu2, &btnMenu3, &btnMenu4, &btnMenu5};
    for (int i = 0; i < 5; ++i) {
        auto* button = new QPushButton(grpMenu);
        button->setObjectName(QStringLiteral("btnMenu%1").arg(i + 1));
        if (maxHeight > 0)
            button->setMaximumHeight(maxHeight);
        button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        ThemeRole::setRole(button, QStringLiteral("menuTile"));
        row->addWidget(button);
        *tiles[i] = button;
    }
}

void MenuGridForm::chainTabs(QWidget* before) const
{
    QWidget* tiles[] = {btnMenu1, btnMenu2, btnMenu3, btnMenu4, btnMenu5};
    QWidget::setTabOrder(before, tiles[0]);
    for (int i = 0; i < 4; ++i)
        QWidget::setTabOrder(tiles[i], tiles[i + 1]);
}
