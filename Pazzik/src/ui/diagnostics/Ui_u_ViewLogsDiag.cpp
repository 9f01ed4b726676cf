#include "Ui_u_ViewLogsDiag.h"

#include "Linux/ui/theme/ThemeRole.h"
#include "ui/PazzikTheme.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>
#include <QWidget>

QPlainTextEdit* Ui_u_ViewLogsDiag::logView(QWidget* parent, const char* name)
{
    auto* view = new QPlainTextEdit(parent);
    view->setObjectName(QLatin1String(name));
    view->setReadOnly(true);
    view->setFocusPolicy(Qt::StrongFocus);
    ThemeRole::setRole(view, QStringLiteral("viewLog"));
    return view;
}

void Ui_u_ViewLogsDiag::setupUi(QWidget* page)
{
    page->setObjectName(QStringLiteral("u_ViewLogsDiag"));
    page->resize(1000, 500);
    page->setMinimumSize(800, 385);
    page->setMaximumSize(1000, 500);
    PazzikTheme::applyPageLook(page, QStringLiteral("u_ViewLogsDiag"));
    verticalLayout = new QVBoxLayout(page);
    verticalLayout->setContentsMargins(6, 4, 6, 4);
    stackedWidget = new QStackedWidget(page);
    stackedWidget->setObjectName(QStringLiteral("stackedWidget"));
    stackedWidget->setFrameShape(QFrame::NoFrame);
    verticalLayout->addWidget(stackedWidget);

    logList = new QWidget();
    logList->setObjectName(QStringLiteral("logList"));
    listLayout = new QVBoxLayout(logList);
    listLayout->setContentsMargins(0, 0, 0, 0);
    tableWidget = new QWidget(logList);
    tableWidget->setObjectName(QStringLiteral("tableWidget"));
    tableWidget->setGeometry(0, 0, 988, 492);
    listLayout->addWidget(tableWidget);
    stackedWidget->addWidget(logList);

    logContent = new QWidget();
    logContent->setObjectName(QStringLiteral("logContent"));
    auto* contentLayout = new QVBoxLayout(logContent);
    contentLayout->setContentsMargins(0, 0, 0, 0);
    contentLayout->setSpacing(4);
    groupBox = new QGroupBox(logContent);
    groupBox->setObjectName(QStringLiteral("groupBox"));
    auto* groupLayout = new QVBoxLayout(groupBox);
    groupLayout->setContentsMargins(8, 4, 8, 6);
    groupLayout->setSpacing(4);
    auto* searchRow = new QHBoxLayout();
    label = new QLabel(QStringLiteral("SEARCH LOG:"), groupBox);
    label->setObjectName(QStringLiteral("label"));
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    txtSearch = new QLineEdit(groupBox);
    txtSearch->setObjectName(QStringLiteral("txtSearch"));
    txtSearch->setMinimumHeight(34);
    btnSearch = new QPushButton(QStringLiteral("SEARCH"), groupBox);
    btnSearch->setObjectName(QStringLiteral("btnSearch"));
    btnSearch->setMinimumHeight(34);
    chkBxDirection = new QCheckBox(QStringLiteral("Reverse"), groupBox);
    chkBxDirection->setObjectName(QStringLiteral("chkBxDirection"));
    searchRow->addWidget(label);
    searchRow->addWidget(txtSearch, 1);
    searchRow->addWidget(btnSearch);
    searchRow->addWidget(chkBxDirection);
    groupLayout->addLayout(searchRow);
    textEdit = logView(groupBox, "textEdit");
    groupLayout->addWidget(textEdit, 1);
    contentLayout->addWidget(groupBox);
    stackedWidget->addWidget(logContent);
    stackedWidget->setCurrentIndex(0);
}
