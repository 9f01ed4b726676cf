/*
 * Runs the calibration page: it shows the unit's and the probes' calibration data, starts three
 * kinds of calibration, and changes the calibration date through a popup. Configuration, status
 * and preferences arrive through the ...Updated methods, which write them into the form; status
 * also decides whether the PROBE tab is present and what the function keys offer. Keys lead to
 * requests, whose replies come back later through callbacks that first check that the page still
 * exists. The press counters behind the calibration keys are shared by all instances of the page.
 */
#include "u_Calibration.h"

#include "Linux/ui/PressCounter.h"
#include "Ui_u_Calibration.h"
#include "ui/KevaruTheme.h"
#include "ui/PageKeys.h"
#include "u_ResetCalibrationDate.h"
#include "ui/u_MainWindow.h"

#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTabWidget>

namespace {
const QString dateFormat = QStringLiteral("MM/dd/yyyy");
// onMetrologyTab() compares the visible tab title with this text, so it has to equal the title set
// in the form. Otherwise F1 would never be offered.
const QString metrologyTitle = QStringLiteral("METROLOGY");

// The counts outlive the page: they belong to the keypad, not to one page.
struct Gestures
{
    PressCounter counters[3] = {PressCounter(u_Calibration::gesturePresses, u_Calibration::gesturePressGapMs),
                                PressCounter(u_Calibration::gesturePresses, u_Calibration::gesturePressGapMs),
                                PressCounter(u_Calibration::gesturePresses, u_Calibration::gesturePressGapMs)};
};

// A function-local static is built on the first call and then kept, so a page that is created
// again goes on with the same three counters.
Gestures& gestures()
{
    static Gestures all;
    return all;
}

}

u_Calibration::u_Calibration(u_MainWindow* window)
    : FormOwner(window)
{
    setObjectName(QStringLiteral("u_Calibration"));
    ui->setupUi(this);
    installKeypadFilter();
    pageState.pageTitle = QStringLiteral("CALIBRATION");
    // Taken while both tabs are still in place. Once systemStatusUpdated has removed the tab,
    // widget(1) would give null, and this pointer is the way to bring it back.
    probeTab = ui->tabWidget->widget(1);
    // F1 checks the tab itself instead of relying on the button state. F2 to F4 have blank,
    // disabled buttons, and their handlers are gated by the press counters alone.
    setKeys({{Qt::Key_PageUp, [this] { gotoPage(QStringLiteral("u_SystemMenu"), false); }},
             {Qt::Key_F1,
              [this] {
                  if (onMetrologyTab())
                      resetCalDate();
              }},
             {Qt::Key_F2, [this] { calibrateWfgGen(); }},
             {Qt::Key_F3, [this] { calibrateAdmGen(); }},
             {Qt::Key_F4, [this] { calibrateBurdenGen(); }},
             {Qt::Key_F5, [this] { gotoNextTabWidget(); }}});
}

// The body runs before the base classes destroy the child widgets, so the tab widget can still be
// asked whether it holds the page.
u_Calibration::~u_Calibration()
{
    // Held aside while its tab is removed; otherwise the tab widget owns it.
    if (ui->tabWidget->indexOf(probeTab) < 0)
        delete probeTab;
}

// Acts on the shared counters, so it affects every instance. The lambda holds a copy of the shared
// pointer and keeps the clock alive as long as the lambda itself. Without a clock, the counters
// get a default-constructed one.
void u_Calibration::setClock(std::shared_ptr<I_Clock> clock)
{
    PressCounter::Clock now;
    if (clock)
        now = [clock] { return clock->nowMs(); };
    for (PressCounter& counter : gestures().counters)
        counter.setClock(now);
}

// The derivative and integral forms of a quantity are shown like the quantity itself. A value
// outside the six listed gives "--".
QString u_Calibration::getProbeTypeText(ProbeCalStruct_1_1_1::MeasureType type)
{
    switch (type) {
    case ProbeCalStruct_1_1_1::MeasureType::Current:
    case ProbeCalStruct_1_1_1::MeasureType::CurrentDerivative:
    case ProbeCalStruct_1_1_1::MeasureType::CurrentIntegral:
        return QStringLiteral("CURRENT");
    case ProbeCalStruct_1_1_1::MeasureType::Voltage:
    case ProbeCalStruct_1_1_1::MeasureType::VoltageDerivative:
    case ProbeCalStruct_1_1_1::MeasureType::VoltageIntegral:
        return QStringLiteral("VOLTAGE");
    }
    return QStringLiteral("--");
}

QString u_Calibration::getProbeRangeText(const ProbeCalStruct_1_1_1::ProbeCalRange& range)
{
    // Written as a negated comparison so that NaN is caught along with zero and negative factors.
    // Such a range is shown as an empty field.
    if (!(range.conversionFactor > 0))
        return QString();
    // Limits of 0.5 and 30 read "0.5A - 30A". The 'g' format keeps six significant digits and
    // drops trailing zeros.
    return QStringLiteral("%1A - %2A").arg(double(range.minValue), 0, 'g').arg(double(range.maxValue), 0, 'g');
}

void u_Calibration::configUpdated(const KevaruConfig_2_0_0&, const KevaruFixedConfig& fixedConfig)
{
    // Shown in the unit's local time: the core stores local midnight of the chosen day.
    const QDateTime calibrated = fixedConfig.deviceCalDate.toLocalTime();
    ui->txtMetCalibrated->setText(calibrated.toString(dateFormat));
    // The due date is not stored but worked out as one year later: 03/15/2024 gives 03/15/2025. Qt
    // moves 02/29/2024 to 02/28/2025, since that year has no 29th.
    ui->txtMetDueDate->setText(calibrated.addYears(1).toString(dateFormat));
    ui->txtMetCalTech->setText(fixedConfig.technician);
}

void u_Calibration::systemStatusUpdated(const KevaruStatus& status)
{
    bool anyCalibrated = false;
    for (int phase = 0; phase < 3; ++phase)
        anyCalibrated = anyCalibrated || status.probes[phase].calibrated;
    // One calibrated probe is enough for the tab. The count tests make repeated updates harmless:
    // the tab is added only when it is absent and removed only when it is present.
    if (anyCalibrated) {
        if (ui->tabWidget->count() == 1)
            ui->tabWidget->addTab(probeTab, QStringLiteral("PROBE"));
        // Columns without a calibrated probe are cleared on every update, so the data of a probe
        // that was unplugged does not stay on show.
        for (int phase = 0; phase < 3; ++phase) {
            if (status.probes[phase].calibrated)
                fillProbe(phase, status.probes[phase]);
            else
                clearProbe(phase);
        }
    } else if (ui->tabWidget->count() == 2) {
        ui->tabWidget->removeTab(1);
    }

    // Comes after the tab has been added or removed. If PROBE was in front and has just gone,
    // METROLOGY is current again and RESET DATE is offered in this same update.
    setButton(F1, onMetrologyTab() ? QStringLiteral("RESET DATE") : QString(), onMetrologyTab());
    for (qint32 key : {F2, F3, F4})
        setButton(key, QString(), false);
    setButton(F5, QStringLiteral("NEXT"), true);

    // Any other mode clears the line, so the text disappears with the first status after a
    // calibration ends.
    switch (status.operatingMode) {
    case KevaruStatus::ZV_MODE_WFG_CALIBRATION:
        ui->lblStatus->setText(QStringLiteral("WFG CALIBRATION RUNNING"));
        break;
    case KevaruStatus::ZV_MODE_BURDEN_CALIBRATION:
        ui->lblStatus->setText(QStringLiteral("BURDEN CALIBRATION RUNNING"));
        break;
    case KevaruStatus::ZV_MODE_ADM_CALIBRATION:
        ui->lblStatus->setText(QStringLiteral("ADMITTANCE CALIBRATION RUNNING"));
        break;
    default:
        ui->lblStatus->clear();
        break;
    }
}

void u_Calibration::fillProbe(int phase, const ProbeCalStruct_1_1_1& probe)
{
    const Ui_u_Calibration::ProbeColumn& column = ui->probes[phase];
    column.model->setText(probe.getModel());
    column.serial->setText(probe.getSerial());
    column.type->setText(getProbeTypeText(probe.measureType));
    for (int range = 0; range < 3; ++range)
        column.range[range]->setText(getProbeRangeText(probe.ranges[range]));
    // calDate counts milliseconds since 1970 in UTC, and the conversion yields local time, as for
    // the date of the unit.
    const QDateTime calibrated = QDateTime::fromMSecsSinceEpoch(probe.calDate);
    column.calibrated->setText(calibrated.toString(dateFormat));
    column.calDue->setText(calibrated.addYears(1).toString(dateFormat));
}

void u_Calibration::clearProbe(int phase)
{
    const Ui_u_Calibration::ProbeColumn& column = ui->probes[phase];
    for (QLineEdit* field : {column.model, column.serial, column.type, column.range[0], column.range[1],
                             column.range[2], column.calibrated, column.calDue})
        field->clear();
}

void u_Calibration::userPrefUpdated(const KevaruPreferences1_0_1& prefs)
{
    // Same order as the suffixes below, because the index found there picks the colour: a name
    // ending in "_B" gives 1 and so colorPHB.
    const KevaruPreferences1_0_1::Colors colours[] = {prefs.colorPHA, prefs.colorPHB, prefs.colorPHC};
    static const QStringList suffixes = {QStringLiteral("_A"), QStringLiteral("_B"), QStringLiteral("_C")};
    // The PROBE tab may be held aside: its widgets are walked as well.
    QList<QWidget*> widgets = findChildren<QWidget*>();
    if (ui->tabWidget->indexOf(probeTab) < 0)
        widgets += probeTab->findChildren<QWidget*>();
    for (QWidget* widget : widgets) {
        const int phase = suffixes.indexOf(widget->objectName().right(2));
        if (phase < 0)
            continue;
        // Compares the exact class name, so a class derived from QLabel would be given the field
        // role.
        const bool label = QLatin1String(widget->metaObject()->className()) == QLatin1String("QLabel");
        KevaruTheme::setPhaseRole(widget, label ? QStringLiteral("phaseTag") : QStringLiteral("phaseField"), colours[phase]);
    }
}

// Each time the page is shown it starts on the first tab, whichever one was open before.
void u_Calibration::processShowEvent()
{
    ui->tabWidget->setCurrentIndex(0);
}

bool u_Calibration::onMetrologyTab() const
{
    return ui->tabWidget->tabText(ui->tabWidget->currentIndex()) == metrologyTitle;
}

// Each gesture has its own counter, so presses of one key do not add to the count of another.
bool u_Calibration::countPress(Gesture gesture)
{
    return gestures().counters[gesture].press();
}

eLambda u_Calibration::calibrationReply()
{
    // The reply may arrive after the page has been destroyed. QPointer turns null in that case,
    // and the lambda then does nothing. Success shows no message; a started calibration appears in
    // the status line.
    QPointer<u_Calibration> self(this);
    return [self](ErrorCodeString error) {
        if (self && error.errorCode != 0)
            self->showErrorMsg(PageKeys::errorText(error), 0);
    };
}

void u_Calibration::calibrateWfgGen()
{
    if (countPress(WfgGesture))
        request(&u_MainWindow::gotoWfgCalibrationReq, calibrationReply());
}

void u_Calibration::calibrateAdmGen()
{
    if (countPress(AdmGesture))
        request(&u_MainWindow::gotoAdmCalibrationReq, calibrationReply());
}

void u_Calibration::calibrateBurdenGen()
{
    if (countPress(BurdenGesture))
        request(&u_MainWindow::gotoBurdenCalibrationReq, calibrationReply());
}

void u_Calibration::gotoNextTabWidget()
{
    // With two tabs, 1 - index switches between 0 and 1. With one tab the key does nothing.
    if (isButtonEnabled(F5) && ui->tabWidget->count() == 2)
        ui->tabWidget->setCurrentIndex(1 - ui->tabWidget->currentIndex());
}

void u_Calibration::resetCalDate()
{
    QDate date;
    QString user;
    {
        // The inner block destroys the popup before the request is sent, so date and user are
        // copied out first. Leaving the popup without accepting it ends here, and no request is
        // made.
        u_ResetCalibrationDate popup(getPrevUserPrefs(), this);
        connect(&popup, &Iu_Popup::keyPressed, myWindow, &u_MainWindow::executePopupKeyPress);
        if (popup.exec() != QDialog::Accepted)
            return;
        date = popup.getCalDate();
        user = popup.getCertUser();
    }
    QPointer<u_Calibration> self(this);
    resetCalDateReq(date, user, [self](ErrorCodeString error) {
        if (!self)
            return;
        if (error.errorCode == 0)
            self->showSuccessMsg(QStringLiteral("Success Reset Calibration Date!"), DEFAULT_POPUP_TIMEOUT);
        else
            self->showErrorMsg(QStringLiteral("Calibration Date Reset Unsuccessful! ") + error.errorString,
                               DEFAULT_POPUP_TIMEOUT);
    });
}
