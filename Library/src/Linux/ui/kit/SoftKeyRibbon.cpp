#include "SoftKeyRibbon.h"

#include "Linux/ui/theme/ThemeRole.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QSpacerItem>

QGroupBox* SoftKeyRibbon::create(QWidget* parent, const Shape& shape, QVector<QPushButton*>* keys)
{
    auto* row = new QGroupBox(parent);
    row->setObjectName(QStringLiteral("grpButtons"));
    row->setFixedHeight(shape.rowHeight);
    ThemeRole::setRole(row, QStringLiteral("softKeyRow"));
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(shape.margins);
    if (shape.endGap > 0)
        layout->addItem(new QSpacerItem(shape.endGap, 0, QSizePolicy::Fixed, QSizePolicy::Minimum));
    keys->clear();
    for (int i = 0; i < shape.keys; ++i) {
        auto* key = new QPushButton(row);
        key->setObjectName(QStringLiteral("btnF%1").arg(i + 1));
        key->setText(QStringLiteral("F%1").arg(i + 1));
        key->setFocusPolicy(Qt::NoFocus);
        if (shape.keySize.width() > 0)
            key->setFixedSize(shape.keySize);
        else if (shape.keySize.height() > 0)
            key->setFixedHeight(shape.keySize.height());
        ThemeRole::setRole(key, QStringLiteral("mainButton"));
        if (i > 0)
            layout->addStretch(1);
        layout->addWidget(key);
        keys->append(key);
    }
    if (shape.endGap > 0)
        layout->addItem(new QSpacerItem(shape.endGap, 0, QSizePolicy::Fixed, QSizePolicy::Minimum));
    return row;
}
