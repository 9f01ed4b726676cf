#include "MessageLabel.h"

#include <QFontMetrics>
#include <QTextDocument>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>

namespace {
const QChar wordJoiner(0x2060);
}

MessageLabel::MessageLabel(QWidget* parent) : QLabel(parent)
{
}

QString MessageLabel::shownText(const QString& text)
{
    QString shown;
    shown.reserve(text.size() + 4);
    for (int i = 0; i < text.size(); ++i) {
        shown += text.at(i);
        const bool inWord = text.at(i) == QLatin1Char('-') && i > 0 && i + 1 < text.size()
                            && !text.at(i - 1).isSpace() && !text.at(i + 1).isSpace();
        if (inWord)
            shown += wordJoiner;
    }
    return shown;
}

// Rich text lays itself out; a text without such a hyphen is QLabel's own.
bool MessageLabel::joinsWords() const
{
    return wordWrap() && textFormat() != Qt::RichText && !(textFormat() == Qt::AutoText && Qt::mightBeRichText(text()))
           && shownText(text()) != text();
}

QRect MessageLabel::textArea(const QRect& contents) const
{
    return contents.adjusted(margin(), margin(), -margin(), -margin());
}

int MessageLabel::heightForWidth(int width) const
{
    if (!joinsWords())
        return QLabel::heightForWidth(width);
    const QMargins frame = contentsMargins();
    const int textWidth = width - frame.left() - frame.right() - 2 * margin();
    const QRect drawn = fontMetrics().boundingRect(QRect(0, 0, qMax(1, textWidth), 100000),
                                                   int(alignment()) | Qt::TextWordWrap, shownText(text()));
    return drawn.height() + frame.top() + frame.bottom() + 2 * margin();
}

void MessageLabel::paintEvent(QPaintEvent* event)
{
    if (!joinsWords()) {
        QLabel::paintEvent(event);
        return;
    }
    QPainter painter(this);
    drawFrame(&painter);
    QStyleOption option;
    option.initFrom(this);
    const int flags = int(QStyle::visualAlignment(layoutDirection(), alignment())) | Qt::TextWordWrap;
    style()->drawItemText(&painter, textArea(contentsRect()), flags, option.palette, isEnabled(),
                          shownText(text()), foregroundRole());
}
