#include "Ui_u_EvseTestResultPopup.h"

#include "Linux/ui/kit/FormParts.h"
#include "Linux/ui/popups/PopupFormKit.h"
#include "Linux/ui/theme/ThemeRole.h"
#include "ui/DromilTheme.h"

#include <QDialog>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
QLabel* unitLabel(QWidget* parent, const char* name, const QString& text)
{
    QLabel* label = PopupFormKit::plainLabel(parent, name, text);
    label->setAlignment(Qt::AlignCenter);
    label->setMinimumSize(80, 38);
    ThemeRole::setRole(label, QStringLiteral("unitLabel"));
    return label;
}

QDoubleSpinBox* readingBox(QWidget* parent, const char* name, int decimals, double initial)
{
    QDoubleSpinBox* box =
        FormParts::decimalBox(parent, QLatin1String(name), decimals, 0, 100000, initial,
                              Qt::AlignRight | Qt::AlignVCenter);
    box->setSingleStep(0.01);
    box->setMinimumSize(200, 38);
    return box;
}
}

void Ui_u_EvseTestResultPopup::setupUi(QDialog* popup)
{
    popup->setObjectName(QStringLiteral("u_EvseTestResultPopup"));
    popup->setWindowTitle(QStringLiteral("Dialog"));
    popup->setMinimumSize(520, 300);
    DromilTheme::applyPopupLook(popup, QStringLiteral("u_EvseTestResultPopup"));
    auto* column = FormParts::layout<QVBoxLayout>(popup, 0, 0, 0, 16, 10);

    lblTitle = PopupFormKit::plainLabel(popup, "lblTitle", QStringLiteral("Test Result"));
    lblTitle->setAlignment(Qt::AlignCenter);
    ThemeRole::setRole(lblTitle, QStringLiteral("popupLabelTitle"));
    column->addWidget(lblTitle);
    lblMsg = PopupFormKit::plainLabel(popup, "lblMsg", QStringLiteral("Please enter EVSE test result values:"));
    lblMsg->setContentsMargins(20, 0, 20, 0);
    column->addWidget(lblMsg);

    auto* grid = new QGridLayout();
    grid->setContentsMargins(20, 0, 20, 0);
    grid->setHorizontalSpacing(0);
    lblUnitPrice = PopupFormKit::plainLabel(popup, "lblUnitPrice", QStringLiteral("UNIT PRICE"));
    dblUnitPrice = readingBox(popup, "dblUnitPrice", 2, 1);
    lblUnitPriceUnit = unitLabel(popup, "lblUnitPriceUnit", QStringLiteral("$/kWh"));
    lblKWhDel = PopupFormKit::plainLabel(popup, "lblKWhDel", QStringLiteral("KWH DELIVERED"));
    dblKWhDel = readingBox(popup, "dblKWhDel", 5, 0);
    lblKWhDelUnit = unitLabel(popup, "lblKWhDelUnit", QStringLiteral("kWh"));
    lblTotalSale = PopupFormKit::plainLabel(popup, "lblTotalSale", QStringLiteral("TOTAL SALE"));
    dblTotalSale = readingBox(popup, "dblTotalSale", 2, 0);
    lblTotalSaleUnit = unitLabel(popup, "lblTotalSaleUnit", QStringLiteral("$"));
    const QList<QList<QWidget*>> rows = {{lblUnitPrice, dblUnitPrice, lblUnitPriceUnit},
                                         {lblKWhDel, dblKWhDel, lblKWhDelUnit},
                                         {lblTotalSale, dblTotalSale, lblTotalSaleUnit}};
    for (int r = 0; r < rows.size(); ++r) {
        grid->addWidget(rows[r][0], r, 0);
        grid->addItem(new QSpacerItem(16, 1), r, 1);
        grid->addWidget(rows[r][1], r, 2);
        grid->addWidget(rows[r][2], r, 3);
    }
    column->addLayout(grid);

    btnOK = PopupFormKit::button(popup, "btnOK");
    btnOK->setText(QStringLiteral("OK"));
    btnOK->setDefault(true);
    btnOK->setAutoDefault(true);
    btnOK->setFocusPolicy(Qt::StrongFocus);
    btnOK->setMinimumSize(104, 48);
    ThemeRole::setRole(btnOK, QStringLiteral("testSetupBtn"));
    column->addWidget(btnOK, 0, Qt::AlignHCenter);

    QWidget::setTabOrder(dblUnitPrice, dblKWhDel);
    QWidget::setTabOrder(dblKWhDel, dblTotalSale);
    QWidget::setTabOrder(dblTotalSale, btnOK);
}
