/*
 * Builds labels and read-only fields in two steps: the widget is created under its parent, which
 * then owns it, and place names and positions it. The header band and the field note are ordinary
 * labels that get a theme role on top.
 */
#include "MeterFormParts.h"

#include "Linux/ui/theme/ThemeRole.h"

#include <QLabel>
#include <QLineEdit>

void MeterFormParts::setNameAndGeometry(QWidget* widget, const char* name, const QRect& at)
{
    widget->setObjectName(QLatin1String(name));
    // The rectangle is relative to the parent, and no layout moves it later.
    widget->setGeometry(at);
}

QLabel* MeterFormParts::label(QWidget* parent, const char* name, const QString& text, const QRect& at,
                              Qt::Alignment alignment)
{
    auto* label = place(new QLabel(text, parent), name, at);
    label->setAlignment(alignment);
    return label;
}

QLabel* MeterFormParts::headerBand(QWidget* parent, const char* name, const QString& text, const QRect& at)
{
    auto* band = label(parent, name, text, at, Qt::AlignLeft | Qt::AlignVCenter);
    ThemeRole::setRole(band, QStringLiteral("headerBand"));
    return band;
}

QLabel* MeterFormParts::fieldInfo(QWidget* parent, const char* name, const QString& text, const QRect& at,
                                  Qt::Alignment alignment)
{
    auto* info = label(parent, name, text, at, alignment);
    ThemeRole::setRole(info, QStringLiteral("fieldInfo"));
    return info;
}

QLineEdit* MeterFormParts::shownField(QWidget* parent, const char* name, const QRect& at, Qt::Alignment alignment)
{
    auto* field = place(new QLineEdit(parent), name, at);
    // Read-only stops typing but not focus; a caller that wants the field skipped sets the focus
    // policy itself.
    field->setReadOnly(true);
    field->setAlignment(alignment);
    return field;
}
