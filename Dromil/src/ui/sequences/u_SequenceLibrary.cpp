/*
 * Lists stored sequences page by page and narrows them by a search text. The constructor swaps the
 * form's table for a custom one, and showSequences then does the work: it binds the search text
 * into a shared query, reads one page, fills the table and sets the function keys to match.
 * Opening a sequence goes through giveEditor, which puts it into the editor page's mSeqData.
 */
#include "u_SequenceLibrary.h"

#include "Common/database/DatabaseHandle.h"
#include "Common/ui/utils/PagedListQuery.h"
#include "Common/ui/utils/PagedListTools.h"
#include "Common/ui/utils/u_CustomTableWidget.h"
#include "Ui_u_SequenceLibrary.h"
#include "u_SequenceEditor.h"

#include <QLabel>
#include <QLineEdit>
#include <QTableWidgetItem>

namespace {
// The template with its sort filled and each search place a bound
// parameter, read once for the program's life.
const QString& sequenceListQuery()
{
    // The lambda runs on the first call only; later calls return the same text, so nothing that
    // varies between searches may be filled in here.
    static const QString text = [] {
        QString sql =
            DatabaseHandle::openAndReadSqlFile(QStringLiteral(":/Library/DB/helper/dbTable/searchDromilSequence.sql"));
        sql.replace(QStringLiteral("${ORDER_BY_COLUMN}"), QStringLiteral("\"Sequence Name\""));
        sql.replace(QStringLiteral("${ASC_DESC}"), QStringLiteral("DESC"));
        // The quotes are replaced along with the placeholder; left in, they would make the
        // question mark plain text instead of a parameter.
        sql.replace(QStringLiteral("'${SEARCH_STR}'"), QStringLiteral("?"));
        return sql;
    }();
    return text;
}
}

u_SequenceLibrary::u_SequenceLibrary(u_MainWindow* window)
    : SequenceLibraryPage(window, {F2, F3, F4, F5, true, QStringLiteral("u_ChargerDb")}),
      headerList({QStringLiteral("Sequence Name"), QStringLiteral("# Of Tests"), QStringLiteral("AC / DC"),
                  QStringLiteral("Tolerance")})
{
    pageState.pageTitle = QStringLiteral("SEQUENCE LIBRARY");
    // The form's table serves only as a template for place and parent, so its geometry and width
    // are read before it is deleted below.
    tblSeqList = new u_CustomTableWidget(ui->tblLibrary->geometry(), ui->tblLibrary->parentWidget());
    tblSeqList->setObjectName(QStringLiteral("tblSeqList"));
    tblSeqList->setHeader(headerList);
    // Ten rows and the four columns fit the table whole.
    tblSeqList->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // One unit is a tenth of the width less 5 pixels. A table 1005 wide gives 100, and the columns
    // become 500, 150, 150 and 200, together 1000.
    columnUnit = (ui->tblLibrary->width() - 5) / 10;
    setColumnWidths();
    delete ui->tblLibrary;
    ui->tblLibrary = nullptr;
    installKeypadFilter();
    initTabGrpOrder({ui->txtSearch, tblSeqList});
    connect(ui->txtSearch, &QLineEdit::textChanged, this,
            [this](const QString& text) { on_txtSearch_textChanged(text); });
}

void u_SequenceLibrary::processShowEvent()
{
    if (refreshPage)
        refreshUI();
}

void u_SequenceLibrary::showSequences(const QString& searchStr, int offset)
{
    const QString pattern = QStringLiteral("%%") + searchStr + QStringLiteral("%%");
    const QString& sql = sequenceListQuery();
    // One copy of the pattern is bound for each question mark, so the query must contain none for
    // any other purpose. Three search places give three equal values.
    const QVariantList values = PagedListTools::repeated(sql.count(QLatin1Char('?')), pattern);

    // Cleared before the read, so a failed one does not leave rows of an earlier search on screen.
    tblSeqList->clearRows();
    PagedListQuery::Page page;
    if (PagedListQuery::read(myDB(), sql, values, headerList, rowsPerPage, offset, &page, "sequences").errorCode != 0)
        return;
    PagedListTools::fill(tblSeqList, page.rows, headerList, true);
    // Filling fits the columns to their text; the page keeps its own widths.
    setColumnWidths();
    tblSeqList->setColumnTextAlignment(0, Qt::AlignLeft | Qt::AlignVCenter);
    ui->lblEntries->setText(PagedListTools::entries(page.total, offset, page.rows.size(),
                                                    QStringLiteral("Showing last entry of of %1 entries")));

    // Edit and delete need a row to act on, so an empty result blanks both keys while NEW stays.
    const bool hasRows = tblSeqList->getNumRows() > 0;
    setButton(F1, QStringLiteral("NEW"), true);
    setButton(F2, hasRows ? QStringLiteral("EDIT") : QString(), hasRows);
    setButton(F3, hasRows ? QStringLiteral("DELETE") : QString(), hasRows);
    setPageTurnButtons(F4, F5, offset, rowsPerPage, page.total);
    ui->txtSearch->setFocus();
}

void u_SequenceLibrary::setColumnWidths()
{
    tblSeqList->setColumnWidth(0, 5 * columnUnit);
    tblSeqList->setColumnWidth(1, int(1.5 * columnUnit));
    tblSeqList->setColumnWidth(2, int(1.5 * columnUnit));
    tblSeqList->setColumnWidth(3, 2 * columnUnit);
}

// Must run before the editor is shown, since that page loads mSeqData on show. The cast gives null
// if the page is absent or of another class, and the result is then false.
bool u_SequenceLibrary::giveEditor(const Sequence& sequence)
{
    auto* editor = qobject_cast<u_SequenceEditor*>(getPageWidget(QStringLiteral("u_SequenceEditor")));
    if (editor)
        editor->mSeqData = sequence;
    return editor;
}
