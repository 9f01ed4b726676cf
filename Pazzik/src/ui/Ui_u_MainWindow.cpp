/*
 * Builds the main window as one column: a header bar, a stack of pages and a row of soft keys. The
 * kit's helpers make the parts, and this code sets their sizes and keeps the pointers that the
 * rest of the window uses. setupUi() runs first and ends with retranslateUi(), which writes into
 * labels that must exist by then and can be called again when the language changes.
 */
#include "Ui_u_MainWindow.h"

#include "Linux/ui/kit/FormParts.h"
#include "Linux/ui/kit/HeaderBar.h"
#include "Linux/ui/kit/SoftKeyRibbon.h"
#include "PazzikTheme.h"

#include <QCoreApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMainWindow>
#include <QPixmap>
#include <QPushButton>
#include <QSpacerItem>
#include <QStackedWidget>
#include <QVBoxLayout>

void Ui_u_MainWindow::setupUi(QMainWindow* window)
{
    HeaderBar::frameWindow(window, QSize(1024, 600), Qt::WindowModal);
    window->setMinimumSize(800, 480);
    window->setMaximumSize(1024, 600);
    PazzikTheme::look().applyWindow(window);

    grpMain = FormParts::named<QWidget>(window, QStringLiteral("grpMain"));
    grpMain->setMinimumSize(800, 480);
    grpMain->setMaximumSize(1024, 600);
    auto* column = FormParts::layout<QVBoxLayout>(grpMain, 0, 0, 0, 0, 0);

    QHBoxLayout* header = nullptr;
    grpTitle = HeaderBar::titleBar(grpMain, QMargins(10, 2, 10, 2), 6, &header);

    grpLogo = FormParts::named<QGroupBox>(grpTitle, QStringLiteral("grpLogo"));
    grpLogo->setMinimumWidth(185);
    lblVersion = FormParts::named<QLabel>(grpLogo, QStringLiteral("lblVersion"));
    // The version and the logo are placed by hand, not by a layout. This label ends at x = 47 +
    // 131 = 178, inside the group's least width of 185.
    lblVersion->setGeometry(47, 8, 131, 30);
    lblVersion->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    lblVersion->setTextFormat(Qt::PlainText);
    lblLogo = FormParts::named<QLabel>(grpLogo, QStringLiteral("lblLogo"));
    lblLogo->setGeometry(6, 3, 90, 40);
    lblLogo->setFixedSize(90, 40);
    lblLogo->setScaledContents(true);
    lblLogo->setAlignment(Qt::AlignCenter);
    lblLogo->setPixmap(QPixmap(QStringLiteral(":/resources/images/Orvane-Logo.png")));
    header->addWidget(grpLogo);

    // Its text comes with the language.
    lblTitle = HeaderBar::title(grpTitle, QString());
    // The title alone has a stretch factor in the header, so it takes the width that the logo and
    // the icons leave.
    header->addWidget(lblTitle, 1);

    QHBoxLayout* notifs = nullptr;
    grpHeaderNotifs = HeaderBar::iconGroup(grpTitle, 6, &notifs);
    grpHeaderNotifs->setFixedWidth(190);
    notifs->addStretch(1);
    lblRemoteConn = HeaderBar::icon(grpHeaderNotifs, "lblRemoteConn");
    lblRemoteConn->setTextFormat(Qt::PlainText);
    lblTemp = HeaderBar::icon(grpHeaderNotifs, "lblTemp");
    lblFlashDrive = HeaderBar::icon(grpHeaderNotifs, "lblFlashDrive");
    lblTime = HeaderBar::clock(grpHeaderNotifs);
    lblTime->setTextFormat(Qt::PlainText);
    // The casts give the braced list one element type, which a range-for over such a list needs.
    for (QWidget* w : {static_cast<QWidget*>(lblRemoteConn), static_cast<QWidget*>(lblTemp),
                       static_cast<QWidget*>(lblFlashDrive), static_cast<QWidget*>(lblTime)})
        notifs->addWidget(w);
    header->addWidget(grpHeaderNotifs);
    column->addWidget(grpTitle);

    stackedWidget = HeaderBar::pageStack(grpMain);
    // At the window's least height of 480, these 385 pixels and the 45 of the key row leave 50 for
    // the header.
    stackedWidget->setMinimumSize(800, 385);
    stackedWidget->setMaximumSize(1000, 500);
    auto* pages = new QHBoxLayout();
    pages->setSpacing(0);
    pages->setContentsMargins(0, 0, 0, 0);
    pages->addWidget(stackedWidget);
    column->addLayout(pages, 1);

    SoftKeyRibbon::Shape keyRow;
    keyRow.rowHeight = 45;
    keyRow.margins = QMargins(0, 2, 0, 2);
    keyRow.endGap = 12;
    QVector<QPushButton*> keys;
    grpButtons = SoftKeyRibbon::create(grpMain, keyRow, &keys);
    grpButtons->setFixedHeight(45);
    // The order of the keys in the row decides which is F1 and which is F5; at() needs at least
    // five of them.
    btnF1 = keys.at(0), btnF2 = keys.at(1), btnF3 = keys.at(2), btnF4 = keys.at(3), btnF5 = keys.at(4);
    // The keys share the width; 12 pixels stand before, between and after them.
    auto* keyLayout = static_cast<QHBoxLayout*>(grpButtons->layout());
    for (int i = 0; i < keyLayout->count(); ++i) {
        // spacerItem() is null for an item that holds a widget, so the keys pass through this loop
        // unchanged.
        if (QSpacerItem* gap = keyLayout->itemAt(i)->spacerItem()) {
            gap->changeSize(12, 20, QSizePolicy::Fixed, QSizePolicy::Minimum);
            keyLayout->setStretch(i, 0);
        }
    }
    for (QPushButton* key : keys) {
        key->setMinimumSize(74, 34);
        // The label never widens its key: a long one is drawn smaller instead.
        key->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Expanding);
        keyLayout->setStretchFactor(key, 1);
    }
    // A spacer resized after it was added to a layout takes effect only once the layout is
    // invalidated.
    keyLayout->invalidate();
    column->addWidget(grpButtons);

    window->setCentralWidget(grpMain);
    retranslateUi(window);
}

void Ui_u_MainWindow::retranslateUi(QMainWindow* window)
{
    // The context name is part of the lookup: a translation filed under another context is not
    // found, and the source text is shown instead.
    window->setWindowTitle(QCoreApplication::translate("u_MainWindow", "u_MainWindow"));
    lblTitle->setText(QCoreApplication::translate("u_MainWindow", "PAGE TITLE HERE"));
    lblRemoteConn->setText(QCoreApplication::translate("u_MainWindow", "1"));
    lblTime->setText(QCoreApplication::translate("u_MainWindow", "12:00 PM\n01/01/2000"));
}
