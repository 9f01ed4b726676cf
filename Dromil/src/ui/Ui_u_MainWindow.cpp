#include "Ui_u_MainWindow.h"

#include "Linux/ui/kit/SoftKeyRibbon.h"
#include "Linux/ui/theme/ThemeRole.h"
#include "DromilTheme.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QPixmap>
#include <QProgressBar>
#include <QPushButton>
#include <QSpacerItem>
#include <QStackedWidget>

namespace {
const QString dromilBarIcons = QStringLiteral(":/resources/images/BarIcon/");

QLabel* headerIcon(QWidget* parent, const char* name, const char* image)
{
    auto* label = new QLabel(parent);
    label->setObjectName(QLatin1String(name));
    label->setFixedSize(25, 25);
    label->setAlignment(Qt::AlignCenter);
    label->setPixmap(QPixmap(dromilBarIcons + QLatin1String(image)));
    return label;
}
}

void Ui_u_MainWindow::setupUi(QMainWindow* window)
{
    window->setObjectName(QStringLiteral("u_MainWindow"));
    window->setWindowTitle(QStringLiteral("u_MainWindow"));
    window->resize(1024, 600);
    // Modal itself, so that a remote key with no popup open reaches the
    // page: the window is then the active modal widget.
    window->setWindowModality(Qt::WindowModal);
    window->setFocusPolicy(Qt::NoFocus);
    DromilTheme::look().applyWindow(window);

    grpMain = new QWidget(window);
    grpMain->setObjectName(QStringLiteral("grpMain"));
    auto* gridMain = new QGridLayout(grpMain);
    gridMain->setObjectName(QStringLiteral("gridMain"));
    gridMain->setSpacing(0);
    gridMain->setContentsMargins(0, 0, 0, 0);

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
    lblVersion->setTextFormat(Qt::PlainText);
    lblVersion->setText(QStringLiteral("10.10.12r"));
    header->addWidget(lblVersion);

    grpHeaderNotifs = new QGroupBox(grpTitle);
    grpHeaderNotifs->setObjectName(QStringLiteral("grpHeaderNotifs"));
    grpHeaderNotifs->setTitle(QString());
    grpHeaderNotifs->setFixedHeight(46);
    auto* horizontalLayout = new QHBoxLayout(grpHeaderNotifs);
    horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
    horizontalLayout->setSpacing(2);
    horizontalLayout->setContentsMargins(0, 0, 0, 0);
    horizontalLayout->addItem(new QSpacerItem(0, 0, QSizePolicy::Expanding, QSizePolicy::Minimum));
    lblFlashDrive = headerIcon(grpHeaderNotifs, "lblFlashDrive", "usb-flash-drive.png");
    lblRemoteConn = new QLabel(grpHeaderNotifs);
    lblRemoteConn->setObjectName(QStringLiteral("lblRemoteConn"));
    lblRemoteConn->setFixedSize(25, 25);
    lblRemoteConn->setAlignment(Qt::AlignCenter);
    lblRemoteConn->setTextFormat(Qt::PlainText);
    lblRemoteConn->setText(QStringLiteral("1"));
    DromilTheme::applyWidgetLook(lblRemoteConn, QStringLiteral("remoteConnection"), dromilBarIcons);
    lblBlueTooth = headerIcon(grpHeaderNotifs, "lblBlueTooth", "bt.png");
    lblTemp = headerIcon(grpHeaderNotifs, "lblTemp", "temp-extremely-hot.png");
    lblCharging = headerIcon(grpHeaderNotifs, "lblCharging", "charging.png");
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
    for (QWidget* w : {static_cast<QWidget*>(lblFlashDrive), static_cast<QWidget*>(lblRemoteConn),
                       static_cast<QWidget*>(lblBlueTooth), static_cast<QWidget*>(lblTemp),
                       static_cast<QWidget*>(lblCharging), static_cast<QWidget*>(pgbrBattery),
                       static_cast<QWidget*>(lblTime)})
        horizontalLayout->addWidget(w);
    header->addWidget(grpHeaderNotifs);
    gridMain->addWidget(grpTitle, 0, 0, 1, 3);

    gridMain->addItem(new QSpacerItem(12, 0, QSizePolicy::Fixed, QSizePolicy::Minimum), 1, 0);
    stackedWidget = new QStackedWidget(grpMain);
    stackedWidget->setObjectName(QStringLiteral("stackedWidget"));
    ThemeRole::setRole(stackedWidget, QStringLiteral("mainWindowStckWdgt"));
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
    btnF1 = keys[0];
    btnF2 = keys[1];
    btnF3 = keys[2];
    btnF4 = keys[3];
    btnF5 = keys[4];
    gridMain->addWidget(grpButtons, 2, 0, 1, 3);

    window->setCentralWidget(grpMain);
    menuBar = new QMenuBar(window);
    menuBar->setObjectName(QStringLiteral("menuBar"));
    menuBar->setFixedHeight(0);
    window->setMenuBar(menuBar);
}
