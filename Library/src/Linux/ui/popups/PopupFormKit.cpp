#include "PopupFormKit.h"

#include "Linux/ui/popups/MessageLabel.h"

#include <QFont>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>

const char* const PopupFormKit::ICON_WARNING = ":/Library/images/msgBox/warning.png";
const char* const PopupFormKit::ICON_INFORMATION = ":/Library/images/msgBox/info.png";
const char* const PopupFormKit::ICON_ERROR = ":/Library/images/msgBox/error.png";
const char* const PopupFormKit::ICON_SUCCESS = ":/Library/images/msgBox/success.png";

namespace {
void place(QWidget* widget, const char* name, const QRect& geometry)
{
    widget->setObjectName(QString::fromLatin1(name));
    if (geometry.isValid())
        widget->setGeometry(geometry);
}
}

QString PopupFormKit::iconOf(int kind)
{
    const char* const icons[] = {ICON_WARNING, ICON_INFORMATION, ICON_ERROR, ICON_SUCCESS};
    return kind >= 0 && kind < 4 ? QString::fromLatin1(icons[kind]) : QString();
}

QPushButton* PopupFormKit::button(QWidget* parent, const char* name, const QRect& geometry)
{
    auto* button = new QPushButton(parent);
    place(button, name, geometry);
    button->setEnabled(true);
    button->setMinimumSize(100, 40);
    QFont font(QStringLiteral("Liberation Sans"), 14);
    font.setBold(true);
    button->setFont(font);
    button->setFocusPolicy(Qt::StrongFocus);
    button->setAutoDefault(true);
    return button;
}

QLabel* PopupFormKit::label(QWidget* parent, const char* name, const QRect& geometry, bool wordWrap)
{
    auto* label = new QLabel(parent);
    place(label, name, geometry);
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(wordWrap);
    return label;
}

QLabel* PopupFormKit::plainLabel(QWidget* parent, const char* name, const QString& text)
{
    QLabel* made = label(parent, name);
    made->setTextFormat(Qt::PlainText);
    made->setText(text);
    return made;
}

QLabel* PopupFormKit::messageLabel(QWidget* parent, const char* name, const QRect& geometry)
{
    auto* message = new MessageLabel(parent);
    place(message, name, geometry);
    message->setAlignment(Qt::AlignCenter);
    message->setWordWrap(true);
    message->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
    return message;
}

QLabel* PopupFormKit::imageLabel(QWidget* parent, const char* name, const QString& image, const QRect& geometry)
{
    QLabel* holder = label(parent, name, geometry);
    setImage(holder, image);
    return holder;
}

void PopupFormKit::setImage(QLabel* label, const QString& image)
{
    label->setPixmap(QPixmap(image));
}

void PopupFormKit::clickFocused(std::initializer_list<QPushButton*> buttons)
{
    for (QPushButton* button : buttons) {
        if (button->hasFocus()) {
            button->click();
            return;
        }
    }
}
