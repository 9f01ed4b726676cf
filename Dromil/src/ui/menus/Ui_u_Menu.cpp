/*
 * Builds the form of a menu page: the charger panel on top and the row of tiles below, which takes
 * the remaining height. The page look is applied first, then the panel is filled, the tiles are
 * created and the tab order is linked from the panel into the tiles.
 */
#include "Ui_u_Menu.h"

#include "Common/structs/staticStructs/PortType.h"
#include "Linux/ui/kit/FormParts.h"
#include "Linux/ui/theme/ThemeRole.h"
#include "ui/DromilTheme.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QVBoxLayout>
#include <QWidget>

namespace {
QComboBox* panelCombo(QWidget* parent, const char* name)
{
    // The layout gives the width: the texts must not move the panel.
    QComboBox* box = FormParts::layoutWideCombo(parent, QLatin1String(name), 1);
    box->setMinimumHeight(38);
    return box;
}

// The width at which the box, in its sheet's font and frame, shows each text whole.
int widthShowing(QComboBox* box, const QStringList& texts)
{
    // Applies the style sheet now; before polishing, the font metrics could still be those of the
    // default font and the width would be wrong.
    box->ensurePolished();
    int widest = 0;
    for (const QString& text : texts)
        widest = qMax(widest, box->fontMetrics().horizontalAdvance(text));
    QStyleOptionComboBox option;
    option.initFrom(box);
    // The style adds the frame and the arrow to the widest text, so the result is the width of the
    // whole box, not of the text alone.
    return box->style()->sizeFromContents(QStyle::CT_ComboBox, &option, QSize(widest, box->minimumHeight()), box).width();
}
}

void Ui_u_Menu::setupUi(QWidget* page)
{
    page->setWindowTitle(QStringLiteral("Form"));
    page->resize(1000, 500);
    DromilTheme::applyPageLook(page, QStringLiteral("u_Menu"));
    auto* column = FormParts::layout<QVBoxLayout>(page, 4, 4, 4, 4, 6);

    grpCharger = FormParts::named<QWidget>(page, QStringLiteral("grpCharger"));
    // Lets this bare QWidget paint the background that a style sheet gives it.
    grpCharger->setAttribute(Qt::WA_StyledBackground, true);
    // Two rows, so that the serial has the panel's width: a temporary
    // charger's stored serial carries a whole record key.
    auto* grid = FormParts::layout<QGridLayout>(grpCharger, 8, 8, 8, 8, 6);
    lblCharger = FormParts::plainLabel(grpCharger, QStringLiteral("lblCharger"), QStringLiteral("CHARGER:"));
    cmbCharger = panelCombo(grpCharger, "cmbCharger");
    lblPort = FormParts::plainLabel(grpCharger, QStringLiteral("lblPort"), QStringLiteral("PORT:"));
    cmbPort = panelCombo(grpCharger, "cmbPort");
    lblChargerType = FormParts::plainLabel(grpCharger, QStringLiteral("lblChargerType"), QStringLiteral("PORT TYPE:"));
    cmbPortType = panelCombo(grpCharger, "cmbPortType");
    // The port type box must fit every supported name and also the text for UNKNOWN, which is
    // added to the list for measuring.
    cmbPortType->setMinimumWidth(
        widthShowing(cmbPortType, PortType::allSupportedPortModelNames() << PortType::toQString(PortType::UNKNOWN)));
    btnGpsLocate = new QPushButton(QStringLiteral("GPS LOCATE"), grpCharger);
    btnGpsLocate->setObjectName(QStringLiteral("btnGpsLocate"));
    btnGpsLocate->setFocusPolicy(Qt::WheelFocus);
    btnGpsLocate->setMinimumSize(130, 38);
    ThemeRole::setRole(btnGpsLocate, QStringLiteral("panelKey"));
    grid->addWidget(lblCharger, 0, 0);
    // The serial box spans columns 1 to 3, above the port box, the type label and part of the type
    // box.
    grid->addWidget(cmbCharger, 0, 1, 1, 3);
    grid->addWidget(btnGpsLocate, 0, 4);
    grid->addWidget(lblPort, 1, 0);
    grid->addWidget(cmbPort, 1, 1);
    grid->addWidget(lblChargerType, 1, 2);
    grid->addWidget(cmbPortType, 1, 3, 1, 2);
    // Only column 1 stretches, so extra width goes to the serial and port boxes.
    grid->setColumnStretch(1, 1);
    column->addWidget(grpCharger);

    // Has to run before grpMenu is placed in the column, as nothing earlier here sets that
    // pointer.
    createTileRow(page, QMargins(0, 0, 0, 0), 6, 0);
    column->addWidget(grpMenu, 1);

    // Each call links one pair, so the calls follow the chain: charger, port, port type, GPS key,
    // then the tiles.
    QWidget::setTabOrder(cmbCharger, cmbPort);
    QWidget::setTabOrder(cmbPort, cmbPortType);
    QWidget::setTabOrder(cmbPortType, btnGpsLocate);
    chainTabs(btnGpsLocate);
}
