#pragma once

#include <QRect>
#include <QString>
#include <QStringList>

#include <functional>

class QGroupBox;
class QLabel;
class QWidget;

// The part every list page has under its own top row: the place of its
// table (the page puts its table widget there), the entries line and the
// note box with the key instructions. A page's form derives from it, makes
// its top row and gives the places and the instructions.
class ListPageForm
{
public:
    struct Places
    {
        QRect table;
        QRect entries;
        QRect bottom;
        QRect note;
        QRect instruction;
    };
    // A 1000 x 500 page's places under a table at 'table'.
    static Places widePage(const QRect& table);

    QWidget* tableWidget = nullptr;
    QLabel* lblEntries = nullptr;
    QGroupBox* grpBottom = nullptr;
    QLabel* lblNote = nullptr;
    QLabel* lblInstruction = nullptr;

    // A null place leaves that part to the page's layout.
    void setupList(QWidget* page, const char* tableName, const Places& places, const QString& instructions);

    // "1. USE [TAB] TO ..." from "USE [TAB] TO ...": the steps numbered and
    // joined by lineBreak, every bracketed key in the program's key look.
    static QString keySteps(const QStringList& steps, const std::function<QString(const QString&)>& keyLook,
                            const QString& lineBreak = QStringLiteral("<br>"));
};
