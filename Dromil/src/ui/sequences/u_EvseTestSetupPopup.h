#pragma once

#include "Common/structs/db/TestSetup.h"
#include "Linux/ui/FormOwner.h"
#include "Linux/ui/sequences/TestSetupPopup.h"

class Ui_u_EvseTestSetupPopup;

// Two-page wizard that defines or shows one charger test: its category,
// then iterations, time, energy and load. Stores nothing; the caller takes
// the accepted setup. "MITM" as the service opens on the load page for a
// manual man-in-the-middle test. CANCEL never asks; F1 goes back only while
// BACK shows.
class u_EvseTestSetupPopup : public FormOwner<TestSetupPopup, Ui_u_EvseTestSetupPopup>
{
    Q_OBJECT

public:
    enum PageState : unsigned { TestListState = 0, LoadTestState = 1, EndState = 2 };

    u_EvseTestSetupPopup(const TestSetup& setup, const QString& service, bool readOnly, QWidget* parent);

    // The setup a category starts from when it is picked.
    static TestSetup categoryDefault(const QString& category);
    static QString categoryDescription(const QString& category);

    // Tests reach the keypad handling through this.
    void handleKey(qint32 key) { processKeyEvent(key); }

public slots:
    void on_cmbTestCategory_currentTextChanged(const QString& nameOfTest);
    void on_rdoAbsolute_clicked(bool checked);
    void on_rdoPercent_clicked(bool checked);

protected:
    unsigned nextPage(unsigned page) const override;
    void showPage(unsigned page) override;
    TestSetup builtTest() override;
    bool backKeyAllowed() const override;
    bool cancelsWithoutAsking() override { return true; }

private:
    void setTestSetup(const TestSetup& setup);
    TestSetup getTestSetupFromUI() const;
    void showNextCaption();

    bool mReadOnly;
};
