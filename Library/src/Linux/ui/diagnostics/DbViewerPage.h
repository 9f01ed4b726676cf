#pragma once

#include "Common/database/DatabaseHandle.h"
#include "Common/ui/utils/DbTablePager.h"
#include "Common/ui/utils/u_CustomTableWidget.h"

#include <QComboBox>

// A program's database viewer on its own page base: any table of the unit's
// database, read-only, pageRows rows at a time behind two soft keys the
// program names. Form is the program's form on DbViewerForm. A program
// whose viewer is no more than this makes it from its row (the two keys).
template <class Page, class Form>
class DbViewerPage : public Page
{
public:
    static constexpr qint32 pageRows = 12;

    ~DbViewerPage() override { delete ui; }

    // Only a table the database itself lists is read; "---" or an empty
    // name shows nothing.
    void showDbContent(const QString& table, qint32 offset)
    {
        ui->tblViewDb->clearTable();
        if (table.isEmpty() || table == DbTablePager::noTable)
            return;
        const DbTablePager::Page page = DbTablePager::fill(Page::myDB(), ui->tblViewDb, table, offset, pageRows);
        // Sized to the cells and to the bold header texts, which the header's
        // own hint would clip.
        if (ui->fitsColumnsToTexts)
            ui->tblViewDb->fitColumnsToTexts();
        this->setButton(prevButton, page.hasPrev ? QStringLiteral("PREV") : QString(), page.hasPrev);
        this->setButton(nextButton, page.hasNext ? QStringLiteral("NEXT") : QString(), page.hasNext);
    }

    void on_cmbDbTables_currentIndexChanged(const QString& table)
    {
        currentOffset = 0;
        showDbContent(table, 0);
    }

    const Form* form() const { return ui; }
    QComboBox* tables() const { return ui->cmbDbTables; }
    const u_CustomTableWidget* table() const { return ui->tblViewDb; }
    qint32 offset() const { return currentOffset; }

    // prev and next are soft-key numbers (Page::F1 ...).
    template <class Window>
    DbViewerPage(Window* window, qint32 prev, qint32 next) : Page(window), ui(new Form), prevButton(prev), nextButton(next)
    {
        this->setObjectName(QStringLiteral("u_ViewDbDiag"));
        this->pageState.pageTitle = QStringLiteral("DB VIEWER");
        ui->setupUi(this);
        ui->cmbDbTables->addItems(DbTablePager::tableChoices(Page::myDB()));
        QObject::connect(ui->cmbDbTables, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
                         [this](int index) { on_cmbDbTables_currentIndexChanged(ui->cmbDbTables->itemText(index)); });
        this->installKeypadFilter();
        this->initTabGrpOrder({ui->cmbDbTables, ui->tblViewDb});
    }

protected:
    void processShowEvent() override
    {
        ui->cmbDbTables->setCurrentIndex(0);
        ui->cmbDbTables->setFocus(Qt::OtherFocusReason);
    }

    bool processKeyEvent(qint32 key) override
    {
        if (key == Qt::Key_F1 + prevButton || key == Qt::Key_F1 + nextButton) {
            const qint32 button = key - Qt::Key_F1;
            if (this->isButtonEnabled(button))
                showPage(button == prevButton ? -pageRows : pageRows);
            return true;
        }
        if (key == Qt::Key_PageUp) {
            this->gotoPage(this->getPrevPage(), false);
            return true;
        }
        return false;
    }

    Form* ui;

private:
    void showPage(qint32 step)
    {
        currentOffset += step;
        showDbContent(ui->cmbDbTables->currentText(), currentOffset);
    }

    const qint32 prevButton;
    const qint32 nextButton;
    qint32 currentOffset = 0;
};
