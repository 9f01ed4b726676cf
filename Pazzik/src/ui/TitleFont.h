#pragma once

class QLabel;
class QString;

// A page title too wide for the header (a long translation) is drawn
// smaller rather than cut; titles that fit keep the header's own type.
class TitleFont
{
public:
    TitleFont() = delete;

    static constexpr int smallestPt = 12;
    static constexpr int sideRoom = 8;

    // Returns the point size set, 0 when the header's type is kept.
    static int fit(QLabel* title, const QString& text);
};
