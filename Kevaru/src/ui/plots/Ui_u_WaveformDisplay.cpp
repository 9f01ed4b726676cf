/*
 * Creates the widgets of the waveform display and gives them names, sizes and first texts. No
 * label is positioned here, so the display has to place them before they make sense on screen.
 */
#include "Ui_u_WaveformDisplay.h"

#include "Linux/ui/kit/FormParts.h"
#include "ui/KevaruTheme.h"

#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>
#include <QWidget>

namespace {
// Adds a fixed starting size to the shared label helper; the name becomes the widget's object
// name.
QLabel* label(QWidget* parent, const char* name, const QString& text, Qt::Alignment align, QSize size)
{
    QLabel* lbl = FormParts::label(parent, QLatin1String(name), text, align);
    lbl->resize(size);
    return lbl;
}
}

void Ui_u_WaveformDisplay::setupUi(QWidget* display)
{
    display->setObjectName(QStringLiteral("u_WaveformDisplay"));
    display->resize(552, 220);
    display->setMinimumSize(530, 220);
    KevaruTheme::look().applyWidget(display, QStringLiteral("waveformDisplay"));

    // Comes before the labels because Qt stacks later siblings above earlier ones, which keeps the
    // labels in front of the plot area.
    createPlotArea(display);

    const Qt::Alignment left = Qt::AlignLeft | Qt::AlignVCenter;
    lblVA = label(display, "lblVA", QStringLiteral("VA"), left, QSize(70, 20));
    lblVB = label(display, "lblVB", QStringLiteral("VB"), left, QSize(70, 20));
    lblVC = label(display, "lblVC", QStringLiteral("VC"), left, QSize(70, 20));
    lblIA = label(display, "lblIA", QStringLiteral("IA"), left, QSize(70, 20));
    lblIB = label(display, "lblIB", QStringLiteral("IB"), left, QSize(70, 20));
    lblIC = label(display, "lblIC", QStringLiteral("IC"), left, QSize(70, 20));
    lblMaxVolPos = label(display, "lblMaxVolPos", QStringLiteral("169.7V"), left, QSize(75, 20));
    lblMaxVolNeg = label(display, "lblMaxVolNeg", QStringLiteral("-169.7V"), left, QSize(75, 20));
    lblMaxCurPos = label(display, "lblMaxCurPos", QStringLiteral("-1.41A"), left, QSize(75, 20));
    lblMaxCurNeg = label(display, "lblMaxCurNeg", QStringLiteral("-1.41A"), left, QSize(75, 20));
    // One letter per line makes the title read downwards: seven letters in 140 pixels leave 20
    // pixels for each.
    lblVoltage = label(display, "lblVoltage", QStringLiteral("V\nO\nL\nT\nA\nG\nE"), Qt::AlignCenter, QSize(20, 140));
    lblCurrent = label(display, "lblCurrent", QStringLiteral("C\nU\nR\nR\nE\nN\nT"), Qt::AlignCenter, QSize(20, 140));
    lblXTicks = label(display, "lblXTicks", QString(), Qt::AlignCenter, QSize(332, 20));
}
