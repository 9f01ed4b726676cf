#pragma once

#include <QFont>
#include <QSize>
#include <QString>

class QLabel;
class QLineEdit;
class QWidget;

// A text shown whole in a box of fixed size: the font the page's sheet gives
// the widget keeps its family and weight and comes down in whole pixels until
// the text fits, on one line in a field or wrapped at spaces in a label. A
// text that fits at the sheet's size keeps it; one that fits at no size down
// to smallestPixels takes that.
class TextFit
{
public:
    TextFit() = delete;

    static constexpr int smallestPixels = 9;

    // Fits the widget's text; a word-wrapping label may wrap.
    static void fit(QLabel* label);
    static void fit(QLineEdit* field);

private:
    // The largest pixel size, at most the font's own, at which text fits room.
    static int pixelSize(const QFont& font, const QString& text, const QSize& room, bool wrap);
    // Whether text in font fits room, on one line or wrapped at spaces.
    static bool fits(const QFont& font, const QString& text, const QSize& room, bool wrap);
    // The room a label's text is laid in, and a field's line.
    static QSize room(QLabel* label);
    static QSize room(QLineEdit* field);
    // The sheet's font of the widget, at its own size, before any fitting.
    static QFont naturalFont(QWidget* widget);
    static void applyPixelSize(QWidget* widget, const QFont& natural, int pixels);
};
