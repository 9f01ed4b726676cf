#include "TextFit.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionFrame>

namespace {
// What a field keeps beside its line: two pixels each side, and room for the
// cursor and one more pixel after the text, or it scrolls the text.
constexpr int fieldSideMargin = 2;
constexpr int fieldTextSlack = 1;
constexpr const char* naturalSizeProperty = "textFitNaturalPixels";

int pixelsOf(const QFont& font)
{
    return font.pixelSize() > 0 ? font.pixelSize() : QFontInfo(font).pixelSize();
}
}

bool TextFit::fits(const QFont& font, const QString& text, const QSize& room, bool wrap)
{
    const QFontMetrics metrics(font);
    if (!wrap)
        return metrics.horizontalAdvance(text) <= room.width();
    // Laid out as a word-wrapping label lays it: a word wider than the room
    // stays whole and widens the text.
    const QRect laid = metrics.boundingRect(QRect(0, 0, room.width(), 1 << 20),
                                            Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, text);
    return laid.width() <= room.width() && laid.height() <= room.height();
}

int TextFit::pixelSize(const QFont& font, const QString& text, const QSize& room, bool wrap)
{
    int pixels = pixelsOf(font);
    QFont trial = font;
    for (; pixels > smallestPixels; --pixels) {
        trial.setPixelSize(pixels);
        if (fits(trial, text, room, wrap))
            break;
    }
    return pixels;
}

QSize TextFit::room(QLabel* label)
{
    label->ensurePolished();
    const int margin = label->margin();
    return label->contentsRect().adjusted(margin, margin, -margin, -margin).size();
}

QSize TextFit::room(QLineEdit* field)
{
    field->ensurePolished();
    // The line's rectangle as the field paints it.
    QStyleOptionFrame option;
    option.initFrom(field);
    option.rect = field->contentsRect();
    option.lineWidth = field->hasFrame() ? field->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, field) : 0;
    option.midLineWidth = 0;
    option.state |= QStyle::State_Sunken;
    if (field->isReadOnly())
        option.state |= QStyle::State_ReadOnly;
    option.features = QStyleOptionFrame::None;
    const QRect line =
        field->style()->subElementRect(QStyle::SE_LineEditContents, &option, field).marginsRemoved(field->textMargins());
    const int cursor = field->style()->pixelMetric(QStyle::PM_TextCursorWidth, &option, field);
    return QSize(line.width() - 2 * fieldSideMargin - cursor - fieldTextSlack, line.height());
}

QFont TextFit::naturalFont(QWidget* widget)
{
    widget->ensurePolished();
    QFont font = widget->font();
    // Taken before the first fit, while no own sheet changes the size.
    const QVariant known = widget->property(naturalSizeProperty);
    if (known.isValid()) {
        font.setPixelSize(known.toInt());
    } else {
        font.setPixelSize(pixelsOf(font));
        widget->setProperty(naturalSizeProperty, font.pixelSize());
    }
    return font;
}

void TextFit::fit(QLabel* label)
{
    const QFont natural = naturalFont(label);
    applyPixelSize(label, natural, pixelSize(natural, label->text(), room(label), label->wordWrap()));
}

void TextFit::fit(QLineEdit* field)
{
    const QFont natural = naturalFont(field);
    applyPixelSize(field, natural, pixelSize(natural, field->text(), room(field), false));
}

void TextFit::applyPixelSize(QWidget* widget, const QFont& natural, int pixels)
{
    // The widget's own sheet wins over the page's, which keeps its family,
    // weight and colours; a text that fits at the sheet's size has none.
    const QString sheet = pixels < natural.pixelSize() ? QStringLiteral("font-size: %1px;").arg(pixels) : QString();
    if (widget->styleSheet() != sheet)
        widget->setStyleSheet(sheet);
}
