#pragma once

#include "Common/structs/db/TestSetup.h"
#include "Common/structs/db/WfgSetup.h"
#include "Common/structs/staticStructs/Service.h"
#include "DayEndTimeFields.h"
#include "Linux/ui/FormOwner.h"
#include "Linux/ui/sequences/TestSetupPopup.h"

#include <QMap>
#include <QStack>
#include <QString>
#include <QStringList>
#include <QVector>

#include <memory>

class QTimeEdit;
class Ui_u_TestSetup;

// The wizard in which one meter test of a sequence is built or edited page by
// page: test type, load type, for the user-defined load ("ADV") the phases'
// currents, then the test's parameters. Run it with exec(); when it was
// accepted (DONE on the last page) getTest() gives the built test, otherwise
// the caller keeps its own. It neither checks the test nor writes anything.
class u_TestSetup : public FormOwner<TestSetupPopup, Ui_u_TestSetup>
{
    Q_OBJECT

public:
    // For MeterTestType to Drive the value is the page's index in the stack.
    enum PageState : unsigned { MeterTestType, LoadType, AdvanceLoad, Accuracy, TimeRun, Demand, EnergyDelivery,
                                TimedRegister, Drive, End };

    u_TestSetup(const TestSetup& setup, const Service& service, bool readOnly, QWidget* parent);

    PageState pageState() const { return PageState(page()); }

    // Test type list text to its description, and to its parameter page.
    static const QMap<QString, QString> meterTestList;
    static const QMap<QString, PageState> testToStateMap;
    // Load name to its description; the customer load "CL" is never offered.
    static const QMap<QString, QString> loadList;
    // The load names listed with their S-named twin ("FL / SFL").
    static const QStringList updatedLoadTypesInUI;
    // Where the current waveform files a phase of "ADV" may play are kept.
    static const QString specialWavesFolder;

    static QString replaceLoadType(const QString& loadType);
    static QString getUpdatedLoadType(const QString& loadType);
    static TestSetup::TestType toMeterTestType(const QString& uiTestTypeString);
    static TestSetup::MeasureType toMeasureTypeString(const QString& uiMeasureTypeVal);
    // Whole seconds of a duration editor; 0 without one.
    static int extractSeconds(const QTimeEdit* timeEdit);
    // The current waveform files of the special waveforms folder, by name.
    static QStringList getHarmonicFiles();

public slots:
    void on_cmbMeterTestType_currentTextChanged(const QString& text);
    void on_cmbLoadType_currentTextChanged(const QString& text);

protected:
    unsigned nextPage(unsigned currentState) const override;
    void showPage(unsigned state) override;
    TestSetup builtTest() override;

private:
    void initUI();
    void setTestSetup(TestSetup& setup, const Service& service);
    void showTestPage(const TestSetup& setup);
    void showAdvancedLoad(const TestSetup& setup, const Service& service);
    WfgSetup getWaveformSetup(const Service& service);
    void enterTestPage(const PageState& state, const QString& loadType);

    void setDefaultTestSetupParameters(const TestSetup::TestType& testType, const QString& loadType);

    DayEndTimeFields times;
};
