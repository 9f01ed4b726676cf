/*
 * Shows the stored sequences a page at a time and keeps mSeqList in step with the table, so that a
 * table row is also the index of its sequence. Changes of the search text or the page set
 * currentOffset and then call refreshTableDataAndButtons, which rebuilds the list, the table, the
 * entries label and the function keys. Opening and deleting start from the table's current row and
 * look the sequence up in mSeqList. A sequence handed back through saveSeqData waits in mSavedSeq
 * until processShowEvent lists it and puts the cursor on it.
 */
#include "u_SequenceLibrary.h"

#include "Common/database/DatabaseHandle.h"
#include "Common/ui/utils/u_CustomTableWidget.h"
#include "Linux/ui/popups/u_MessageBox.h"
#include "Ui_u_SequenceLibrary.h"
#include "Common/ui/utils/PagedListTools.h"
#include "u_SequenceEditor.h"
#include "ui/u_MainWindow.h"

#include <QDateTime>
#include <QDebug>
#include <QEvent>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QTableWidgetItem>

namespace {
// Every search mark of the template takes the same bound value.
const QString searchPlaceholder = QStringLiteral("'${SEARCH_STR}'");

// The template with its sort filled and its search marks bound, read once.
const QString& baseQuery()
{
    // The static lambda runs on the first call and later calls return the same text. The column,
    // limit and offset marks stay in it for pageQuery to fill.
    static const QString text = [] {
        QString sql = DatabaseHandle::openAndReadSqlFile(
            QStringLiteral(":/Library/DB/helper/dbTable/searchKevaruSequence.sql"));
        sql.replace(QStringLiteral("${ORDER_BY_COLUMN}"), QStringLiteral("\"Sequence Name\""));
        sql.replace(QStringLiteral("${ASC_DESC}"), QStringLiteral("DESC"));
        // The mark is replaced together with its quotes, since a question mark inside quotes would
        // be plain text to SQLite and not a parameter.
        sql.replace(searchPlaceholder, QStringLiteral("?"));
        return sql;
    }();
    return text;
}

// Works on a copy of the base text, so one template serves both the count and the page query. The
// arguments become part of the SQL itself, which is why callers pass fixed column lists and
// numbers here and hand the search text over as a bound value.
QString pageQuery(const QString& columns, const QString& limit, const QString& offset)
{
    QString sql = baseQuery();
    sql.replace(QStringLiteral("${COLUMNS_LIST}"), columns);
    sql.replace(QStringLiteral("${LIMIT_NUM}"), limit);
    sql.replace(QStringLiteral("${OFFSET_NUM}"), offset);
    return sql;
}
}

u_SequenceLibrary::u_SequenceLibrary(u_MainWindow* window) : FormOwner(window)
{
    ui->setupUi(this);
    pageState.pageTitle = QStringLiteral("SEQUENCE LIBRARY");
    // The form's own table only marks the place: its geometry is read before it is deleted, and
    // the custom table takes over the rectangle.
    const QRect place = ui->tblLibrary->geometry();
    tblSeqList = new u_CustomTableWidget(place, this);
    tblSeqList->setObjectName(QStringLiteral("tblSeqList"));
    tblSeqList->setSelectionMode(QAbstractItemView::SingleSelection);
    delete ui->tblLibrary;
    ui->tblLibrary = nullptr;
    tblSeqList->setHeader({QStringLiteral("Sequence Name"), QStringLiteral("# Of Tests"), QStringLiteral("Service"),
                           QStringLiteral("Tolerance")});
    // The four widths are shares of one seventh of the usable width: 2.8 + 1 + 2 + 1.2 = 7. With a
    // place 709 pixels wide, w is (708 - 9) / 7 = 99 and the columns get 277, 99, 198 and 118,
    // together 692, so rounding down keeps them inside the table.
    const int w = (place.right() - place.left() - 9) / 7;
    tblSeqList->setColumnWidth(0, int(w * 2.8));
    tblSeqList->setColumnWidth(1, w);
    tblSeqList->setColumnWidth(2, 2 * w);
    tblSeqList->setColumnWidth(3, int(w * 1.2));
    // Ten rows a page, all in view.
    tblSeqList->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    tblSeqList->verticalHeader()->setMinimumSectionSize(20);
    // The height left after header, frame and a margin of 12 is split over the rows, rounded down
    // so that a full page fits. A height of 412 with a header of 30 and a frame of 1 leaves 368,
    // so 36 for a row.
    tblSeqList->verticalHeader()->setDefaultSectionSize(
        (place.height() - tblSeqList->horizontalHeader()->sizeHint().height() - 2 * tblSeqList->frameWidth() - 12)
        / rowsPerPage);
    QWidget::setTabOrder(ui->txtSearch, tblSeqList);
    initTabGrpOrder({ui->txtSearch, tblSeqList});
    installKeypadFilter();
    tblSeqList->installEventFilter(this);
    connect(ui->txtSearch, &QLineEdit::textChanged, this, &u_SequenceLibrary::on_txtSearch_textChanged);
    // Return and Enter come here as well as F2, so the button state is asked first: without a
    // focused table there is nothing to edit. The sequence is read again by its key and put into
    // the editor before the page changes.
    const auto openSelected = [this] {
        const int row = tblSeqList->currentRow();
        if (isButtonEnabled(F2) && row >= 0 && row < mSeqList.size()) {
            const Sequence sequence = myDB().getSequence(mSeqList[row].recordKey);
            if (auto* editor = qobject_cast<u_SequenceEditor*>(getPageWidget(QStringLiteral("u_SequenceEditor"))))
                editor->mSeqData = sequence;
            gotoPage(QStringLiteral("u_SequenceEditor"), true);
        }
    };
    setKeys({{Qt::Key_Return, openSelected},
             {Qt::Key_Enter, openSelected},
             {Qt::Key_F2, openSelected},
             {Qt::Key_F1, [this] { gotoPage(QStringLiteral("u_SequenceEditor"), true); }},
             {Qt::Key_F3,
              [this] {
                  // The button state is tested before the question is put, and 1 is the answer for
                  // the first choice, YES.
                  if (isButtonEnabled(F3)
                      && showYesNoMsgBox(QStringLiteral("Are you sure you want to delete this sequence?"),
                                         QStringLiteral("YES"), QStringLiteral("NO"), true)
                             == 1) {
                      deleteCurrentRow();
                      // Going back to the first page avoids an empty one: with 21 entries and
                      // offset 20, deleting the last entry would leave nothing to show at that
                      // offset.
                      currentOffset = 0;
                      refreshTableDataAndButtons();
                  }
              }},
             {Qt::Key_F4,
              [this] {
                  currentOffset -= rowsPerPage;
                  refreshTableDataAndButtons();
              },
              F4},
             {Qt::Key_F5,
              [this] {
                  currentOffset += rowsPerPage;
                  refreshTableDataAndButtons();
              },
              F5},
             {Qt::Key_PageUp, [this] { gotoPage(QStringLiteral("u_SiteDatabase"), false); }}});
}

// The offset belongs to the previous result and may lie past the end of the new one, so a changed
// text starts again at the first page.
void u_SequenceLibrary::on_txtSearch_textChanged(const QString& searchText)
{
    Q_UNUSED(searchText)
    currentOffset = 0;
    refreshTableDataAndButtons();
}

void u_SequenceLibrary::refreshUI()
{
    currentOffset = 0;
    refreshTableDataAndButtons();
}

void u_SequenceLibrary::refreshTableDataAndButtons()
{
    const QString pattern = QStringLiteral("%") + ui->txtSearch->text().trimmed() + QStringLiteral("%");
    // One value is needed for each question mark, so the template must hold no question mark
    // besides the replaced search marks. The typed text is trimmed first: " abc " is bound as
    // %abc%, and an empty field as %%.
    const QVariantList values = PagedListTools::repeated(baseQuery().count(QLatin1Char('?')), pattern);
    tblSeqList->clearRows();
    mSeqList.clear();

    // SQLite takes a negative limit as no limit, so the count covers the whole filtered result and
    // not one page.
    const QString countSql = pageQuery(QStringLiteral("COUNT(1) As numRecords"), QStringLiteral("-1"),
                                       QStringLiteral("0"));
    KeyValueArray rows;
    ErrorCodeString result = myDB().querySqlite3(countSql, values, &rows);
    if (result.errorCode != 0) {
        qWarning() << Q_FUNC_INFO << "Failed to get number of sequences from DB: " << result.errorString
                   << "\n** query: " << countSql;
        return;
    }
    const int total = rows.isEmpty() ? 0 : rows.first().value(QStringLiteral("numRecords")).toInt();
    rows.clear();
    if (total != 0) {
        const QString sql = pageQuery(QStringLiteral("[Sequence Name], [# Of Tests], Service, Tolerance"),
                                      QString::number(rowsPerPage), QString::number(currentOffset));
        result = myDB().querySqlite3(sql, values, &rows);
        if (result.errorCode != 0)
            qWarning() << Q_FUNC_INFO << "Failed to get sequences records from DB: " << result.errorString
                       << "\n** query: " << sql;
    }
    for (const KeyValues& row : qAsConst(rows)) {
        const QString name = row.value(QStringLiteral("Sequence Name"));
        // The page query gives just the four shown columns, so the full sequence is fetched by
        // name for later editing or deleting.
        const Sequence sequence = myDB().getSequence(name, Sequence::FEXO19);
        // A record key of 0 means that nothing was found. Such a row is left out of both the list
        // and the table, or the row numbers would no longer match the indexes of mSeqList.
        if (sequence.recordKey == 0) {
            qWarning() << Q_FUNC_INFO << "Failed to get seqeunce record from DB with name " << name;
            continue;
        }
        mSeqList << sequence;
        tblSeqList->appendRow({name, row.value(QStringLiteral("# Of Tests")), row.value(QStringLiteral("Service")),
                               QString::number(row.value(QStringLiteral("Tolerance")).toDouble(), 'f', 2)});
        if (QTableWidgetItem* first = tblSeqList->item(tblSeqList->rowCount() - 1, 0))
            first->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    }

    ui->lblEntries->setText(total == 0 ? QStringLiteral("No entry found in database")
                                       : PagedListTools::entries(total, currentOffset, mSeqList.size(),
                                                                   QStringLiteral("Showing last entry of %1 entries")));
    const bool hasRows = tblSeqList->getNumRows() > 0;
    // With 25 entries, offset 0 offers NEXT (25 > 10), offset 10 offers both, and offset 20 offers
    // PREV alone, as 25 > 30 is false.
    const bool prev = currentOffset > 9;
    const bool next = total > currentOffset + rowsPerPage;
    setButton(F1, QStringLiteral("NEW"), true);
    setButton(F2, hasRows ? QStringLiteral("EDIT") : QString(), hasRows);
    setButton(F3, hasRows ? QStringLiteral("DELETE") : QString(), hasRows);
    setButton(F4, prev ? QStringLiteral("PREV") : QString(), prev);
    setButton(F5, next ? QStringLiteral("NEXT") : QString(), next);
    // Has to come after the buttons above, because it takes EDIT and DELETE back when the table
    // does not have the focus.
    updateTableSelection();
}

// EDIT and DELETE act on the selected row, so they are offered only while the table has both rows
// and the focus. When the focus goes to the search field, the selection is cleared and both keys
// are blanked.
void u_SequenceLibrary::updateTableSelection()
{
    if (!tblSeqList->hasFocus() || tblSeqList->getNumRows() == 0) {
        if (!tblSeqList->hasFocus())
            tblSeqList->clearSelection();
        setButton(F2, QString(), false);
        setButton(F3, QString(), false);
        return;
    }
    const int row = tblSeqList->currentItem() ? tblSeqList->currentRow() : 0;
    tblSeqList->selectRow(row);
    setButton(F2, QStringLiteral("EDIT"), true);
    setButton(F3, QStringLiteral("DELETE"), true);
}

bool u_SequenceLibrary::eventFilter(QObject* watched, QEvent* event)
{
    // The table loses the focus once more while the window is destroyed.
    if (watched == tblSeqList && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)
        && Iu_MainWindow::getInstance() == myWindow && getPageTitle() == QLatin1String("SEQUENCE LIBRARY"))
        updateTableSelection();
    // The filter merely watches the focus changes; the event still goes on to the base class,
    // which handles it as usual.
    return Iu_Page::eventFilter(watched, event);
}

void u_SequenceLibrary::deleteCurrentRow()
{
    const int row = tblSeqList->currentRow();
    if (row < 0 || row >= mSeqList.size())
        return;
    // The deletion is stored as a new record: a copy of the sequence with dirty set, a fresh key,
    // and the current user and time.
    Sequence marker = mSeqList[row];
    const QDateTime now = QDateTime::currentDateTime();
    const QString user = getPrevUserPrefs().userName;
    marker.recordKey = DatabaseHandle::generateUniqueKey();
    marker.insertedBy = user;
    marker.insertedDateTime = now;
    marker.dirty = true;
    // The tests are copied along, so they need fresh keys of their own and must point to the
    // marker's new key. With the old sequenceKey they would still belong to the sequence being
    // deleted.
    for (TestSetup& setup : marker.setups) {
        setup.recordKey = DatabaseHandle::generateUniqueKey();
        setup.insertedBy = user;
        setup.insertedDateTime = now;
        setup.sequenceKey = marker.recordKey;
    }
    // Saving comes before the row is removed, so an error leaves the table and mSeqList unchanged
    // and still in step.
    const ErrorCodeString result = myDB().saveSequence(marker);
    if (result.errorCode != 0) {
        u_MessageBox box(QStringLiteral("Error in deleting sequence: ") + result.errorString, u_MessageBox::ERROR, this);
        box.exec();
        return;
    }
    tblSeqList->removeRow(row);
    mSeqList.removeAt(row);
    // The selection stays at the same position, or moves to the new last row: after removing row 4
    // of rows 0 to 4, row 3 is selected.
    if (tblSeqList->getNumRows() > 0)
        tblSeqList->selectRow(qMin(row, tblSeqList->getNumRows() - 1));
    updateTableSelection();
}

void u_SequenceLibrary::clearSearch()
{
    // One listing for the cleared text, not one per signal.
    const bool blocked = ui->txtSearch->blockSignals(true);
    ui->txtSearch->clear();
    ui->txtSearch->blockSignals(blocked);
}

// The list is rebuilt when the page is to be refreshed or when a saved sequence is waiting.
// Otherwise the page comes back with its search text, offset and rows as they were.
void u_SequenceLibrary::processShowEvent()
{
    if (refreshPage) {
        currentOffset = 0;
        clearSearch();
        refreshTableDataAndButtons();
        return;
    }
    if (mSavedSeq.recordKey > 0) {
        currentOffset = 0;
        clearSearch();
        refreshTableDataAndButtons();
        for (int i = 0; i < mSeqList.size(); ++i) {
            if (mSeqList[i].recordKey == mSavedSeq.recordKey)
                tblSeqList->setCurrentCell(i, 0);
        }
        // The focus must be set first, since updateTableSelection clears the selection of a table
        // without it.
        tblSeqList->setFocus();
        updateTableSelection();
        // Key 0 marks the hand-back as used up, so the next showing does not jump to this sequence
        // again.
        mSavedSeq.recordKey = 0;
    }
}
