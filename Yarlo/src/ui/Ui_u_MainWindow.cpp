/*
 * Builds the main window's widgets in code and stacks them in three grid rows: title bar, page
 * stack and soft keys. Most widgets are kept in pointer members, so setupUi() has to run before
 * other code uses them.
 */
#include "Ui_u_MainWindow.h"

#include "Linux/ui/kit/FormParts.h"
#include "Linux/ui/kit/HeaderBar.h"
#include "Linux/ui/kit/SoftKeyRibbon.h"
#include "Linux/ui/theme/Theme.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMainWindow>
#include <QPixmap>
#include <QPushButton>
#include <QStackedWidget>

void Ui_u_MainWindow::setupUi(QMainWindow* window)
{
    HeaderBar::frameWindow(window, QSize(800, 480), Qt::ApplicationModal);
    Theme::console().applyWindow(window);

    centralWidget = FormParts::named<QWidget>(window, QStringLiteral("centralWidget"));
    auto* grid = FormParts::layout<QGridLayout>(centralWidget, 4, 3, 4, 3, 3);

    // titleBar() hands its row layout back through this pointer. The order of the addWidget()
    // calls on it is the order on screen, from left to right.
    QHBoxLayout* titleRow = nullptr;
    grpTitle = HeaderBar::titleBar(centralWidget, QMargins(6, 0, 10, 0), 4, &titleRow);

    lblVersion = FormParts::named<QLabel>(grpTitle, QStringLiteral("lblVersion"));
    lblVersion->setFixedSize(168, 40);
    lblVersion->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lblVersion->setText(QStringLiteral("10.10.12r"));
    // The logo lies over the left end of the version label.
    lblLogo = FormParts::named<QLabel>(lblVersion, QStringLiteral("lblLogo"));
    // The logo is in no layout, so its place is set by hand: from x = 2 it takes 95 of the label's
    // 168 pixels and leaves 71 at the right for the version text.
    lblLogo->setGeometry(2, 0, 95, 40);
    lblLogo->setPixmap(QPixmap(QStringLiteral(":/Library/images/logo/Orvane-Logo.png"))
                           .scaled(95, 40, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    lblLogo->setAlignment(Qt::AlignCenter);
    titleRow->addWidget(lblVersion);

    lblTitle = HeaderBar::title(grpTitle, QStringLiteral("MAIN MENU"));
    // The stretch gives the title the width left between the version label and the icon group,
    // which both have fixed sizes.
    titleRow->addWidget(lblTitle, 1);

    // Framed as a plain box by the title bar's rules: it takes its frame as it
    // is made.
    QHBoxLayout* icons = nullptr;
    grpHeaderNotifs = HeaderBar::iconGroup(grpTitle, 3, &icons);
    grpHeaderNotifs->setFixedSize(175, 50);
    // The stretch comes before the icons and pushes them to the right end of the group.
    icons->addStretch(1);
    lblRemoteConn = HeaderBar::icon(grpHeaderNotifs, "lblRemoteConn");
    lblTemp = HeaderBar::icon(grpHeaderNotifs, "lblTemp");
    lblBoardDisconn = HeaderBar::icon(grpHeaderNotifs, "lblBoardDisconn");
    lblBoardDisconn->setScaledContents(true);
    lblBoardDisconn->setPixmap(QPixmap(QStringLiteral(":/resources/images/BoardErrors/disconnected2.png")));
    lblTime = HeaderBar::clock(grpHeaderNotifs);
    icons->addWidget(lblRemoteConn);
    icons->addWidget(lblTemp);
    icons->addWidget(lblBoardDisconn);
    icons->addWidget(lblTime);
    titleRow->addWidget(grpHeaderNotifs);
    grid->addWidget(grpTitle, 0, 0);

    stackedWidget = HeaderBar::pageStack(centralWidget);
    grid->addWidget(stackedWidget, 1, 0);
    // Spare height goes to the pages, not to the title bar or the keys.
    grid->setRowStretch(1, 1);

    SoftKeyRibbon::Shape keyRow;
    // Four keys of 186 pixels and the two side margins of 4 take 752 of the window's 800 pixels,
    // leaving 48 for the gaps and outer margins.
    keyRow.keys = 4;
    keyRow.keySize = QSize(186, 44);
    keyRow.margins = QMargins(4, 2, 4, 2);
    QVector<QPushButton*> keys;
    grpButtons = SoftKeyRibbon::create(centralWidget, keyRow, &keys);
    // Needs four entries in the list, so keyRow.keys must not drop below 4.
    btnF1 = keys.at(0), btnF2 = keys.at(1), btnF3 = keys.at(2), btnF4 = keys.at(3);
    grid->addWidget(grpButtons, 2, 0);

    window->setCentralWidget(centralWidget);
}

