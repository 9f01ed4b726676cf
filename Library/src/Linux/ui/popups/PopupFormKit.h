#pragma once

#include <QRect>
#include <initializer_list>
#include <QString>

class QLabel;
class QPushButton;
class QWidget;

// Builders of the widgets that the stock popup forms share, so that every form
// gets the same buttons, labels and images.
class PopupFormKit
{
public:
    static const char* const warningImage;
    static const char* const informationImage;
    static const char* const errorImage;
    static const char* const successImage;

    // Push button of the popups: at least 100 x 40, bold "Liberation Sans" 14,
    // strong focus, auto-default.
    static QPushButton* button(QWidget* parent, const char* name, const QRect& geometry = QRect());
    // Centred label; word wrap on request.
    static QLabel* label(QWidget* parent, const char* name, const QRect& geometry = QRect(), bool wordWrap = false);
    // Message label: preferred width, expanding height, centred, word wrap.
    static QLabel* messageLabel(QWidget* parent, const char* name, const QRect& geometry = QRect());
    // Label showing one of the message-box images, centred.
    static QLabel* imageLabel(QWidget* parent, const char* name, const QString& image,
                              const QRect& geometry = QRect());
    static void setImage(QLabel* label, const QString& image);
    // Clicks the button that has the focus, if any of them has.
    static void clickFocused(std::initializer_list<QPushButton*> buttons);
};
