/*
 * Composes the main window and an optional popup into one image, saves it as a PNG and returns it
 * for checking. The window is drawn at the origin, so a rectangle from placeOf can be passed
 * straight to pixelsNear with that image.
 */
#pragma once

#include "ui/u_MainWindow.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QSet>

// The screen as its user sees it, the popup on top, saved as
// build/artefacts/dromil/ui-<name>.png.
namespace DromilScreenshot {

inline QImage take(QWidget* popup, const QString& name)
{
    QApplication::processEvents();
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (widget->isVisible())
            widget->repaint();
    const QString folder = QCoreApplication::applicationDirPath() + QStringLiteral("/../artefacts/dromil");
    QDir().mkpath(folder);
    QImage screen(u_MainWindow::screenWidth, u_MainWindow::screenHeight, QImage::Format_RGB32);
    QPainter painter(&screen);
    painter.drawImage(QPoint(), u_MainWindow::getInstance()->grab().toImage());
    // A popup can be a separate top-level widget that the window's grab leaves out; subtracting
    // the two global origins gives its offset within the window.
    if (popup)
        painter.drawImage(popup->mapToGlobal(QPoint()) - u_MainWindow::getInstance()->mapToGlobal(QPoint()),
                          popup->grab().toImage());
    painter.end();
    screen.save(folder + QStringLiteral("/ui-") + name + QStringLiteral(".png"), "PNG");
    return screen;
}

// Where a widget stands on the screen.
inline QRect placeOf(const QWidget* widget)
{
    // mapTo needs the widget to be a descendant of the main window.
    return QRect(widget->mapTo(u_MainWindow::getInstance(), QPoint()), widget->size());
}

// Pixels of a region close to a colour.
inline int pixelsNear(const QImage& image, const QRect& region, const QColor& colour)
{
    int n = 0;
    for (int y = region.top(); y <= region.bottom(); ++y)
        for (int x = region.left(); x <= region.right(); ++x) {
            const QColor c = image.pixelColor(x, y);
            // Channel differences are summed: 19 off in each gives 57 and counts, 20 gives 60 and
            // doesn't.
            n += qAbs(c.red() - colour.red()) + qAbs(c.green() - colour.green()) + qAbs(c.blue() - colour.blue()) < 60;
        }
    return n;
}

}
