#pragma once

#include "Linux/ui/Iu_MainWindow.h"
#include "Linux/ui/Iu_Page.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMap>
#include <QSize>
#include <QStringList>
#include <QStackedWidget>
#include <QVBoxLayout>
#include <QVector>

#include <functional>

// A program's main window reduced to what the framework asks of one: a header
// with the page title, a stacked widget for the pages, five soft-key labels
// and a page factory filled by the test. Keys reported by popups are kept.
// It has the size of an instrument's screen: 800x480 (the console, one model
// of the meter test board) unless ORVANE_UI_SCREEN names another, such as
// 1024x600 (the field and charger testers, the other model).
class UiTestWindow : public Iu_MainWindow
{
public:
    using PageMaker = std::function<Iu_Page*(Iu_MainWindow*)>;

    struct PopupKey
    {
        int key;
        int modifiers;
        QString text;
    };

    static QSize instrumentScreen()
    {
        const QStringList size = qEnvironmentVariable("ORVANE_UI_SCREEN").split(QLatin1Char('x'));
        const QSize named = size.size() == 2 ? QSize(size.at(0).toInt(), size.at(1).toInt()) : QSize();
        return named.isValid() && !named.isEmpty() ? named : QSize(800, 480);
    }

    explicit UiTestWindow(const QSize& screen = instrumentScreen())
    {
        setWindowModality(Qt::ApplicationModal);
        setFixedSize(screen);
        auto* central = new QWidget(this);
        central->setStyleSheet(QStringLiteral("background: #f2f4f8;"));
        auto* layout = new QVBoxLayout(central);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(0);

        title = new QLabel(central);
        title->setObjectName(QStringLiteral("lblPageTitle"));
        title->setAlignment(Qt::AlignCenter);
        title->setFixedHeight(48);
        title->setStyleSheet(QStringLiteral("background: darkred; color: white; font: bold 20pt \"Liberation Sans\";"));
        layout->addWidget(title);

        stack = new QStackedWidget(central);
        stack->setStyleSheet(QStringLiteral("QStackedWidget { background: white; }"));
        layout->addWidget(stack, 1);

        auto* keys = new QHBoxLayout();
        keys->setContentsMargins(4, 4, 4, 4);
        keys->setSpacing(4);
        for (int i = 0; i < Iu_Page::NUM_BUTTONS; ++i) {
            softKeys[i] = new QLabel(central);
            softKeys[i]->setObjectName(QStringLiteral("lblF%1").arg(i + 1));
            softKeys[i]->setAlignment(Qt::AlignCenter);
            softKeys[i]->setFixedHeight(52);
            softKeys[i]->setStyleSheet(QStringLiteral(
                "QLabel { background: #333; color: white; border: 3px solid red; border-radius: 8px;"
                " font: bold 14pt \"Liberation Sans\"; }"
                "QLabel:disabled { background: #808080; color: lightgray; border-color: #8f8f91; }"));
            softKeys[i]->setEnabled(false);
            keys->addWidget(softKeys[i]);
        }
        layout->addLayout(keys);
        setCentralWidget(central);
    }

    // Where a program shows its window full-screen: on the instrument that
    // is this size at the origin, which neither a bare X server (nothing
    // resizes the window) nor the offscreen platform (800x600) gives.
    void showOnScreen()
    {
        move(0, 0);
        show();
    }

    void addPage(const QString& name, PageMaker maker) { makers.insert(name, std::move(maker)); }
    void setMainPage(const QString& name) { mainPage = name; }
    void setTemporaryPages(const QVector<QString>& names) { tmpPages = names; }
    QDialog* splash() const { return splashScreen; }
    QLabel* toast() const { return lblToast; }
    const QTimer* toastTimer() const { return &toastNotificationTmr; }
    const QTimer* refreshTimer() const { return &refreshUiTmr; }
    QStackedWidget* stackedWidget() const { return stack; }
    void showMessageBox(u_MessageBox::Type type, const QString& msg, qint32 timeoutMs)
    {
        showMsgBox(type, msg, timeoutMs);
    }

    void setPageTitle(const QString& text) override { title->setText(text); }
    QString getPageTitle() override { return title->text(); }
    void setButton(quint32 btnNum, const QString& text, bool enable) override
    {
        if (btnNum >= quint32(Iu_Page::NUM_BUTTONS))
            return;
        softKeys[btnNum]->setText(text);
        softKeys[btnNum]->setEnabled(enable);
    }
    bool isButtonEnabled(quint32 btnNum) override
    {
        return btnNum < quint32(Iu_Page::NUM_BUTTONS) && softKeys[btnNum]->isEnabled();
    }
    QString getButtonText(quint32 btnNum) override
    {
        return btnNum < quint32(Iu_Page::NUM_BUTTONS) ? softKeys[btnNum]->text() : QString();
    }
    void executePopupKeyPress(int key, int modifiers, QString text) override
    {
        popupKeys.append({key, modifiers, text});
    }

    QVector<PopupKey> popupKeys;
    int pagesCreated = 0;

protected:
    void _createMainPage() override { gotoPage(mainPage, true); }
    Iu_Page* _createPage(const QString& name) override
    {
        const auto maker = makers.constFind(name);
        if (maker == makers.constEnd())
            return nullptr;
        Iu_Page* page = (*maker)(this);
        page->setObjectName(name);
        stack->addWidget(page);
        ++pagesCreated;
        return page;
    }
    QStackedWidget* _getStackedWidget() override { return stack; }

private:
    QLabel* title;
    QStackedWidget* stack;
    QLabel* softKeys[Iu_Page::NUM_BUTTONS];
    QMap<QString, PageMaker> makers;
    QString mainPage;
};
