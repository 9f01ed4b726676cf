#include "EvseTestRows.h"

#include "Linux/ui/kit/FormParts.h"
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
    auto* box = FormParts::named<QLineEdit>(parent, QString::fromLatin1(name));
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

EvseTestRows::EvseTestRows(QScrollArea* scrollArea, QWidget* rowList, const QSize& size, const QString& text,
                           ValuesShown shown, QObject* owner)
    : TestRowList(scrollArea, rowList, {false, false}, owner), list(rowList), rowSize(size), buttonText(text),
      valuesShown(shown)
{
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
