#include "SequenceTestRows.h"

#include "Linux/ui/theme/ThemeRole.h"
#include "Linux/ui/kit/TextFit.h"

#include <QDebug>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

SequenceTestRows::SequenceTestRows(QScrollArea* scrollArea, QWidget* list, int rowWidth, const QString& buttonText,
                                   QObject* owner)
    : QObject(owner), scrollArea(scrollArea), list(list), layout(qobject_cast<QVBoxLayout*>(list->layout())),
      rowWidth(rowWidth), buttonText(buttonText)
{
}

SequenceTestRows::~SequenceTestRows()
{
    // The frames go with the page's widgets.
    qDeleteAll(rows);
}

void SequenceTestRows::setTag(SequenceTestRow* row, const TestSetup& setup)
{
    row->txtTag->setText(setup.mtTag.isEmpty() ? setup.getDefaultTag() : setup.mtTag);
}

void SequenceTestRows::setDescription(SequenceTestRow* row, const TestSetup& setup)
{
    row->txtDesc->setText(setup.getDescription());
    row->txtDesc->setCursorPosition(0);
    // The longest descriptions are wider than the box: the user must read
    // which test it is, so the text comes down in size rather than be cut.
    TextFit::fit(row->txtDesc);
}

SequenceTestRow* SequenceTestRows::create(const TestSetup& setup) const
{
    auto* row = new SequenceTestRow;
    row->setup = setup;
    row->grpTestRow = new QGroupBox(list);
    row->grpTestRow->setGeometry(15, 20, rowWidth, 50);
    row->grpTestRow->setMinimumSize(rowWidth, 50);
    row->grpTestRow->setMaximumSize(rowWidth, 50);
    ThemeRole::setRole(row->grpTestRow, QStringLiteral("test"));

    row->lblTestIndex = new QLabel(row->grpTestRow);
    row->lblTestIndex->setObjectName(QStringLiteral("lblTestIndex"));
    row->lblTestIndex->setGeometry(10, 10, 59, 29);
    row->lblTestIndex->setFocusPolicy(Qt::NoFocus);
    row->lblTestIndex->setAlignment(Qt::AlignCenter);
    ThemeRole::setRole(row->lblTestIndex, QStringLiteral("testIndex"));

    row->txtTag = new QLineEdit(row->grpTestRow);
    row->txtTag->setObjectName(QStringLiteral("txtTag"));
    row->txtTag->setGeometry(80, 5, 113, 40);
    row->txtTag->setFocusPolicy(Qt::NoFocus);
    row->txtTag->setAlignment(Qt::AlignCenter);
    setTag(row, setup);
    ThemeRole::setRole(row->txtTag, QStringLiteral("testTxtBox"));

    row->txtDesc = new QLineEdit(row->grpTestRow);
    row->txtDesc->setObjectName(QStringLiteral("txtDesc"));
    row->txtDesc->setGeometry(205, 5, 531, 40);
    row->txtDesc->setFocusPolicy(Qt::NoFocus);
    row->txtDesc->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    ThemeRole::setRole(row->txtDesc, QStringLiteral("testTxtBox"));
    setDescription(row, setup);

    row->button = new QPushButton(buttonText, row->grpTestRow);
    row->button->setGeometry(750, 10, 88, 30);
    row->button->setFocusPolicy(Qt::StrongFocus);
    ThemeRole::setRole(row->button, QStringLiteral("testEditBtn"));
    return row;
}

bool SequenceTestRows::valid(int index, int rowLimit, int itemLimit, const char* where) const
{
    if (index >= 0 && index < rowLimit && index < itemLimit)
        return true;
    qWarning() << where << "Internal Error: " << "Index: " << index << " is not valid!";
    return false;
}

bool SequenceTestRows::insert(int index, SequenceTestRow* row)
{
    if (!valid(index, rows.size() + 1, layout->count(), Q_FUNC_INFO))
        return false;
    rows.insert(index, row);
    layout->insertWidget(index, row->grpTestRow);
    row->grpTestRow->show();
    renumber();
    scrollToLater(index);
    return true;
}

bool SequenceTestRows::remove(int index)
{
    if (!valid(index, rows.size(), layout->count() - 1, Q_FUNC_INFO))
        return false;
    SequenceTestRow* row = rows.takeAt(index);
    layout->removeWidget(row->grpTestRow);
    delete row->grpTestRow;
    delete row;
    renumber();
    return true;
}

bool SequenceTestRows::moveUp(int index)
{
    if (index == 0 || !valid(index, rows.size(), layout->count() - 1, Q_FUNC_INFO))
        return false;
    move(index, index - 1);
    return true;
}

bool SequenceTestRows::moveDown(int index)
{
    if (!valid(index, rows.size() - 1, layout->count() - 2, Q_FUNC_INFO))
        return false;
    move(index, index + 1);
    return true;
}

void SequenceTestRows::move(int from, int to)
{
    SequenceTestRow* row = rows.takeAt(from);
    layout->removeWidget(row->grpTestRow);
    rows.insert(to, row);
    layout->insertWidget(to, row->grpTestRow);
    renumber();
    scrollToLater(to);
}

void SequenceTestRows::clear()
{
    while (!rows.isEmpty())
        remove(0);
}

int SequenceTestRows::indexOfButton(const QObject* button) const
{
    for (int i = 0; i < rows.size(); ++i) {
        if (rows[i]->button == button)
            return i;
    }
    return -1;
}

void SequenceTestRows::renumber()
{
    for (int i = 0; i < rows.size(); ++i)
        rows[i]->lblTestIndex->setText(QString::number(i + 1));
    if (changed)
        changed();
}

void SequenceTestRows::scrollToLater(int index)
{
    QTimer::singleShot(scrollDelayMs, this, [this, index] { updateSliderPosition(index); });
}

void SequenceTestRows::updateSliderPosition(int index)
{
    if (index < 0 || index >= layout->count()) {
        qWarning() << Q_FUNC_INFO << "Internal Error: Index is invalid.";
        return;
    }
    QScrollBar* bar = scrollArea->verticalScrollBar();
    if (index == 0) {
        bar->setValue(0);
        return;
    }
    const QRect item = layout->itemAt(index)->geometry();
    const int bottom = item.top() + item.height();
    const int visible = list->height() - bar->maximum();
    if (bar->value() + visible >= bottom)
        return;
    bar->setValue(bottom - visible + 6);
}

void SequenceTestRows::scrollToTop()
{
    scrollArea->verticalScrollBar()->setValue(0);
}

void SequenceTestRows::scrollToBottom()
{
    QScrollBar* bar = scrollArea->verticalScrollBar();
    bar->setValue(bar->maximum());
}
