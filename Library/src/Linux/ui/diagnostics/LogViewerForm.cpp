/*
 * Builds a log viewer as a stack of two pages: the list of logs at index 0, and one log's text
 * with its search row at index 1. build() makes the stack before it calls buildList(), which adds
 * its page there, and the order of the two additions fixes the indexes. The measures choose
 * whether the search row sits above the text inside a group or below it without one.
 */
#include "LogViewerForm.h"

#include "Common/ui/utils/u_CustomTableWidget.h"
#include "Linux/ui/theme/ThemeRole.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

QPlainTextEdit* LogViewerForm::textView(QWidget* parent, const QString& name)
{
    auto* view = new QPlainTextEdit(parent);
    view->setObjectName(name);
    view->setReadOnly(true);
    ThemeRole::setRole(view, QStringLiteral("viewLog"));
    return view;
}

void LogViewerForm::build(QWidget* page, QVBoxLayout* column, const Measures& measures)
{
    stackedWidget = new QStackedWidget(page);
    stackedWidget->setObjectName(QStringLiteral("stackedWidget"));
    if (measures.framelessStack)
        stackedWidget->setFrameShape(QFrame::NoFrame);
    column->addWidget(stackedWidget);
    buildList(measures);

    // Made without a parent; adding it to the stack below gives it its owner.
    logContent = new QWidget();
    logContent->setObjectName(QStringLiteral("logContent"));
    auto* contentColumn = new QVBoxLayout(logContent);
    contentColumn->setContentsMargins(0, 0, 0, 0);
    if (measures.searchAboveText) {
        contentColumn->setSpacing(4);
        // Set in this layout only; the other branch makes no group and leaves the pointer as it
        // was.
        groupBox = new QGroupBox(logContent);
        groupBox->setObjectName(QStringLiteral("groupBox"));
        // The new group has no layout yet, so buildSearchRow makes its column and returns it; the
        // text added next lands under the row.
        auto* groupColumn = buildSearchRow(groupBox, measures);
        groupColumn->setContentsMargins(8, 4, 8, 6);
        groupColumn->setSpacing(4);
        textEdit = textView(groupBox, QStringLiteral("textEdit"));
        groupColumn->addWidget(textEdit, 1);
        contentColumn->addWidget(groupBox);
    } else {
        textEdit = textView(logContent, QStringLiteral("textEdit"));
        contentColumn->addWidget(textEdit, 1);
        // Here the parent already has contentColumn, so the row is appended to it. Called before
        // the text is added, it would end up above.
        buildSearchRow(logContent, measures);
    }
    stackedWidget->addWidget(logContent);
    stackedWidget->setCurrentIndex(0);
}

void LogViewerForm::buildList(const Measures& measures)
{
    logList = new QWidget();
    logList->setObjectName(QStringLiteral("logList"));
    listColumn = new QVBoxLayout(logList);
    listColumn->setContentsMargins(0, 0, 0, 0);
    logListTable = new u_CustomTableWidget(measures.listRect, logList);
    logListTable->setObjectName(QStringLiteral("logListTable"));
    logListTable->setHeader({QStringLiteral("LOG LIST")});
    // A given width is set on the only column; otherwise the table expands and its header
    // stretches the column across it.
    if (measures.listColumnWidth > 0) {
        logListTable->setColumnWidth(0, measures.listColumnWidth);
    } else {
        logListTable->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        logListTable->setAutoScrollingEnabled(true);
        logListTable->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    }
    listColumn->addWidget(logListTable);
    stackedWidget->addWidget(logList);
}

// The search row is added to the parent's column, made here when the parent
// has none yet; that column is returned.
QVBoxLayout* LogViewerForm::buildSearchRow(QWidget* parent, const Measures& measures)
{
    // The parent must have either a vertical box layout or none: Qt does not replace a layout
    // already installed when another is made for the same widget.
    auto* column = qobject_cast<QVBoxLayout*>(parent->layout());
    if (!column)
        column = new QVBoxLayout(parent);
    auto* searchRow = new QHBoxLayout();
    label = new QLabel(QStringLiteral("SEARCH LOG:"), parent);
    label->setObjectName(QStringLiteral("label"));
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    txtSearch = new QLineEdit(parent);
    txtSearch->setObjectName(QStringLiteral("txtSearch"));
    txtSearch->setMinimumHeight(measures.searchHeight);
    btnSearch = new QPushButton(QStringLiteral("SEARCH"), parent);
    btnSearch->setObjectName(QStringLiteral("btnSearch"));
    if (measures.tallSearchButton)
        btnSearch->setMinimumHeight(measures.searchHeight);
    chkBxDirection = new QCheckBox(QStringLiteral("Reverse"), parent);
    chkBxDirection->setObjectName(QStringLiteral("chkBxDirection"));
    searchRow->addWidget(label);
    // The stretch gives the search field the width the label, button and check box leave over.
    searchRow->addWidget(txtSearch, 1);
    searchRow->addWidget(btnSearch);
    searchRow->addWidget(chkBxDirection);
    column->addLayout(searchRow);
    return column;
}
