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

SequenceTestRows::SequenceTestRows(QScrollArea* scrollArea, QWidget* rowList, int width, const QString& text,
                                   QObject* owner)
    : TestRowList(scrollArea, rowList, {true, true}, owner), list(rowList), rowWidth(width), buttonText(text)
{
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
