#include "Ui_u_ViewDbDiag.h"

#include "ui/PazzikTheme.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>
#include <QWidget>

void Ui_u_ViewDbDiag::setupUi(QWidget* page)
{
    page->setObjectName(QStringLiteral("u_ViewDbDiag"));
    page->resize(1000, 500);
    page->setMinimumSize(800, 385);
    page->setMaximumSize(1000, 500);
    PazzikTheme::applyPageLook(page, QString());
    verticalLayout = new QVBoxLayout(page);
    verticalLayout->setContentsMargins(6, 4, 6, 4);
    grpTop = new QGroupBox(page);
    grpTop->setObjectName(QStringLiteral("grpTop"));
    grpTop->setTitle(QString());
    grpTop->setFixedHeight(61);
    auto* row = new QHBoxLayout(grpTop);
    row->setContentsMargins(10, 6, 10, 6);
    lblSearchTable = new QLabel(QStringLiteral("SEARCH TABLE:"), grpTop);
    lblSearchTable->setObjectName(QStringLiteral("lblSearchTable"));
    // 160 pixels, or the caption's width where the screen's font needs more.
    lblSearchTable->setMinimumWidth(160);
    lblSearchTable->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Preferred);
    lblSearchTable->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    cmbDbTables = new QComboBox(grpTop);
    cmbDbTables->setObjectName(QStringLiteral("cmbDbTables"));
    cmbDbTables->setFocusPolicy(Qt::StrongFocus);
    cmbDbTables->setMinimumSize(360, 38);
    row->addWidget(lblSearchTable);
    row->addWidget(cmbDbTables);
    row->addStretch(1);
    verticalLayout->addWidget(grpTop);
    wdgViewDb = new QWidget(page);
    wdgViewDb->setObjectName(QStringLiteral("wdgViewDb"));
    wdgViewDb->setGeometry(6, 69, 988, 427);
    verticalLayout->addWidget(wdgViewDb, 1);
}
