#pragma once

#include <QMargins>
#include <QSize>
#include <QString>

class QGroupBox;
class QHBoxLayout;
class QLabel;
class QMainWindow;
class QProgressBar;
class QStackedWidget;
class QWidget;

// The parts of a main window's form that every program makes alike: the
// window itself, the title bar, its title, its icons and clock, and the page
// stack. Names are the ones the window and its tests look for.
class HeaderBar
{
public:
    HeaderBar() = delete;

    static constexpr int barHeight = 50;
    static constexpr int iconSize = 25;

    // Named "u_MainWindow", of this size, taking no focus itself.
    static void frameWindow(QMainWindow* window, const QSize& size, Qt::WindowModality modality);
    // The group "grpTitle" (role "grpTitle"), barHeight high, and its row.
    static QGroupBox* titleBar(QWidget* parent, const QMargins& margins, int spacing, QHBoxLayout** row);
    // "lblTitle": centred, shown as the text it is.
    static QLabel* title(QWidget* parent, const QString& text);
    // The testers' row start: "lblLogo" 95 wide, "lblTitle" taking the room
    // left, "lblVersion" 28 high, in that order.
    static void addLogoTitleVersion(QWidget* bar, QHBoxLayout* row, QLabel** logo, QLabel** title, QLabel** version);
    // The icon group "grpHeaderNotifs" and its row, without margins.
    static QGroupBox* iconGroup(QWidget* parent, int spacing, QHBoxLayout** row);
    static QLabel* icon(QWidget* parent, const char* name, int size = iconSize);
    // "pgbrBattery": 50 x 22, the charge in percent.
    static QProgressBar* batteryGauge(QWidget* parent);
    // "lblTime", showing a time of the clock's shape until the clock runs.
    static QLabel* clock(QWidget* parent);
    // "stackedWidget" in the role "mainWindowStckWdgt".
    static QStackedWidget* pageStack(QWidget* parent);
};
