/*
 * Draws the phasor diagram through a painter the caller owns, at a top left corner fixed on
 * construction. The methods share only that corner and the painter's own state: drawVector leaves
 * its pen set and drawFrame draws with the current pen, so the frame belongs before the vectors or
 * needs its pen set again.
 */
#include "ReportPhasor.h"

#include <QLineF>
#include <QPainter>
#include <QRect>

#include <cmath>

ReportPhasor::ReportPhasor(QPainter& painter, int left, double top) : m_painter(painter), m_left(left), m_top(int(top))
{
}

void ReportPhasor::drawRotation(const QFont& font, bool abc)
{
    m_painter.setFont(font);
    m_painter.drawText(QPoint(m_left + 12, m_top + 40),
                       QStringLiteral("Rotation: ") + (abc ? QStringLiteral("ABC") : QStringLiteral("CBA")));
}

void ReportPhasor::drawFrame()
{
    const QPoint corners[] = {{m_left, m_top},
                              {m_left, m_top + side},
                              {m_left + side, m_top + side},
                              {m_left + side, m_top},
                              {m_left, m_top}};
    for (int i = 0; i < 4; ++i)
        m_painter.drawLine(corners[i], corners[i + 1]);
    // The 12 px inset plus the radius gives 12 + 468 = 480, half the side, so the circle's centre
    // is the point where the axes cross.
    m_painter.drawEllipse(QRect(m_left + 12, m_top + 12, 2 * radius, 2 * radius));
    const int cx = m_left + side / 2;
    const int cy = m_top + side / 2;
    m_painter.drawLine(QPoint(m_left + 12, cy), QPoint(m_left + 948, cy));
    m_painter.drawLine(QPoint(cx, m_top + 12), QPoint(cx, m_top + 948));
}

void ReportPhasor::drawVector(double angleDegrees, double length, const QColor& color, bool dashed)
{
    QPen pen = m_painter.pen();
    pen.setWidth(6);
    pen.setColor(color);
    pen.setStyle(dashed ? Qt::DashLine : Qt::SolidLine);
    m_painter.setPen(pen);
    const QPoint centre(m_left + side / 2, m_top + side / 2);
    const auto towards = [](QPoint from, double degrees, double distance) {
        const double radians = degrees * M_PI / 180.0;
        return QPoint(int(from.x() + distance * std::cos(radians)), int(from.y() + distance * std::sin(radians)));
    };
    const QPoint tip = towards(centre, angleDegrees, length);
    m_painter.drawLine(centre, tip);
    // Turning 145 degrees from the vector's direction points back along the shaft, 35 degrees off
    // it. With the corner at (0, 0), angle 0 and length 468, the tip is (948, 480) and this stroke
    // ends at (925, 496).
    m_painter.drawLine(tip, towards(tip, angleDegrees + 145, 28));
    m_painter.drawLine(tip, towards(tip, angleDegrees - 145, 28));
}
