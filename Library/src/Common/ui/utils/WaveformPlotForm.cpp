/*
 * Holds the widgets a waveform view binds; createPlotArea has to run before plotParts, which
 * otherwise hands out null pointers for the area.
 */
#include "WaveformPlotForm.h"

#include "Common/ui/utils/WaveformPlotArea.h"

#include <QScrollArea>
#include <QVBoxLayout>

void WaveformPlotForm::createPlotArea(QWidget* display)
{
    scrollArea = WaveformPlotArea::create(display, &scrollAreaWidgetContents, &contentsLayout);
    scrollArea->setWidget(scrollAreaWidgetContents);
}

u_WaveformView::Parts WaveformPlotForm::plotParts() const
{
    return {scrollArea, scrollAreaWidgetContents, contentsLayout, lblXTicks};
}
