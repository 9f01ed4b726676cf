/*
 * Builds the waveform display: the plot area first, then five text labels laid directly on the
 * display, with sample full-scale values as their first texts.
 */
#include "Ui_u_WaveformDisplay.h"

#include "ui/PazzikTheme.h"
#include "Linux/ui/theme/ThemeRole.h"

#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>
#include <QWidget>

namespace {
QLabel* scaleLabel(QWidget* parent, const char* name, const QString& text)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    label->setWordWrap(false);
    ThemeRole::setRole(label, QStringLiteral("wfDisplay"));
    label->resize(80, 20);
    return label;
}
}

void Ui_u_WaveformDisplay::setupUi(QWidget* display)
{
    display->setObjectName(QStringLiteral("u_WaveformDisplay"));
    display->setMinimumSize(530, 220);
    display->resize(552, 220);
    PazzikTheme::applyWidgetLook(display, QStringLiteral("waveformDisplay"));

    // Comes before the labels because Qt stacks later siblings on top, which keeps the scale texts
    // visible over the plot.
    createPlotArea(display);

    lblMaxVolPos = scaleLabel(display, "lblMaxVolPos", QStringLiteral("169.7V"));
    lblMaxCurNeg = scaleLabel(display, "lblMaxCurNeg", QStringLiteral("-1.41A"));
    lblMaxVolNeg = scaleLabel(display, "lblMaxVolNeg", QStringLiteral("-169.7V"));
    lblMaxCurPos = scaleLabel(display, "lblMaxCurPos", QStringLiteral("1.41A"));
    lblXTicks = scaleLabel(display, "lblXTicks", QString());
    // Wider than the 80 pixels scaleLabel gives, as this one label holds the whole degree row.
    lblXTicks->resize(332, 20);
}
