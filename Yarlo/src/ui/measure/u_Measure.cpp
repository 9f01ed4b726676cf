/*
 * Turns the statuses and preferences it is handed into the numbers, title and soft keys of the
 * page. The preference slot sets units, decimals and headings, and the status slot fills in values
 * converted by the same stored preferences, so the two have to test each preference alike. The
 * hold state and operating mode then decide the captions of F1 and F4. The key handlers run later
 * from that state: one looks at the last status, the other at the caption of F4, and both send a
 * request through the main window.
 */
#include "u_Measure.h"

#include "Ui_u_Measure.h"
#include "ui/u_MainWindow.h"
#include "DisplayBox.h"

#include <QDebug>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QPointer>

namespace {
// These captions double as commands: performDemagOrPrint compares the text on F4 with them, so a
// caption given to F4 that is not one of these makes the key do nothing.
const QString demagRmm = QStringLiteral("DEMAG | RMM");
const QString demag = QStringLiteral("DEMAG");
const QString print = QStringLiteral("PRINT");
const QString normal = QStringLiteral("NORMAL");

// Settling is left out on purpose of the test: until averaging starts, the page goes on showing
// the live average instead of the summary.
bool isHolding(YarloStatus::YRL_HOLD_AND_MEASURE_MODE mode)
{
    return mode == YarloStatus::YRL_HAM_MEASURING || mode == YarloStatus::YRL_HAM_HOLDING;
}
}

u_Measure::u_Measure(u_MainWindow* window)
    : FormOwner(window)
{
    setObjectName(QStringLiteral("u_Measure"));
    // Creates the widgets behind the ui pointers, so it has to come before anything that uses
    // them.
    ui->setupUi(this);
    installKeypadFilter();
    // F1 and F4 change caption with the status, in updateButtons, while F2 and F3 get fixed ones
    // in processShowEvent.
    setKeys({{Qt::Key_F1, [this] { holdRelease(); }, F1},
             {Qt::Key_F2, [this] { gotoPage(QStringLiteral("u_Engineering"), false); }},
             {Qt::Key_F3, [this] { gotoPage(QStringLiteral("u_Options"), false); }},
             {Qt::Key_F4, [this] { performDemagOrPrint(); }, F4}});
}

double u_Measure::phaseFactor(YarloPreferences::PhaseType type)
{
    switch (type) {
    case YarloPreferences::MilliRads:
        return 17.453292519943293;
    case YarloPreferences::Minutes:
        return 60;
    default:
        return 1;
    }
}

// Affects wording only: it picks between two demag captions, and both lead to the same request.
bool u_Measure::isBoraltA1X() const
{
    return getPrevFixedConfig().model == YarloModel::model_Boralt_A1X();
}

// Sets formats and headings but converts no value; converted numbers come with the next status.
// The amplitude unit depends on the model, so the fixed configuration must be in place first,
// which is why the main window repeats this call after a configuration change.
void u_Measure::userPrefUpdated(const YarloPreferences& prefs)
{
    // The decimals keep the last digit of similar weight in each unit: 0.00001 degrees is 0.0006
    // minutes or about 0.00017 mrad.
    switch (prefs.mType) {
    case YarloPreferences::Minutes:
        ui->spnPhaseErr->setSuffix(QStringLiteral("'"));
        ui->spnPhaseErr->setDecimals(3);
        break;
    case YarloPreferences::MilliRads:
        ui->spnPhaseErr->setSuffix(QStringLiteral(" mrad"));
        ui->spnPhaseErr->setDecimals(4);
        break;
    default:
        ui->spnPhaseErr->setSuffix(QStringLiteral("°"));
        ui->spnPhaseErr->setDecimals(5);
        break;
    }
    const bool rcf = prefs.rType == YarloPreferences::RCF;
    ui->lblRcf->setText(rcf ? QStringLiteral("RCF") : QStringLiteral("%Error"));
    // Two decimals fewer for percent give the same resolution, since a factor of 1.0000001 is an
    // error of 0.00001 %.
    ui->spnRcf->setDecimals(rcf ? 7 : 5);

    const bool absolute = prefs.avrType == YarloPreferences::AbsoluteValues;
    const bool amps = getPrevFixedConfig().model.borxType() == YarloModel::CurrentComparator;
    const QString units = absolute ? (amps ? QStringLiteral("Amps") : QStringLiteral("Volts"))
                                   : QStringLiteral("% ratio full scale");
    ui->lblUnitsRef->setText(units);
    ui->lblUnitsTut->setText(units);
    ui->spnRef->setDecimals(absolute ? 5 : 3);
    ui->spnTut->setDecimals(absolute ? 5 : 3);

    ui->lblAccuClass->setText(prefs.showTcf ? QStringLiteral("TCF") : QStringLiteral("ACC. CLASS"));
}

// Decides visibility only. The texts of both labels are rewritten with each status, even while
// they are hidden.
void u_Measure::configUpdated(const YarloConfig&, const YarloFixedConfig& fixedConfig)
{
    ui->lblActiveCompStatus->setVisible(fixedConfig.model.hasActiveCompensation());
    ui->lblActiveBurdenStatus->setVisible(fixedConfig.model.hasActiveBurden());
}

// The "TCF" column shows the transformer correction factor itself (the
// linear one of the accuracy standards), not the larger of it and |RCF| that
// the records also carry: under a "TCF" heading a technician reads it against
// the class limits, and the larger of the two would show the RCF whenever it
// exceeds the TCF.
void u_Measure::systemStatusUpdated(const YarloStatus& status)
{
    const YarloPreferences& prefs = getPrevUserPrefs();
    const YarloModel& model = getPrevFixedConfig().model;
    // While averaging or holding, the figures come from the run's summary; when idle or settling
    // they follow the live average.
    const YarloBoralt& b = isHolding(status.holdAndMeasureMode) ? status.boraltSummaryAvg : status.boraltAvg;
    const double phase = phaseFactor(prefs.mType);
    const bool demagMode = status.operatingMode == YarloStatus::YRL_MODE_DEMAG;
    const bool ratio = prefs.avrType != YarloPreferences::AbsoluteValues;
    // With a full scale of 5, an amplitude of 2.5 shows as 50. Any preference other than absolute
    // values counts as ratio, matching the unit text chosen in userPrefUpdated.
    auto amplitude = [&](double value) { return ratio ? value * 100 / model.fullScaleRms() : value; };
    // As percent error, a factor of 1.002 becomes 0.2.
    auto rcf = [&](double value) { return prefs.rType == YarloPreferences::RCF ? value : (value - 1) * 100; };

    DisplayBox::show(ui->spnRef, amplitude(b.rmsRef));
    // Demag mode shows the measured fields and other modes the computed ones. The same choice is
    // made for ratio, phase and last column, so that one row never mixes the two sets.
    DisplayBox::show(ui->spnTut, amplitude(demagMode ? b.rmsTutMeasured : b.rmsTutComputed));
    DisplayBox::show(ui->spnRcf, rcf(demagMode ? b.rcfMeasured : b.rcfComputed));
    DisplayBox::show(ui->spnPhaseErr, (demagMode ? b.phaseTutMeasured : b.phaseTutComputed) * phase);
    if (prefs.showTcf)
        DisplayBox::show(ui->spnAccuClass, demagMode ? b.tcf2Measured : b.tcf2Computed);
    else
        DisplayBox::show(ui->spnAccuClass, demagMode ? b.accClassMeasured : b.accClassComputed);

    updateButtons(status);

    // Demag mode takes precedence over the hold state in the title.
    if (demagMode) {
        setPageTitle(isBoraltA1X() ? demagRmm : demag);
    } else {
        switch (status.holdAndMeasureMode) {
        case YarloStatus::YRL_HAM_IDLE:
            setPageTitle(QStringLiteral("LIVE MEASUREMENTS"));
            break;
        case YarloStatus::YRL_HAM_SETTLING:
            setPageTitle(QStringLiteral("SETTLING..."));
            break;
        case YarloStatus::YRL_HAM_MEASURING:
            setPageTitle(QStringLiteral("AVERAGING..."));
            break;
        case YarloStatus::YRL_HAM_HOLDING:
            setPageTitle(QStringLiteral("HOLDING DATA"));
            break;
        default:
            setPageTitle(QString());
            break;
        }
    }

    ui->lblActiveCompStatus->setText(status.activeCompStatus.operatingMode == ActiveCompStatus::Compensating
                                         ? QStringLiteral("ActiveComp: COMPENSATING")
                                         : QStringLiteral("ActiveComp: NOT COMPENSATING"));
    ui->lblActiveBurdenStatus->setText(QStringLiteral("ActiveBurden: ")
                                       + status.activeBurdenStatus.getActiveBurdenStatus());
}

// Makes two separate decisions from the hold state, first F1 and then F4. A state without a case
// leaves both keys as they were, apart from the blank F4 on models that are not current
// comparators.
void u_Measure::updateButtons(const YarloStatus& status)
{
    const YarloModel& model = getPrevFixedConfig().model;
    const YarloStatus::YRL_HOLD_AND_MEASURE_MODE ham = status.holdAndMeasureMode;
    switch (ham) {
    // The order of these tests matters. Too low a reference blocks holding in every mode; external
    // calibration then allows it without looking at compensation or burden; compensation that is
    // not running blocks it; the burden is asked last. A reference exactly at the minimum is
    // enough.
    case YarloStatus::YRL_HAM_IDLE: {
        bool enable = true;
        if (status.boraltAvg.rmsRef < model.hamMinRef())
            enable = false;
        else if (status.operatingMode == YarloStatus::YRL_MODE_EXT_CALIBRATION
                 || status.operatingMode == YarloStatus::YRL_MODE_EXT_CALIBRATION_1A)
            enable = true;
        else if (model.hasActiveCompensation()
                 && status.activeCompStatus.operatingMode != ActiveCompStatus::Compensating)
            enable = false;
        else if (model.hasActiveBurden())
            enable = status.activeBurdenStatus.isNotValidBurden() || status.activeBurdenStatus.isWithinTolerance();
        setButton(F1, QStringLiteral("HOLD DATA"), enable);
        break;
    }
    // A run can be released at any stage, including before averaging has begun.
    case YarloStatus::YRL_HAM_SETTLING:
    case YarloStatus::YRL_HAM_MEASURING:
    case YarloStatus::YRL_HAM_HOLDING:
        setButton(F1, QStringLiteral("RELEASE"), true);
        break;
    default:
        qWarning() << "void u_Measure::updateButtons(const YarloStatus&)" << "Unsupported mode:" << qint32(ham);
        break;
    }

    // Without a current comparator F4 has no function, and its empty caption matches no command.
    if (model.borxType() != YarloModel::CurrentComparator) {
        setButton(F4, QString(), false);
        return;
    }
    switch (ham) {
    // F4 toggles between normal and demag mode here; in any other operating mode it is blank.
    case YarloStatus::YRL_HAM_IDLE:
        if (status.operatingMode == YarloStatus::YRL_MODE_NORMAL)
            setButton(F4, isBoraltA1X() ? demagRmm : demag, true);
        else if (status.operatingMode == YarloStatus::YRL_MODE_DEMAG)
            setButton(F4, normal, true);
        else
            setButton(F4, QString(), false);
        break;
    case YarloStatus::YRL_HAM_SETTLING:
    case YarloStatus::YRL_HAM_MEASURING:
        setButton(F4, QString(), false);
        break;
    case YarloStatus::YRL_HAM_HOLDING:
        setButton(F4, print, true);
        break;
    default:
        break;
    }
}

// Only the two fixed captions are set here, as F1 and F4 depend on the status.
void u_Measure::processShowEvent()
{
    setButton(F2, QStringLiteral("STATS"), true);
    setButton(F3, QStringLiteral("PREFERENCES"), true);
    u_Page::processShowEvent();
}

// Start or stop is decided by the last status, not by the caption of F1, so any state other than
// idle, settling included, sends a stop.
void u_Measure::holdRelease()
{
    // The pointer turns null when the page is destroyed, so a reply that comes after that is
    // dropped.
    QPointer<u_Measure> self(this);
    const eLambda onError = [self](ErrorCodeString err) {
        if (self && err.errorCode != 0)
            self->showErrorMsg(QStringLiteral("Error performing operation: ") + err.toString(), 0);
    };
    if (getPrevSystemStatus().holdAndMeasureMode != YarloStatus::YRL_HAM_IDLE)
        request(&u_MainWindow::stopHoldAndMeasureReq, onError);
    else
        request(&u_MainWindow::startHoldAndMeasureReq, getPrevUserPrefs().holdAndMeasureSeconds, onError);
}

void u_Measure::performDemagOrPrint()
{
    QPointer<u_Measure> self(this);
    // Builds an error handler for a given prefix, so that the requests below differ only in their
    // message.
    auto onError = [self](const QString& prefix) {
        return [self, prefix](ErrorCodeString err) {
            if (self && err.errorCode != 0)
                self->showErrorMsg(prefix + err.toString(), 0);
        };
    };
    // The caption stands for the action that was on offer when the key was pressed. Printing
    // passes an empty callback, so this page reports no error for it.
    const QString text = getButtonText(F4);
    if (text == demagRmm || text == demag)
        request(&u_MainWindow::gotoDemagModeReq, onError(QStringLiteral("Error performing Demag: ")));
    else if (text == print)
        request(&u_MainWindow::sendSerialDataReq, eLambda());
    else if (text == normal)
        request(&u_MainWindow::gotoNormalModeReq, onError(QStringLiteral("Error performing operation: ")));
}
