#pragma once

#include <QVector>

class QWidget;

// TAB walks a form's fields in the order given: each after the one before.
class TabChain
{
public:
    TabChain() = delete;

    static void link(const QVector<QWidget*>& fields);
};
