#pragma once

#include <QRect>
#include <QString>

class QComboBox;
class QGroupBox;
class QLabel;
class QStackedWidget;
class QTableWidget;
class QWidget;

// Form of the CT result pages with a table (ratio, burden, ratio with
// burden): the table at the left, the multiplier group below it, and at the
// right the grey plot group with one plot host (or two on a stacked widget,
// parallelogram and curves) above the CT names and badges.
class Ui_u_CtTableResult
{
public:
    struct Layout
    {
        QRect table;
        QRect multiplierGroup;
        QString multiplierText;
        QRect multiplierLabel;
        QRect multiplierCombo;
        QRect plotGroup;
        QRect plotHost;
        bool stacked;
        int badgeX[3];
        int nameY;
        int badgeY;
    };
    static const Layout ratioLayout;
    static const Layout burdenLayout;
    static const Layout burdenRatioLayout;

    QTableWidget* tableWidget;
    QGroupBox* grpbxAccUDef;
    QComboBox* cmbMultiplier;
    QGroupBox* grpPlot;
    QStackedWidget* stackedWidget = nullptr;
    // The ratio page's and the parallelogram host; the burden page's host.
    QWidget* plotterWidgetPar = nullptr;
    QWidget* plotterWidgetCur = nullptr;
    QLabel* lblCTName[3];
    QLabel* lblCTStat[3];

    void setupUi(QWidget* page, const Layout& layout);
};
