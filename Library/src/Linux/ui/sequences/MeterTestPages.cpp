#include "MeterTestPages.h"

#include "I_TestTimeFields.h"
#include "TestSetupFields.h"

#include <QComboBox>
#include <QDebug>
#include <QDoubleSpinBox>
#include <QSpinBox>
#include <QTime>
#include <QTimeEdit>

namespace {
const QTime meterTestMinute(0, 1);
const QTime demandInterval(0, 15);
const QTime demandSubInterval(0, 3);

bool isFullLoad(const QString& loadType)
{
    return loadType == QLatin1String("FL") || loadType == QLatin1String("RFL");
}

// A text the list does not hold leaves its current entry.
void selectMeterTest(QComboBox* list, const QString& text)
{
    const int index = list->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (index >= 0)
        list->setCurrentIndex(index);
}

// The fields every meter test page but Drive shares after its first.
struct RunFields
{
    QDoubleSpinBox* weight;
    QSpinBox* iterations;
    QDoubleSpinBox* tolerance;
    QComboBox* measureType;
};

void showRun(const RunFields& run, const TestSetup& setup)
{
    run.weight->setValue(setup.mtWeight);
    run.iterations->setValue(setup.testIterations);
    run.tolerance->setValue(setup.mtTolerance);
    run.measureType->setCurrentIndex(setup.mtMeasureType);
}

void readRun(const RunFields& run, TestSetup& built)
{
    built.mtWeight = run.weight->value();
    built.testIterations = run.iterations->value();
    built.mtTolerance = run.tolerance->value();
}

void showRunDefaults(const RunFields& run, double weight)
{
    run.weight->setValue(weight);
    run.iterations->setValue(1);
    run.tolerance->setValue(0.5);
}

RunFields runFields(const TestSetupFields& ui, TestSetup::TestType type)
{
    switch (type) {
    case TestSetup::MeterAccuracy: return {ui.spnWeightAcc, ui.spnIterAcc, ui.spnTolAcc, ui.cmbMeasTypeAcc};
    case TestSetup::MeterTimeRun: return {ui.spnWeightTimRun, ui.spnIterTimRun, ui.spnTolTimRun, ui.cmbMeasTypeTimRun};
    case TestSetup::MeterDemand: return {ui.spnWeightDem, ui.spnIterDem, ui.spnTolDem, ui.cmbMeasTypeDem};
    case TestSetup::MeterEnergyDelivery: return {ui.spnWeightED, ui.spnIterED, ui.spnTolED, ui.cmbMeasTypeED};
    case TestSetup::MeterTimedRegister:
        return {ui.spnWeightTmdReg, ui.spnIterTmdReg, ui.spnTolTmdReg, ui.cmbMeasTypeTmdReg};
    default: return {nullptr, nullptr, nullptr, nullptr};
    }
}
}

MeterTestPages::MeterTestPages(TestSetupFields& form, I_TestTimeFields& timeFields) : ui(form), times(timeFields)
{
}

const QVector<TestSetup::TestType>& MeterTestPages::pageTypes()
{
    static const QVector<TestSetup::TestType> types = {
        TestSetup::MeterAccuracy,       TestSetup::MeterTimeRun,       TestSetup::MeterDemand,
        TestSetup::MeterEnergyDelivery, TestSetup::MeterTimedRegister, TestSetup::MeterDrive,
    };
    return types;
}

TestSetup::TestType MeterTestPages::typeOfPage(int pagesAfterFirst)
{
    return pagesAfterFirst >= 0 && pagesAfterFirst < pageTypes().size() ? pageTypes()[pagesAfterFirst]
                                                                        : TestSetup::TestTypeUnknown;
}

void MeterTestPages::show(const TestSetup& setup)
{
    if (!pageTypes().contains(setup.testType))
        return;
    selectMeterTest(ui.cmbMeterTestType, MeterTestChoices::meterTestText(setup.testType));
    switch (setup.testType) {
    case TestSetup::MeterAccuracy:
        ui.spnPulsesAcc->setValue(setup.mtTargetPulses);
        break;
    case TestSetup::MeterDrive:
        times.showSeconds(ui.teTimeDrive, setup.mtTargetSeconds);
        return;
    case TestSetup::MeterTimeRun:
        times.showSeconds(ui.teTimeTimRun, setup.mtTargetSeconds);
        break;
    case TestSetup::MeterTimedRegister:
        times.showSeconds(ui.teTimeTmdReg, setup.mtTargetSeconds);
        break;
    case TestSetup::MeterEnergyDelivery:
        ui.spnEnergyED->setValue(setup.mtTargetEnergyDeliver);
        break;
    default:
        times.showSeconds(ui.teIntervalDem, setup.mtTargetIntervalSeconds);
        times.showSeconds(ui.teSubIntervalDem, setup.mtTargetSubIntervalSeconds);
        break;
    }
    showRun(runFields(ui, setup.testType), setup);
}

TestSetup::TestType MeterTestPages::read(TestSetup& built) const
{
    const QString text = ui.cmbMeterTestType->currentText();
    const TestSetup::TestType type = MeterTestChoices::toMeterTestType(text);
    switch (type) {
    case TestSetup::MeterAccuracy:
        built.mtTargetPulses = ui.spnPulsesAcc->value();
        break;
    case TestSetup::MeterDemand:
        built.mtTargetIntervalSeconds = times.seconds(ui.teIntervalDem);
        built.mtTargetSubIntervalSeconds = times.seconds(ui.teSubIntervalDem);
        break;
    case TestSetup::MeterDrive:
        built.mtTargetSeconds = times.seconds(ui.teTimeDrive);
        built.testType = type;
        return type;
    case TestSetup::MeterEnergyDelivery:
        // The page shows weight and iterations as editable: what it shows is
        // what the test gets.
        built.mtTargetEnergyDeliver = ui.spnEnergyED->value();
        break;
    case TestSetup::MeterTimedRegister:
        built.mtTargetSeconds = times.seconds(ui.teTimeTmdReg);
        break;
    case TestSetup::MeterTimeRun:
        built.mtTargetSeconds = times.seconds(ui.teTimeTimRun);
        break;
    default:
        qWarning().noquote() << Q_FUNC_INFO
                             << QStringLiteral("Internal Error: Should not reach here. ") + text
                                    + QStringLiteral(" is not a valid meter test type!");
        return type;
    }
    readRun(runFields(ui, type), built);
    built.testType = type;
    return type;
}

void MeterTestPages::showDefaults(TestSetup::TestType type, const QString& loadType)
{
    switch (type) {
    case TestSetup::MeterAccuracy:
        ui.spnPulsesAcc->setValue(loadType == QLatin1String("CL") ? 3 : isFullLoad(loadType) ? 5 : 1);
        break;
    case TestSetup::MeterDrive:
        times.showTime(ui.teTimeDrive, meterTestMinute);
        return;
    case TestSetup::MeterTimeRun:
        times.showTime(ui.teTimeTimRun, meterTestMinute);
        break;
    case TestSetup::MeterTimedRegister:
        times.showTime(ui.teTimeTmdReg, meterTestMinute);
        break;
    case TestSetup::MeterEnergyDelivery:
        ui.spnEnergyED->setValue(10);
        break;
    case TestSetup::MeterDemand:
        times.showTime(ui.teIntervalDem, demandInterval);
        times.showTime(ui.teSubIntervalDem, demandSubInterval);
        ui.teIntervalDem->setEnabled(true);
        ui.teSubIntervalDem->setEnabled(true);
        break;
    default:
        return;
    }
    showRunDefaults(runFields(ui, type), isFullLoad(loadType) ? 3 : 1);
}

TestSetup::MeasureType MeterTestPages::measureType(TestSetup::TestType type) const
{
    const QComboBox* list = runFields(ui, type).measureType;
    return list ? MeterTestChoices::toMeasureTypeString(list->currentText()) : TestSetup::MeasureTypeUnknown;
}

QWidget* MeterTestPages::firstField(TestSetup::TestType type) const
{
    switch (type) {
    case TestSetup::MeterAccuracy: return ui.spnPulsesAcc;
    case TestSetup::MeterTimeRun: return ui.teTimeTimRun;
    case TestSetup::MeterDemand: return ui.teIntervalDem;
    case TestSetup::MeterEnergyDelivery: return ui.spnEnergyED;
    case TestSetup::MeterTimedRegister: return ui.teTimeTmdReg;
    default: return ui.teTimeDrive;
    }
}
