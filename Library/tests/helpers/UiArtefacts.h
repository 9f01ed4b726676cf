#pragma once

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QString>
#include <QTest>
#include <QWidget>

// Pictures of what the user-interface tests build, kept in the build tree
// (or under ORVANE_UI_ARTEFACTS) so that the screens can be looked at before
// any program exists.
class UiArtefacts
{
public:
    static QString folder()
    {
        QString base = qEnvironmentVariable("ORVANE_UI_ARTEFACTS");
        if (base.isEmpty()) {
#ifdef QT_TESTCASE_BUILDDIR
            base = QStringLiteral(QT_TESTCASE_BUILDDIR) + QStringLiteral("/artefacts/ui");
#else
            base = QCoreApplication::applicationDirPath() + QStringLiteral("/artefacts/ui");
#endif
        }
        QDir().mkpath(base);
        return base;
    }

    // Saves the widget as drawn now; returns the file written (empty on failure).
    static QString save(QWidget* widget, const QString& name) { return save(widget->grab().toImage(), name); }

    // Saves a popup as its user first sees it: shown, active and with the
    // keyboard focus on one of its fields or buttons; empty when it does not
    // get there.
    static QString savePopup(QWidget* popup, const QString& name)
    {
        const bool ready = QTest::qWaitFor([popup] {
            const QWidget* focus = QApplication::focusWidget();
            return popup->isVisible() && QApplication::activeWindow() == popup && focus && popup->isAncestorOf(focus);
        });
        return ready ? save(popup, name) : QString();
    }

    // The whole screen area of an instrument, for popups over their window.
    static QString saveScreen(const QSize& size, const QString& name)
    {
        // Painted and flushed now, so that an X server's picture is current.
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (widget->isVisible())
                widget->repaint();
        }
        QScreen* screen = QGuiApplication::primaryScreen();
        return screen ? save(screen->grabWindow(0, 0, 0, size.width(), size.height()).toImage(), name) : QString();
    }

    static QString save(const QImage& image, const QString& name)
    {
        const QString path = folder() + QLatin1Char('/') + name + QStringLiteral(".png");
        return image.save(path, "PNG") ? path : QString();
    }
};
