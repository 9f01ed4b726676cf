#include "Ui_u_MainWindow.h"

#include "Linux/ui/kit/SoftKeyRibbon.h"
#include "Linux/ui/theme/Theme.h"
#include "Linux/ui/theme/ThemeRole.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMainWindow>
#include <QPixmap>
#include <QPushButton>
#include <QStackedWidget>

namespace {
QLabel* iconLabel(QWidget* parent, const char* name, int size)
{
    auto* label = new QLabel(parent);
    label->setObjectName(QLatin1String(name));
    label->setFixedSize(size, size);
    label->setAlignment(Qt::AlignCenter);
    return label;
}
}

void Ui_u_MainWindow::setupUi(QMainWindow* window)
{
    window->setObjectName(QStringLiteral("u_MainWindow"));
    window->resize(800, 480);
    window->setWindowModality(Qt::ApplicationModal);
    window->setFocusPolicy(Qt::NoFocus);
    Theme::console().applyWindow(window);

    centralWidget = new QWidget(window);
    centralWidget->setObjectName(QStringLiteral("centralWidget"));
    auto* grid = new QGridLayout(centralWidget);
    grid->setContentsMargins(4, 3, 4, 3);
    grid->setSpacing(3);

    grpTitle = new QGroupBox(centralWidget);
    grpTitle->setObjectName(QStringLiteral("grpTitle"));
    ThemeRole::setRole(grpTitle, QStringLiteral("grpTitle"));
    grpTitle->setFixedHeight(50);
    auto* titleRow = new QHBoxLayout(grpTitle);
    titleRow->setContentsMargins(6, 0, 10, 0);
    titleRow->setSpacing(4);

    lblVersion = new QLabel(grpTitle);
    lblVersion->setObjectName(QStringLiteral("lblVersion"));
    lblVersion->setFixedSize(168, 40);
    lblVersion->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lblVersion->setText(QStringLiteral("10.10.12r"));
    // The logo lies over the left end of the version label.
    lblLogo = new QLabel(lblVersion);
    lblLogo->setObjectName(QStringLiteral("lblLogo"));
    lblLogo->setGeometry(2, 0, 95, 40);
    lblLogo->setPixmap(QPixmap(QStringLiteral(":/Library/images/logo/Orvane-Logo.png"))
                           .scaled(95, 40, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    lblLogo->setAlignment(Qt::AlignCenter);
    titleRow->addWidget(lblVersion);

    lblTitle = new QLabel(grpTitle);
    lblTitle->setObjectName(QStringLiteral("lblTitle"));
    lblTitle->setAlignment(Qt::AlignCenter);
    lblTitle->setText(QStringLiteral("MAIN MENU"));
    titleRow->addWidget(lblTitle, 1);

    grpHeaderNotifs = new QGroupBox(grpTitle);
    grpHeaderNotifs->setObjectName(QStringLiteral("grpHeaderNotifs"));
    grpHeaderNotifs->setFixedSize(175, 50);
    // Framed as a plain box by the title bar's rules: it takes its frame as it
    // is made.
    auto* icons = new QHBoxLayout(grpHeaderNotifs);
    icons->setContentsMargins(0, 0, 0, 0);
    icons->setSpacing(3);
    icons->addStretch(1);
    lblRemoteConn = iconLabel(grpHeaderNotifs, "lblRemoteConn", 25);
    lblTemp = iconLabel(grpHeaderNotifs, "lblTemp", 25);
    lblBoardDisconn = iconLabel(grpHeaderNotifs, "lblBoardDisconn", 25);
    lblBoardDisconn->setScaledContents(true);
    lblBoardDisconn->setPixmap(QPixmap(QStringLiteral(":/resources/images/BoardErrors/disconnected2.png")));
    lblTime = new QLabel(grpHeaderNotifs);
    lblTime->setObjectName(QStringLiteral("lblTime"));
    lblTime->setFixedWidth(90);
    lblTime->setAlignment(Qt::AlignCenter);
    lblTime->setText(QStringLiteral("12:00 PM\n01/01/2000"));
    icons->addWidget(lblRemoteConn);
    icons->addWidget(lblTemp);
    icons->addWidget(lblBoardDisconn);
    icons->addWidget(lblTime);
    titleRow->addWidget(grpHeaderNotifs);
    grid->addWidget(grpTitle, 0, 0);

    stackedWidget = new QStackedWidget(centralWidget);
    stackedWidget->setObjectName(QStringLiteral("stackedWidget"));
    ThemeRole::setRole(stackedWidget, QStringLiteral("mainWindowStckWdgt"));
    grid->addWidget(stackedWidget, 1, 0);
    grid->setRowStretch(1, 1);

    SoftKeyRibbon::Shape keyRow;
    keyRow.keys = 4;
    keyRow.keySize = QSize(186, 44);
    keyRow.margins = QMargins(4, 2, 4, 2);
    QVector<QPushButton*> keys;
    grpButtons = SoftKeyRibbon::create(centralWidget, keyRow, &keys);
    btnF1 = keys.at(0);
    btnF2 = keys.at(1);
    btnF3 = keys.at(2);
    btnF4 = keys.at(3);
    grid->addWidget(grpButtons, 2, 0);

    window->setCentralWidget(centralWidget);
}

