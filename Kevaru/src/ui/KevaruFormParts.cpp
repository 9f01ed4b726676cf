#include "KevaruFormParts.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QVBoxLayout>

const QString KevaruFormParts::ribbonStyle =
    QStringLiteral("background: firebrick;\ncolor: white;\npadding-left:10px;\nborder-bottom:3px solid red;");
const QString KevaruFormParts::sectionStyle = QStringLiteral("QGroupBox{border: 2px solid gray;}");
const QString KevaruFormParts::tabBarStyle = QStringLiteral(R"(
QTabWidget::pane { border: none; }
QTabBar::tab {
    font: bold 16px "Arial"; color: white; background: #333333; border: 1px solid #999999;
    min-width: 175px; min-height: 35px; margin-left: 10px;
}
QTabBar::tab:selected { background: #CC0000; }
)");

QGroupBox* KevaruFormParts::section(QWidget* parent, const char* name)
{
    auto* box = new QGroupBox(parent);
    box->setObjectName(QLatin1String(name));
    box->setStyleSheet(sectionStyle);
    return box;
}

QLabel* KevaruFormParts::ribbon(QWidget* parent, const char* name, const QString& text)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    label->setStyleSheet(ribbonStyle);
    label->setMinimumHeight(34);
    return label;
}

QGridLayout* KevaruFormParts::ribbonOverGrid(QGroupBox* section, QLabel* ribbon)
{
    auto* column = new QVBoxLayout(section);
    column->setContentsMargins(2, 2, 2, 2);
    column->setSpacing(0);
    ribbon->setFixedHeight(34);
    column->addWidget(ribbon);
    auto* grid = new QGridLayout();
    grid->setContentsMargins(14, 8, 14, 10);
    column->addLayout(grid);
    return grid;
}

QLabel* KevaruFormParts::caption(QWidget* parent, const char* name, const QString& text, Qt::Alignment alignment)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    label->setAlignment(alignment);
    return label;
}

QLineEdit* KevaruFormParts::shownField(QWidget* parent, const char* name, Qt::Alignment alignment)
{
    auto* field = new QLineEdit(parent);
    field->setObjectName(QLatin1String(name));
    field->setReadOnly(true);
    field->setFocusPolicy(Qt::NoFocus);
    field->setAlignment(alignment);
    field->setMinimumHeight(36);
    return field;
}

QTabWidget* KevaruFormParts::tabs(QWidget* parent, const char* name)
{
    auto* tabs = new QTabWidget(parent);
    tabs->setObjectName(QLatin1String(name));
    tabs->setFocusPolicy(Qt::NoFocus);
    return tabs;
}
