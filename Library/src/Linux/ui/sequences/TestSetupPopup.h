#pragma once

#include "Common/structs/db/TestSetup.h"
#include "Common/structs/staticStructs/Service.h"
#include "Linux/ui/Iu_Popup.h"

#include <QStack>

#include <memory>

class AdvancedLoadRows;
class I_TestTimeFields;
class MeterTestPages;
class QPushButton;
class QStackedWidget;
struct TestSetupFields;

// The frame of a program's test setup wizard: its pages walked with NEXT
// (RETURN, ENTER, F4) and BACK (F1) over the pages that led there, DONE on
// the last page accepting the test built from them, CANCEL (PAGE UP, F5)
// asking first when the pages no longer show the test opened. A program's
// wizard numbers its pages, says which page follows which, shows one and
// builds its test; the meter test pages and the user-defined load rows are
// the frame's for a form that has them. Run it with exec(); getTest() is the
// accepted test, the test opened until then.
class TestSetupPopup : public Iu_Popup
{
    Q_OBJECT

public:
    TestSetup getTest() const { return mSetup; }

protected:
    TestSetupPopup(const TestSetup& setup, const Service& service, unsigned firstPage, unsigned endPage,
                   QWidget* parent);

    // The page NEXT goes to from the page; the end page when it is the last.
    virtual unsigned nextPage(unsigned page) const = 0;
    // Shows the page (never the end page).
    virtual void showPage(unsigned page) = 0;
    // The test the pages show.
    virtual TestSetup builtTest() = 0;
    // Whether F1 goes back from where the wizard stands.
    virtual bool backKeyAllowed() const { return true; }
    // Whether CANCEL closes without asking: the pages still show the test opened.
    virtual bool cancelsWithoutAsking() { return builtTest() == mSetup; }

    ~TestSetupPopup() override;

    // The program's form once it is set up, the stack of its pages, its rule
    // for time fields (kept by the program while the popup lives) and the
    // field the first page opens on; read-only opens on NEXT.
    void useForm(TestSetupFields* form, QStackedWidget* pages, I_TestTimeFields& times, QWidget* firstField,
                 bool readOnly);
    // The same for a form with only the frame's buttons and the stack of its pages.
    void useFrame(QPushButton* back, QPushButton* next, QStackedWidget* pages, QWidget* firstField, bool readOnly);
    // Shows the first page once the pages show the test; read-only disables them.
    void openFirstPage(bool readOnly);
    MeterTestPages& meterPages() const { return *meterTestPages; }
    AdvancedLoadRows& loadRows() const { return *advancedLoadRows; }

    unsigned page() const { return current; }
    // Shows the page of the stack at that index, on its field.
    void showStackPage(unsigned page, QWidget* focus);
    // Whether the user-defined load page is entered from the load page on
    // another load than the stored one: its rows then start from the service.
    bool enteringNewLoad(const QString& loadType, unsigned loadPage) const;
    // The user-defined load page, entered on the load (a stored name) from the load page.
    void showLoadRowsPage(unsigned page, const QString& loadType, unsigned loadPage);
    // The rows at the service's own load and the test's default name.
    virtual void presetLoadRows();
    // The page NEXT left for this one; the end page on the first.
    unsigned previousPage() const { return previous.isEmpty() ? endPage : previous.top(); }
    // Enters the page: the end page accepts the built test.
    void enterPage(unsigned page);
    // NEXT reads DONE where it leads to the end page.
    void updateNextButton();
    void processKeyEvent(qint32 key) override;

    TestSetup mSetup;
    const Service mService;

protected slots:
    void on_btnNext_clicked();
    void on_btnBack_clicked();
    void on_btnCancel_clicked();

private:
    const unsigned firstPage;
    const unsigned endPage;
    unsigned current;
    QStack<unsigned> previous;
    TestSetupFields* frame = nullptr;
    QPushButton* backButton = nullptr;
    QPushButton* nextButton = nullptr;
    QStackedWidget* stack = nullptr;
    std::unique_ptr<MeterTestPages> meterTestPages;
    std::unique_ptr<AdvancedLoadRows> advancedLoadRows;
};
