/*
 * Builds the frame around the pages for a window of 800 by 480: a title bar on top, a stacked
 * widget in the middle and a row of four function buttons below. setupUi creates the widgets,
 * stores them in members for other code to use and hands the whole tree to the window, which then
 * owns it. One style sheet set on the window also reaches child widgets added later. Some widgets
 * carry a short word as their own style sheet, and selectors in the window's sheet match on that
 * word.
 */
#include "Ui_u_MainWindow.h"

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
    window->setStyleSheet(applicationStyleSheet());

    centralWidget = new QWidget(window);
    centralWidget->setObjectName(QStringLiteral("centralWidget"));
    auto* grid = new QGridLayout(centralWidget);
    grid->setContentsMargins(4, 3, 4, 3);
    grid->setSpacing(3);

    grpTitle = new QGroupBox(centralWidget);
    grpTitle->setObjectName(QStringLiteral("grpTitle"));
    // This is a tag, not a rule: the selector QGroupBox[styleSheet="grpTitle"] in
    // applicationStyleSheet matches the property's text. A widget that gets real rules through
    // setStyleSheet loses its tag, since both live in the same property.
    grpTitle->setStyleSheet(QStringLiteral("grpTitle"));
    grpTitle->setFixedHeight(50);
    auto* titleRow = new QHBoxLayout(grpTitle);
    titleRow->setContentsMargins(6, 0, 10, 0);
    titleRow->setSpacing(4);

    lblVersion = new QLabel(grpTitle);
    lblVersion->setObjectName(QStringLiteral("lblVersion"));
    lblVersion->setFixedSize(168, 40);
    lblVersion->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lblVersion->setText(QStringLiteral("10.10.12r"));
    lblVersion->setStyleSheet(QStringLiteral("font-size : 12pt;\nfont-weight: bold;\nbackground : rgba(255, 0, 0, 70);\n"
                                             "border-radius : 8px 8px;\nborder: 1px solid white;\ncolor :  white;\n"
                                             "padding-right : 1px;\npadding-left : 50px;\n"));
    // The logo lies over the left end of the version label.
    lblLogo = new QLabel(lblVersion);
    lblLogo->setObjectName(QStringLiteral("lblLogo"));
    // No layout holds the logo; its position is relative to the version label, whose 168 pixels it
    // covers from 2 to 96, and the version text is aligned right to stay beside it.
    lblLogo->setGeometry(2, 0, 95, 40);
    // The version label's rules have no selector and so apply to its children too; without this
    // sheet the logo would get the red background, the border and the 50 pixel left padding.
    lblLogo->setStyleSheet(QStringLiteral("background: transparent; border: none; padding: 0px;"));
    lblLogo->setPixmap(QPixmap(QStringLiteral(":/Library/images/logo/Orvane-Logo.png"))
                           .scaled(95, 40, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    lblLogo->setAlignment(Qt::AlignCenter);
    titleRow->addWidget(lblVersion);

    lblTitle = new QLabel(grpTitle);
    lblTitle->setObjectName(QStringLiteral("lblTitle"));
    lblTitle->setAlignment(Qt::AlignCenter);
    lblTitle->setStyleSheet(QStringLiteral("font-weight: bold; font-size: 32px; color: red; background: transparent;"));
    lblTitle->setText(QStringLiteral("MAIN MENU"));
    titleRow->addWidget(lblTitle, 1);

    grpHeaderNotifs = new QGroupBox(grpTitle);
    grpHeaderNotifs->setObjectName(QStringLiteral("grpHeaderNotifs"));
    // Three icons of 25, the clock's 90 and three gaps of 3 make 174 of these 175 pixels, so
    // another icon needs a wider box.
    grpHeaderNotifs->setFixedSize(175, 50);
    grpHeaderNotifs->setStyleSheet(QStringLiteral("QGroupBox { border: none; background: transparent; }"));
    auto* icons = new QHBoxLayout(grpHeaderNotifs);
    icons->setContentsMargins(0, 0, 0, 0);
    icons->setSpacing(3);
    // The leading stretch keeps the clock at the right edge when icons are hidden, as a hidden
    // widget takes no room in the layout.
    icons->addStretch(1);
    lblRemoteConn = iconLabel(grpHeaderNotifs, "lblRemoteConn", 25);
    lblRemoteConn->setStyleSheet(QStringLiteral("background-image: url(:/resources/images/BarIcon/wired.png); "
                                                "font-weight: bold; font-size: 10px; color: white;"));
    lblTemp = iconLabel(grpHeaderNotifs, "lblTemp", 25);
    lblTemp->setStyleSheet(
        QStringLiteral("background-image: url(:/resources/images/BarIcon/temp-extremely-hot.png);"));
    lblBoardDisconn = iconLabel(grpHeaderNotifs, "lblBoardDisconn", 25);
    // The pixmap is scaled to the 25 pixel label here; the two icons above are background images,
    // which are drawn at their own size.
    lblBoardDisconn->setScaledContents(true);
    lblBoardDisconn->setPixmap(QPixmap(QStringLiteral(":/resources/images/BoardErrors/disconnected2.png")));
    lblTime = new QLabel(grpHeaderNotifs);
    lblTime->setObjectName(QStringLiteral("lblTime"));
    lblTime->setFixedWidth(90);
    lblTime->setAlignment(Qt::AlignCenter);
    lblTime->setStyleSheet(QStringLiteral("font-size: 14px; background: transparent;"));
    lblTime->setText(QStringLiteral("12:00 PM\n01/01/2000"));
    icons->addWidget(lblRemoteConn);
    icons->addWidget(lblTemp);
    icons->addWidget(lblBoardDisconn);
    icons->addWidget(lblTime);
    titleRow->addWidget(grpHeaderNotifs);
    grid->addWidget(grpTitle, 0, 0);

    stackedWidget = new QStackedWidget(centralWidget);
    stackedWidget->setObjectName(QStringLiteral("stackedWidget"));
    stackedWidget->setStyleSheet(QStringLiteral("mainWindowStckWdgt"));
    grid->addWidget(stackedWidget, 1, 0);
    // The title and button rows are fixed at 50 pixels, so the pages get the rest: 480 less 12 for
    // margins and gaps and 100 for the two rows leaves 368.
    grid->setRowStretch(1, 1);

    grpButtons = new QGroupBox(centralWidget);
    grpButtons->setObjectName(QStringLiteral("grpButtons"));
    grpButtons->setFixedHeight(50);
    grpButtons->setStyleSheet(QStringLiteral("QGroupBox { border: none; background: transparent; }"));
    auto* keys = new QHBoxLayout(grpButtons);
    keys->setContentsMargins(4, 2, 4, 2);
    // Holds the addresses of the members, so that the loop can store each button: i = 0 creates
    // "btnF1" and puts it in btnF1.
    QPushButton** buttons[] = {&btnF1, &btnF2, &btnF3, &btnF4};
    for (int i = 0; i < 4; ++i) {
        auto* button = new QPushButton(grpButtons);
        button->setObjectName(QStringLiteral("btnF%1").arg(i + 1));
        button->setStyleSheet(QStringLiteral("mainButton"));
        // Without this a press on the button could take the keyboard focus from a field in the
        // page.
        button->setFocusPolicy(Qt::NoFocus);
        button->setFixedSize(186, 44);
        button->setText(QStringLiteral("F%1").arg(i + 1));
        // Stretch goes between the buttons only, so the outer two sit at the margins. Four buttons
        // of 186 take 744 of the 784 pixels inside the margins and leave about 40 for the three
        // gaps.
        if (i > 0)
            keys->addStretch(1);
        keys->addWidget(button);
        *buttons[i] = button;
    }
    grid->addWidget(grpButtons, 2, 0);

    window->setCentralWidget(centralWidget);
}

QString Ui_u_MainWindow::applicationStyleSheet()
{
    // A widget's own sheet wins over this one. Within it the more specific selector wins, or the
    // later rule if both are equal, so the order matters. Disabled line edits and spin boxes keep
    // black on white, which lets pages show values in disabled fields. The text ends at the first
    // closing parenthesis followed directly by a double quote, so no rule may contain that pair.
    return QStringLiteral(R"(
QWidget { font-family: "Liberation Sans"; }
QMainWindow, QWidget#centralWidget { background: white; }
QLabel { font: bold 15pt "Liberation Sans"; color: black; }
QGroupBox { font: bold 15pt "Liberation Sans"; }
QLineEdit, QTextEdit, QPlainTextEdit, QComboBox {
    font: bold 15pt "Liberation Sans"; background: white; color: black;
    border: 3px solid #aeb2ba; border-radius: 5px;
}
QLineEdit:focus, QTextEdit:focus, QPlainTextEdit:focus, QComboBox:focus { border-color: red; }
QLineEdit:disabled { color: black; background: white; }
QComboBox QAbstractItemView { font: bold 15pt "Liberation Sans"; selection-background-color: #32a9ff; }
QComboBox::drop-down { width: 30px; border: none; }
QComboBox::down-arrow { image: url(:/Library/images/comboBox/Listbox_Arrow.png); width: 20px; height: 20px; }
QAbstractSpinBox {
    font: bold 14pt "Liberation Sans"; background: white; color: black;
    border: 3px solid #aeb2ba; border-radius: 5px;
}
QAbstractSpinBox:focus { border-color: red; }
QAbstractSpinBox:disabled { color: black; background: white; }
QCheckBox, QRadioButton { font: bold 15pt "Liberation Sans"; spacing: 8px; }
QCheckBox:focus, QRadioButton:focus { color: red; }
QCheckBox::indicator, QRadioButton::indicator { width: 30px; height: 30px; }
QCheckBox::indicator:unchecked { image: url(:/Library/images/checkBox/check_0.png); }
QCheckBox::indicator:unchecked:focus, QCheckBox::indicator:unchecked:hover { image: url(:/Library/images/checkBox/check_0_hover.png); }
QCheckBox::indicator:checked { image: url(:/Library/images/checkBox/check_1.png); }
QCheckBox::indicator:checked:focus, QCheckBox::indicator:checked:hover { image: url(:/Library/images/checkBox/check_1_hover.png); }
QCheckBox::indicator:checked:disabled { image: url(:/Library/images/checkBox/chkbx_active_disabled.png); }
QRadioButton::indicator:unchecked { image: url(:/Library/images/radioButton/radio.png); }
QRadioButton::indicator:checked { image: url(:/Library/images/radioButton/radio_check.png); }
QTabWidget::pane { border: 2px solid #ccc; }
QScrollArea { border: none; background: white; }
QPushButton[styleSheet="mainButton"] {
    font: bold 16pt "Liberation Sans"; color: white; background: #333;
    border: 3px solid red; border-radius: 8px;
}
QPushButton[styleSheet="mainButton"]:focus { background: #c00; }
QPushButton[styleSheet="mainButton"]:disabled {
    color: lightgray; border-color: #8f8f91;
    background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #909090, stop:1 #404040);
}
QGroupBox[styleSheet="grpTitle"] { background: #ccc; border: none; border-radius: 20px; }
QStackedWidget[styleSheet="mainWindowStckWdgt"] { background: white; border: none; }
QLineEdit[styleSheet="required"], QTextEdit[styleSheet="required"], QComboBox[styleSheet="required"] { background: #fffedd; }
)");
}
