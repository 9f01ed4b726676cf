#include "ui/u_MainWindow.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QStackedWidget>
#include <QVBoxLayout>

u_MainWindow* u_MainWindow::singleton = nullptr;

namespace {
constexpr quint32 softKeyCount = 5;
}

u_MainWindow* u_MainWindow::getInstance()
{
    if (!singleton)
        singleton = new u_MainWindow();
    return singleton;
}

u_MainWindow::u_MainWindow()
{
    setObjectName(QStringLiteral("u_MainWindow"));
    setWindowTitle(QStringLiteral("Pazzik"));
    setFixedSize(screenWidth, screenHeight);
    auto* central = new QWidget(this);
    auto* column = new QVBoxLayout(central);
    column->setContentsMargins(0, 0, 0, 0);
    title = new QLabel(central);
    title->setObjectName(QStringLiteral("lblPageTitle"));
    title->setAlignment(Qt::AlignCenter);
    column->addWidget(title);
    stack = new QStackedWidget(central);
    column->addWidget(stack, 1);
    auto* row = new QHBoxLayout();
    for (quint32 key = 0; key < softKeyCount; ++key) {
        softKeys[key] = new QLabel(central);
        softKeys[key]->setObjectName(QStringLiteral("lblF%1").arg(key + 1));
        softKeys[key]->setAlignment(Qt::AlignCenter);
        softKeys[key]->setEnabled(false);
        row->addWidget(softKeys[key]);
    }
    column->addLayout(row);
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
    if (btnNum >= softKeyCount)
        return;
    softKeys[btnNum]->setText(text);
    softKeys[btnNum]->setEnabled(enable);
}

bool u_MainWindow::isButtonEnabled(quint32 btnNum)
{
    return btnNum < softKeyCount && softKeys[btnNum]->isEnabled();
}

QString u_MainWindow::getButtonText(quint32 btnNum)
{
    return btnNum < softKeyCount ? softKeys[btnNum]->text() : QString();
}

void u_MainWindow::systemStatusUpdated(const PazzikStatus& nStatus)
{
    prvSystemStatus = nStatus;
}

void u_MainWindow::userPrefUpdated(const PazzikPreferences& nPrefs)
{
    myPrefs = nPrefs;
}

void u_MainWindow::configUpdated(const PazzikConfig& nConfig, const PazzikFixedConfig& nFixedConfig)
{
    myConfig = nConfig;
    myFixedConfig = nFixedConfig;
}

// No popup of its own until the pages come.
void u_MainWindow::executePopupKeyPress(int, int, QString) {}

void u_MainWindow::_createMainPage()
{
    setPageTitle(QStringLiteral("Pazzik"));
}

Iu_Page* u_MainWindow::_createPage(const QString&)
{
    return nullptr;
}

QStackedWidget* u_MainWindow::_getStackedWidget()
{
    return stack;
}
