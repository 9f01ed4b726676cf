/*
 * Builds form pieces on a bare QWidget and reads back what a user would meet: geometry, theme
 * roles, colours, fonts, texts and ranges. Each test makes its own page, so nothing is shared and
 * the order of tests does not matter. Slots ending in _data fill a table, and Qt Test then runs
 * the slot of the same name once per row. Only the section test shows its page, because it reads
 * pixels and settled layout positions; the others check properties that are set without showing.
 */
#include "Linux/ui/kit/FormParts.h"
#include "Linux/ui/kit/FormSection.h"
#include "Linux/ui/kit/FormTable.h"
#include "Linux/ui/kit/ListPageForm.h"
#include "Linux/ui/kit/SoftKeyRibbon.h"
#include "Linux/ui/theme/Theme.h"
#include "Linux/ui/theme/ThemeRole.h"
#include "helpers/TestRegistry.h"

#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QTimeEdit>
#include <QTest>

class tst_FormKit : public QObject
{
    Q_OBJECT

private slots:
    void sectionTakesTheLooksBand_data();
    void sectionTakesTheLooksBand();
    void ribbonKeys_data();
    void ribbonKeys();
    void tableCells();
    void decimalBoxKeepsItsDecimals_data();
    void decimalBoxKeepsItsDecimals();
    void durationRunsToTheDaysLastSecond();
    void listKeySteps_data();
    void listKeySteps();
    void listPlaces();
};

void tst_FormKit::sectionTakesTheLooksBand_data()
{
    QTest::addColumn<bool>("console");
    QTest::newRow("field tester") << false;
    QTest::newRow("console") << true;
}

// The title band reads white on the look's band colour, over a grid whose
// fields sit under it.
void tst_FormKit::sectionTakesTheLooksBand()
{
    QFETCH(bool, console);
    // The same theme object styles the page and supplies the expected colours, so a changed colour
    // table needs no change here.
    const Theme& theme = console ? Theme::console() : Theme::fieldTester();
    QWidget page;
    theme.applyPage(&page);
    QGroupBox* section = FormSection::create(&page, "grpSection");
    QLabel* title = FormSection::title(section, "lblSection", QStringLiteral("GENERAL"));
    QGridLayout* grid = FormSection::titleOverGrid(section, title);
    auto* field = new QLabel(QStringLiteral("field"), section);
    grid->addWidget(field, 0, 0);
    // The page gets no layout in this test, so the section is sized by hand to fill it; the title
    // and grid then have room to take their real places.
    page.resize(400, 200);
    section->resize(400, 200);
    page.show();
    // Layouts settle when the window is shown, so the height and position checks have to come
    // after this wait.
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    QCOMPARE(ThemeRole::role(section), QStringLiteral("section"));
    QCOMPARE(title->height(), FormSection::titleHeight);
    QVERIFY(field->geometry().top() >= title->geometry().bottom());
    QCOMPARE(title->palette().color(QPalette::WindowText), theme.colour(QStringLiteral("sectionBandText")));
    // The text colour can be read from the palette, but the band itself is checked as painted. The
    // comparison is exact, so the sampled pixel, two in from the right edge and in row 4, has to
    // be free of letters and border.
    const QImage band = title->grab().toImage();
    QCOMPARE(QColor(band.pixel(band.width() - 2, 4)), theme.colour(QStringLiteral("sectionBand")));
}

// A key width of 0 stands for no fixed width, and an end gap of 0 for no gap items at the two ends
// of the row.
void tst_FormKit::ribbonKeys_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<QSize>("keySize");
    QTest::addColumn<int>("endGap");
    QTest::newRow("console: four fixed keys") << 4 << QSize(186, 44) << 0;
    QTest::newRow("field tester: five keys as wide as their text") << 5 << QSize(0, 42) << 12;
}

void tst_FormKit::ribbonKeys()
{
    QFETCH(int, count);
    QFETCH(QSize, keySize);
    QFETCH(int, endGap);
    QWidget window;
    SoftKeyRibbon::Shape shape;
    shape.keys = count;
    shape.keySize = keySize;
    shape.endGap = endGap;
    QVector<QPushButton*> keys;
    // The keys come back through the last argument in left-to-right order, which the object names
    // below confirm: index 0 is btnF1, index 4 is btnF5.
    QGroupBox* row = SoftKeyRibbon::create(&window, shape, &keys);
    QCOMPARE(keys.size(), count);
    QCOMPARE(row->height(), shape.rowHeight);
    for (int i = 0; i < count; ++i) {
        QCOMPARE(keys.at(i)->objectName(), QStringLiteral("btnF%1").arg(i + 1));
        QCOMPARE(ThemeRole::role(keys.at(i)), QStringLiteral("mainButton"));
        QCOMPARE(keys.at(i)->focusPolicy(), Qt::NoFocus);
        QCOMPARE(keys.at(i)->maximumHeight(), keySize.height());
        // With width 186 the maximum must equal it. With width 0 the two must differ, since a
        // maximum of 0 would squeeze the key away to nothing.
        QCOMPARE(keys.at(i)->maximumWidth() == keySize.width(), keySize.width() > 0);
    }
    // The keys spread evenly: the same stretch between each pair, fixed ends.
    auto* layout = qobject_cast<QHBoxLayout*>(row->layout());
    // Stretches and gaps count as layout items beside the keys. Four keys without end gaps give 4
    // + 3 + 0 = 7 items; five keys with them give 5 + 4 + 2 = 11.
    QCOMPARE(layout->count(), count + (count - 1) + (endGap > 0 ? 2 : 0));
}

// Row 0 in the header font, the rest in the content font, as the CT result
// pages drew them before the theme named them.
void tst_FormKit::tableCells()
{
    QWidget page;
    QTableWidget* table = FormTable::create(&page, "tableWidget", QRect(0, 0, 400, 200));
    QCOMPARE(table->editTriggers(), QAbstractItemView::NoEditTriggers);
    QCOMPARE(table->selectionBehavior(), QAbstractItemView::SelectRows);
    // With the last argument true, the cell at row 0, column 1 covers two columns; the second
    // build passes false and expects a span of 1.
    FormTable::build(table, 3, {100, 80, 80}, true);
    QCOMPARE(table->rowCount(), 3);
    QCOMPARE(table->columnCount(), 3);
    QCOMPARE(table->columnSpan(0, 1), 2);
    QCOMPARE(table->columnWidth(1), 80);
    const QFont header(QStringLiteral("Noto Sans"), 16, QFont::Bold);
    const QFont content(QStringLiteral("Noto Sans"), 14, QFont::Bold);
    // Column 2 of row 0 lies under the span, yet its item is read here too, so the build has to
    // create an item for every cell, covered or not.
    for (int c = 0; c < 3; ++c) {
        QCOMPARE(table->item(0, c)->font(), header);
        QCOMPARE(table->item(2, c)->font(), content);
        // The flags are compared as a whole: a cell can be selected, but an added editable flag
        // would fail the test.
        QCOMPARE(table->item(2, c)->flags(), Qt::ItemIsSelectable | Qt::ItemIsEnabled);
    }
    // Built again: fresh cells, no span left over.
    FormTable::build(table, 2, {100, 80}, false);
    // The table shrinks from 3 by 3 to 2 by 2 on the same widget. QTableWidget reports a span of 1
    // for a cell that has none, so 2 here would mean the first build's span survived.
    QCOMPARE(table->columnSpan(0, 1), 1);
    QVERIFY(table->item(1, 1)->text().isEmpty());
}

void tst_FormKit::decimalBoxKeepsItsDecimals_data()
{
    QTest::addColumn<int>("decimals");
    QTest::addColumn<double>("minimum");
    QTest::addColumn<double>("maximum");
    QTest::addColumn<double>("value");
    // QDoubleSpinBox rounds its range and value to the decimals in force when they are set. At the
    // default of two, 0.001 would be stored as 0.00 and 9.999 as 10.00, and raising the decimals
    // later would not bring the digits back, so the decimals must be set first.
    QTest::newRow("a tolerance in thousandths") << 3 << 0.001 << 9.999 << 0.125;
    QTest::newRow("a price in ten-thousandths") << 4 << 0.0 << 100000.0 << 0.1234;
}

// The range and value as given, not rounded to the box's first two decimals.
void tst_FormKit::decimalBoxKeepsItsDecimals()
{
    QFETCH(int, decimals);
    QFETCH(double, minimum);
    QFETCH(double, maximum);
    QFETCH(double, value);
    QWidget page;
    QDoubleSpinBox* box = FormParts::decimalBox(&page, QStringLiteral("spnValue"), decimals, minimum, maximum, value);
    QCOMPARE(box->objectName(), QStringLiteral("spnValue"));
    // QCOMPARE allows doubles a small relative difference. Against 0.0 that leaves no room, so the
    // price row needs a minimum of exactly zero.
    QCOMPARE(box->minimum(), minimum);
    QCOMPARE(box->maximum(), maximum);
    QCOMPARE(box->value(), value);
    QCOMPARE(box->buttonSymbols(), QAbstractSpinBox::NoButtons);
    QCOMPARE(box->alignment(), Qt::Alignment(Qt::AlignCenter));
}

// A duration up to 23:59:59 typed as it shows: one second more is refused.
void tst_FormKit::durationRunsToTheDaysLastSecond()
{
    QWidget page;
    QTimeEdit* edit = FormParts::durationEdit(&page, QStringLiteral("teDuration"));
    QCOMPARE(edit->maximumTime(), QTime(23, 59, 59));
    edit->setTime(QTime(1, 2, 3));
    QCOMPARE(edit->text(), QStringLiteral("01:02:03"));
    // 24:00:00 is not a valid QTime, so milliseconds are the way to pass the maximum with a valid
    // one. The edit has to bring 23:59:59.500 back to 23:59:59.
    edit->setTime(QTime(23, 59, 59, 500));
    QCOMPARE(edit->time(), QTime(23, 59, 59));
}

// Steps are numbered from 1 and joined by the given line break, with none after the last; a step's
// bracketed keys go through the look, brackets included.
void tst_FormKit::listKeySteps_data()
{
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QString>("lineBreak");
    QTest::addColumn<QString>("text");
    QTest::newRow("one step, no key") << QStringList{QStringLiteral("PRESS NOTHING")} << QStringLiteral("<br>")
                                      << QStringLiteral("1. PRESS NOTHING");
    QTest::newRow("two keys in a step")
        << QStringList{QStringLiteral("USE [UP] OR [DOWN] ARROW")} << QStringLiteral("<br>")
        << QStringLiteral("1. USE <k>[UP]</k> OR <k>[DOWN]</k> ARROW");
    QTest::newRow("steps numbered, own line break")
        << QStringList{QStringLiteral("USE [TAB] TO SWITCH"), QStringLiteral("USE [.] TO SET"), QStringLiteral("[ENTER]")}
        << QStringLiteral("<br/>")
        << QStringLiteral("1. USE <k>[TAB]</k> TO SWITCH<br/>2. USE <k>[.]</k> TO SET<br/>3. <k>[ENTER]</k>");
    QTest::newRow("an unclosed bracket is text") << QStringList{QStringLiteral("USE [TAB")} << QStringLiteral("<br>")
                                                 << QStringLiteral("1. USE [TAB");
}

void tst_FormKit::listKeySteps()
{
    QFETCH(QStringList, steps);
    QFETCH(QString, lineBreak);
    QFETCH(QString, text);
    // A marker stands in for the real key styling, so the expected text shows exactly which pieces
    // were handed to the look and that the brackets went with them.
    const auto look = [](const QString& key) { return QStringLiteral("<k>") + key + QStringLiteral("</k>"); };
    QCOMPARE(ListPageForm::keySteps(steps, look, lineBreak), text);
}

// Every part in its place; a part without one keeps the geometry a layout
// would give it.
void tst_FormKit::listPlaces()
{
    QWidget page;
    ListPageForm form;
    ListPageForm::Places places = ListPageForm::widePage(QRect(10, 70, 980, 331));
    // An empty rectangle means that the part has no place of its own, so the bottom group must be
    // left at its first geometry.
    places.bottom = QRect();
    form.setupList(&page, "tblResults", places, QStringLiteral("1. KEYS"));
    QCOMPARE(form.tableWidget->objectName(), QStringLiteral("tblResults"));
    QCOMPARE(form.tableWidget->geometry(), QRect(10, 70, 980, 331));
    // The label starts 2 to the right of the table's left edge and 2 below its end: 10 + 2 = 12
    // and 70 + 331 + 2 = 403.
    QCOMPARE(form.lblEntries->geometry(), QRect(12, 403, 600, 18));
    QCOMPARE(form.lblNote->geometry(), QRect(0, 4, 80, 64));
    QCOMPARE(form.lblInstruction->parentWidget(), form.grpBottom);
    QCOMPARE(form.grpBottom->geometry(), QRect(0, 0, 100, 30)); // Qt's first geometry of a child
    QCOMPARE(form.lblInstruction->text(), QStringLiteral("1. KEYS"));
    // The instruction must be rich text, or the line breaks and key styling that keySteps puts in
    // would show as raw markup.
    QCOMPARE(form.lblInstruction->textFormat(), Qt::RichText);
}

// The class is declared in a .cpp file, so the .moc include that follows has to stay after it: the
// generated code needs the full class definition.
ORVANE_TEST_MAIN(tst_FormKit)
#include "tst_FormKit.moc"
