#include "Ui_u_MainWindow.h"

#include "Linux/ui/kit/FormParts.h"
#include "Linux/ui/kit/HeaderBar.h"
#include "Linux/ui/kit/SoftKeyRibbon.h"
#include "DromilTheme.h"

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
const QString dromilBarIcons = QStringLiteral(":/resources/images/BarIcon/");

QLabel* headerIcon(QWidget* parent, const char* name, const char* image)
{
    QLabel* label = HeaderBar::icon(parent, name);
    label->setPixmap(QPixmap(dromilBarIcons + QLatin1String(image)));
    return label;
}
}

void Ui_u_MainWindow::setupUi(QMainWindow* window)
{
    HeaderBar::frameWindow(window, QSize(1024, 600), Qt::WindowModal);
    window->setWindowTitle(QStringLiteral("u_MainWindow"));
    DromilTheme::look().applyWindow(window);

    grpMain = FormParts::named<QWidget>(window, QStringLiteral("grpMain"));
    auto* gridMain = FormParts::named<QGridLayout>(grpMain, QStringLiteral("gridMain"));
    gridMain->setSpacing(0);
    gridMain->setContentsMargins(0, 0, 0, 0);

    QHBoxLayout* header = nullptr;
    grpTitle = HeaderBar::titleBar(grpMain, QMargins(12, 2, 12, 2), 6, &header);

    HeaderBar::addLogoTitleVersion(grpTitle, header, &lblLogo, &lblTitle, &lblVersion);
    lblVersion->setText(QStringLiteral("10.10.12r"));

    QHBoxLayout* icons = nullptr;
    grpHeaderNotifs = HeaderBar::iconGroup(grpTitle, 2, &icons);
    grpHeaderNotifs->setFixedHeight(46);
    icons->addItem(new QSpacerItem(0, 0, QSizePolicy::Expanding, QSizePolicy::Minimum));
    lblFlashDrive = headerIcon(grpHeaderNotifs, "lblFlashDrive", "usb-flash-drive.png");
    lblRemoteConn = HeaderBar::icon(grpHeaderNotifs, "lblRemoteConn");
    lblRemoteConn->setTextFormat(Qt::PlainText);
    lblRemoteConn->setText(QStringLiteral("1"));
    DromilTheme::applyWidgetLook(lblRemoteConn, QStringLiteral("remoteConnection"), dromilBarIcons);
    lblBlueTooth = headerIcon(grpHeaderNotifs, "lblBlueTooth", "bt.png");
    lblTemp = headerIcon(grpHeaderNotifs, "lblTemp", "temp-extremely-hot.png");
    lblCharging = headerIcon(grpHeaderNotifs, "lblCharging", "charging.png");
    pgbrBattery = HeaderBar::batteryGauge(grpHeaderNotifs);
    lblTime = HeaderBar::clock(grpHeaderNotifs);
    for (QWidget* w : {static_cast<QWidget*>(lblFlashDrive), static_cast<QWidget*>(lblRemoteConn),
                       static_cast<QWidget*>(lblBlueTooth), static_cast<QWidget*>(lblTemp),
                       static_cast<QWidget*>(lblCharging), static_cast<QWidget*>(pgbrBattery),
                       static_cast<QWidget*>(lblTime)})
        icons->addWidget(w);
    // Shown by the statuses that call for them.
    const std::initializer_list<QWidget*> untilStatus = {lblBlueTooth, lblCharging, lblTemp, pgbrBattery,
                                                         lblRemoteConn};
    for (QWidget* icon : untilStatus)
        icon->hide();
    header->addWidget(grpHeaderNotifs);
    gridMain->addWidget(grpTitle, 0, 0, 1, 3);

    gridMain->addItem(new QSpacerItem(12, 0, QSizePolicy::Fixed, QSizePolicy::Minimum), 1, 0);
    stackedWidget = HeaderBar::pageStack(grpMain);
    stackedWidget->setFixedSize(1000, 500);
    gridMain->addWidget(stackedWidget, 1, 1);
    gridMain->addItem(new QSpacerItem(12, 0, QSizePolicy::Fixed, QSizePolicy::Minimum), 1, 2);

    SoftKeyRibbon::Shape shape;
    shape.keySize = QSize(0, 42);
    shape.margins = QMargins(0, 3, 0, 5);
    shape.endGap = 12;
    QVector<QPushButton*> keys;
    grpButtons = SoftKeyRibbon::create(grpMain, shape, &keys);
    grpButtons->setFixedHeight(50);
    btnF1 = keys[0], btnF2 = keys[1], btnF3 = keys[2], btnF4 = keys[3], btnF5 = keys[4];
    gridMain->addWidget(grpButtons, 2, 0, 1, 3);

    // No menu bar: an empty one of no height filtered every event the
    // window gets, each status broadcast included.
    window->setCentralWidget(grpMain);
}
