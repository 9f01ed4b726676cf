/*
 * Builds the widgets of the main window in one pass and leaves pointers to them in the form's
 * fields. A single grid of four columns carries everything: the header in row 0, the page stack in
 * row 1 and the soft keys in row 2. The kit helpers create the parts and hand back their inner
 * layouts or buttons through pointers, which the next lines then fill or read. The window receives
 * the finished tree at the end as its central widget.
 */
#include "Ui_u_MainWindow.h"

#include "Linux/ui/kit/FormParts.h"
#include "KevaruTheme.h"
#include "Linux/ui/kit/HeaderBar.h"
#include "Linux/ui/kit/SoftKeyRibbon.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMainWindow>
#include <QPixmap>
#include <QProgressBar>
#include <QPushButton>
#include <QSpacerItem>
#include <QStackedWidget>

#include <initializer_list>

namespace {
const QString barIcons = QStringLiteral(":/resources/images/BarIcon/");

QLabel* iconLabel(QWidget* parent, const char* name, const char* image)
{
    // The picture is scaled to fit inside 25 x 25 with its proportions kept, so one that is not
    // square comes out smaller on one side.
    QLabel* label = HeaderBar::icon(parent, name);
    label->setPixmap(QPixmap(barIcons + QLatin1String(image)).scaled(25, 25, Qt::KeepAspectRatio,
                                                                      Qt::SmoothTransformation));
    return label;
}
}

// The widget fields have no initial values, so nothing may read them before this has run.
void Ui_u_MainWindow::setupUi(QMainWindow* window)
{
    HeaderBar::frameWindow(window, QSize(1024, 600), Qt::WindowModal);
    KevaruTheme::look().applyWindow(window);

    grpMain = FormParts::named<QWidget>(window, QStringLiteral("grpMain"));
    auto* grid = FormParts::layout<QGridLayout>(grpMain, 0, 0, 0, 0, 0);

    // Filled in by titleBar; the logo, the title and later the icon group go into this layout.
    QHBoxLayout* header = nullptr;
    grpTitle = HeaderBar::titleBar(grpMain, QMargins(12, 2, 12, 2), 6, &header);
    HeaderBar::addLogoTitleVersion(grpTitle, header, &lblLogo, &lblTitle, &lblVersion);

    QHBoxLayout* notifs = nullptr;
    grpHeaderNotifs = HeaderBar::iconGroup(grpTitle, 2, &notifs);
    grpHeaderNotifs->setFixedHeight(46);
    // The expanding spacer comes first and takes the spare width, which pushes the icons and the
    // clock to the right end.
    notifs->addItem(new QSpacerItem(0, 0, QSizePolicy::Expanding, QSizePolicy::Minimum));
    lblDbBusy = iconLabel(grpHeaderNotifs, "lblDbBusy", "db-busy.png");
    lblFlashDrive = iconLabel(grpHeaderNotifs, "lblFlashDrive", "usb-flash-drive.png");
    lblRemoteConn = HeaderBar::icon(grpHeaderNotifs, "lblRemoteConn");
    // This indicator carries a text instead of a picture.
    lblRemoteConn->setText(QStringLiteral("1"));
    lblNetwork = iconLabel(grpHeaderNotifs, "lblNetwork", "wifi.png");
    lblBlueTooth = iconLabel(grpHeaderNotifs, "lblBlueTooth", "bt.png");
    lblTemp = iconLabel(grpHeaderNotifs, "lblTemp", "temp-extremely-hot.png");
    lblCharging = iconLabel(grpHeaderNotifs, "lblCharging", "charging.png");
    pgbrBattery = HeaderBar::batteryGauge(grpHeaderNotifs);
    lblTime = HeaderBar::clock(grpHeaderNotifs);
    // The order of this list is the order on screen, left to right. The casts give the braces one
    // common element type, without which the loop would not compile.
    for (QWidget* w : {static_cast<QWidget*>(lblDbBusy), static_cast<QWidget*>(lblFlashDrive),
                       static_cast<QWidget*>(lblRemoteConn), static_cast<QWidget*>(lblNetwork),
                       static_cast<QWidget*>(lblBlueTooth), static_cast<QWidget*>(lblTemp),
                       static_cast<QWidget*>(lblCharging), static_cast<QWidget*>(pgbrBattery),
                       static_cast<QWidget*>(lblTime)})
        notifs->addWidget(w);
    // Shown by the statuses that call for them.
    const std::initializer_list<QWidget*> untilStatus = {lblBlueTooth,  lblCharging,   lblNetwork, lblTemp,
                                                         pgbrBattery,   lblRemoteConn, lblDbBusy};
    // A box layout gives no room to hidden widgets, so the icons that remain close up and the row
    // grows again as others are shown.
    for (QWidget* icon : untilStatus)
        icon->hide();
    header->addWidget(grpHeaderNotifs);
    // Spans all four columns, as the key bar does, while the page stack sits in column 2 between
    // the fixed spacers of columns 0 and 3.
    grid->addWidget(grpTitle, 0, 0, 1, 4);

    // The page stack keeps the window's own background.
    grid->addItem(new QSpacerItem(12, 0, QSizePolicy::Fixed, QSizePolicy::Minimum), 1, 0);
    stackedWidget = FormParts::named<QStackedWidget>(grpMain, QStringLiteral("stackedWidget"));
    // The fixed width and the two spacers add up to the window: 12 + 1000 + 12 = 1024.
    stackedWidget->setFixedSize(1000, 500);
    grid->addWidget(stackedWidget, 1, 2);
    grid->addItem(new QSpacerItem(12, 0, QSizePolicy::Fixed, QSizePolicy::Minimum), 1, 3);

    // Keys as wide as their labels need (the sheet's minimum aside): a long
    // label such as "CONFIGURATION" takes room from the gaps.
    const SoftKeyRibbon::Shape shape{5, 50, QSize(0, 42), QMargins(0, 3, 0, 5), 12};
    QVector<QPushButton*> keys;
    grpButtons = SoftKeyRibbon::create(grpMain, shape, &keys);
    // Read by position without a check, so the ribbon must deliver at least five keys; the 5 at
    // the head of the shape has to agree with this.
    btnF1 = keys[0], btnF2 = keys[1], btnF3 = keys[2], btnF4 = keys[3], btnF5 = keys[4];
    grid->addWidget(grpButtons, 2, 0, 1, 4);

    window->setCentralWidget(grpMain);
}
