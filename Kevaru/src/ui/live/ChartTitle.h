#pragma once

#include <QColor>
#include <QImage>
#include <QSize>
#include <QString>
#include <QVector>

// The title over a live chart: each plotted name in its colour, " + " in
// the text colour between; the names flagged as outlines are stroked when there is
// more than one.
class ChartTitle
{
public:
    ChartTitle() = delete;

    struct TitlePart
    {
        QString text;
        QColor color;
        bool outline = false;
    };
    static QImage plotTitle(const QVector<TitlePart>& parts, const QSize& size);
};
