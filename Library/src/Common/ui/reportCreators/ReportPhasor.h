#pragma once

#include <QColor>
#include <QFont>
#include <QString>

class QPainter;

// The phasor diagram of both reports: a 960 px square with a circle of radius
// 468 about its centre and two axes, and vectors of fixed length (voltages
// reach the circle, currents two thirds of it) whose angle only is measured.
// Angles are degrees; y grows downwards, so a positive angle turns clockwise
// from 3 o'clock.
class ReportPhasor
{
public:
    static constexpr int side = 960;
    static constexpr int radius = 468;
    static constexpr double voltageLength = 468;
    static constexpr double currentLength = 308.88;

    ReportPhasor(QPainter& painter, int left, double top);

    // "Rotation: ABC" or "Rotation: CBA" in the frame's top left corner.
    void drawRotation(const QFont& font, bool abc);
    void drawFrame();
    // Solid for a voltage, dashed for a current, with a 28 px arrow head.
    void drawVector(double angleDegrees, double length, const QColor& color, bool dashed);

private:
    QPainter& m_painter;
    int m_left;
    int m_top;
};
