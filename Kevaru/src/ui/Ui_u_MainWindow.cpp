#include "Ui_u_MainWindow.h"

#include "KevaruTheme.h"
#include "Linux/ui/kit/SoftKeyRibbon.h"
#include "Linux/ui/theme/ThemeRole.h"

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

namespace {
const QString barIcons = QStringLiteral(":/resources/images/BarIcon/");

QLabel* iconLabel(QWidget* parent, const char* name, const char* image)
{
    auto* label = new QLabel(parent);
    label->setObjectName(QLatin1String(name));
    label->setFixedSize(25, 25);
    label->setAlignment(Qt::AlignCenter);
    label->setPixmap(QPixmap(barIcons + QLatin1String(image)).scaled(25, 25, Qt::KeepAspectRatio,
                                                                      Qt::SmoothTransformation));
    return label;
}
}

void Ui_u_MainWindow::setupUi(QMainWindow* window)
{
    window->setObjectName(QStringLiteral("u_MainWindow"));
    window->resize(1024, 600);
    window->setWindowModality(Qt::WindowModal);
    window->setFocusPolicy(Qt::NoFocus);
    KevaruTheme::look().applyWindow(window);

    grpMain = new QWidget(window);
    grpMain->setObjectName(QStringLiteral("grpMain"));
    auto* grid = new QGridLayout(grpMain);
    grid->setSpacing(0);
    grid->setContentsMargins(0, 0, 0, 0);

    grpTitle = new QGroupBox(grpMain);
    grpTitle->setObjectName(QStringLiteral("grpTitle"));
    ThemeRole::setRole(grpTitle, QStringLiteral("grpTitle"));
    grpTitle->setFixedHeight(50);
    auto* header = new QHBoxLayout(grpTitle);
    header->setContentsMargins(12, 2, 12, 2);
    header->setSpacing(6);

    lblLogo = new QLabel(grpTitle);
    lblLogo->setObjectName(QStringLiteral("lblLogo"));
    lblLogo->setFixedWidth(95);
    lblLogo->setPixmap(QPixmap(QStringLiteral(":/Library/images/logo/Orvane-Logo.png"))
                           .scaled(95, 42, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    header->addWidget(lblLogo);

    lblTitle = new QLabel(grpTitle);
    lblTitle->setObjectName(QStringLiteral("lblTitle"));
    lblTitle->setAlignment(Qt::AlignCenter);
    lblTitle->setTextFormat(Qt::PlainText);
    lblTitle->setText(QStringLiteral("MAIN MENU"));
    header->addWidget(lblTitle, 1);

    lblVersion = new QLabel(grpTitle);
    lblVersion->setObjectName(QStringLiteral("lblVersion"));
    lblVersion->setAlignment(Qt::AlignCenter);
    lblVersion->setFixedHeight(28);
    header->addWidget(lblVersion);

    grpHeaderNotifs = new QGroupBox(grpTitle);
    grpHeaderNotifs->setObjectName(QStringLiteral("grpHeaderNotifs"));
    grpHeaderNotifs->setFixedHeight(46);
    auto* notifs = new QHBoxLayout(grpHeaderNotifs);
    notifs->setSpacing(2);
    notifs->setContentsMargins(0, 0, 0, 0);
    notifs->addItem(new QSpacerItem(0, 0, QSizePolicy::Expanding, QSizePolicy::Minimum));
    lblDbBusy = iconLabel(grpHeaderNotifs, "lblDbBusy", "db-busy.png");
    lblFlashDrive = iconLabel(grpHeaderNotifs, "lblFlashDrive", "usb-flash-drive.png");
    lblRemoteConn = new QLabel(grpHeaderNotifs);
    lblRemoteConn->setObjectName(QStringLiteral("lblRemoteConn"));
    lblRemoteConn->setFixedSize(25, 25);
    lblRemoteConn->setAlignment(Qt::AlignCenter);
    lblRemoteConn->setText(QStringLiteral("1"));
    lblNetwork = iconLabel(grpHeaderNotifs, "lblNetwork", "wifi.png");
    lblBlueTooth = iconLabel(grpHeaderNotifs, "lblBlueTooth", "bt.png");
    lblTemp = iconLabel(grpHeaderNotifs, "lblTemp", "temp-extremely-hot.png");
    lblCharging = iconLabel(grpHeaderNotifs, "lblCharging", "charging.png");
    pgbrBattery = new QProgressBar(grpHeaderNotifs);
    pgbrBattery->setObjectName(QStringLiteral("pgbrBattery"));
    pgbrBattery->setMaximumSize(50, 22);
    pgbrBattery->setMinimumSize(50, 22);
    pgbrBattery->setRange(0, 100);
    pgbrBattery->setValue(60);
    pgbrBattery->setTextVisible(true);
    pgbrBattery->setAlignment(Qt::AlignCenter);
    pgbrBattery->setFormat(QStringLiteral("%p%"));
    lblTime = new QLabel(grpHeaderNotifs);
    lblTime->setObjectName(QStringLiteral("lblTime"));
    lblTime->setFixedWidth(90);
    lblTime->setAlignment(Qt::AlignCenter);
    lblTime->setText(QStringLiteral("12:00 PM\n01/01/2000"));
    for (QWidget* w : {static_cast<QWidget*>(lblDbBusy), static_cast<QWidget*>(lblFlashDrive),
                       static_cast<QWidget*>(lblRemoteConn), static_cast<QWidget*>(lblNetwork),
                       static_cast<QWidget*>(lblBlueTooth), static_cast<QWidget*>(lblTemp),
                       static_cast<QWidget*>(lblCharging), static_cast<QWidget*>(pgbrBattery),
                       static_cast<QWidget*>(lblTime)})
        notifs->addWidget(w);
    header->addWidget(grpHeaderNotifs);
    grid->addWidget(grpTitle, 0, 0, 1, 4);

    grid->addItem(new QSpacerItem(12, 0, QSizePolicy::Fixed, QSizePolicy::Minimum), 1, 0);
    stackedWidget = new QStackedWidget(grpMain);
    stackedWidget->setObjectName(QStringLiteral("stackedWidget"));
    stackedWidget->setFixedSize(1000, 500);
    grid->addWidget(stackedWidget, 1, 2);
    grid->addItem(new QSpacerItem(12, 0, QSizePolicy::Fixed, QSizePolicy::Minimum), 1, 3);

    // Keys as wide as their labels need (the sheet's minimum aside): a long
    // label such as "CONFIGURATION" takes room from the gaps.
    SoftKeyRibbon::Shape shape;
    shape.keySize = QSize(0, 42);
    shape.margins = QMargins(0, 3, 0, 5);
    shape.endGap = 12;
    QVector<QPushButton*> keys;
    grpButtons = SoftKeyRibbon::create(grpMain, shape, &keys);
    btnF1 = keys[0];
    btnF2 = keys[1];
    btnF3 = keys[2];
    btnF4 = keys[3];
    btnF5 = keys[4];
    grid->addWidget(grpButtons, 2, 0, 1, 4);

    window->setCentralWidget(grpMain);
}
