#include "u_SequenceLibrary.h"

#include "Common/database/DatabaseHandle.h"
#include "Common/database/DbSearchTemplates.h"
#include "Common/database/KeyValueArray.h"
#include "Common/database/SqlTemplate.h"
#include "Common/ui/utils/u_CustomTableWidget.h"
#include "Ui_u_SequenceLibrary.h"
#include "u_SequenceEditor.h"
#include "UnitSequenceDevice.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDebug>
#include <QHeaderView>
#include <QHash>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QTableWidgetItem>

#include <cmath>

namespace {
// The search template of a device type, read from the resources once; the
// count's column list is a fixed text, the rows' one the page's own titles.
const QString& sequenceTemplateText(const QString& fileName, bool counting)
{
    static QHash<QString, QString> texts;
    const QString key = fileName + (counting ? QStringLiteral("#count") : QString());
    auto found = texts.find(key);
    if (found == texts.end()) {
        QString text = SqlTemplate::readSqlFile(DatabaseHandle::dbTableHelperSqlScriptsPath + fileName);
        if (counting)
            text.replace(QStringLiteral("${COLUMNS_LIST}"), QStringLiteral("COUNT(1) AS numRecords"));
        found = texts.insert(key, text);
    }
    return *found;
}

SqlQuery sequenceListQuery(const QString& fileName, const QStringList& columns, const QString& pattern, int limit,
                   int offset)
{
    SqlTemplate search(sequenceTemplateText(fileName, columns.isEmpty()));
    search.setResultColumns(DbSearchTemplates::resultColumns(fileName));
    if (!columns.isEmpty())
        search.setColumns(columns);
    return search.setOrder(QStringLiteral("Sequence Name"), true)
        .setPage(limit, offset)
        .setValue(QStringLiteral("SEARCH_STR"), pattern)
        .toQuery();
}

const QString& sequenceRangeText()
{
    static const QString text = QCoreApplication::translate("u_SequenceLibrary", "Showing %1 to %2 of %3 %4");
    return text;
}
}

u_SequenceLibrary::u_SequenceLibrary(u_MainWindow* window)
    : SequenceLibraryPage(window, {-1, F2, F3, F4, false, QStringLiteral("u_MeterDb")}),
      headerList({QStringLiteral("Sequence Name"), QStringLiteral("# of Tests"), QStringLiteral("Service"),
                  QStringLiteral("Tolerance")})
{
    pageState.pageTitle = tr("SEQUENCE LIBRARY");
    pageState.btnTxt[F1] = tr("NEW");
    pageState.btnEna[F1] = true;

    QWidget* place = ui->tblLibrary;
    tblSeqList = new u_CustomTableWidget(place->geometry(), place->parentWidget());
    tblSeqList->setObjectName(QStringLiteral("tblSeqList"));
    tblSeqList->setFocusPolicy(Qt::StrongFocus);
    tblSeqList->setSelectionMode(QAbstractItemView::SingleSelection);
    tblSeqList->setSelectionBehavior(QAbstractItemView::SelectRows);
    tblSeqList->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    tblSeqList->setHeader(headerList);
    const int unit = (place->width() - 2) / 10;
    const double widths[] = {4.2, 1.7, 2.6, 1.5};
    for (int column = 0; column < 4; ++column)
        tblSeqList->setColumnWidth(column, int(std::floor(widths[column] * unit)));
    // Ten rows a page, all in view under the header.
    tblSeqList->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    tblSeqList->ensurePolished();
    const int header = tblSeqList->horizontalHeader()->sizeHint().height();
    tblSeqList->verticalHeader()->setMinimumSectionSize(16);
    tblSeqList->verticalHeader()->setDefaultSectionSize((place->height() - header - 2 * tblSeqList->frameWidth())
                                                        / rowsPerPage);
    QLayout* room = place->parentWidget()->layout();
    delete ui->tblLibrary;
    ui->tblLibrary = nullptr;
    if (room)
        room->addWidget(tblSeqList);

    installKeypadFilter();
    initTabGrpOrder({ui->txtSearch, tblSeqList});
    QWidget::setTabOrder(ui->txtSearch, tblSeqList);
    connect(ui->txtSearch, &QLineEdit::textChanged, this,
            [this](const QString& text) { on_txtSearch_textChanged(text); });
}

Sequence::SEQUENCE_DEVICE_TYPE u_SequenceLibrary::sequenceType() const
{
    return UnitSequenceDevice::deviceType(getPrevConfig());
}

void u_SequenceLibrary::processShowEvent()
{
    // Taken once: the window system shows the page again on its own (after
    // a popup, on a re-exposed screen), which must not clear a search.
    if (!refreshPage)
        return;
    refreshPage = false;
    refreshUI();
}

void u_SequenceLibrary::showSequences(const QString& searchText, int offset)
{
    const QString pattern = QStringLiteral("%%") + searchText + QStringLiteral("%%");
    const QString fileName = UnitSequenceDevice::searchTemplate(getPrevConfig());
    tblSeqList->clearRows();

    const SqlQuery countQuery = sequenceListQuery(fileName, QStringList(), pattern, -1, 0);
    KeyValueArray counted;
    ErrorCodeString result = myDB().querySqlite3(countQuery, &counted);
    if (result.errorCode != 0) {
        qWarning() << Q_FUNC_INFO << "Failed to get number of sequences from DB: " << result.errorString
                   << "\n** query: " << countQuery.text;
        return;
    }
    const int total = counted.isEmpty() ? 0 : counted.first().value(QStringLiteral("numRecords")).toInt();

    if (total > 0) {
        const SqlQuery rowQuery = sequenceListQuery(fileName, headerList, pattern, rowsPerPage, offset);
        KeyValueArray rows;
        result = myDB().querySqlite3(rowQuery, &rows);
        if (result.errorCode != 0) {
            qWarning() << Q_FUNC_INFO << "Failed to get sequences record from DB: " << result.errorString
                       << "\n** query: " << rowQuery.text;
            return;
        }
        const QStringList resultColumns = {QStringLiteral("Sequence Name"), QStringLiteral("# Of Tests"),
                                           QStringLiteral("Service"), QStringLiteral("Tolerance")};
        for (const KeyValues& row : qAsConst(rows)) {
            QStringList cells;
            for (const QString& column : resultColumns)
                cells << QLatin1Char(' ') + row.value(column) + QLatin1Char(' ');
            tblSeqList->appendRow(cells);
        }
    }
    if (tblSeqList->getNumRows() > 0)
        tblSeqList->selectRow(0);
    tblSeqList->setColumnTextAlignment(0, Qt::AlignLeft | Qt::AlignVCenter);
    updateEntries(total);
    updateKeys(total);
    ui->txtSearch->setFocus();
}

void u_SequenceLibrary::updateEntries(int total)
{
    QString text;
    if (total == 0)
        text = tr("No entry found in the database");
    else if (total == 1)
        text = tr("Showing 1 entry");
    else if (total == currentOffset + 1)
        text = tr("Showing last entry of of %1 entries").arg(total);
    else
        text = sequenceRangeText()
                   .arg(currentOffset + 1)
                   .arg(currentOffset + tblSeqList->getNumRows())
                   .arg(total)
                   .arg(total < 2 ? tr("entry") : tr("entries"));
    ui->lblEntries->setText(text);
}

void u_SequenceLibrary::updateKeys(int total)
{
    const bool hasRows = tblSeqList->getNumRows() > 0;
    const bool prev = currentOffset > 9;
    const bool next = currentOffset + rowsPerPage < total;
    setButton(F2, hasRows ? tr("DELETE") : QString(), hasRows);
    setButton(F3, prev ? tr("PREV") : QString(), prev);
    setButton(F4, next ? tr("NEXT") : QString(), next);
}

bool u_SequenceLibrary::giveEditor(const Sequence& sequence)
{
    auto* editor = qobject_cast<u_SequenceEditor*>(getPageWidget(QStringLiteral("u_SequenceEditor")));
    if (editor)
        editor->acceptSeqData(sequence);
    return editor;
}
