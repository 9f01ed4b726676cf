#pragma once

#include <QRect>
#include <QSize>
#include <QString>
#include <Qt>

class QComboBox;
class QDoubleSpinBox;
class QGroupBox;
class QLabel;
class QScrollArea;
class QVBoxLayout;
class QWidget;

// What the sequence selector and editor forms share: the framed box (whose
// rows' looks are the theme's, chosen by each widget's role), the title band,
// the service list, the tolerance box and the scrolled list of test rows
// that ends in a fixed box.
class SequenceFormKit
{
public:
    SequenceFormKit() = delete;

    static const QStringList serviceNames;

    // grpTestSequence at 20, 0, 961 x 496 with its title band.
    static QGroupBox* sequenceBox(QWidget* page, QLabel** title);
    static QLabel* label(QWidget* parent, const char* name, const QString& text, const QRect& geometry,
                         Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter);
    static QComboBox* serviceBox(QWidget* parent, const QRect& geometry);
    static QDoubleSpinBox* toleranceBox(QWidget* parent, const QRect& geometry);
    static QLabel* hint(QWidget* parent, const QRect& geometry);
    // Underlined bold heading of a column, in the page's type or, when not
    // large, a caption's.
    static QLabel* heading(QWidget* parent, const char* name, const QString& text, const QRect& geometry, bool large);
    // The scroll area with its list widget (marker "testList") and the list's
    // top-aligned layout, whose last item is endBox (fixed endSize, marker "test").
    static QScrollArea* rowArea(QWidget* parent, const QRect& geometry, QWidget** list, QGroupBox** endBox,
                                const QSize& endSize);
};
