#pragma once

#include "Linux/ui/theme/ThemeRole.h"

#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QTextLayout>

#include <algorithm>

// Whether a fixed-size widget shows its whole text, judged apart from the
// code that fits it.
namespace TextShownWhole {

// A field, from pixels: its text drawn again in a twin of the same parent,
// role and sheet but far wider leaves no ink past the field's line (its
// inner edge, less the two pixels it keeps beside the line).
inline bool field(QLineEdit* field, QString* why)
{
    QLineEdit twin(field->parentWidget());
    twin.setObjectName(field->objectName());
    twin.setStyleSheet(field->styleSheet());
    ThemeRole::setRole(&twin, ThemeRole::role(field));
    twin.setReadOnly(field->isReadOnly());
    twin.setFocusPolicy(Qt::NoFocus);
    twin.setAlignment(field->alignment());
    twin.setGeometry(field->x(), field->y(), 3000, field->height());
    twin.setText(field->text());
    twin.setCursorPosition(0);
    const QImage wide = twin.grab().toImage();
    const QImage box = field->grab().toImage();
    const int middle = box.height() / 2;
    const QRgb background = wide.pixel(wide.width() - 10, middle);
    int inner = box.width() - 1;
    while (inner > 0 && box.pixel(inner, middle) != background)
        --inner;
    int lastInk = -1;
    for (int x = 0; x < wide.width() - 20; ++x) {
        for (int y = box.height() / 4; y < box.height() * 3 / 4; ++y) {
            if (qGray(background) - qGray(wide.pixel(x, y)) > 100)
                lastInk = x;
        }
    }
    *why = QStringLiteral("\"%1\" at %2 px: its ink ends at column %3, the field's line at %4")
               .arg(field->text())
               .arg(field->font().pixelSize() > 0 ? field->font().pixelSize() : field->font().pointSize())
               .arg(lastInk)
               .arg(inner - 2);
    return lastInk >= 0 && lastInk < inner - 2;
}

// A label that wraps at spaces, laid out by QTextLayout in the label's font:
// no line wider than its contents and all lines within their height.
inline bool label(QLabel* label, QString* why)
{
    const QRect room = label->contentsRect();
    QTextLayout layout(label->text(), label->font());
    QTextOption option;
    option.setWrapMode(label->wordWrap() ? QTextOption::WordWrap : QTextOption::NoWrap);
    layout.setTextOption(option);
    layout.beginLayout();
    qreal height = 0;
    qreal widest = 0;
    int lines = 0;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(room.width());
        height += line.height();
        widest = std::max(widest, line.naturalTextWidth());
        ++lines;
    }
    layout.endLayout();
    *why = QStringLiteral("\"%1\": %2 lines, %3 x %4 in %5 x %6")
               .arg(label->text())
               .arg(lines)
               .arg(widest)
               .arg(height)
               .arg(room.width())
               .arg(room.height());
    return widest <= room.width() && height <= room.height();
}
}
