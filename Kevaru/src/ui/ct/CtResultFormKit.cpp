#include "CtResultFormKit.h"

#include "ui/KevaruStyleSheets.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QTableWidget>

namespace CtResultFormKit
{
QTableWidget* table(QWidget* parent, const QRect& geometry)
{
    auto* t = new QTableWidget(parent);
    t->setObjectName(QStringLiteral("tableWidget"));
    t->setGeometry(geometry);
    t->setEditTriggers(QAbstractItemView::NoEditTriggers);
    t->setTabKeyNavigation(false);
    t->setSelectionBehavior(QAbstractItemView::SelectRows);
    t->horizontalHeader()->hide();
    t->verticalHeader()->hide();
    return t;
}

QGroupBox* multiplierGroup(QWidget* parent, const QRect& geometry, const QString& text, const QRect& labelRect,
                           const QRect& comboRect, QComboBox** combo)
{
    auto* group = new QGroupBox(parent);
    group->setObjectName(QStringLiteral("grpbxAccUDef"));
    group->setGeometry(geometry);
    auto* label = new QLabel(text, group);
    label->setObjectName(QStringLiteral("label_4"));
    label->setGeometry(labelRect);
    *combo = new QComboBox(group);
    (*combo)->setObjectName(QStringLiteral("cmbMultiplier"));
    (*combo)->setGeometry(comboRect);
    return group;
}

QGroupBox* plotGroup(QWidget* parent, const QRect& geometry, const char* name)
{
    auto* group = new QGroupBox(parent);
    group->setObjectName(QLatin1String(name));
    group->setGeometry(geometry);
    group->setStyleSheet(QStringLiteral("QGroupBox{\nbackground: #EEE;\nborder: 2px solid gray;\n}"));
    return group;
}

QWidget* plotHost(QWidget* parent, const QRect& geometry, const char* name)
{
    auto* host = new QWidget(parent);
    host->setObjectName(QLatin1String(name));
    host->setGeometry(geometry);
    host->setStyleSheet(QStringLiteral("padding : 0 0;\nmargin : 0 0;"));
    return host;
}

QLabel* centred(QWidget* parent, const char* name, const QString& text, const QRect& geometry)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    label->setGeometry(geometry);
    label->setAlignment(Qt::AlignCenter);
    return label;
}

QLabel* badge(QWidget* parent, const char* name, const QRect& geometry)
{
    QLabel* label = centred(parent, name, QStringLiteral("PASSED"), geometry);
    label->setWordWrap(true);
    KevaruStyleSheets::setToken(label, QStringLiteral("ct-passed"));
    return label;
}
}
