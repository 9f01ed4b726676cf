#pragma once

class QGridLayout;
class QLabel;
class QVBoxLayout;
class QWidget;

// The "FORM & SERVICE" band at the top of the drive pages: its title row and
// the two captions; each page puts its own form and service fields into the
// returned grid at row 1, columns 1 and 3.
class DriveFormBand
{
public:
    DriveFormBand() = delete;

    // The page's column, margins 9, under the common page look.
    static QVBoxLayout* pageColumn(QWidget* page, const char* name);
    static QGridLayout* create(QWidget* page, QVBoxLayout* column, QWidget*& band, QLabel*& title, QLabel*& lblForm,
                               QLabel*& lblService);
};
