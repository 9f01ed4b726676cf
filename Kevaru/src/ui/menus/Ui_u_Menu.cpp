/*
 * Builds the widgets of a menu page by hand: a station group with two lines of controls on top,
 * and the row of picture tiles below it. The widgets get Qt parents under the page, which
 * therefore owns them, and the form keeps plain pointers for u_Menu to work with. Signals are not
 * connected here; u_Menu does that after setupUi has returned.
 */
#include "Ui_u_Menu.h"

#include "Linux/ui/kit/FormParts.h"
#include "Linux/ui/theme/ThemeRole.h"
#include "ui/KevaruTheme.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWidget>

namespace {
QComboBox* combo(QWidget* parent, const char* name)
{
    return FormParts::sized<QComboBox>(parent, QLatin1String(name), QSize(0, 38));
}

// The look comes from the siteKey theme role, so colours are changed in the theme and not here.
QPushButton* redPushButton(QWidget* parent, const char* name, const QString& text)
{
    auto* button = new QPushButton(text, parent);
    button->setObjectName(QLatin1String(name));
    button->setMinimumSize(86, 36);
    ThemeRole::setRole(button, QStringLiteral("siteKey"));
    return button;
}
}

void Ui_u_Menu::setupUi(QWidget* page)
{
    page->resize(1000, 500);
    page->setMinimumSize(1000, 500);
    KevaruTheme::applyPageLook(page, QStringLiteral("u_Menu"));
    auto* column = FormParts::layout<QVBoxLayout>(page, 4, 4, 4, 4, 6);

    grpSite = FormParts::named<QWidget>(page, QStringLiteral("grpSite"));
    // Makes Qt paint this plain QWidget's background from the style sheet.
    grpSite->setAttribute(Qt::WA_StyledBackground, true);
    grpSite->setMinimumHeight(100);
    auto* site = new QVBoxLayout(grpSite);
    site->setContentsMargins(12, 8, 12, 8);

    grpFilter = FormParts::named<QGroupBox>(grpSite, QStringLiteral("grpFilter"));
    auto* filterRow = new QHBoxLayout(grpFilter);
    filterRow->setContentsMargins(0, 0, 0, 0);
    lblFilter = new QLabel(QStringLiteral("STATION ID:"), grpFilter);
    lblFilter->setObjectName(QStringLiteral("lblFilter"));
    // u_Menu later fills this label with words from the user preferences; as plain text they are
    // shown literally and not read as markup.
    lblFilter->setTextFormat(Qt::PlainText);
    cmbStation = combo(grpFilter, "cmbStation");
    cmbStation->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    cmbStation->setMinimumContentsLength(20);
    // The width hint comes from the 20 characters set above and not from the longest item, so a
    // long station text cannot widen the page. The stretch of 1 in the row below then gives the
    // box the spare width.
    cmbStation->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    btnGpsLocate = redPushButton(grpFilter, "btnGpsLocate", QStringLiteral("GPS LOCATE"));
    filterRow->addWidget(lblFilter);
    filterRow->addWidget(cmbStation, 1);
    filterRow->addWidget(btnGpsLocate);
    site->addWidget(grpFilter);

    auto* formRow = new QHBoxLayout();
    lblForm = new QLabel(QStringLiteral("FORM:"), grpSite);
    lblForm->setObjectName(QStringLiteral("lblForm"));
    cmbMeterForm = combo(grpSite, "cmbMeterForm");
    cmbMeterForm->setMinimumWidth(120);
    lblService = new QLabel(QStringLiteral("SERVICE:"), grpSite);
    lblService->setObjectName(QStringLiteral("lblService"));
    cmbService = combo(grpSite, "cmbService");
    cmbService->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    btnEdit = redPushButton(grpSite, "btnEdit", QStringLiteral("EDIT "));
    formRow->addWidget(lblForm);
    formRow->addWidget(cmbMeterForm);
    formRow->addSpacing(20);
    formRow->addWidget(lblService);
    formRow->addWidget(cmbService, 1);
    formRow->addWidget(btnEdit);
    site->addLayout(formRow);
    column->addWidget(grpSite);

    // The tiles come from the base form. They go into the column after the station group and take
    // the spare height, up to 500.
    createTileRow(page, QMargins(0, 0, 0, 0), 6, 398);
    grpMenu->setMaximumHeight(500);
    column->addWidget(grpMenu, 1);

    // Tab follows the reading order of the station group, and the chain is then carried on from
    // EDIT by chainTabs. A control added to the group needs its own link here.
    QWidget::setTabOrder(cmbStation, btnGpsLocate);
    QWidget::setTabOrder(btnGpsLocate, cmbMeterForm);
    QWidget::setTabOrder(cmbMeterForm, cmbService);
    QWidget::setTabOrder(cmbService, btnEdit);
    chainTabs(btnEdit);
}
