#include "SequenceFormKit.h"

#include "Linux/ui/kit/FormParts.h"
#include "Linux/ui/theme/ThemeRole.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QLabel>
#include <QScrollArea>
#include <QStringList>
#include <QVBoxLayout>

const QStringList SequenceFormKit::serviceNames = {
    QStringLiteral("Universal"),          QStringLiteral("2-Wire, 1 Ph"),       QStringLiteral("3-Wire, 1 Ph"),
    QStringLiteral("3-Wire, Delta CG"),   QStringLiteral("3-Wire, Network"),    QStringLiteral("4-Wire, Wye (2V2I)"),
    QStringLiteral("4-Wire, Wye (2V3I)"), QStringLiteral("4-Wire, Wye"),        QStringLiteral("4-Wire, Delta (3V2I)"),
    QStringLiteral("4-Wire, Delta")};

QGroupBox* SequenceFormKit::sequenceBox(QWidget* page, QLabel** title)
{
    auto* box = FormParts::named<QGroupBox>(page, QStringLiteral("grpTestSequence"));
    box->setGeometry(20, 0, 961, 496);
    *title = new QLabel(QStringLiteral("TEST SEQUENCE SETUP"), box);
    (*title)->setObjectName(QStringLiteral("lblTestSequence"));
    (*title)->setGeometry(0, 0, 961, 31);
    ThemeRole::setRole(*title, QStringLiteral("sectionTitle"));
    return box;
}

QLabel* SequenceFormKit::label(QWidget* parent, const char* name, const QString& text, const QRect& geometry,
                               Qt::Alignment alignment)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    label->setGeometry(geometry);
    label->setAlignment(alignment);
    return label;
}

QComboBox* SequenceFormKit::serviceBox(QWidget* parent, const QRect& geometry)
{
    auto* box = FormParts::named<QComboBox>(parent, QStringLiteral("cmbService"));
    box->setGeometry(geometry);
    box->addItems(serviceNames);
    box->setCurrentIndex(0);
    return box;
}

QDoubleSpinBox* SequenceFormKit::toleranceBox(QWidget* parent, const QRect& geometry)
{
    auto* box = FormParts::named<QDoubleSpinBox>(parent, QStringLiteral("spnTolerance"));
    box->setGeometry(geometry);
    box->setRange(0.01, 9999);
    box->setSuffix(QStringLiteral("%"));
    box->setAlignment(Qt::AlignCenter);
    box->setButtonSymbols(QAbstractSpinBox::NoButtons);
    return box;
}

QLabel* SequenceFormKit::hint(QWidget* parent, const QRect& geometry)
{
    QLabel* hint = label(parent, "lblHint", QStringLiteral("Pass/Fail Requirement For Meter Tests"), geometry);
    hint->setWordWrap(true);
    // The page sheet's larger type would not fit the hint's two lines.
    ThemeRole::setRole(hint, QStringLiteral("sequenceHint"));
    return hint;
}

QLabel* SequenceFormKit::heading(QWidget* parent, const char* name, const QString& text, const QRect& geometry,
                                 bool large)
{
    QLabel* heading = label(parent, name, text, geometry, Qt::AlignCenter);
    ThemeRole::setRole(heading, large ? QStringLiteral("columnHeading") : QStringLiteral("columnHeadingSmall"));
    return heading;
}

QScrollArea* SequenceFormKit::rowArea(QWidget* parent, const QRect& geometry, QWidget** list, QGroupBox** endBox,
                                      const QSize& endSize)
{
    auto* area = FormParts::named<QScrollArea>(parent, QStringLiteral("scrollArea"));
    area->setGeometry(geometry);
    area->setFocusPolicy(Qt::NoFocus);
    area->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area->setWidgetResizable(true);
    *list = new QWidget;
    (*list)->setObjectName(QStringLiteral("grpTestRowList"));
    (*list)->resize(geometry.width() - 4, geometry.height() - 4);
    ThemeRole::setRole(*list, QStringLiteral("testList"));
    auto* layout = new QVBoxLayout(*list);
    layout->setObjectName(QStringLiteral("verticalLayout"));
    layout->setContentsMargins(12, 9, 9, 9);
    layout->setAlignment(Qt::AlignTop);
    *endBox = new QGroupBox(*list);
    (*endBox)->setObjectName(QStringLiteral("grpAddButton"));
    (*endBox)->setFixedSize(endSize);
    ThemeRole::setRole(*endBox, QStringLiteral("test"));
    layout->addWidget(*endBox);
    area->setWidget(*list);
    return area;
}
