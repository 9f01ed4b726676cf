#include "Ui_u_ViewLogsDiag.h"

#include "Linux/ui/theme/ThemeRole.h"
#include "ui/KevaruFormParts.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

void Ui_u_ViewLogsDiag::setupUi(QWidget* page)
{
    auto* column = KevaruFormParts::pageColumn(page, QStringLiteral("u_ViewLogsDiag"));
    stackedWidget = new QStackedWidget(page);
    stackedWidget->setObjectName(QStringLiteral("stackedWidget"));
    column->addWidget(stackedWidget);

    logList = new QWidget();
    logList->setObjectName(QStringLiteral("logList"));
    listColumn = new QVBoxLayout(logList);
    listColumn->setContentsMargins(0, 0, 0, 0);
    tableWidget = new QWidget(logList);
    tableWidget->setObjectName(QStringLiteral("tableWidget"));
    tableWidget->setGeometry(0, 0, 992, 492);
    listColumn->addWidget(tableWidget);
    stackedWidget->addWidget(logList);

    logContent = new QWidget();
    logContent->setObjectName(QStringLiteral("logContent"));
    auto* contentColumn = new QVBoxLayout(logContent);
    contentColumn->setContentsMargins(0, 0, 0, 0);
    textEdit = new QPlainTextEdit(logContent);
    textEdit->setObjectName(QStringLiteral("textEdit"));
    textEdit->setReadOnly(true);
    ThemeRole::setRole(textEdit, QStringLiteral("viewLog"));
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
