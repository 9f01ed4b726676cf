#include "Ui_u_ViewDbDiag.h"

#include "ui/KevaruFormParts.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

void Ui_u_ViewDbDiag::setupUi(QWidget* page)
{
    column = KevaruFormParts::pageColumn(page, QStringLiteral("u_ViewDbDiag"));
    grpTop = new QGroupBox(page);
    grpTop->setObjectName(QStringLiteral("grpTop"));
    auto* row = new QHBoxLayout(grpTop);
    lblSearchTable = new QLabel(QStringLiteral("SEARCH TABLE:"), grpTop);
    lblSearchTable->setObjectName(QStringLiteral("lblSearchTable"));
    lblSearchTable->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    cmbDbTables = new QComboBox(grpTop);
    cmbDbTables->setObjectName(QStringLiteral("cmbDbTables"));
    cmbDbTables->setFocusPolicy(Qt::StrongFocus);
    cmbDbTables->setMinimumSize(420, 38);
    row->addWidget(lblSearchTable, 1);
    row->addWidget(cmbDbTables, 2);
    row->addStretch(1);
    column->addWidget(grpTop);
    wdgViewDb = new QWidget(page);
    wdgViewDb->setObjectName(QStringLiteral("wdgViewDb"));
    column->addWidget(wdgViewDb, 1);
}
