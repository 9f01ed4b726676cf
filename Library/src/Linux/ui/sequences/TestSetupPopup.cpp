/*
 * Walks a test setup through its pages: NEXT stacks the current page and enters the one nextPage()
 * names, BACK returns to the page on top of the stack, and entering the end page stores the built
 * test and accepts the dialog. A subclass calls useForm() or useFrame() before openFirstPage(),
 * because entering a page writes to the buttons stored there. Keys reach the same slots through
 * processKeyEvent().
 */
#include "TestSetupPopup.h"

#include "AdvancedLoadRows.h"
#include "Linux/ui/popups/u_YesNoMessageBox.h"
#include "MeterTestPages.h"
#include "TestSetupFields.h"

#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>

TestSetupPopup::TestSetupPopup(const TestSetup& setup, const Service& service, unsigned first, unsigned end,
                               QWidget* parent)
    : Iu_Popup(parent), mSetup(setup), mService(service), firstPage(first), endPage(end), current(first)
{
}

TestSetupPopup::~TestSetupPopup() = default;

void TestSetupPopup::useForm(TestSetupFields* form, QStackedWidget* pages, I_TestTimeFields& times,
                             QWidget* firstField, bool readOnly)
{
    frame = form;
    meterTestPages.reset(new MeterTestPages(*form, times));
    advancedLoadRows.reset(new AdvancedLoadRows(*form));
    useFrame(form->btnBack, form->btnNext, pages, firstField, readOnly);
    advancedLoadRows->connectTestAmps(this);
}

// On its own this leaves the form and both helpers null, so such a popup must not use
// meterPages(), loadRows(), showLoadRowsPage() or the base presetLoadRows().
void TestSetupPopup::useFrame(QPushButton* back, QPushButton* next, QStackedWidget* pages, QWidget* firstField,
                              bool readOnly)
{
    backButton = back;
    nextButton = next;
    stack = pages;
    installKeypadFilter();
    setFirstFocus(readOnly ? static_cast<QWidget*>(next) : firstField);
}

void TestSetupPopup::openFirstPage(bool readOnly)
{
    enterPage(firstPage);
    stack->setEnabled(!readOnly);
}

void TestSetupPopup::showStackPage(unsigned page, QWidget* focus)
{
    stack->setCurrentIndex(int(page));
    setFocusAndHighlightText(focus);
}

bool TestSetupPopup::enteringNewLoad(const QString& loadType, unsigned loadPage) const
{
    return mSetup.wfgSetupName != loadType && previousPage() == loadPage;
}

void TestSetupPopup::showLoadRowsPage(unsigned page, const QString& loadType, unsigned loadPage)
{
    if (enteringNewLoad(loadType, loadPage))
        presetLoadRows();
    showStackPage(page, frame->chkUseTaA);
}

void TestSetupPopup::presetLoadRows()
{
    frame->txtTestTag->setText(builtTest().getDefaultTag());
    advancedLoadRows->showServiceLoad(mService);
}

void TestSetupPopup::enterPage(unsigned page)
{
    if (page == endPage) {
        // Stored before accept(), so getTest() already gives the new test when exec() returns.
        mSetup = builtTest();
        accept();
    } else {
        showPage(page);
    }
    backButton->setEnabled(page != firstPage);
    // Runs for the end page too, so nextPage() must also take endPage as its argument.
    nextButton->setText(nextPage(page) == endPage ? tr("DONE") : tr("NEXT"));
}

void TestSetupPopup::updateNextButton()
{
    nextButton->setText(nextPage(current) == endPage ? tr("DONE") : tr("NEXT"));
}

void TestSetupPopup::on_btnNext_clicked()
{
    // Pushed before the new page is entered: going from page 2 to 3, previousPage() already gives
    // 2 while showPage(3) runs.
    previous.push(current);
    current = nextPage(current);
    enterPage(current);
}

void TestSetupPopup::on_btnBack_clicked()
{
    // With nothing stacked, BACK enters the first page again.
    current = previous.isEmpty() ? firstPage : previous.pop();
    enterPage(current);
}

void TestSetupPopup::on_btnCancel_clicked()
{
    if (cancelsWithoutAsking()) {
        reject();
    } else {
        u_YesNoMessageBox question(tr("Are you sure you want to cancel the setup?"), tr("YES"), tr("NO"), this, true);
        if (question.exec() == QDialog::Accepted)
            reject();
    }
    activateWindow();
}

void TestSetupPopup::processKeyEvent(qint32 key)
{
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_F4:
        on_btnNext_clicked();
        break;
    case Qt::Key_PageUp:
    case Qt::Key_F5:
        on_btnCancel_clicked();
        break;
    case Qt::Key_F1:
        // Only the key asks this; on_btnBack_clicked() itself does not.
        if (backKeyAllowed())
            on_btnBack_clicked();
        break;
    default:
        break;
    }
}
