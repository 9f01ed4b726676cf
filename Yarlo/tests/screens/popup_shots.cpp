// Pictures of the prompts the console's window opens from a status: the yes/no
// question and the number and text prompts, which no command or flow of the
// console raises on its own (a remote program answers them over JSON). The
// console's own window, at its size on the X display, with a scripted core.
//   popup_shots OUTPUT_FOLDER      (DISPLAY names the display)
#include "helpers/ScriptedCore.h"

#include <QApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QThread>
#include <QWidget>

#include <cstdio>

namespace {
YarloStatus prompt(YarloStatus::YRL_USER_INPUT_STATE state, const QString& msg)
{
    YarloStatus s;
    s.userInputState = state;
    s.userInputStateMsg = msg;
    return s;
}

// Whether the prompt has come up over the window and taken the keyboard
// focus, as the technician first sees it (a loaded host activates it late).
bool promptHasFocus(const QWidget* window)
{
    const QWidget* focus = QApplication::focusWidget();
    const QWidget* active = QApplication::activeWindow();
    return focus && active && active != window && active->isVisible() && active->isAncestorOf(focus);
}

// The screen once the prompt has the focus and two grabs in a row agree:
// the window has drawn it (at most 200 looks each, 25 ms apart).
bool shoot(const QString& file, const QWidget* window)
{
    for (int i = 0; i < 200 && !promptHasFocus(window); ++i) {
        QApplication::processEvents();
        QThread::msleep(25);
    }
    QImage last;
    for (int i = 0; i < 200; ++i) {
        QApplication::processEvents();
        const QImage now = QGuiApplication::primaryScreen()->grabWindow(0).toImage();
        if (!now.isNull() && now == last)
            break;
        last = now;
        QThread::msleep(25);
    }
    return !last.isNull() && last.save(file, "PNG");
}
}

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "xcb");
    QApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: popup_shots OUTPUT_FOLDER\n");
        return 2;
    }
    const QString out = QString::fromLocal8Bit(argv[1]);
    u_MainWindow* window = ScriptedCore::startWindow();
    ScriptedCore core(window);

    YarloStatus yesNo = prompt(YarloStatus::YRL_WAIT_FOR_BOOL_REPLY, QStringLiteral("Print the results of this test?"));
    yesNo.boolReplyButtons[0] = QStringLiteral("PRINT");
    yesNo.boolReplyButtons[1] = QStringLiteral("SKIP");
    const QList<QPair<QString, YarloStatus>> shots{
        {QStringLiteral("popup-yesno"), yesNo},
        {QStringLiteral("popup-prompt-int"),
         prompt(YarloStatus::YRL_WAIT_FOR_INT_REPLY, QStringLiteral("Number of primary turns?"))},
        {QStringLiteral("popup-prompt-double"),
         prompt(YarloStatus::YRL_WAIT_FOR_DOUBLE_REPLY, QStringLiteral("Burden resistance in ohms?"))},
        {QStringLiteral("popup-prompt-text"),
         prompt(YarloStatus::YRL_WAIT_FOR_STRING_REPLY, QStringLiteral("Serial number of the TUT?"))},
    };
    bool ok = true;
    for (const auto& shot : shots) {
        core.status(shot.second);
        ok = shoot(out + QLatin1Char('/') + shot.first + QStringLiteral(".png"), window) && ok;
        core.status(prompt(YarloStatus::YRL_WAIT_NONE, QString()));
    }
    return ok ? 0 : 1;
}
