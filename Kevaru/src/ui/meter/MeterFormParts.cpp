#include "MeterFormParts.h"

#include "ui/KevaruStyleSheets.h"

#include <QLabel>
#include <QLineEdit>

const QString MeterFormParts::headerBandStyle =
    QStringLiteral("color: white; background: firebrick; padding-left: 10px; border-bottom: 3px solid red; "
                   "border-right: 2px solid red;");

void MeterFormParts::setNameAndGeometry(QWidget* widget, const char* name, const QRect& at)
{
    widget->setObjectName(QLatin1String(name));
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
    band->setStyleSheet(headerBandStyle);
    return band;
}

QLabel* MeterFormParts::fieldInfo(QWidget* parent, const char* name, const QString& text, const QRect& at,
                                  Qt::Alignment alignment)
{
    auto* info = label(parent, name, text, at, alignment);
    KevaruStyleSheets::setToken(info, QStringLiteral("field-info"));
    return info;
}

QLineEdit* MeterFormParts::shownField(QWidget* parent, const char* name, const QRect& at, Qt::Alignment alignment)
{
    auto* field = place(new QLineEdit(parent), name, at);
    field->setReadOnly(true);
    field->setAlignment(alignment);
    return field;
}
