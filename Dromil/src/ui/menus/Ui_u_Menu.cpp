#include "Ui_u_Menu.h"

#include "Linux/ui/kit/FormParts.h"
#include "Linux/ui/theme/ThemeRole.h"
#include "ui/DromilTheme.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWidget>

namespace {
// Widths that keep the panel inside the page whatever the texts.
QComboBox* panelCombo(QWidget* parent, const char* name, int width)
{
    auto* box = FormParts::named<QComboBox>(parent, QLatin1String(name));
    box->setMinimumSize(width, 38);
    box->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    box->setMinimumContentsLength(1);
    return box;
}

QLabel* panelLabel(QWidget* parent, const char* name, const QString& text)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    label->setTextFormat(Qt::PlainText);
    return label;
}
}

void Ui_u_Menu::setupUi(QWidget* page)
{
    page->setWindowTitle(QStringLiteral("Form"));
    page->resize(1000, 500);
    DromilTheme::applyPageLook(page, QStringLiteral("u_Menu"));
    auto* column = FormParts::layout<QVBoxLayout>(page, 4, 4, 4, 4, 6);

    grpCharger = FormParts::named<QWidget>(page, QStringLiteral("grpCharger"));
    grpCharger->setAttribute(Qt::WA_StyledBackground, true);
    auto* row = FormParts::layout<QHBoxLayout>(grpCharger, 8, 10, 8, 10, 4);
    lblCharger = panelLabel(grpCharger, "lblCharger", QStringLiteral("CHARGER:"));
    cmbCharger = panelCombo(grpCharger, "cmbCharger", 180);
    lblPort = panelLabel(grpCharger, "lblPort", QStringLiteral("PORT:"));
    cmbPort = panelCombo(grpCharger, "cmbPort", 120);
    lblChargerType = panelLabel(grpCharger, "lblChargerType", QStringLiteral("PORT TYPE:"));
    cmbPortType = panelCombo(grpCharger, "cmbPortType", 162);
    btnGpsLocate = new QPushButton(QStringLiteral("GPS LOCATE"), grpCharger);
    btnGpsLocate->setObjectName(QStringLiteral("btnGpsLocate"));
    btnGpsLocate->setFocusPolicy(Qt::WheelFocus);
    btnGpsLocate->setMinimumSize(130, 38);
    ThemeRole::setRole(btnGpsLocate, QStringLiteral("panelKey"));
    row->addWidget(lblCharger);
    // The serial takes what the port's short name leaves.
    row->addWidget(cmbCharger, 4);
    row->addWidget(lblPort);
    row->addWidget(cmbPort, 1);
    row->addWidget(lblChargerType);
    row->addWidget(cmbPortType, 2);
    row->addWidget(btnGpsLocate);
    column->addWidget(grpCharger);

    createTileRow(page, QMargins(0, 0, 0, 0), 6, 0);
    column->addWidget(grpMenu, 1);

    QWidget::setTabOrder(cmbCharger, cmbPort);
    QWidget::setTabOrder(cmbPort, cmbPortType);
    QWidget::setTabOrder(cmbPortType, btnGpsLocate);
    chainTabs(btnGpsLocate);
}
