#include "u_TransformerVerification.h"

#include "Common/structs/staticStructs/Service.h"
#include "Linux/ui/theme/ThemeRole.h"
#include "ui/KevaruTheme.h"
#include "ui/u_MainWindow.h"

#include <QDebug>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSharedPointer>
#include <QSpinBox>
#include <QVBoxLayout>

#include <cmath>

namespace {
QSpinBox* ratioBox(QWidget* parent, int minimum, int maximum)
{
    auto* box = new QSpinBox(parent);
    box->setButtonSymbols(QAbstractSpinBox::NoButtons);
    box->setAlignment(Qt::AlignCenter);
    box->setRange(minimum, maximum);
    box->setMinimumHeight(36);
    return box;
}

QLabel* colon(QWidget* parent)
{
    auto* label = new QLabel(QStringLiteral(":"), parent);
    ThemeRole::setRole(label, QStringLiteral("ratioColon"));
    return label;
}

// Drops the fraction and keeps the value inside the spin box.
void showWhole(QSpinBox* box, double value)
{
    const double whole = std::isfinite(value) ? std::trunc(value) : 0;
    box->setValue(int(qBound(double(box->minimum()), whole, double(box->maximum()))));
}

QLabel* rowLabel(QWidget* parent, const QString& text)
{
    auto* label = new QLabel(text, parent);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    label->setMinimumWidth(170);
    return label;
}
}

u_TransformerVerification::u_TransformerVerification(u_MainWindow* window, const Device& dev)
    : u_CtResultPage(window, dev.type), device(dev)
{
    setObjectName(device.type == TestSetup::CtVerification ? QStringLiteral("u_CtVerification")
                                                           : QStringLiteral("u_VtVerification"));
    KevaruTheme::applyPageLook(this, device.prefix + QStringLiteral("Verification"));
    buildForm();
    installKeypadFilter();
    pageState.pageTitle = device.word + QStringLiteral(" INFO VERIFICATION");
    initTabGrpOrder({spnTestPri[0], spnTestPri[1], spnTestPri[2]});
}

u_TransformerVerification::~u_TransformerVerification() = default;

void u_TransformerVerification::buildForm()
{
    setMinimumSize(1000, 500);
    resize(1000, 500);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    const QString w = device.word;
    auto section = [this, column, &w](const QString& title, bool db) {
        auto* group = new QGroupBox(this);
        ThemeRole::setRole(group, QStringLiteral("grpContainer"));
        auto* grid = new QGridLayout(group);
        grid->setContentsMargins(4, 4, 4, 4);
        auto* banner = new QLabel(title, group);
        ThemeRole::setRole(banner, QStringLiteral("sectionTitle"));
        banner->setFixedHeight(40);
        grid->addWidget(banner, 0, 0, 1, 4);
        auto* labels = new QVBoxLayout();
        if (db)
            labels->addWidget(rowLabel(group, QStringLiteral("SERIAL NO:")));
        labels->addWidget(rowLabel(group, QStringLiteral("NAMEPLATE\nRATIO:")));
        grid->addLayout(labels, 1, 0);
        for (int i = 0; i < 3; ++i) {
            auto* box = new QGroupBox(QStringLiteral("%1#%2").arg(w).arg(i + 1), group);
            box->setObjectName(QStringLiteral("grp%1%2%3").arg(w).arg(i + 1).arg(db ? "Db" : "Test"));
            auto* inner = new QVBoxLayout(box);
            inner->setContentsMargins(8, 24, 8, 6);
            if (db) {
                txtDbSerial[i] = new QLineEdit(box);
                txtDbSerial[i]->setEnabled(false);
                txtDbSerial[i]->setAlignment(Qt::AlignCenter);
                ThemeRole::setRole(txtDbSerial[i], QStringLiteral("required"));
                inner->addWidget(txtDbSerial[i]);
            }
            auto* ratio = new QHBoxLayout();
            QSpinBox* pri = ratioBox(box, 0, 999999);
            QSpinBox* sec = db ? ratioBox(box, 0, device.dbSecondaryMax) : ratioBox(box, 1, device.testedSecondaryMax);
            ratio->addWidget(pri, 3);
            ratio->addWidget(colon(box));
            ratio->addWidget(sec, 2);
            inner->addLayout(ratio);
            grid->addWidget(box, 1, i + 1);
            if (db) {
                pri->setEnabled(false);
                sec->setEnabled(false);
                spnDbPri[i] = pri;
                spnDbSec[i] = sec;
                grpDb[i] = box;
            } else {
                sec->setValue(device.defaultSecondary);
                spnTestPri[i] = pri;
                spnTestSec[i] = sec;
                grpTest[i] = box;
            }
        }
        grid->setColumnStretch(1, 1);
        grid->setColumnStretch(2, 1);
        grid->setColumnStretch(3, 1);
        column->addWidget(group);
    };
    section(QStringLiteral("DATABASE %1 INFORMATION").arg(w), true);
    section(QStringLiteral("TEST SESSION %1 INFORMATION").arg(w), false);
    auto* results = new QHBoxLayout();
    results->setContentsMargins(4, 0, 4, 4);
    results->addWidget(rowLabel(this, QStringLiteral("COMPARISON\nRESULTS:")));
    for (int i = 0; i < 3; ++i) {
        txtComparisonResult[i] = new QLineEdit(this);
        txtComparisonResult[i]->setReadOnly(true);
        txtComparisonResult[i]->setAlignment(Qt::AlignCenter);
        txtComparisonResult[i]->setFocusPolicy(Qt::NoFocus);
        txtComparisonResult[i]->setMinimumHeight(40);
        // A hidden position keeps its place: each box stays under its device.
        QSizePolicy keep = txtComparisonResult[i]->sizePolicy();
        keep.setRetainSizeWhenHidden(true);
        txtComparisonResult[i]->setSizePolicy(keep);
        ThemeRole::setRole(txtComparisonResult[i], device.prefix + QStringLiteral("-init"));
        results->addWidget(txtComparisonResult[i], 1);
    }
    column->addLayout(results);
}

void u_TransformerVerification::userPrefUpdated(const KevaruPreferences1_0_1& prefs)
{
    for (int i = 0; i < 3; ++i) {
        const QHash<QString, QColor> colours = {{QStringLiteral("phase"), phaseColor(prefs, i)},
                                                {QStringLiteral("phaseLight"), lightPhaseColor(prefs, i)}};
        KevaruTheme::applyRunTimeLook(grpDb[i], QStringLiteral("phaseGroup"), colours);
        KevaruTheme::applyRunTimeLook(grpTest[i], QStringLiteral("phaseGroup"), colours);
        for (QSpinBox* box : {spnDbPri[i], spnDbSec[i], spnTestPri[i], spnTestSec[i]})
            KevaruTheme::applyRunTimeLook(box, QStringLiteral("phaseField"), colours);
    }
}

u_TransformerVerification::Shown u_TransformerVerification::shownOf(const GenTestResult& result) const
{
    Shown s;
    if (device.type == TestSetup::VtVerification) {
        const VtTestResult& vt = result.castAsVtTestResult();
        s = {vt.testIndex, vt.testIteration, vt.phase, vt.nameplateRatioPrimary, vt.nameplateRatioSecondary,
             vt.passed, vt.testError};
    } else {
        const CtTestResult& ct = result.castAsCtTestResult();
        s = {ct.testIndex, ct.testIteration, ct.phase, ct.nameplateRatioPrimary, ct.nameplateRatioSecondary,
             ct.passed, ct.testError};
    }
    return s;
}

QVector<GenTestResult> u_TransformerVerification::storedResults(const KevaruStatus& status, qint32 index,
                                                                qint32 iteration) const
{
    if (device.type != TestSetup::VtVerification)
        return u_CtResultPage::storedResults(status, index, iteration);
    QVector<GenTestResult> found;
    for (int vt = 0; vt < 3; ++vt) {
        for (const VtTestResult& result : status.stationSequenceResults.vtSequenceResult[vt].results) {
            if (result.testType == testType && result.testIndex == index && result.testIteration == iteration)
                found << GenTestResult(QJsonValue(result.toJsonObj()));
        }
    }
    return found;
}

void u_TransformerVerification::deviceRow(int position, QString* serial, double* primary, double* secondary) const
{
    if (device.type == TestSetup::VtVerification) {
        const Vt& vt = station.vt[position];
        const VtRatio r = vt.getvtRatio(vt.vtDefaultRatioIndex);
        *serial = vt.vtSerial;
        *primary = r.priNoml;
        *secondary = r.secNoml;
    } else {
        const Ct& ct = station.ct[position];
        const CtRatio r = ct.getCtRatio(ct.ctDefaultRatioIndex);
        *serial = ct.ctSerial;
        *primary = r.priNoml;
        *secondary = r.secNoml;
    }
}

void u_TransformerVerification::updateUI()
{
    if (tempResultsForDisplay.isEmpty())
        return;
    const Service service(station.stationService);
    for (int i = 0; i < 3; ++i) {
        shownFromResult[i] = false;
        const bool present = service.chan(device.firstChannel + i).rms() != 0;
        grpDb[i]->setVisible(present);
        grpTest[i]->setVisible(present);
        txtComparisonResult[i]->setVisible(present);
        if (!present)
            continue;
        QString serial;
        double primary = 0;
        double secondary = 0;
        deviceRow(i, &serial, &primary, &secondary);
        txtDbSerial[i]->setText(serial);
        showWhole(spnDbPri[i], primary);
        showWhole(spnDbSec[i], secondary);
        txtComparisonResult[i]->clear();
        ThemeRole::setRole(txtComparisonResult[i], device.prefix + QStringLiteral("-init"));
        spnTestPri[i]->setValue(0);
        spnTestSec[i]->setValue(device.defaultSecondary);
        spnTestPri[i]->setEnabled(displayState != DISPLAYONLY);
        spnTestSec[i]->setEnabled(displayState != DISPLAYONLY);
    }
    for (const GenTestResult& result : qAsConst(tempResultsForDisplay)) {
        const Shown s = shownOf(result);
        if (s.phase < 0 || s.phase > 2) {
            qWarning() << Q_FUNC_INFO << "Result skipped: invalid phase " << s.phase;
            continue;
        }
        showWhole(spnTestPri[s.phase], s.primary);
        showWhole(spnTestSec[s.phase], s.secondary);
        shownPri[s.phase] = spnTestPri[s.phase]->value();
        shownSec[s.phase] = spnTestSec[s.phase]->value();
        shownFromResult[s.phase] = true;
        // The live result is graded only once its prompt is answered: until
        // then its passed flag is no verdict.
        if (showingLiveResult)
            continue;
        QLineEdit* box = txtComparisonResult[s.phase];
        if (!s.testError.isEmpty()) {
            box->setText(QStringLiteral("UNABLE TO VERIFY"));
            ThemeRole::setRole(box, device.prefix + QStringLiteral("-invalid"));
        } else {
            box->setText(s.passed ? QStringLiteral("PASSED") : QStringLiteral("FAILED"));
            ThemeRole::setRole(box, device.prefix + (s.passed ? QStringLiteral("-passed")
                                                                       : QStringLiteral("-failed")));
        }
    }
}

void u_TransformerVerification::onTestResultReceived(const QVector<GenTestResult>& results,
                                                     const MeterStation& resultStation, TestDisplayState state)
{
    station = resultStation;
    tempResultsForDisplay = results;
    showingLiveResult = false;
    if (!acceptable(results))
        return;
    displayState = state;
    if (state != DISPLAYONLY) {
        isTestDone = false;
        return;
    }
    for (int key = 0; key < 5; ++key)
        setButton(key, QString(), false);
    updateUI();
}

void u_TransformerVerification::processShowEvent()
{
    station = getMeterStationInfo();
    if (!refreshPage)
        return;
    for (int key = 0; key < 4; ++key)
        setButton(key, QString(), false);
    setButton(4, QStringLiteral("CANCEL"), true);
    updateUI();
}

void u_TransformerVerification::beforeFollowing(const KevaruStatus& status)
{
    // The station the core tests; a review keeps the one it was given.
    station = status.stationInfo;
}

void u_TransformerVerification::displayActiveTestResults(const KevaruStatus& status)
{
    tempResultsForDisplay = {status.activeTestResult};
    showingLiveResult = true;
    updateUI();
    setButton(3, QString(), false);
    setButton(4, QStringLiteral("CONTINUE"), true);
    isTestDone = false;
}

void u_TransformerVerification::finishGathering(bool)
{
    showingLiveResult = false;
    for (int key = 0; key < 3; ++key)
        setButton(key, QString(), false);
    setButton(3, QStringLiteral("PASS/FAIL"), true);
    setButton(4, QStringLiteral("CONTINUE"), true);
    updateUI();
    isTestDone = true;
    if (window())
        window()->activateWindow();
    spnTestPri[0]->setFocus();
    spnTestPri[0]->selectAll();
}

void u_TransformerVerification::sendCorrections()
{
    const QSharedPointer<bool> told(new bool(false));
    const auto answer = [this, told](ErrorCodeString error) {
        if (error.errorCode == 0 || *told)
            return;
        *told = true;
        showErrorMsg(QStringLiteral("Failed to update Pass/Fail status: ") + error.errorString, 0);
    };
    for (const GenTestResult& result : qAsConst(tempResultsForDisplay)) {
        const Shown s = shownOf(result);
        if (s.phase < 0 || s.phase > 2)
            continue;
        const bool untouched = shownFromResult[s.phase] && spnTestPri[s.phase]->value() == shownPri[s.phase]
                               && spnTestSec[s.phase]->value() == shownSec[s.phase];
        // An answer of "Unable to Verify" left as shown is no new ratio.
        if (untouched && !s.testError.isEmpty())
            continue;
        // An untouched pair is the result's own ratio, not the spin box's clamp of it.
        const double primary = untouched ? s.primary : spnTestPri[s.phase]->value();
        const double secondary = untouched ? s.secondary : spnTestSec[s.phase]->value();
        if (device.type == TestSetup::VtVerification) {
            VtRatio ratio;
            ratio.priNoml = primary;
            ratio.secNoml = secondary;
            request(&u_MainWindow::passFailVtVerificationTestResultReq, s.index, s.iteration, quint8(s.phase), ratio,
                    answer);
        } else {
            CtRatio ratio;
            ratio.priNoml = primary;
            ratio.secNoml = secondary;
            request(&u_MainWindow::passFailCtVerificationTestResultReq, s.index, s.iteration, quint8(s.phase), ratio,
                    answer);
        }
    }
    waitStatusCycles = 2;
}

bool u_TransformerVerification::processKeyEvent(qint32 key)
{
    switch (key) {
    case Qt::Key_F4:
        if (isButtonEnabled(3) && getButtonText(3) == QLatin1String("PASS/FAIL"))
            sendCorrections();
        return true;
    case Qt::Key_F5:
    case Qt::Key_PageUp:
        return handleCommonKey(key);
    default:
        return false;
    }
}
