#include "ui/u_MainWindow.h"

#include "Linux/ui/Iu_Page.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QStackedWidget>
#include <QVBoxLayout>

u_MainWindow* u_MainWindow::singleton = nullptr;

u_MainWindow* u_MainWindow::getInstance()
{
    if (!singleton)
        singleton = new u_MainWindow();
    return singleton;
}

u_MainWindow::u_MainWindow()
{
    setObjectName(QStringLiteral("u_MainWindow"));
    setWindowTitle(QStringLiteral("Dromil"));
    resize(screenWidth, screenHeight);
    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    title = new QLabel(central);
    title->setObjectName(QStringLiteral("lblPageTitle"));
    title->setAlignment(Qt::AlignCenter);
    layout->addWidget(title);
    stack = new QStackedWidget(central);
    layout->addWidget(stack, 1);
    auto* keys = new QHBoxLayout();
    for (int i = 0; i < Iu_Page::NUM_BUTTONS && i < 5; ++i) {
        softKeys[i] = new QLabel(central);
        softKeys[i]->setObjectName(QStringLiteral("lblF%1").arg(i + 1));
        softKeys[i]->setAlignment(Qt::AlignCenter);
        softKeys[i]->setEnabled(false);
        keys->addWidget(softKeys[i]);
    }
    layout->addLayout(keys);
    setCentralWidget(central);
}

void u_MainWindow::setPageTitle(const QString& text)
{
    title->setText(text);
}

QString u_MainWindow::getPageTitle()
{
    return title->text();
}

void u_MainWindow::setButton(quint32 btnNum, const QString& text, bool enable)
{
    if (btnNum >= 5 || !softKeys[btnNum])
        return;
    softKeys[btnNum]->setText(text);
    softKeys[btnNum]->setEnabled(enable);
}

bool u_MainWindow::isButtonEnabled(quint32 btnNum)
{
    return btnNum < 5 && softKeys[btnNum] && softKeys[btnNum]->isEnabled();
}

QString u_MainWindow::getButtonText(quint32 btnNum)
{
    return btnNum < 5 && softKeys[btnNum] ? softKeys[btnNum]->text() : QString();
}

void u_MainWindow::systemStatusUpdated(const DromilStatus& nStatus)
{
    status = nStatus;
}

void u_MainWindow::userPrefUpdated(const DromilPreferences& nPrefs)
{
    prefs = nPrefs;
}

void u_MainWindow::configUpdated(const DromilConfig& nConfig, const DromilFixedConfig& nFixedConfig)
{
    config = nConfig;
    fixedConfig = nFixedConfig;
}

// The window opens no popup of its own yet.
void u_MainWindow::executePopupKeyPress(int key, int modifiers, QString text)
{
    Q_UNUSED(key)
    Q_UNUSED(modifiers)
    Q_UNUSED(text)
}

void u_MainWindow::_createMainPage()
{
    setPageTitle(QStringLiteral("Dromil"));
}

Iu_Page* u_MainWindow::_createPage(const QString&)
{
    return nullptr;
}

QStackedWidget* u_MainWindow::_getStackedWidget()
{
    return stack;
}
