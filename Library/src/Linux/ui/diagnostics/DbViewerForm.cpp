/*
 * Builds a captioned combo box in a group above a record table and adds both to the page's column.
 * The measures vary sizes, stretches and how the table's columns are fitted. Qt parents own the
 * widgets, so the pointers kept here are valid only as long as the page keeps them.
 */
#include "DbViewerForm.h"

#include "Common/ui/utils/u_CustomTableWidget.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QVBoxLayout>

void DbViewerForm::build(QWidget* page, QVBoxLayout* pageColumn, const Measures& measures)
{
    column = pageColumn;
    grpTop = new QGroupBox(page);
    grpTop->setObjectName(QStringLiteral("grpTop"));
    auto* row = new QHBoxLayout(grpTop);
    if (measures.groupHeight > 0) {
        grpTop->setFixedHeight(measures.groupHeight);
        row->setContentsMargins(10, 6, 10, 6);
    }
    lblSearchTable = new QLabel(QStringLiteral("SEARCH TABLE:"), grpTop);
    lblSearchTable->setObjectName(QStringLiteral("lblSearchTable"));
    if (measures.captionMinWidth > 0) {
        lblSearchTable->setMinimumWidth(measures.captionMinWidth);
        lblSearchTable->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Preferred);
    }
    lblSearchTable->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    cmbDbTables = new QComboBox(grpTop);
    cmbDbTables->setObjectName(QStringLiteral("cmbDbTables"));
    cmbDbTables->setFocusPolicy(Qt::StrongFocus);
    cmbDbTables->setMinimumSize(measures.comboMinWidth, 38);
    row->addWidget(lblSearchTable, measures.captionStretch);
    row->addWidget(cmbDbTables, measures.comboStretch);
    // Zero is a valid stretch, so only a negative value leaves the spacer out.
    if (measures.trailingStretch >= 0)
        row->addStretch(measures.trailingStretch);
    column->addWidget(grpTop);

    tblViewDb = new u_CustomTableWidget(measures.tableRect, page);
    tblViewDb->setObjectName(QStringLiteral("tblViewDb"));
    // Kept for DbViewerPage, which then fits the columns itself after each fill; otherwise the
    // header follows the contents.
    fitsColumnsToTexts = measures.fitColumnsToTexts;
    if (fitsColumnsToTexts)
        tblViewDb->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    else
        tblViewDb->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    // The only stretch in this call pair: the table takes the spare height, not the group.
    column->addWidget(tblViewDb, 1);
}
