#include "Ui_u_Menu.h"

#include "Linux/ui/kit/FormParts.h"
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
    auto* column = FormParts::layout<QVBoxLayout>(page, 0, 0, 0, 0, 0);

    grpFormService = FormParts::named<QWidget>(page, QStringLiteral("grpFormService"));
    grpFormService->setFixedHeight(60);
    auto* strip = new QHBoxLayout(grpFormService);
    strip->setContentsMargins(20, 6, 20, 6);
    lblForm = FormParts::named<QLabel>(grpFormService, QStringLiteral("lblForm"));
    cmbMeterForm = FormParts::named<QComboBox>(grpFormService, QStringLiteral("cmbMeterForm"));
    cmbMeterForm->setMinimumWidth(110);
    lblService = FormParts::named<QLabel>(grpFormService, QStringLiteral("lblService"));
    cmbService = FormParts::named<QComboBox>(grpFormService, QStringLiteral("cmbService"));
    cmbService->setMinimumWidth(300);
    strip->addWidget(lblForm);
    strip->addWidget(cmbMeterForm);
    strip->addSpacing(20);
    strip->addWidget(lblService);
    strip->addWidget(cmbService, 1);
    column->addWidget(grpFormService);

    grpMenu = FormParts::named<QWidget>(page, QStringLiteral("grpMenu"));
    FormParts::layout<QHBoxLayout>(grpMenu, 4, 4, 4, 4, 4);
    btnMenu1 = menuButton(grpMenu, 1, &widget1);
    btnMenu2 = menuButton(grpMenu, 2, &widget2);
    btnMenu3 = menuButton(grpMenu, 3, &widget3);
    btnMenu4 = menuButton(grpMenu, 4, &widget4);
    btnMenu5 = menuButton(grpMenu, 5, &widget5);
    column->addWidget(grpMenu, 1);

    QWidget::setTabOrder(cmbMeterForm, cmbService);
    chainTabs(cmbService);
}
