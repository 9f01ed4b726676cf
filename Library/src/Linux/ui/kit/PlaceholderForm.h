#pragma once

#include <QString>

class QLabel;
class QWidget;

// Form of a page still to come, as every program shows one: it carries that
// page's object name, shows the name and a line for the core's mode.
class PlaceholderForm
{
public:
    QLabel* lblPageName = nullptr;
    QLabel* lblPageMode = nullptr;

    void setupUi(QWidget* page, const QString& pageName);
    void showMode(const QString& modeName);
    // "u_SomePage" is titled "SOMEPAGE".
    static QString titleOf(const QString& pageName);
};
