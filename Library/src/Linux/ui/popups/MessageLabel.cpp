#include "MessageLabel.h"

#include <QFontMetrics>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>
#include <QTextDocument>

MessageLabel::MessageLabel(QWidget* parent) : QLabel(parent)
{
}

QStringList MessageLabel::lines(const QString& text, const QFontMetrics& metrics, int width)
{
    QStringList shown;
    for (const QString& paragraph : text.split(QLatin1Char('\n'))) {
        QString line;
        for (const QString& word : paragraph.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            const QString longer = line.isEmpty() ? word : line + QLatin1Char(' ') + word;
            if (!line.isEmpty() && metrics.horizontalAdvance(longer) > width) {
                shown << line;
                line = word;
            } else {
                line = longer;
            }
        }
        shown << line;
    }
    return shown;
}

// Line breaking by the text's own rules would break after a hyphen inside a
// word. Rich text and texts with other separators are left to QLabel.
bool MessageLabel::keepsHyphenatedWords() const
{
    if (!wordWrap() || textFormat() == Qt::RichText || (textFormat() == Qt::AutoText && Qt::mightBeRichText(text())))
        return false;
    const QString message = text();
    if (message.contains(QLatin1Char('\r')) || message.contains(QLatin1Char('\t')))
        return false;
    for (int i = 1; i + 1 < message.size(); ++i) {
        if (message.at(i) == QLatin1Char('-') && !message.at(i - 1).isSpace() && !message.at(i + 1).isSpace())
            return true;
    }
    return false;
}

int MessageLabel::textWidth(int width) const
{
    const QMargins frame = contentsMargins();
    return qMax(1, width - frame.left() - frame.right() - 2 * margin());
}

int MessageLabel::heightForWidth(int width) const
{
    if (!keepsHyphenatedWords())
        return QLabel::heightForWidth(width);
    const QString shown = lines(text(), fontMetrics(), textWidth(width)).join(QLatin1Char('\n'));
    const QMargins frame = contentsMargins();
    return fontMetrics().boundingRect(QRect(0, 0, textWidth(width), 100000), int(alignment()), shown).height()
           + frame.top() + frame.bottom() + 2 * margin();
}

void MessageLabel::paintEvent(QPaintEvent* event)
{
    if (!keepsHyphenatedWords()) {
        QLabel::paintEvent(event);
        return;
    }
    QPainter painter(this);
    drawFrame(&painter);
    const QRect area = contentsRect().adjusted(margin(), margin(), -margin(), -margin());
    const QString shown = lines(text(), fontMetrics(), area.width()).join(QLatin1Char('\n'));
    QStyleOption option;
    option.initFrom(this);
    style()->drawItemText(&painter, area, int(QStyle::visualAlignment(layoutDirection(), alignment())),
                          option.palette, isEnabled(), shown, foregroundRole());
}
