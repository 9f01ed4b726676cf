/*
 * Paints six phasor directions around a circle, with channels 0 to 2 as voltages and 3 to 5 as
 * currents; labels, colours and phasor values share that order. The setters only store state that
 * paintEvent reads: clear and setPhaseDiagram repaint at once, while new colours show at the next
 * paint. Every length is worked out again in each paint from the widget's smaller side, so a
 * resize needs no handling of its own.
 */
#include "u_PhaseDiagram.h"

#include "ui/KevaruTheme.h"

#include <QPainter>
#include <QPainterPath>

namespace {
// Every coordinate of the drawing is a multiple of the unit, cut to pixels.
int at(double units, double unit)
{
    // The cast cuts toward zero, so mirrored offsets stay mirrored: with a unit of 1.5, 3 gives 4
    // and -3 gives -4.
    return int(units * unit);
}
}

u_PhaseDiagram::u_PhaseDiagram(QWidget* parent)
    : QWidget(parent), labelFont(KevaruTheme::paintFont(QStringLiteral("phasorLabel"))),
      waveLabel{QStringLiteral("Va"), QStringLiteral("Vb"), QStringLiteral("Vc"),
                QStringLiteral("Ia"), QStringLiteral("Ib"), QStringLiteral("Ic")}
{
    static const char* const phases[3] = {"phaseA", "phaseB", "phaseC"};
    // The remainder gives a current the colour of its phase's voltage: channels 1 and 4 both take
    // phaseB.
    for (int ch = 0; ch < 6; ++ch)
        waveColor[ch] = KevaruTheme::look().colour(QLatin1String(phases[ch % 3]));
    setMinimumSize(0, 0);
    setMaximumSize(600, 600);
    clear();
}

void u_PhaseDiagram::clear()
{
    mPhasor = PhasorValues();
    repaint();
}

void u_PhaseDiagram::setPhaseDiagram(const PhasorValues& values)
{
    mPhasor = values;
    repaint();
}

void u_PhaseDiagram::updatePlotColors(const PlotColors& colors)
{
    const QColor ordered[6] = {colors.VaColor, colors.VbColor, colors.VcColor,
                               colors.IaColor, colors.IbColor, colors.IcColor};
    for (int i = 0; i < 6; ++i)
        waveColor[i] = ordered[i];
}

void u_PhaseDiagram::paintEvent(QPaintEvent*)
{
    pdWidth = width();
    pdHeight = height();
    // The smaller side counts as 225 units, which leaves 12.5 units around a circle of radius 100.
    // A side of 450 pixels gives u = 2 and a radius of 200 pixels.
    const double u = qMin(pdWidth, pdHeight) / 225.0;
    pdRadius = u;

    setAutoFillBackground(true);
    const QColor background =
        isEnabled() ? KevaruTheme::look().colour(QStringLiteral("background")) : QColor(Qt::transparent);
    const QColor ink = KevaruTheme::look().colour(QStringLiteral("text"));
    // A palette change can bring on another paint, so it is made only when the colour really
    // differs.
    if (palette().color(QPalette::Window) != background) {
        QPalette pal = palette();
        pal.setColor(QPalette::Window, background);
        setPalette(pal);
    }

    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // With the origin in the centre and y growing downward, a positive rotation turns clockwise,
    // which is why 90° is written at the bottom.
    painter.translate(pdWidth / 2, pdHeight / 2);

    painter.setPen(QPen(ink, 1));
    painter.setBrush(ink);
    const int dot = at(2, u);
    painter.drawEllipse(QPoint(0, 0), dot, dot);

    painter.setBrush(Qt::NoBrush);
    const int b = at(100, u);
    // QRect includes both corner points, so ending at b - 1 makes the width exactly 2b.
    painter.drawEllipse(QRect(QPoint(-b, -b), QPoint(b - 1, b - 1)));

    painter.setFont(labelFont);
    painter.drawText(QPoint(at(102, u), at(1.4, u)), QStringLiteral("0°"));
    painter.drawText(QPoint(at(-5, u), at(107, u)), QStringLiteral("90°"));
    painter.drawText(QPoint(at(-119, u), at(1.4, u)), QStringLiteral("180°"));
    painter.drawText(QPoint(at(-7, u), at(-102, u)), QStringLiteral("270°"));

    painter.setPen(QPen(KevaruTheme::look().colour(QStringLiteral("plotGrid")), 1));
    painter.drawLine(QPoint(0, 0), QPoint(b, 0));
    painter.drawLine(QPoint(0, 0), QPoint(0, b));
    painter.drawLine(QPoint(0, 0), QPoint(-b, 0));
    painter.drawLine(QPoint(0, 0), QPoint(0, -b));

    for (int ch = 0; ch < 6; ++ch) {
        if (!mPhasor.visible[ch])
            continue;
        const double angle = mPhasor.phase[ch];
        const QColor color = waveColor[ch];
        const bool voltage = ch < 3;
        // Labels in the left half would stand upside down, so they are turned by another 180
        // degrees and placed at a negative x, which lands beside the same arrow tip. The angle is
        // not wrapped first, so the test fits phases given from 0 to 360.
        const bool turned = angle > 90 && angle < 270;
        // Each channel turns from the unrotated axes; without the matching restore the angles
        // would add up.
        painter.save();
        painter.rotate(angle);
        if (voltage) {
            painter.setPen(QPen(color, 2, Qt::SolidLine));
            painter.drawLine(QPoint(0, 0), QPoint(at(100, u), 0));
            painter.drawLine(QPoint(at(95, u), at(-3, u)), QPoint(at(100, u), 0));
            painter.drawLine(QPoint(at(95, u), at(3, u)), QPoint(at(100, u), 0));
        } else {
            painter.setPen(QPen(color, 3, Qt::DashLine));
            painter.drawLine(QPoint(0, 0), QPoint(at(75, u), 0));
            painter.setPen(QPen(color, 1));
            painter.setBrush(color);
            const QPoint head[3] = {QPoint(at(71, u), at(-4, u)), QPoint(at(71, u), at(4, u)), QPoint(at(77, u), 0)};
            painter.drawPolygon(head, 3);
            painter.setBrush(Qt::NoBrush);
        }
        painter.setPen(QPen(color, 1));
        if (turned) {
            painter.rotate(-180);
            painter.drawText(QPoint(at(voltage ? -113 : -84, u), at(-3, u)), waveLabel[ch]);
        } else {
            painter.drawText(QPoint(at(voltage ? 102 : 75, u), at(-3, u)), waveLabel[ch]);
        }
        painter.restore();
    }
}
