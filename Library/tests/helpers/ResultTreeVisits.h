#pragma once

// Visitors of the result tree description for the tests: what a walk visits,
// whether every link of a tree holds, and a tree with every key cleared.

#include "Common/structs/db/results/tree/ResultTree.h"

#include <QStringList>

// One line per visit: "<kind> <parent table> > <child table> by <column>".
class VisitRecorder
{
public:
    template<typename Parent, typename Run>
    bool part(Parent& parent, Run& run, int, const char* column)
    {
        add(QStringLiteral("part"), parent, run, column);
        return true;
    }
    template<typename Parent, typename Child, typename ParentKey>
    void owned(Parent& parent, Child& child, ParentKey, const char* column)
    {
        add(QStringLiteral("owned"), parent, child, column);
    }
    template<typename Parent>
    void embedded(Parent& parent, const I_DbRecord& row, const char* column)
    {
        add(QStringLiteral("embedded"), parent, row, column);
    }

    QStringList visits;

private:
    void add(const QString& kind, const I_DbRecord& parent, const I_DbRecord& child, const char* column)
    {
        visits << kind + QLatin1Char(' ') + parent.getTableName() + QStringLiteral(" > ") + child.getTableName()
                      + QStringLiteral(" by ") + QLatin1String(column);
    }
};

// Every link of a tree read from the rows the records write: an owned row
// names its parent's key in its column, and the parent's row names a stored
// part or embedded row by its key. Runs without tests and rows without a key
// are not stored and link nothing.
class LinkCheck
{
public:
    template<typename Parent, typename Run>
    bool part(Parent& parent, Run& run, int, const char* column)
    {
        if (run.results.isEmpty())
            return false;
        named(parent, run, column);
        return true;
    }
    template<typename Parent, typename Child, typename ParentKey>
    void owned(Parent& parent, Child& child, ParentKey, const char* column)
    {
        ++rows;
        if (child.recordKey == 0 || child.toKeyValues().value(QLatin1String(column)) != QString::number(parent.recordKey))
            failures << describe(parent, child, column);
    }
    template<typename Parent>
    void embedded(Parent& parent, const I_DbRecord& row, const char* column)
    {
        if (row.recordKey != 0)
            named(parent, row, column);
    }

    int rows = 0;
    QStringList failures;

private:
    void named(const I_DbRecord& parent, const I_DbRecord& child, const char* column)
    {
        ++rows;
        if (child.recordKey == 0 || parent.toKeyValues().value(QLatin1String(column)) != QString::number(child.recordKey))
            failures << describe(parent, child, column);
    }
    static QString describe(const I_DbRecord& parent, const I_DbRecord& child, const char* column)
    {
        return parent.getTableName() + QStringLiteral(" > ") + child.getTableName() + QStringLiteral(" by ")
               + QLatin1String(column);
    }
};

// Clears every key of the rows below a record, as a tree gathered by a core
// that was never saved.
class KeyClearer
{
public:
    template<typename Parent, typename Run>
    bool part(Parent&, Run& run, int, const char*)
    {
        run.recordKey = 0;
        return true;
    }
    template<typename Parent, typename Child, typename ParentKey>
    void owned(Parent&, Child& child, ParentKey parentKey, const char*)
    {
        child.recordKey = 0;
        child.*parentKey = 0;
    }
    template<typename Parent>
    void embedded(Parent&, I_DbRecord& row, const char*)
    {
        row.recordKey = 0;
    }
};

// Every key of the rows below a record, the record's own first.
class KeyCollector
{
public:
    template<typename Parent, typename Run>
    bool part(Parent&, const Run& run, int, const char*)
    {
        keys << run.recordKey;
        return true;
    }
    template<typename Parent, typename Child, typename ParentKey>
    void owned(Parent&, const Child& child, ParentKey, const char*)
    {
        keys << child.recordKey;
    }
    template<typename Parent>
    void embedded(Parent&, const I_DbRecord& row, const char*)
    {
        keys << row.recordKey;
    }

    QVector<qint64> keys;
};
