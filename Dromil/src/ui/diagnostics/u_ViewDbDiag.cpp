#include "u_ViewDbDiag.h"

#include "DiagPaths.h"
#include "Common/database/DatabaseHandle.h"
#include "Common/database/DbBackupCopy.h"
#include "Common/drivers/RootPath.h"
#include "Common/ui/utils/DbTablePager.h"
#include "Common/ui/utils/u_CustomTableWidget.h"
#include "ui/DromilTheme.h"

#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QVBoxLayout>

u_ViewDbDiag::u_ViewDbDiag(u_MainWindow* window) : u_Page(window)
{
    setObjectName(QStringLiteral("u_ViewDbDiag"));
    pageState.pageTitle = QStringLiteral("DB VIEWER");
    resize(1000, 500);
    DromilTheme::applyPageLook(this, objectName());
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(6, 4, 6, 4);
    auto* top = new QGroupBox(this);
    top->setObjectName(QStringLiteral("grpSearch"));
    auto* row = new QHBoxLayout(top);
    auto* label = new QLabel(QStringLiteral("SEARCH TABLE:"), top);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    cmbDbTables = new QComboBox(top);
    cmbDbTables->setObjectName(QStringLiteral("cmbDbTables"));
    cmbDbTables->setFocusPolicy(Qt::StrongFocus);
    cmbDbTables->setMinimumSize(360, 38);
    row->addWidget(label, 1);
    row->addWidget(cmbDbTables, 1);
    column->addWidget(top);
    tblViewDb = new u_CustomTableWidget(QRect(0, 0, 988, 420), this);
    tblViewDb->setObjectName(QStringLiteral("tblViewDb"));
    tblViewDb->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    column->addWidget(tblViewDb, 1);

    cmbDbTables->addItems(DbTablePager::tableChoices(myDB()));
    connect(cmbDbTables, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            [this](int index) { on_cmbDbTables_currentIndexChanged(cmbDbTables->itemText(index)); });
    installKeypadFilter();
    initTabGrpOrder({cmbDbTables, tblViewDb});
}

void u_ViewDbDiag::on_cmbDbTables_currentIndexChanged(const QString& table)
{
    currentOffset = 0;
    showDbContent(table, 0);
}

void u_ViewDbDiag::showDbContent(const QString& table, qint32 offset)
{
    tblViewDb->clearTable();
    if (table.isEmpty() || table == DbTablePager::noTable)
        return;
    const DbTablePager::Page page = DbTablePager::fill(myDB(), tblViewDb, table, offset, pageRows);
    setButton(F1, page.hasPrev ? QStringLiteral("PREV") : QString(), page.hasPrev);
    setButton(F5, page.hasNext ? QStringLiteral("NEXT") : QString(), page.hasNext);
}

bool u_ViewDbDiag::saveDbToUsb(const QString& usbFolderPath)
{
    const QString target = QDir(usbFolderPath).absolutePath() + QStringLiteral("/Dromil_") + DiagPaths::stamp()
                           + QStringLiteral(".db");
    const ErrorCodeString copied = DbBackupCopy::copy(DiagPaths::databaseFile(), target);
    DiagPaths::sync();
    if (copied.errorCode == 0)
        showSuccessMsg(QStringLiteral("Database saved in USB flash drive!"), 0);
    else
        showErrorMsg(QStringLiteral("Failed to save database to USB flash drive!"), 0);
    return copied.errorCode == 0;
}

bool u_ViewDbDiag::processKeyEvent(qint32 key)
{
    switch (key) {
    case Qt::Key_F1:
        if (isButtonEnabled(F1)) {
            currentOffset -= pageRows;
            showDbContent(cmbDbTables->currentText(), currentOffset);
        }
        return true;
    case Qt::Key_F5:
        if (isButtonEnabled(F5)) {
            currentOffset += pageRows;
            showDbContent(cmbDbTables->currentText(), currentOffset);
        }
        return true;
    case Qt::Key_F2: {
        if (!getPrevSystemStatus().flashDriveAvailable) {
            showInfoMsg(QStringLiteral("Please insert USB flash drive!"), 0);
            return true;
        }
        for (const char* drive : {"/media/sda1/", "/media/sdb1/"}) {
            const QString folder = RootPath::resolve(QLatin1String(drive));
            if (QDir(folder).exists()) {
                saveDbToUsb(folder);
                return true;
            }
        }
        showErrorMsg(QStringLiteral("Failed to find USB flash drive!"), 0);
        return true;
    }
    case Qt::Key_PageUp:
        gotoPage(getPrevPage(), false);
        return true;
    default:
        return false;
    }
}

void u_ViewDbDiag::processShowEvent()
{
    cmbDbTables->setCurrentIndex(0);
    cmbDbTables->setFocus(Qt::OtherFocusReason);
    setButton(F2, QStringLiteral("SAVE TO USB"), true);
}
