#pragma once

#include <QMargins>
#include <QSize>
#include <QVector>

class QGroupBox;
class QPushButton;
class QWidget;

// The row of soft keys under the pages: keys "btnF1".."btnFn" (role
// "mainButton", labelled "F1".."Fn" until a page names them) that take no
// focus, spread with equal stretches between them, in a borderless group
// (role "softKeyRow").
class SoftKeyRibbon
{
public:
    SoftKeyRibbon() = delete;

    struct Shape
    {
        int keys = 5;
        int rowHeight = 50;
        // A width of 0 leaves a key as wide as its label needs.
        QSize keySize;
        QMargins margins;
        // Fixed room before the first key and after the last.
        int endGap = 0;
    };

    static QGroupBox* create(QWidget* parent, const Shape& shape, QVector<QPushButton*>* keys);
};
