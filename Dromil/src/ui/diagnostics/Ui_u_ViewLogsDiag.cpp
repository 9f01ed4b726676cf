#include "Ui_u_ViewLogsDiag.h"

#include "ui/DromilTheme.h"
#include "Linux/ui/theme/ThemeRole.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

QPlainTextEdit* Ui_u_ViewLogsDiag::logView(QWidget* parent)
{
    auto* view = new QPlainTextEdit(parent);
    view->setObjectName(QStringLiteral("textEdit"));
    view->setReadOnly(true);
    ThemeRole::setRole(view, QStringLiteral("viewLog"));
    DromilTheme::applyWidgetLook(view, QStringLiteral("viewLog"));
    return view;
}

void Ui_u_ViewLogsDiag::setupUi(QWidget* page)
{
    page->resize(1000, 500);
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(6, 4, 6, 4);
    stackedWidget = new QStackedWidget(page);
    stackedWidget->setObjectName(QStringLiteral("stackedWidget"));
    stackedWidget->setFrameShape(QFrame::NoFrame);
    column->addWidget(stackedWidget);

    logList = new QWidget();
    logList->setObjectName(QStringLiteral("logList"));
    listColumn = new QVBoxLayout(logList);
    listColumn->setContentsMargins(0, 0, 0, 0);
    tableWidget = new QWidget(logList);
    tableWidget->setObjectName(QStringLiteral("tableWidget"));
    tableWidget->setGeometry(0, 0, 988, 490);
    listColumn->addWidget(tableWidget);
    stackedWidget->addWidget(logList);

    logContent = new QWidget();
    logContent->setObjectName(QStringLiteral("logContent"));
    auto* contentColumn = new QVBoxLayout(logContent);
    contentColumn->setContentsMargins(0, 0, 0, 0);
    textEdit = logView(logContent);
    contentColumn->addWidget(textEdit, 1);
    auto* searchRow = new QHBoxLayout();
    label = new QLabel(QStringLiteral("SEARCH LOG:"), logContent);
    label->setObjectName(QStringLiteral("label"));
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    txtSearch = new QLineEdit(logContent);
    txtSearch->setObjectName(QStringLiteral("txtSearch"));
    txtSearch->setMinimumHeight(38);
    btnSearch = new QPushButton(QStringLiteral("SEARCH"), logContent);
    btnSearch->setObjectName(QStringLiteral("btnSearch"));
    btnSearch->setMinimumHeight(38);
    chkBxDirection = new QCheckBox(QStringLiteral("Reverse"), logContent);
    chkBxDirection->setObjectName(QStringLiteral("chkBxDirection"));
    searchRow->addWidget(label);
    searchRow->addWidget(txtSearch, 1);
    searchRow->addWidget(btnSearch);
    searchRow->addWidget(chkBxDirection);
    contentColumn->addLayout(searchRow);
    stackedWidget->addWidget(logContent);
    stackedWidget->setCurrentIndex(0);
}
