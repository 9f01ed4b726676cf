#pragma once

#include <QComboBox>
#include <QFontMetrics>
#include <QLineEdit>
#include <QString>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QStyleOptionFrame>

// Whether a field shows its text whole, measured as the widget paints it:
// the room its style leaves the text (frame, padding and the drop-down of
// the page's sheet) against the text's width in the field's font. Each
// returns an empty text when the field shows its text whole, else why not.
namespace FieldFit {

inline QString comboCut(const QComboBox* box)
{
    QStyleOptionComboBox option;
    option.initFrom(box);
    option.currentText = box->currentText();
    const QRect field = box->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, box);
    const int needed = box->fontMetrics().horizontalAdvance(box->currentText());
    if (needed <= field.width())
        return QString();
    return QStringLiteral("%1: \"%2\" needs %3 px, the box shows %4")
        .arg(box->objectName(), box->currentText())
        .arg(needed)
        .arg(field.width());
}

// The line a line edit lays its text in, in its own coordinates.
inline QRect lineOf(const QLineEdit* field)
{
    QStyleOptionFrame option;
    option.initFrom(field);
    option.rect = field->rect();
    option.lineWidth = field->hasFrame() ? field->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, field) : 0;
    // QLineEdit's own margin inside its contents.
    constexpr int horizontalMargin = 2;
    return field->style()
        ->subElementRect(QStyle::SE_LineEditContents, &option, field)
        .marginsRemoved(field->textMargins())
        .adjusted(horizontalMargin, 0, -horizontalMargin, 0);
}

// Where a line edit's first letter stands, found from the cursor's place
// once the field has been painted (painting scrolls it to the cursor).
inline int startOf(QLineEdit* field)
{
    field->grab();
    // The cursor rectangle reaches 5 pixels left of the cursor.
    const int cursorX = field->inputMethodQuery(Qt::ImCursorRectangle).toRect().x() + 5;
    return cursorX - field->fontMetrics().horizontalAdvance(field->text().left(field->cursorPosition()));
}

// A line edit whose text begins left of its line, scrolled out of view.
inline QString startHidden(QLineEdit* field)
{
    const int left = lineOf(field).left();
    if (qAbs(startOf(field) - left) <= 1)
        return QString();
    return QStringLiteral("%1: \"%2\" begins at x %3, its line at x %4")
        .arg(field->objectName(), field->text())
        .arg(startOf(field))
        .arg(left);
}

// A line edit shows its text whole when the text fits its line and begins
// at the line's start.
inline QString lineEditCut(QLineEdit* field)
{
    const int room = lineOf(field).width();
    const int needed = field->fontMetrics().horizontalAdvance(field->text());
    if (needed > room)
        return QStringLiteral("%1: \"%2\" needs %3 px, the line shows %4")
            .arg(field->objectName(), field->text())
            .arg(needed)
            .arg(room);
    return startHidden(field);
}

}
