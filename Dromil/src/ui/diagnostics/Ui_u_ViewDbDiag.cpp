#include "Ui_u_ViewDbDiag.h"

#include "ui/DromilTheme.h"

#include <QGroupBox>
#include <QVBoxLayout>

void Ui_u_ViewDbDiag::setupUi(QWidget* page)
{
    page->resize(1000, 500);
    DromilTheme::applyPageLook(page, page->objectName());
    auto* pageColumn = new QVBoxLayout(page);
    pageColumn->setContentsMargins(6, 4, 6, 4);
    Measures measures;
    measures.tableRect = QRect(0, 0, 988, 420);
    build(page, pageColumn, measures);
    grpTop->setObjectName(QStringLiteral("grpSearch"));
}
