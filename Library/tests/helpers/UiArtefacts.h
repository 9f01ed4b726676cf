#pragma once

#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QPixmap>
#include <QString>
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

    static QString save(const QImage& image, const QString& name)
    {
        const QString path = folder() + QLatin1Char('/') + name + QStringLiteral(".png");
        return image.save(path, "PNG") ? path : QString();
    }
};
