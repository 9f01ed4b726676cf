#pragma once

class QDoubleSpinBox;
class QLabel;
class QWidget;

// The console shows its values in number boxes used as displays: disabled,
// read-only, centred, taking no focus, white even when disabled. A value
// outside the box's range is clamped to it and rounded to its decimals.
class DisplayBox
{
public:
    DisplayBox() = delete;

    static QDoubleSpinBox* create(QWidget* parent, const char* name, int decimals, double min, double max,
                                  bool arrows = false);
    // Shows a measured value; one that is not finite reads "-", without
    // suffix, instead of the end of the range it would be clamped to. A value
    // that leaves the text as it is repaints nothing.
    static void show(QDoubleSpinBox* box, double value);
    // A section header: the theme's title band (role "sectionTitle").
    static QLabel* header(QWidget* parent, const char* name, const char* text);
};
