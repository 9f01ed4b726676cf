/*
 * Tests a table that takes rows as string lists, stripes them, and reports an operator's edits but
 * not its own writes. Each test gets a new table with a four-column header already set, because a
 * row is accepted only with one entry per column. Signal spies count what the table reports. For
 * context menus and custom columns the table asks its owner by signal, so those tests connect a
 * lambda that plays the owner.
 */
#include "Common/ui/utils/u_CustomTableWidget.h"
#include "helpers/TestRegistry.h"
#include "helpers/UiArtefacts.h"

#include <QAction>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>

namespace {
const QStringList header = {QStringLiteral("Station"), QStringLiteral("Meter"), QStringLiteral("Form"),
                            QStringLiteral("Tested")};

// Gives each n its own row, so that comparing a whole row tells which one is at an index. For n =
// 5 it starts ST-0005, MTR7005, 2S; a multiple of 3 gets 16S instead.
QStringList row(int n)
{
    return {QStringLiteral("ST-%1").arg(n, 4, 10, QLatin1Char('0')), QStringLiteral("MTR%1").arg(7000 + n),
            QStringLiteral("%1S").arg(n % 3 ? 2 : 16), QStringLiteral("2024-03-%1").arg(n + 10)};
}

// The cell must hold an item, as the pointer is used unchecked. The name has the form #rrggbb,
// without alpha.
QString backgroundOf(const u_CustomTableWidget& table, int r, int c = 0)
{
    return table.item(r, c)->background().color().name();
}
}

class tst_u_CustomTableWidget : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void setUp();
    void appendNeedsOneEntryPerColumn_data();
    void appendNeedsOneEntryPerColumn();
    void stripes();
    void insertKeepsStripesBelow();
    void insertRefusesBadIndex_data();
    void insertRefusesBadIndex();
    void ownWritesAreNoEdits();
    void operatorEditIsReported();
    void uneditableTableReportsNothing();
    void deleteRemovesFirstSelectedRow();
    void contextMenuFromOwner();
    void noContextMenuWithoutEntries();
    void columnsByName();
    void getRowOutside();
    void customColumns();
    void autoScroll();
    void screenshot();

private:
    std::unique_ptr<u_CustomTableWidget> table;
};

void tst_u_CustomTableWidget::init()
{
    // Without a parent, the table is owned by the unique_ptr alone.
    table = std::make_unique<u_CustomTableWidget>(QRect(10, 10, 780, 400), nullptr);
    table->setHeader(header);
}

void tst_u_CustomTableWidget::setUp()
{
    QVERIFY(!table->verticalHeader()->isVisible());
    QCOMPARE(table->selectionBehavior(), QAbstractItemView::SelectRows);
    QCOMPARE(table->getNumColumns(), 4);
    QTableWidgetItem* title = table->horizontalHeaderItem(1);
    QCOMPARE(title->text(), QStringLiteral("Meter"));
    QCOMPARE(title->background().color(), QColor(255, 230, 153));
    QVERIFY(title->font().bold());
    QCOMPARE(title->font().pointSize(), 16);
    QCOMPARE(title->font().family(), QStringLiteral("Noto Sans"));
}

void tst_u_CustomTableWidget::appendNeedsOneEntryPerColumn_data()
{
    QTest::addColumn<int>("entries");
    QTest::addColumn<int>("rows");
    // A row of the wrong length is dropped whole, neither padded nor cut to fit.
    QTest::newRow("one too few") << 3 << 0;
    QTest::newRow("exact") << 4 << 1;
    QTest::newRow("one too many") << 5 << 0;
}

void tst_u_CustomTableWidget::appendNeedsOneEntryPerColumn()
{
    QFETCH(int, entries);
    QFETCH(int, rows);
    // An uneditable table reports no edits at all, so the zero count below would mean nothing
    // without this.
    table->setEditable(true);
    QSignalSpy edits(table.get(), &u_CustomTableWidget::onCustomTableWidgetCellChanged);
    QSignalSpy widgets(table.get(), &u_CustomTableWidget::getCustomColumnWidget);
    QStringList values;
    for (int i = 0; i < entries; ++i)
        values << QString::number(i);
    table->appendRow(values);
    QCOMPARE(table->getNumRows(), rows);
    QCOMPARE(edits.count(), 0);
    QCOMPARE(widgets.count(), 0);
}

void tst_u_CustomTableWidget::stripes()
{
    for (int i = 0; i < 4; ++i)
        table->appendRow(row(i));
    // Even rows are white and odd ones grey, over the full width, hence the look at the last
    // column too.
    const QStringList expected = {"#ffffff", "#f6f6f6", "#ffffff", "#f6f6f6"};
    for (int r = 0; r < 4; ++r) {
        QCOMPARE(backgroundOf(*table, r), expected.at(r));
        QCOMPARE(backgroundOf(*table, r, 3), expected.at(r));
    }
    QTableWidgetItem* cell = table->item(0, 0);
    QCOMPARE(int(cell->textAlignment()), int(Qt::AlignCenter));
    QVERIFY(cell->font().bold());
    QCOMPARE(cell->font().pointSize(), 14);
    // A table is read-only until setEditable is called, and its items carry that in their flags.
    QVERIFY(!(cell->flags() & Qt::ItemIsEditable));
}

void tst_u_CustomTableWidget::insertKeepsStripesBelow()
{
    for (int i = 0; i < 3; ++i)
        table->appendRow(row(i));
    table->insertRow(1, row(9));
    QCOMPARE(table->getRow(1), row(9));
    // The new row takes the stripe of its index, 1, which is grey. The rows below keep the colours
    // they had: the old row 1 stays grey at index 2 and the old row 2 stays white at 3, so two
    // grey rows meet.
    const QStringList expected = {"#ffffff", "#f6f6f6", "#f6f6f6", "#ffffff"};
    for (int r = 0; r < 4; ++r)
        QCOMPARE(backgroundOf(*table, r), expected.at(r));
    // An index equal to the row count is still valid and adds the row at the end.
    table->insertRow(4, row(8));
    QCOMPARE(table->getRow(4), row(8));
}

void tst_u_CustomTableWidget::insertRefusesBadIndex_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("entries");
    QTest::newRow("negative") << -1 << 4;
    // With two rows in the table, 2 would still append, so 3 is the first index refused.
    QTest::newRow("beyond the end") << 3 << 4;
    QTest::newRow("wrong length") << 1 << 3;
}

void tst_u_CustomTableWidget::insertRefusesBadIndex()
{
    QFETCH(int, index);
    QFETCH(int, entries);
    table->appendRow(row(0));
    table->appendRow(row(1));
    table->insertRow(index, row(5).mid(0, entries));
    QCOMPARE(table->getNumRows(), 2);
}

void tst_u_CustomTableWidget::ownWritesAreNoEdits()
{
    table->setEditable(true);
    QSignalSpy edits(table.get(), &u_CustomTableWidget::onCustomTableWidgetCellChanged);
    table->appendRow(row(0));
    table->appendRow(row(1));
    table->replaceRow(0, row(5));
    table->replaceCell(1, 2, QStringLiteral("9S"));
    // QTableWidget announces a change of colour, font or alignment just as it does one of text, so
    // these setters must be kept from the edit signal as well.
    table->setRowColor(0, Qt::yellow);
    table->setColumnColor(1, Qt::green);
    table->setRowFont(1, QFont(), Qt::red, Qt::AlignLeft, Qt::ItemIsEnabled);
    table->setColumnTextAlignment(2, Qt::AlignRight);
    QCOMPARE(table->getRow(0), row(5));
    QCOMPARE(table->getRow(1).at(2), QStringLiteral("9S"));
    QCOMPARE(edits.count(), 0);
    // Replacing and colouring row 0 must not cost it the editable flag. Row 1 is no use here,
    // since setRowFont gave it flags without that one.
    QVERIFY(table->item(0, 0)->flags() & Qt::ItemIsEditable);
}

void tst_u_CustomTableWidget::operatorEditIsReported()
{
    table->setEditable(true);
    table->appendRow(row(0));
    table->show();
    QVERIFY(QTest::qWaitForWindowExposed(table.get()));
    QSignalSpy edits(table.get(), &u_CustomTableWidget::onCustomTableWidgetCellChanged);
    // Opens a line edit inside the table, which findChild then finds among its descendants.
    table->editItem(table->item(0, 1));
    auto* editor = table->findChild<QLineEdit*>();
    QVERIFY(editor);
    editor->setText(QStringLiteral("MTR1234"));
    QTest::keyClick(editor, Qt::Key_Return);
    // The delegate may commit only once the event loop runs, so the text is polled for. After that
    // the signal must have come once, with row 0 and column 1.
    QTRY_COMPARE(table->getRow(0).at(1), QStringLiteral("MTR1234"));
    QCOMPARE(edits.count(), 1);
    QCOMPARE(edits.first().at(0).toInt(), 0);
    QCOMPARE(edits.first().at(1).toInt(), 1);
}

void tst_u_CustomTableWidget::uneditableTableReportsNothing()
{
    table->appendRow(row(0));
    QSignalSpy edits(table.get(), &u_CustomTableWidget::onCustomTableWidgetCellChanged);
    // Writes to the item directly, past the table's own methods, as an edit would; only the table
    // being uneditable keeps the signal back.
    table->item(0, 0)->setText(QStringLiteral("changed"));
    QCOMPARE(edits.count(), 0);
    // Gives Delete a row to act on, so that the key is ignored for want of editing and not for
    // want of a selection.
    table->setCurrentCell(0, 0);
    QTest::keyClick(table.get(), Qt::Key_Delete);
    QCOMPARE(table->getNumRows(), 1);
}

void tst_u_CustomTableWidget::deleteRemovesFirstSelectedRow()
{
    table->setEditable(true);
    for (int i = 0; i < 4; ++i)
        table->appendRow(row(i));
    // Nothing is selected yet, so the key must remove nothing.
    QTest::keyClick(table.get(), Qt::Key_Delete);
    QCOMPARE(table->getNumRows(), 4);
    table->setSelectionMode(QAbstractItemView::MultiSelection);
    table->selectRow(1);
    table->selectRow(2);
    // One key press removes one row, though two are selected. Row 2 moves up to index 1 and stays
    // selected, so the next press takes it and leaves row 3 there.
    QTest::keyClick(table.get(), Qt::Key_Delete);
    QCOMPARE(table->getNumRows(), 3);
    QCOMPARE(table->getRow(1), row(2));
    QTest::keyClick(table.get(), Qt::Key_Delete);
    QCOMPARE(table->getNumRows(), 2);
    QCOMPARE(table->getRow(1), row(3));
}

void tst_u_CustomTableWidget::contextMenuFromOwner()
{
    table->setContextMenuPolicy(Qt::CustomContextMenu);
    table->show();
    // The list comes by reference and is filled before the emit returns. Each inner list is one
    // group of the menu.
    connect(table.get(), &u_CustomTableWidget::getContextMenu, this, [](QVector<QStringList>& menu) {
        menu << QStringList{QStringLiteral("Edit"), QStringLiteral("Copy & paste")}
             << QStringList{QStringLiteral("Delete"), QStringLiteral("Export")};
    });
    QSignalSpy selected(table.get(), &u_CustomTableWidget::contextMenuSelected);
    // Stands in for a right click, which raises this signal under the custom policy.
    emit table->customContextMenuRequested(QPoint(20, 20));
    // The menu is still there after the emit, as a child of the table, so it must open without
    // blocking.
    auto* menu = table->findChild<QMenu*>();
    QVERIFY(menu);
    QStringList layout;
    for (QAction* action : menu->actions())
        layout << (action->isSeparator() ? QStringLiteral("|") : action->text());
    // A separator follows each group, the last one included. The ampersand is doubled because a
    // single one would mark a shortcut letter in an action's text.
    QCOMPARE(layout, (QStringList{"Edit", "Copy && paste", "|", "Delete", "Export", "|"}));
    menu->actions().at(1)->trigger();
    QCOMPARE(selected.count(), 1);
    // The owner gets its entry back as it gave it, with the single ampersand.
    QCOMPARE(selected.first().at(0).toString(), QStringLiteral("Copy & paste"));
    menu->close();
}

void tst_u_CustomTableWidget::noContextMenuWithoutEntries()
{
    // No owner is connected, so the list of entries stays empty and no menu may be created.
    emit table->customContextMenuRequested(QPoint(20, 20));
    QVERIFY(!table->findChild<QMenu*>());
}

void tst_u_CustomTableWidget::columnsByName()
{
    table->setHeader({QStringLiteral("Value"), QStringLiteral("Unit"), QStringLiteral("Value")});
    table->appendRow({QStringLiteral("1"), QStringLiteral("V"), QStringLiteral("2")});
    // A width set by name applies to both columns called Value, whereas the colour set by name
    // below reaches just the first of them.
    table->setColumnWidth(QStringLiteral("Value"), 123);
    QCOMPARE(table->columnWidth(0), 123);
    QCOMPARE(table->columnWidth(2), 123);
    QVERIFY(table->columnWidth(1) != 123);
    table->setColumnColor(QStringLiteral("Value"), Qt::cyan);
    QCOMPARE(table->item(0, 0)->background().color(), QColor(Qt::cyan));
    QCOMPARE(backgroundOf(*table, 0, 2), QStringLiteral("#ffffff"));
    // A column index out of range and an unknown name must be ignored; the test passes by getting
    // through both calls.
    table->setColumnWidth(7, 50);
    table->setColumnColor(QStringLiteral("Missing"), Qt::red);
}

void tst_u_CustomTableWidget::getRowOutside()
{
    table->appendRow(row(0));
    QCOMPARE(table->getRow(1), QStringList());
    QCOMPARE(table->getRow(-1), QStringList());
    // Clearing the rows keeps the columns, so rows can be added again at once; clearTable removes
    // the columns as well.
    table->clearRows();
    QCOMPARE(table->getNumRows(), 0);
    QCOMPARE(table->getNumColumns(), 4);
    table->clearTable();
    QCOMPARE(table->getNumColumns(), 0);
}

void tst_u_CustomTableWidget::customColumns()
{
    // Must come before setHeader, which puts the custom titles in front of the given ones: 1 + 4 =
    // 5 columns.
    table->setCustomColumns({QStringLiteral("Pick")});
    table->setHeader(header);
    QCOMPARE(table->getNumColumns(), 5);
    QCOMPARE(table->horizontalHeaderItem(0)->text(), QStringLiteral("Pick"));
    QString column;
    QStringList data;
    QWidget* cell = nullptr;
    connect(table.get(), &u_CustomTableWidget::getCustomColumnWidget, this,
            [&](QString colName, int, QStringList rowData, QWidget* cellWidget) {
                column = colName;
                data = rowData;
                cell = cellWidget;
            });
    // The custom column needs an entry to make up the count of five, but its text is dropped: the
    // owner gets the other four, and getRow gives an empty string in its place.
    table->appendRow(QStringList{QStringLiteral("ignored")} + row(1));
    QCOMPARE(column, QStringLiteral("Pick"));
    QCOMPARE(data, row(1));
    QVERIFY(qobject_cast<QScrollArea*>(cell));
    QCOMPARE(cell->objectName(), QStringLiteral("cellWidget"));
    // The owner is handed the very widget that sits in the cell, so whatever it adds there shows
    // in the table.
    QCOMPARE(table->cellWidget(0, 0), cell);
    QCOMPARE(table->getRow(0), QStringList{QString()} + row(1));
    table->setRowColor(0, Qt::red);
    QCOMPARE(table->item(0, 1)->background().color(), QColor(Qt::red));
}

void tst_u_CustomTableWidget::autoScroll()
{
    table->setAutoScrollingEnabled(true);
    table->show();
    QVERIFY(QTest::qWaitForWindowExposed(table.get()));
    // Forty rows are more than 400 pixels of height can show, so the table has to scroll to reach
    // the last one.
    for (int i = 0; i < 40; ++i)
        table->appendRow(row(i));
    QCOMPARE(table->currentRow(), 39);
    QCOMPARE(table->currentColumn(), 0);
    QCOMPARE(table->verticalScrollBar()->value(), table->verticalScrollBar()->maximum());
}

void tst_u_CustomTableWidget::screenshot()
{
    QWidget page;
    page.resize(800, 420);
    page.setStyleSheet(QStringLiteral("background: white;"));
    // Declared after its parent page and so destroyed before it; the other way round the page
    // would delete an object on the stack.
    u_CustomTableWidget stations(QRect(10, 10, 780, 400), &page);
    stations.setHeader(header);
    for (int i = 1; i <= 9; ++i)
        stations.appendRow(row(i));
    // Four columns of 190 make 760, which fits the table's width of 780.
    for (int c = 0; c < header.size(); ++c)
        stations.setColumnWidth(c, 190);
    // Puts a selected row into the picture next to the striped ones.
    stations.selectRow(2);
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    // An empty result from save counts as a failure.
    QVERIFY(!UiArtefacts::save(&page, QStringLiteral("table_striped")).isEmpty());
}

ORVANE_TEST_MAIN(tst_u_CustomTableWidget)
#include "tst_u_CustomTableWidget.moc"
