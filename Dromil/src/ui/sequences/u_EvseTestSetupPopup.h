#pragma once

#include "Common/structs/db/TestSetup.h"
#include "Linux/ui/Iu_Popup.h"

class Ui_u_EvseTestSetupPopup;

// Two-page wizard that defines or shows one charger test: its category,
// then iterations, time, energy and load. Stores nothing; the caller takes
// the accepted setup. "MITM" as the service opens on the load page for a
// manual man-in-the-middle test.
class u_EvseTestSetupPopup : public Iu_Popup
{
    Q_OBJECT

public:
    enum PageState { TestListState = 0, LoadTestState = 1, EndState = 2 };

    u_EvseTestSetupPopup(const TestSetup& setup, const QString& service, bool readOnly, QWidget* parent);
    ~u_EvseTestSetupPopup() override;

    TestSetup getTestSetup() const { return mSetup; }
    // The setup a category starts from when it is picked.
    static TestSetup categoryDefault(const QString& category);
    static QString categoryDescription(const QString& category);

    const Ui_u_EvseTestSetupPopup* form() const { return ui; }
    // Tests reach the keypad handling through this.
    void handleKey(qint32 key) { processKeyEvent(key); }

public slots:
    void on_btnBack_clicked();
    void on_btnNext_clicked();
    void on_btnCancel_clicked();
    void on_cmbTestCategory_currentTextChanged(const QString& nameOfTest);
    void on_rdoAbsolute_clicked(bool checked);
    void on_rdoPercent_clicked(bool checked);

protected:
    void processKeyEvent(qint32 key) override;

private:
    PageState getNextState(PageState currentState) const;
    void showStackPage(const PageState& state);
    void setTestSetup(const TestSetup& setup);
    TestSetup getTestSetupFromUI() const;
    void showNextCaption();

    Ui_u_EvseTestSetupPopup* ui;
    TestSetup mSetup;
    PageState mPageState = TestListState;
    bool mReadOnly;
};
