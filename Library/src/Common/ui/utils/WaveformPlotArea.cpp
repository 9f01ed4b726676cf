/*
 * Builds the scroll area and its contents but leaves them unconnected: the contents have no parent
 * until the caller passes them to setWidget, which hands them to the area.
 */
#include "WaveformPlotArea.h"

#include <QScrollArea>
#include <QVBoxLayout>
#include <QWidget>

QScrollArea* WaveformPlotArea::create(QWidget* display, QWidget** contents, QVBoxLayout** contentsLayout)
{
    auto* area = new QScrollArea(display);
    area->setObjectName(QStringLiteral("scrollArea"));
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The contents keep the size the display gives them instead of being stretched to the
    // viewport.
    area->setWidgetResizable(false);
    area->setAlignment(Qt::AlignCenter);
    area->setFrameShape(QFrame::NoFrame);
    *contents = new QWidget();
    (*contents)->setObjectName(QStringLiteral("scrollAreaWidgetContents"));
    *contentsLayout = new QVBoxLayout(*contents);
    (*contentsLayout)->setContentsMargins(0, 0, 0, 0);
    return area;
}
