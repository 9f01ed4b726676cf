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
    // The message-box images, in the order of the popups' icon kinds.
    static const char* const ICON_WARNING;
    static const char* const ICON_INFORMATION;
    static const char* const ICON_ERROR;
    static const char* const ICON_SUCCESS;

    // Image of icon kind 0 to 3 (warning, information, error, success); an
    // empty text for any other kind.
    static QString iconOf(int kind);

    // Push button of the popups: at least 100 x 40, bold "Liberation Sans" 14,
    // strong focus, auto-default.
    static QPushButton* button(QWidget* parent, const char* name, const QRect& geometry = QRect());
    // Centred label; word wrap on request.
    static QLabel* label(QWidget* parent, const char* name, const QRect& geometry = QRect(), bool wordWrap = false);
    // Such a label showing its text as it is, never as rich text.
    static QLabel* plainLabel(QWidget* parent, const char* name, const QString& text);
    // Message label: preferred width, expanding height, centred, word wrap;
    // a word joined by hyphens (a serial) stays on one line (MessageLabel).
    static QLabel* messageLabel(QWidget* parent, const char* name, const QRect& geometry = QRect());
    // Label showing one of the message-box images, centred.
    static QLabel* imageLabel(QWidget* parent, const char* name, const QString& image,
                              const QRect& geometry = QRect());
    static void setImage(QLabel* label, const QString& image);
    // Clicks the button that has the focus, if any of them has.
    static void clickFocused(std::initializer_list<QPushButton*> buttons);
};
