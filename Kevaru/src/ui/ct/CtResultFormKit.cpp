/*
 * Creates the widgets that CT result pages have in common, placed by fixed rectangles instead of
 * layouts. Each function makes its widget as a child of the given parent, names it and returns it,
 * and some also set a theme role.
 */
#include "CtResultFormKit.h"

#include "Linux/ui/kit/FormParts.h"
#include "Linux/ui/theme/ThemeRole.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>

namespace CtResultFormKit
{
// The combo box is handed back through the last argument, which must not be null. It is created
// without entries. The object names are fixed, so two such groups on one page would share them.
QGroupBox* multiplierGroup(QWidget* parent, const QRect& geometry, const QString& text, const QRect& labelRect,
                           const QRect& comboRect, QComboBox** combo)
{
    auto* group = FormParts::named<QGroupBox>(parent, QStringLiteral("grpbxAccUDef"));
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
    auto* group = FormParts::named<QGroupBox>(parent, QLatin1String(name));
    group->setGeometry(geometry);
    ThemeRole::setRole(group, QStringLiteral("plotGroup"));
    return group;
}

QWidget* plotHost(QWidget* parent, const QRect& geometry, const char* name)
{
    auto* host = FormParts::named<QWidget>(parent, QLatin1String(name));
    host->setGeometry(geometry);
    ThemeRole::setRole(host, QStringLiteral("plotHost"));
    return host;
}

QLabel* centred(QWidget* parent, const char* name, const QString& text, const QRect& geometry)
{
    return FormParts::label(parent, QLatin1String(name), text, Qt::AlignCenter, geometry);
}

QLabel* badge(QWidget* parent, const char* name, const QRect& geometry)
{
    // The badge starts out as passed; a page with another verdict has to change both the text and
    // the role.
    QLabel* label = centred(parent, name, QStringLiteral("PASSED"), geometry);
    label->setWordWrap(true);
    ThemeRole::setRole(label, QStringLiteral("ct-passed"));
    return label;
}
}
