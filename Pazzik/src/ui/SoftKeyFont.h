#pragma once

class QPushButton;
class QString;

// The soft keys' labels are never cut: a label too wide or too tall for its
// key is drawn smaller, from 16 pt bold "Liberation Sans" down to 8 pt, which
// stays even if the label still does not fit.
class SoftKeyFont
{
public:
    SoftKeyFont() = delete;

    static constexpr int largestPt = 16;
    static constexpr int smallestPt = 8;
    // Room the key's padding and border take beside and above its label.
    static constexpr int sideRoom = 20;
    static constexpr int topRoom = 10;

    // Sets the largest size at which the text fits on the key; returns it.
    static int fit(QPushButton* key, const QString& text);
};
