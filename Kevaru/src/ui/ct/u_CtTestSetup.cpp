/*
 * Lets the user choose a CT test and turns the choice into a one-test sequence for the core. Each
 * change of the station's record key refills the form and decides whether the nameplate can be
 * edited and CT VERIFICATION is offered. On F5 a stored station goes straight to the sequence
 * request. A station with record key 0 first needs a confirmation and a request that stores the
 * typed nameplate, and the sequence follows only when that succeeds.
 */
#include "u_CtTestSetup.h"

#include "Common/structs/staticStructs/CtAccuracyClass.h"
#include "Common/structs/staticStructs/CtBurdenClass.h"
#include "Common/structs/staticStructs/Service.h"
#include "ui/KevaruTheme.h"
#include "Ui_u_CtTestSetup.h"
#include "u_CtResultPage.h"
#include "ui/u_MainWindow.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QRadioButton>
#include <QSpinBox>

#include <cmath>

namespace {
// Drops the fraction and keeps the value inside the spin box.
void showWhole(QSpinBox* box, double value)
{
    // NaN and infinity become 0, and the range is applied before the cast because converting an
    // out-of-range double to int is undefined. 599.9 shows as 599 if the box allows it.
    const double whole = std::isfinite(value) ? std::trunc(value) : 0;
    box->setValue(int(qBound(double(box->minimum()), whole, double(box->maximum()))));
}

void selectText(QComboBox* combo, const QString& text)
{
    // A text the combo box does not have leaves the current selection as it was.
    const int index = combo->findText(text);
    if (index >= 0)
        combo->setCurrentIndex(index);
}
}

u_CtTestSetup::u_CtTestSetup(u_MainWindow* window)
    : u_Page(window), ui(new Ui_u_CtTestSetup)
{
    setObjectName(QStringLiteral("u_CtTestSetup"));
    KevaruTheme::applyPageLook(this, QStringLiteral("ctTestSetup"));
    ui->setupUi(this);
    installKeypadFilter();
    pageState.pageTitle = QStringLiteral("CT TEST SETUP");
    pageState.btnTxt[F5] = QStringLiteral("START");
    pageState.btnEna[F5] = true;

    ui->cmbAccuracyClass->clear();
    for (const QString& name : CtAccuracyClass::allAccuracyClassNames)
        ui->cmbAccuracyClass->addItem(name);
    ui->cmbBurdenClass->clear();
    for (const QString& name : CtBurdenClass::allBurdenClassNames)
        ui->cmbBurdenClass->addItem(name);
    ui->cmbMaxTestBurden->clear();
    // Runs from the last burden down to index 1, so the entry at index 0 is not offered. The text
    // carries two decimals, the format systemStatusUpdated searches for, while the item data keeps
    // the number that typedCt reads.
    for (int i = u_Page::burdensList.size() - 1; i >= 1; --i)
        ui->cmbMaxTestBurden->addItem(numToStringFmt(u_Page::burdensList.at(i), 2), u_Page::burdensList.at(i));

    initExclRdoButtons({ui->rdoBurdenPlusRatio, ui->rdoRatioOnly, ui->rdoBurdenOnly, ui->rdoAdmittance,
                        ui->rdoDemagnetization, ui->rdoCTVerification});
    initTabGrpOrder({ui->rdoBurdenPlusRatio, ui->spnRatioPri});
}

u_CtTestSetup::~u_CtTestSetup()
{
    delete ui;
}

namespace {
QRadioButton* Ui_u_CtTestSetup::*preferredButton(const QString& type)
{
    // Holds pointers to members rather than widgets, so the table is built once and serves
    // whichever form it is applied to. Any text not listed falls back to burden plus ratio.
    static const QMap<QString, QRadioButton* Ui_u_CtTestSetup::*> preferred = {
        {QStringLiteral("BURDEN ONLY"), &Ui_u_CtTestSetup::rdoBurdenOnly},
        {QStringLiteral("RATIO ONLY"), &Ui_u_CtTestSetup::rdoRatioOnly},
        {QStringLiteral("ADMITTANCE"), &Ui_u_CtTestSetup::rdoAdmittance},
        {QStringLiteral("DEMAGNETIZATION"), &Ui_u_CtTestSetup::rdoDemagnetization},
    };
    return preferred.value(type, &Ui_u_CtTestSetup::rdoBurdenPlusRatio);
}
}

void u_CtTestSetup::processShowEvent()
{
    // Without a refresh the test type chosen earlier stays checked.
    if (!refreshPage)
        return;
    QRadioButton* button = ui->*preferredButton(getPrevUserPrefs().defaultCtTestType);
    button->setChecked(true);
    button->setFocus();
}

bool u_CtTestSetup::processKeyEvent(qint32 key)
{
    if (key == Qt::Key_PageUp) {
        gotoPage(QStringLiteral("u_ManualMenu"), false);
        return true;
    }
    if (key == Qt::Key_F5) {
        startCtTest();
        return true;
    }
    return false;
}

void u_CtTestSetup::systemStatusUpdated(const KevaruStatus& status)
{
    const MeterStation& station = status.stationInfo;
    // Refilling on every status would overwrite what the user is typing, so the form follows the
    // key alone. The remembered key starts at -1, which lets a first status with key 0 fill the
    // form too.
    if (station.recordKey == prvStationRecordKey)
        return;
    const bool stored = station.recordKey != 0;
    CtRatio ratio;
    if (stored) {
        ratio = u_CtResultPage::defaultRatio(station, 0);
    } else {
        // A blank station shows the defaults of CtRatio except for the primary, which starts at 0
        // or at the spin box's minimum if that is higher.
        ratio.priNoml = 0;
    }
    showWhole(ui->spnRatioPri, ratio.priNoml);
    showWhole(ui->spnRatioSec, ratio.secNoml);
    ui->spnRatingFactor->setValue(ratio.ratingFactor);
    selectText(ui->cmbAccuracyClass, ratio.accClass);
    selectText(ui->cmbBurdenClass, ratio.burdenClass);
    selectText(ui->cmbMaxTestBurden, numToStringFmt(ratio.maxTestBurden, 2));
    ui->grpCt->setEnabled(!stored);
    prvStationRecordKey = station.recordKey;
    // A hidden choice cannot stay the choice: the preferred type takes its
    // place, so START never runs a test nobody sees chosen.
    if (!stored && ui->rdoCTVerification->isChecked())
        (ui->*preferredButton(getPrevUserPrefs().defaultCtTestType))->setChecked(true);
    ui->rdoCTVerification->setVisible(stored);
    ui->rdoCTVerification->setEnabled(stored);
}

// isVisibleTo asks whether the button would show if the page did, so the answer is the same while
// the page itself is hidden. Demagnetization is what remains when no other button counts.
TestSetup::TestType u_CtTestSetup::chosenTestType() const
{
    if (ui->rdoBurdenPlusRatio->isChecked())
        return TestSetup::CtRatioAndBurden;
    if (ui->rdoBurdenOnly->isChecked())
        return TestSetup::CtBurden;
    if (ui->rdoRatioOnly->isChecked())
        return TestSetup::CtRatio;
    if (ui->rdoAdmittance->isChecked())
        return TestSetup::CtAdmittance;
    // A hidden CT VERIFICATION (the station became blank) is no choice.
    if (ui->rdoCTVerification->isVisibleTo(this) && ui->rdoCTVerification->isChecked())
        return TestSetup::CtVerification;
    return TestSetup::CtDemagnetization;
}

Ct u_CtTestSetup::typedCt() const
{
    Ct ct;
    // Makes sure that index 0 exists before it is written, whatever a new Ct starts with.
    if (ct.ctRatios.isEmpty())
        ct.ctRatios.append(CtRatio());
    CtRatio& ratio = ct.ctRatios[0];
    ratio.priNoml = ui->spnRatioPri->value();
    ratio.secNoml = ui->spnRatioSec->value();
    ratio.burdenClass = ui->cmbBurdenClass->currentText();
    ratio.ratingFactor = ui->spnRatingFactor->value();
    ratio.accClass = ui->cmbAccuracyClass->currentText();
    ratio.maxTestBurden = ui->cmbMaxTestBurden->currentData().toDouble();
    return ct;
}

void u_CtTestSetup::startCtTest()
{
    if (!verifyTestSession())
        return;
    Sequence sequence;
    sequence.sequenceName = QStringLiteral("CT TEST MANUAL MODE");
    TestSetup test;
    test.testIndex = 0;
    test.testIterations = 1;
    test.testType = chosenTestType();
    sequence.setups.append(test);

    // Shared by both request paths; code 0 means success and shows nothing.
    const auto showError = [this](ErrorCodeString error) {
        if (error.errorCode != 0)
            showErrorMsg(u_CtResultPage::requestErrorText(error), 0);
    };
    const MeterStation& current = getMeterStationInfo();
    if (current.recordKey != 0) {
        request(&u_MainWindow::gotoSequenceModeReq, sequence, showError);
        return;
    }
    if (!showYesNoMsgBox(QStringLiteral("Blank site detected. Results will be associated with an auto-generated "
                                        "site. Are you sure you want to proceed?"),
                         QStringLiteral("Yes"), QStringLiteral("No"), true))
        return;
    // The typed nameplate goes into a copy, so the page's own station information is not altered
    // here if the core refuses the request.
    MeterStation station = current;
    const Ct typed = typedCt();
    const Service service(station.stationService);
    // Positions 0 to 2 pair with service channels 3 to 5. If channel 4 has an rms of 0, position 1
    // gets an empty Ct while the others keep the typed one.
    for (int position = 0; position < 3; ++position)
        station.ct[position] = service.chan(3 + position).rms() != 0 ? typed : Ct();
    // The sequence is requested from the reply, so the test cannot start before the station has
    // been accepted. The sequence and showError are captured by value because the reply may
    // outlive this call.
    request(&u_MainWindow::setStationReq, station, [this, sequence, showError](ErrorCodeString error) {
        if (error.errorCode != 0) {
            showError(error);
            return;
        }
        request(&u_MainWindow::gotoSequenceModeReq, sequence, showError);
    });
}
