#pragma once

#include <QRect>
#include <QString>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QStackedWidget;
class QVBoxLayout;
class QWidget;
class u_CustomTableWidget;

// The widgets of a log viewer: the list of log files (index 0) and one
// file's text with its search row (index 1). A program's form puts it in its
// page frame and chooses the few measures below; the looks come from roles.
class LogViewerForm
{
public:
    struct Measures
    {
        // The list's first geometry, as the table takes it before layout.
        QRect listRect;
        // 0 stretches the one column and scrolls to the selection.
        int listColumnWidth = 0;
        int searchHeight = 38;
        bool tallSearchButton = false;
        bool framelessStack = false;
        // The search row above the text, both in a group box.
        bool searchAboveText = false;
    };

    // A read-only text view in the "viewLog" look.
    static QPlainTextEdit* textView(QWidget* parent, const QString& name);

    void build(QWidget* page, QVBoxLayout* column, const Measures& measures);

    QStackedWidget* stackedWidget = nullptr;
    QWidget* logList = nullptr;
    QVBoxLayout* listColumn = nullptr;
    u_CustomTableWidget* logListTable = nullptr;
    QWidget* logContent = nullptr;
    QGroupBox* groupBox = nullptr;
    QPlainTextEdit* textEdit = nullptr;
    QLabel* label = nullptr;
    QLineEdit* txtSearch = nullptr;
    QPushButton* btnSearch = nullptr;
    QCheckBox* chkBxDirection = nullptr;

private:
    void buildList(const Measures& measures);
    QVBoxLayout* buildSearchRow(QWidget* parent, const Measures& measures);
};
