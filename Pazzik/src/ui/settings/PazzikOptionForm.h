#pragma once

class QGridLayout;
class QLabel;
class QVBoxLayout;
class QWidget;

// The pieces the board's option pages share: the page's column, a framed
// group headed by its title bar, a caption aligned to its field.
class PazzikOptionForm
{
public:
    PazzikOptionForm() = delete;

    static QVBoxLayout* pageColumn(QWidget* page, const char* name);
    // A group of the given height with its title bar label; returns the grid under it.
    static QGridLayout* group(QWidget* page, QVBoxLayout* column, const char* name, const char* titleName,
                              QLabel*& title, int height);
    static QLabel* caption(QWidget* parent, const char* name, int minWidth);
};
