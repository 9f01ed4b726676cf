/*
 * Sets up the waveform view by creating the plot area and labels and describing them to the
 * WaveTraceView base. The constructor builds the widgets first, because the parts and scales
 * passed to bind hold their pointers. Scales and channels also point into wInfo, so the view works
 * on that shared data and not on copies. Colours are set once the channels are bound, and clear
 * comes last.
 */
#include "u_WaveformDisplay.h"

#include "ui/DromilTheme.h"

#include "Common/ui/utils/WaveformPlotArea.h"

#include <QLabel>
#include <QScrollArea>
#include <QVariant>
#include <QVBoxLayout>

#include <cmath>

namespace WaveformForm {
QLabel* scaleLabel(QWidget* parent, const char* name, const QString& text, QSize size)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    // Set before the look is applied, since style sheet selectors match on a property's value when
    // the widget is polished.
    label->setProperty("class", QStringLiteral("wfDisplay"));
    DromilTheme::applyWidgetLook(label, QStringLiteral("waveformScale"));
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    label->resize(size);
    return label;
}
}

u_WaveformDisplay::u_WaveformDisplay(QWidget* parent)
    : WaveTraceView(parent)
{
    setupUi();
    Parts parts;
    parts.scrollArea = scrollArea;
    parts.contents = contents;
    parts.contentsLayout = contentsLayout;
    parts.ticks = lblXTicks;
    // Channels refer to these by position: 0 is the voltage scale, 1 the current scale.
    const QVector<Scale> scales{{&wInfo->maxVolAmplitude, roundUpAmplitude, lblMaxVolPos, lblMaxVolNeg, nullptr,
                                 LeftSide, QStringLiteral("V"), 1},
                                {&wInfo->maxCurAmplitude, roundUpAmplitude, lblMaxCurPos, lblMaxCurNeg, nullptr,
                                 RightSide, QStringLiteral("A"), 3}};
    QVector<Channel> channels;
    // Slots 0 to 2 take scale 0 and slots 3 to 7 take scale 1. To draw another slot, give it a
    // solid pen and a width here; its colour is already set below.
    for (int slot = 0; slot < numSlots; ++slot)
        channels.append({wInfo->dataPoints[slot], &wInfo->enable[slot], slot < 3 ? 0 : 1,
                         slot == 0 ? Qt::SolidLine : Qt::NoPen, slot == 0 ? 2 : 0, nullptr});
    bind(parts, &wInfo->numOfCycles, scales, channels);
    for (int slot = 0; slot < numSlots; ++slot)
        setChannelColor(slot, DromilTheme::look().colour(QStringLiteral("waveformTrace")));
    clear();
}

void u_WaveformDisplay::setupUi()
{
    setObjectName(QStringLiteral("u_WaveformDisplay"));
    setMinimumSize(530, 220);
    resize(552, 220);
    // Fills contents and contentsLayout through the pointers, so both are usable only after this
    // call.
    scrollArea = WaveformPlotArea::create(this, &contents, &contentsLayout);
    DromilTheme::applyWidgetLook(contents, QStringLiteral("waveformPlot"));
    scrollArea->setWidget(contents);
    lblMaxVolPos = WaveformForm::scaleLabel(this, "lblMaxVolPos", QStringLiteral("169.7V"), QSize(85, 20));
    lblMaxVolNeg = WaveformForm::scaleLabel(this, "lblMaxVolNeg", QStringLiteral("-169.7V"), QSize(85, 20));
    lblMaxCurPos = WaveformForm::scaleLabel(this, "lblMaxCurPos", QStringLiteral("-1.41A"), QSize(85, 20));
    lblMaxCurNeg = WaveformForm::scaleLabel(this, "lblMaxCurNeg", QStringLiteral("-1.41A"), QSize(85, 20));
    lblXTicks = WaveformForm::scaleLabel(this, "lblXTicks", QString(), QSize(332, 20));
}

