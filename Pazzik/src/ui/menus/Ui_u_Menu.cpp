#include "Ui_u_Menu.h"

#include "ui/PazzikTheme.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWidget>

namespace {
QPushButton* menuButton(QWidget* row, int number, QWidget** holder)
{
    *holder = new QWidget(row);
    (*holder)->setObjectName(QStringLiteral("widget%1").arg(number));
    auto* layout = new QVBoxLayout(*holder);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* button = new QPushButton(*holder);
    button->setObjectName(QStringLiteral("btnMenu%1").arg(number));
    button->setFixedSize(150, 300);
    layout->addWidget(button, 0, Qt::AlignCenter);
    row->layout()->addWidget(*holder);
    return button;
}
}

void Ui_u_Menu::setupUi(QWidget* page)
{
    page->setMinimumSize(800, 385);
    page->setMaximumSize(1000, 500);
    PazzikTheme::applyPageLook(page, QStringLiteral("u_Menu"));
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    grpFormService = new QWidget(page);
    grpFormService->setObjectName(QStringLiteral("grpFormService"));
    grpFormService->setFixedHeight(60);
    auto* strip = new QHBoxLayout(grpFormService);
    strip->setContentsMargins(20, 6, 20, 6);
    lblForm = new QLabel(grpFormService);
    lblForm->setObjectName(QStringLiteral("lblForm"));
    cmbMeterForm = new QComboBox(grpFormService);
    cmbMeterForm->setObjectName(QStringLiteral("cmbMeterForm"));
    cmbMeterForm->setMinimumWidth(110);
    lblService = new QLabel(grpFormService);
    lblService->setObjectName(QStringLiteral("lblService"));
    cmbService = new QComboBox(grpFormService);
    cmbService->setObjectName(QStringLiteral("cmbService"));
    cmbService->setMinimumWidth(300);
    strip->addWidget(lblForm);
    strip->addWidget(cmbMeterForm);
    strip->addSpacing(20);
    strip->addWidget(lblService);
    strip->addWidget(cmbService, 1);
    column->addWidget(grpFormService);

    grpMenu = new QWidget(page);
    grpMenu->setObjectName(QStringLiteral("grpMenu"));
    auto* row = new QHBoxLayout(grpMenu);
    row->setContentsMargins(4, 4, 4, 4);
    row->setSpacing(4);
    btnMenu1 = menuButton(grpMenu, 1, &widget1);
    btnMenu2 = menuButton(grpMenu, 2, &widget2);
    btnMenu3 = menuButton(grpMenu, 3, &widget3);
    btnMenu4 = menuButton(grpMenu, 4, &widget4);
    btnMenu5 = menuButton(grpMenu, 5, &widget5);
    column->addWidget(grpMenu, 1);

    QWidget::setTabOrder(cmbMeterForm, cmbService);
    chainTabs(cmbService);
}
