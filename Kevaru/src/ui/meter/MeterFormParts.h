#pragma once

#include <Qt>
#include <QRect>
#include <QString>

class QLabel;
class QLineEdit;
class QWidget;

// The pieces the two meter test forms share: widgets placed at fixed
// geometry, the header band (role "headerBand") and the notes beside
// fields (role "fieldInfo").
class MeterFormParts
{
public:
    MeterFormParts() = delete;

    // Names the widget and puts it at the given place in its parent.
    template <typename W>
    static W* place(W* widget, const char* name, const QRect& at)
    {
        setNameAndGeometry(widget, name, at);
        return widget;
    }
    static QLabel* label(QWidget* parent, const char* name, const QString& text, const QRect& at,
                         Qt::Alignment alignment = Qt::AlignRight | Qt::AlignVCenter);
    static QLabel* headerBand(QWidget* parent, const char* name, const QString& text, const QRect& at);
    static QLabel* fieldInfo(QWidget* parent, const char* name, const QString& text, const QRect& at,
                             Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter);
    // Read-only, centred unless told otherwise.
    static QLineEdit* shownField(QWidget* parent, const char* name, const QRect& at,
                                 Qt::Alignment alignment = Qt::AlignCenter);

private:
    static void setNameAndGeometry(QWidget* widget, const char* name, const QRect& at);
};
