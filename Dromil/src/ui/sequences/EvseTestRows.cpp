#include "EvseTestRows.h"

#include "Linux/ui/Iu_Page.h"
#include "Linux/ui/theme/ThemeRole.h"

#include <QDebug>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTime>
#include <QTimer>
#include <QVBoxLayout>

namespace {
QLineEdit* evseRowBox(QWidget* parent, const char* name, const QRect& geometry, Qt::Alignment alignment)
{
    auto* box = new QLineEdit(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setGeometry(geometry);
    box->setAlignment(alignment);
    box->setEnabled(false);
    ThemeRole::setRole(box, QStringLiteral("testTxtBox"));
    return box;
}

// Number formatting of the pages, reached without a page.
class EvseRowFormat : public Iu_Page
{
public:
    using Iu_Page::numToStringFmt;
};
}

EvseTestRows::EvseTestRows(QScrollArea* scrollArea, QWidget* list, const QSize& rowSize, const QString& buttonText,
                           ValuesShown valuesShown, QObject* owner)
    : QObject(owner), scrollArea(scrollArea), list(list), layout(qobject_cast<QVBoxLayout*>(list->layout())),
      rowSize(rowSize), buttonText(buttonText), valuesShown(valuesShown)
{
}

EvseTestRows::~EvseTestRows()
{
    // The frames go with the page's widgets.
    qDeleteAll(rows);
}

QString EvseTestRows::testName(const TestSetup& setup)
{
    switch (setup.testType) {
    case TestSetup::EvseSimulation:
        return setup.evseSimTestName;
    case TestSetup::EvseManInTheMiddle:
        return QStringLiteral("MITM");
    case TestSetup::EvseGfci:
        return QStringLiteral("GFCI");
    case TestSetup::EvseDiode:
        return QStringLiteral("DIODE");
    default:
        return QString();
    }
}

void EvseTestRows::placeKey(QPushButton* key, int rightMargin)
{
    constexpr int formWidth = 92;
    constexpr int formHeight = 30;
    key->resize(formWidth, formHeight);
    // The sheet's least size is the key's once polished.
    key->ensurePolished();
    const QWidget* row = key->parentWidget();
    const QSize size = key->size().expandedTo(key->minimumSize());
    key->setGeometry(row->width() - rightMargin - size.width(), (row->height() - size.height()) / 2, size.width(),
                     size.height());
}

EvseTestRow* EvseTestRows::create(const TestSetup& setup) const
{
    auto* row = new EvseTestRow;
    row->setup = setup;
    row->grpTestRow = new QGroupBox(list);
    row->grpTestRow->setFixedSize(rowSize);
    ThemeRole::setRole(row->grpTestRow, QStringLiteral("test"));
    QWidget* box = row->grpTestRow;
    const int top = (rowSize.height() - 36) / 2;

    row->lblTestIndex = new QLabel(box);
    row->lblTestIndex->setObjectName(QStringLiteral("lblTestIndex"));
    row->lblTestIndex->setGeometry(6, top + 3, 60, 30);
    row->lblTestIndex->setAlignment(Qt::AlignCenter);
    row->lblTestIndex->setFocusPolicy(Qt::NoFocus);
    ThemeRole::setRole(row->lblTestIndex, QStringLiteral("testIndex"));
    row->txtDesc = evseRowBox(box, "txtDesc", QRect(78, top, 200, 36), Qt::AlignLeft | Qt::AlignVCenter);
    row->txtIter = evseRowBox(box, "txtIter", QRect(286, top, 90, 36), Qt::AlignCenter);
    row->txtLoad = evseRowBox(box, "txtLoad", QRect(384, top, 90, 36), Qt::AlignRight | Qt::AlignVCenter);
    row->lblLoadSign = new QLabel(box);
    row->lblLoadSign->setObjectName(QStringLiteral("lblLoadSign"));
    row->lblLoadSign->setGeometry(474, top, 36, 36);
    row->lblLoadSign->setAlignment(Qt::AlignCenter);
    row->lblLoadSign->setFocusPolicy(Qt::NoFocus);
    ThemeRole::setRole(row->lblLoadSign, QStringLiteral("loadSign"));
    row->txtTime = evseRowBox(box, "txtTime", QRect(518, top, 110, 36), Qt::AlignCenter);
    row->txtEnergy = evseRowBox(box, "txtEnergy", QRect(636, top, 100, 36), Qt::AlignCenter);
    row->button = new QPushButton(buttonText, box);
    row->button->setFocusPolicy(Qt::StrongFocus);
    ThemeRole::setRole(row->button, QStringLiteral("testEditBtn"));
    placeKey(row->button, 10);
    show(row);
    return row;
}

void EvseTestRows::show(EvseTestRow* row) const
{
    const TestSetup& setup = row->setup;
    const double current = setup.evseSimTargetCurrent;
    row->txtDesc->setText(testName(setup));
    row->txtIter->setText(EvseRowFormat::numToStringFmt(setup.testIterations, 0));
    row->txtLoad->setText(EvseRowFormat::numToStringFmt(qAbs(current), 2));
    row->lblLoadSign->setText(current >= 0 ? QStringLiteral("A") : QStringLiteral("%"));
    // Whole seconds as a time of day: a day or more wraps.
    row->txtTime->setText(QTime(0, 0).addSecs(int(setup.evseSimTargetSeconds)).toString(QStringLiteral("HH:mm:ss")));
    row->txtEnergy->setText(EvseRowFormat::numToStringFmt(setup.evseSimTargetEnergy / 1000.0, 3));

    bool loadShown = true;
    bool timeShown = true;
    if (valuesShown == ValuesShown::ByName) {
        // By the name shown: the stored GFCI and diode tests carry no test name.
        const QString name = row->txtDesc->text();
        loadShown = timeShown = name != QLatin1String("DIODE") && name != QLatin1String("GFCI");
    } else {
        loadShown = setup.testType == TestSetup::EvseSimulation;
        timeShown = loadShown || setup.testType == TestSetup::EvseManInTheMiddle;
    }
    row->txtLoad->setVisible(loadShown);
    row->lblLoadSign->setVisible(loadShown);
    row->txtTime->setVisible(timeShown);
    row->txtEnergy->setVisible(timeShown);
}

bool EvseTestRows::valid(bool ok, int index, const char* where) const
{
    if (!ok)
        qWarning() << where << "Internal Error: " << "Index: " << index << " is not valid!";
    return ok;
}

bool EvseTestRows::insert(int index, EvseTestRow* row)
{
    if (!valid(index >= 0 && index <= rows.size() && index < layout->count(), index, Q_FUNC_INFO))
        return false;
    rows.insert(index, row);
    layout->insertWidget(index, row->grpTestRow);
    renumber();
    scrollToLater(index);
    return true;
}

bool EvseTestRows::remove(int index)
{
    if (!valid(index >= 0 && index < rows.size() && index < layout->count() - 1, index, Q_FUNC_INFO))
        return false;
    EvseTestRow* row = rows.takeAt(index);
    layout->removeWidget(row->grpTestRow);
    delete row->grpTestRow;
    delete row;
    renumber();
    return true;
}

bool EvseTestRows::moveUp(int index)
{
    if (!valid(index > 0 && index < rows.size(), index, Q_FUNC_INFO))
        return false;
    move(index, index - 1);
    return true;
}

bool EvseTestRows::moveDown(int index)
{
    if (!valid(index >= 0 && index < rows.size() - 1, index, Q_FUNC_INFO))
        return false;
    move(index, index + 1);
    return true;
}

void EvseTestRows::move(int from, int to)
{
    EvseTestRow* row = rows.takeAt(from);
    layout->removeWidget(row->grpTestRow);
    rows.insert(to, row);
    layout->insertWidget(to, row->grpTestRow);
    renumber();
    scrollToLater(to);
}

void EvseTestRows::clear()
{
    while (!rows.isEmpty())
        remove(0);
}

int EvseTestRows::indexOfButton(const QObject* button) const
{
    for (int i = 0; i < rows.size(); ++i)
        if (rows[i]->button == button)
            return i;
    return -1;
}

void EvseTestRows::renumber()
{
    for (int i = 0; i < rows.size(); ++i)
        rows[i]->lblTestIndex->setText(QString::number(i + 1));
    if (changed)
        changed();
}

void EvseTestRows::scrollToLater(int index)
{
    QTimer::singleShot(scrollDelayMs, this, [this, index] { updateSliderPosition(index); });
}

void EvseTestRows::updateSliderPosition(int index)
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
    const int end = item.top() + item.height();
    const int visible = list->height() - bar->maximum();
    if (end > bar->value() + visible)
        bar->setValue(end - visible + 6);
}

void EvseTestRows::scrollToTop()
{
    scrollArea->verticalScrollBar()->setValue(0);
}

void EvseTestRows::scrollToBottom()
{
    QScrollBar* bar = scrollArea->verticalScrollBar();
    bar->setValue(bar->maximum());
}
