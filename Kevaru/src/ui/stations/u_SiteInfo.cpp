/*
 * Edits one meter station over a stack of form pages and saves it as a new record or a revision.
 * The station as opened stays in stationLastRevision, which fills the widgets and later serves as
 * the base for reading them back, for spotting unsaved changes and for the revision rules. F5
 * walks the entry pages; leaving the last of them makes reviewStep build newStation from the form
 * and validate it, and save then works on newStation and not on the widgets. The lists depend on
 * each other, so they are filled in a fixed order: form before service, service before default
 * sequence, country before state. The position is held as numbers beside its text field, because
 * the text is rounded.
 */
#include "u_SiteInfo.h"

#include "Common/database/DatabaseHandle.h"
#include "Common/rules/StationRevisions.h"
#include "Common/structs/ErrorCodes.h"
#include "Common/structs/db/MeterLibrary.h"
#include "Common/structs/staticStructs/CtAccuracyClass.h"
#include "Common/structs/staticStructs/CtBurdenClass.h"
#include "Common/structs/staticStructs/LocationArea.h"
#include "Common/structs/staticStructs/MeterFormInfo.h"
#include "Common/structs/staticStructs/Service.h"
#include "Common/structs/staticStructs/VtAccuracyClass.h"
#include "Common/structs/staticStructs/VtBurdenClass.h"
#include "Common/ui/utils/u_CustomTableWidget.h"
#include "Ui_u_SiteInfo.h"
#include "rules/StationValidation.h"
#include "ui/u_MainWindow.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QCompleter>
#include <QDateTime>
#include <QDebug>
#include <QDialog>
#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QSpinBox>
#include <QStackedWidget>
#include <QStringListModel>

#include <algorithm>
#include <cmath>

namespace {
// An ID with this prefix marks a station that still needs a proper one. It decides in
// acceptStationData which way save goes, and temporaryIdLeft refuses to save while it is still
// there.
const QString tmpStationPrefix = QStringLiteral("TMPSTATION-");
// Stands first in the location code and sequence lists, and is read back from the form as an empty
// string.
const QString noChoice = QStringLiteral("---");
// Part of the placeholder serials: reviewStep writes "TMPCTB-" for the second CT and
// temporaryIdLeft looks for the same letter in the same slot, so both must use this table.
const char* const slotLetters[3] = {"A", "B", "C"};

// Exact, case-sensitive matches; no match selects the first item.
bool selectText(QComboBox* box, const QString& text)
{
    // findText gives -1 when nothing matches. With the bases S, A, B and so on, "a" selects "S"
    // and returns false, so a caller can tell a real match from the fallback.
    const int index = box->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
    box->setCurrentIndex(index >= 0 ? index : (box->count() > 0 ? 0 : -1));
    return index >= 0;
}

// Matches the data stored with an item, not its text, with the same fallback to the first item; an
// empty box ends with no selection. The data has to be given in a form that compares equal, as the
// form list does with int on both sides.
bool selectData(QComboBox* box, const QVariant& data)
{
    const int index = box->findData(data);
    box->setCurrentIndex(index >= 0 ? index : (box->count() > 0 ? 0 : -1));
    return index >= 0;
}

// Item data compared as numbers, whatever type the item was given.
void selectNumber(QComboBox* box, double value)
{
    for (int i = 0; i < box->count(); ++i) {
        // Exact equality is enough for values that were read from this same list. Any other number
        // falls through to the first item: a voltage of 208 is not among the six offered and
        // selects 600.
        if (box->itemData(i).toDouble() == value) {
            box->setCurrentIndex(i);
            return;
        }
    }
    box->setCurrentIndex(box->count() > 0 ? 0 : -1);
}

// Channels 0 to 2 are the voltage inputs that go with the VT slots and 3 to 5 the current inputs
// of the CT slots, so slot k is asked for as k or k + 3. An rms value of 0 means that the service
// does not use the channel.
bool present(const Service& service, int channel)
{
    return service.chan(channel).rms() != 0;
}

// For display only: seven significant digits turn 45.1234567 into 45.12346. The full values stay
// in tmpGpsLatitude and tmpGpsLongitude, and those are what gets saved.
QString gpsText(double latitude, double longitude)
{
    return QString::number(latitude, 'g', 7) + QStringLiteral(", ") + QString::number(longitude, 'g', 7);
}

// The 'g' format drops trailing zeros, so a ratio of 400.0 to 5.0 reads 400:5 in the review
// tables. From 1000000 up it changes to exponent notation.
QString shortNumber(double value)
{
    return QString::number(value, 'g', 6);
}

QString requestError(const ErrorCodeString& error)
{
    return QStringLiteral("Error Code: %1. Error Message: %2.").arg(error.errorCode).arg(error.errorString);
}

// Replaces the strings inside the existing model, so the completer keeps its popup, the event
// filter on it and its connections. The constructor gives both completers a QStringListModel; with
// another model type the list stays as it was and only the warning appears.
void setStringList(QCompleter* completer, const QStringList& list, const char* warning)
{
    if (auto* model = qobject_cast<QStringListModel*>(completer->model()))
        model->setStringList(list);
    else
        qWarning() << Q_FUNC_INFO << warning;
}
}

u_SiteInfo::u_SiteInfo(u_MainWindow* window) : FormOwner(window)
{
    setObjectName(QStringLiteral("u_SiteInfo"));
    ui->setupUi(this);
    pageState.pageTitle = QStringLiteral("NEW METER ") + nomSite().toUpper() + QStringLiteral(" INFO");
    buildLists();

    siteCompleter = new QCompleter(new QStringListModel(myDB().getAllSiteNames(), this), this);
    siteCompleter->setCaseSensitivity(Qt::CaseInsensitive);
    ui->txtSiteName->setCompleter(siteCompleter);
    // The popup takes the key presses while it is open; the filter lets eventFilter pass them on
    // to the name field.
    siteCompleter->popup()->installEventFilter(this);
    connect(siteCompleter, QOverload<const QString&>::of(&QCompleter::activated), this,
            &u_SiteInfo::onSiteNameChosen);
    funcCodeCompleter =
        new QCompleter(new QStringListModel(myDB().getAllUniqueMeterFunctionalityCodes(), this), this);
    funcCodeCompleter->setCaseSensitivity(Qt::CaseInsensitive);
    ui->txtFuncCode->setCompleter(funcCodeCompleter);
    funcCodeCompleter->popup()->installEventFilter(this);

    availableMfg = myDB().searchMeterManufacturers(QString());
    std::sort(availableMfg.begin(), availableMfg.end());
    ui->txtMeterMfg->clear();
    ui->txtMeterMfg->addItems(availableMfg);

    // The tables take the place of widgets made by setupUi, so this can only run after it.
    buildTables();
    initTabGrpOrder({ui->txtSiteID, ui->cmbForm, ui->txtSerial, ui->cmbBase, ui->txtSerialNoCT[0],
                     ui->txtSerialNoCT[1], ui->txtSerialNoCT[2], ui->txtSerialNoVT[0], ui->txtSerialNoVT[1],
                     ui->txtSerialNoVT[2]});
    installKeypadFilter();

    // activated is emitted for a choice by the user, not when code sets the index. The filling
    // methods therefore call these handlers themselves after selecting an item.
    connect(ui->cmbForm, QOverload<int>::of(&QComboBox::activated), this, &u_SiteInfo::on_cmbForm_activated);
    connect(ui->cmbService, &QComboBox::textActivated, this,
            &u_SiteInfo::on_cmbService_activated);
    connect(ui->cmbCountry, &QComboBox::textActivated, this,
            &u_SiteInfo::on_cmbCountry_activated);
}

QString u_SiteInfo::nomSite() const
{
    return getPrevUserPrefs().nomSite;
}

// Fills the lists that do not depend on a station. Numeric entries carry their value as item data
// next to the formatted text, so that selectNumber and the reading code work with numbers and do
// not parse what is shown.
void u_SiteInfo::buildLists()
{
    ui->cmbCountry->clear();
    ui->cmbCountry->addItems(LocationArea::getAllCountries());
    ui->cmbForm->clear();
    // Stored as int because setMeterStationInfo looks the form up with an int.
    for (quint8 form : MeterFormInfo::transformerRatedMeterFormInfoForms)
        ui->cmbForm->addItem(QString::number(form), int(form));
    ui->cmbBase->clear();
    ui->cmbBase->addItems({QStringLiteral("S"), QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("K"),
                           QStringLiteral("R"), QStringLiteral("T"), QStringLiteral("Z")});
    ui->cmbClass->clear();
    for (qint32 meterClass : meterClassesList)
        ui->cmbClass->addItem(QString::number(meterClass), meterClass);
    ui->cmbAccClass->clear();
    for (double accuracy : {0.1, 0.2, 0.5, 1.0, 2.0})
        ui->cmbAccClass->addItem(QString::number(accuracy, 'f', 1), accuracy);
    ui->cmbVoltage->clear();
    // Each value goes in at index 0, which reverses the order: the list runs from 600 down to 69,
    // and 600 is the fallback when a stored voltage is not offered.
    for (double volts : {69.0, 120.0, 240.0, 277.0, 480.0, 600.0})
        ui->cmbVoltage->insertItem(0, QString::number(volts), volts);
    for (int k = 0; k < 3; ++k) {
        ui->cmbAccuracyClassCT[k]->clear();
        for (const QString& name : CtAccuracyClass::allAccuracyClassNames)
            ui->cmbAccuracyClassCT[k]->addItem(name, name);
        ui->cmbBurdenClassCT[k]->clear();
        for (const QString& name : CtBurdenClass::allBurdenClassNames)
            ui->cmbBurdenClassCT[k]->addItem(name, name);
        // A test burden of 0 ohms is no test: the first entry is not offered.
        ui->cmbMaxTestBurdenCT[k]->clear();
        // Walked from the end, so the last burden of the list becomes the first item and with it
        // the fallback of selectNumber.
        for (int i = burdensList.size() - 1; i >= 1; --i)
            ui->cmbMaxTestBurdenCT[k]->addItem(QString::number(burdensList[i], 'f', 2), burdensList[i]);
    }
    for (int k = 0; k < 3; ++k) {
        ui->cmbAccuracyClassVT[k]->clear();
        for (const QString& name : VtAccuracyClass::allAccuracyClassNames)
            ui->cmbAccuracyClassVT[k]->addItem(name, name);
        ui->cmbBurdenClassVT[k]->clear();
        for (const QString& name : VtBurdenClass::allBurdenClassNames)
            ui->cmbBurdenClassVT[k]->addItem(name, name);
    }
}

void u_SiteInfo::buildTables()
{
    // Takes the pointer by reference so that it can be cleared: the placeholder only lends its
    // geometry and parent, which must be read before it is deleted, and a null pointer keeps later
    // code from using the dead widget.
    const auto overPlaceholder = [](QWidget*& placeholder) {
        auto* table = new u_CustomTableWidget(placeholder->geometry(), placeholder->parentWidget());
        delete placeholder;
        placeholder = nullptr;
        table->setEditable(false);
        return table;
    };
    customTableWidget_CT = overPlaceholder(ui->ctTable);
    customTableWidget_CT->setObjectName(QStringLiteral("customTableWidget_CT"));
    customTableWidget_CT->setHeader({QStringLiteral("CT"), QStringLiteral("RATIO"), QStringLiteral("AC"),
                                     QStringLiteral("BC"), QStringLiteral("RF"), QStringLiteral("MODEL"),
                                     QStringLiteral("SERIAL NO.")});
    // Columns count from 0, so 5 and 6 are the model and the serial number. The VT table has no RF
    // column, which moves the same two to 4 and 5.
    customTableWidget_CT->setColumnWidth(5, 200);
    customTableWidget_CT->setColumnWidth(6, 220);
    customTableWidget_VT = overPlaceholder(ui->vtTable);
    customTableWidget_VT->setObjectName(QStringLiteral("customTableWidget_VT"));
    customTableWidget_VT->setHeader({QStringLiteral("VT"), QStringLiteral("RATIO"), QStringLiteral("AC"),
                                     QStringLiteral("BC"), QStringLiteral("MODEL"), QStringLiteral("SERIAL NO.")});
    customTableWidget_VT->setColumnWidth(4, 200);
    customTableWidget_VT->setColumnWidth(5, 320);
}

// ------------------------------------------------------------------ opening

void u_SiteInfo::acceptStationData(const MeterStation& station)
{
    // Kept even when another page is showing; the form is then filled from it by processShowEvent,
    // provided that refreshPage is set.
    stationLastRevision = station;
    isNotTmpCharger = !station.meterStationId.startsWith(tmpStationPrefix);
    // A record key of 0 means not stored yet. The defaults go into stationLastRevision and not
    // just into the widgets, so that exitEditor does not take them for changes made by the user.
    if (station.recordKey == 0) {
        stationLastRevision.site.siteCountry = getPrevUserPrefs().defaultCountry;
        stationLastRevision.site.siteState = getPrevUserPrefs().defaultState;
    }
    if (getCurrentPage() != objectName())
        return;
    setPageTitle((station.recordKey != 0 ? QStringLiteral("EDIT METER ") : QStringLiteral("NEW METER "))
                 + nomSite().toUpper() + QStringLiteral(" INFO"));
    // The ID of a stored station is fixed. It stays open for a new station, and for one with a
    // temporary ID because save insists on a proper one there.
    ui->txtSiteID->setReadOnly(station.recordKey != 0 && isNotTmpCharger);
    setMeterStationInfo(stationLastRevision);
    showStackPage(0);
    refreshCompleters();
}

// Brings in the names and codes saved since the constructor read them; without this the completers
// would go on offering the old lists.
void u_SiteInfo::refreshCompleters()
{
    setStringList(siteCompleter, myDB().getAllSiteNames(), "Failed to update SiteName completer model");
    setStringList(funcCodeCompleter, myDB().getAllUniqueMeterFunctionalityCodes(),
                  "Failed to update Meter Functionality Code completer model");
}

void u_SiteInfo::processShowEvent()
{
    // Only these three pages count as a place to return to. Coming back from any other page leaves
    // prevPage as it was, so that leaving the editor still ends where the user started.
    const QString previous = getPrevPage();
    if (previous == QLatin1String("u_MainMenu") || previous == QLatin1String("u_ManualMenu")
        || previous == QLatin1String("u_SiteDatabase"))
        prevPage = previous;
    // Without a refresh the widgets keep what has been entered so far; everything below would
    // overwrite it with stationLastRevision.
    if (!refreshPage)
        return;
    const KevaruPreferences1_0_1& prefs = getPrevUserPrefs();
    ui->lblSiteID->setText(prefs.nomSite + QStringLiteral(" ID:"));
    ui->lblSiteName->setText(prefs.nomLocID.toUpper() + QLatin1Char(':'));
    ui->lblLocationCode->setText(prefs.nomLocCode.toUpper() + QLatin1Char(':'));
    ui->lblMeterSerialNo->setText(prefs.nomMeterSN.toUpper() + QLatin1Char(':'));
    ui->lblUtilitySN->setText(prefs.nomUtilitySerial.toUpper() + QLatin1Char(':'));
    ui->lblCommSn->setText(prefs.nomCommSerial.toUpper() + QLatin1Char(':'));
    ui->lblSiteID_2->setText(prefs.nomSite + QStringLiteral(" ID"));
    ui->lblSiteName_2->setText(prefs.nomLocID.toUpper());
    ui->lblMeterSerialNo_2->setText(prefs.nomMeterSN.toUpper());
    ui->lblNewSite->setText(prefs.nomSite + QStringLiteral(" INFORMATION"));
    ui->lblSiteInfoSummary->setText(prefs.nomSite + QStringLiteral(" INFORMATION"));
    // Set again here because leave blanks stationLastRevision, and the preferences may have
    // changed since the station was handed over.
    if (stationLastRevision.recordKey == 0) {
        setPageTitle(QStringLiteral("NEW METER ") + prefs.nomSite + QStringLiteral(" INFO"));
        stationLastRevision.site.siteCountry = prefs.defaultCountry;
        stationLastRevision.site.siteState = prefs.defaultState;
    } else {
        setPageTitle(QStringLiteral("EDIT METER ") + prefs.nomSite + QStringLiteral(" INFO"));
    }
    // Has to be filled before setMeterStationInfo, which selects the station's code in it.
    ui->cmbLocationCode->clear();
    ui->cmbLocationCode->addItem(noChoice);
    ui->cmbLocationCode->addItems(myDB().getAllLocationCodeLibraries());
    setMeterStationInfo(stationLastRevision);
    showStackPage(0);
}

// --------------------------------------------------------------- navigation

int u_SiteInfo::presentCount(int firstChannel) const
{
    // Counts the used channels among three in a row: 0 for the voltages, 3 for the currents. The
    // service is taken from the form, so the count follows a choice that is not saved yet.
    const Service service(ui->cmbService->currentText());
    int count = 0;
    for (int k = 0; k < 3; ++k)
        count += present(service, firstChannel + k) ? 1 : 0;
    return count;
}

// Makes a page current and sets up its keys. A key left empty in the table is disabled, and
// processKeyEvent acts on F1 to F5 only while the key is enabled, so this table also decides what
// the user can do on a page.
void u_SiteInfo::showStackPage(int index)
{
    const QString copy = QStringLiteral("COPY 1 TO ALL");
    const QString back = QStringLiteral("BACK");
    const QString next = QStringLiteral("NEXT");
    QString keys[NUM_BUTTONS];
    QWidget* focus = nullptr;
    switch (index) {
    case 0:
        keys[F4] = QStringLiteral("GPS LOCATE");
        keys[F5] = next;
        if (ui->txtSiteID->isEnabled())
            focus = ui->txtSiteID;
        break;
    case 1:
        keys[F1] = back;
        keys[F5] = next;
        focus = ui->txtSerial;
        break;
    case 2:
        keys[F1] = back;
        // Copying needs a second slot to copy to: a service with currents on two channels offers
        // the key, one with a single current leaves it blank. Page 3 asks the same about the
        // voltages.
        keys[F2] = presentCount(3) >= 2 ? copy : QString();
        keys[F5] = next;
        focus = ui->txtSerialNoCT[0];
        break;
    case 3:
        keys[F1] = back;
        keys[F2] = presentCount(0) >= 2 ? copy : QString();
        keys[F5] = next;
        focus = ui->txtSerialNoVT[0];
        break;
    case 4:
    case reviewPage:
        keys[F1] = back;
        keys[F5] = next;
        break;
    case savePage:
        keys[F1] = back;
        keys[F5] = QStringLiteral("SAVE");
        break;
    default:
        qWarning() << Q_FUNC_INFO << "Should not go here!";
        // An unknown index returns before anything is changed, so the page and its keys stay as
        // they were.
        return;
    }
    ui->stackedWidget->setCurrentIndex(index);
    // Every key is written each time, empty ones too, or a label such as GPS LOCATE would stay
    // from the page before.
    for (int key = 0; key < NUM_BUTTONS; ++key)
        setButton(key, keys[key], !keys[key].isEmpty());
    // Comes last, once the page that holds the field is the current one.
    if (focus)
        focus->setFocus(Qt::OtherFocusReason);
}

// Returns true for each key handled here even when its button is disabled, so that the press is
// used up and goes no further.
bool u_SiteInfo::processKeyEvent(qint32 key)
{
    const int index = ui->stackedWidget->currentIndex();
    switch (key) {
    case Qt::Key_PageUp:
        exitEditor();
        return true;
    case Qt::Key_F1:
        if (isButtonEnabled(F1))
            showStackPage(std::max(0, index - 1));
        return true;
    case Qt::Key_F2:
        if (isButtonEnabled(F2)) {
            if (index == 2)
                copyOneToAll_CT();
            else if (index == 3)
                copyOneToAll_VT();
        }
        return true;
    case Qt::Key_F4:
        if (isButtonEnabled(F4) && index == 0)
            locateGPS();
        return true;
    case Qt::Key_F5:
        if (!isButtonEnabled(F5))
            return true;
        // Pages 0 to 3 and the review simply step on. Page 4 has to go through reviewStep, because
        // newStation is built and checked there and the review and save pages rely on it.
        if (index <= 3 || index == reviewPage)
            showStackPage(index + 1);
        else if (index == 4)
            reviewStep();
        else if (index == savePage)
            save();
        return true;
    default:
        return false;
    }
}

// Drops both stations, so that opening the page again without a station starts from a blank one.
void u_SiteInfo::leave()
{
    newStation = MeterStation();
    stationLastRevision = MeterStation();
    gotoPage(prevPage, false);
}

void u_SiteInfo::exitEditor()
{
    // Reads the whole form and compares it with the station as opened; with no difference it
    // leaves without asking. Any field that is read back differently from how it was filled in
    // therefore counts as a change.
    if (getMeterStationInfoFromUI() == stationLastRevision) {
        leave();
        return;
    }
    const QString mode = stationLastRevision.recordKey < 1 ? QStringLiteral("New") : QStringLiteral("Edit");
    const QString question =
        QStringLiteral("All changes will be lost. Are you sure you want to exit %1 Meter ").arg(mode) + nomSite()
        + QStringLiteral(" Info?");
    if (showYesNoMsgBox(question, QStringLiteral("YES"), QStringLiteral("NO"), true) == QDialog::Accepted)
        leave();
}

bool u_SiteInfo::eventFilter(QObject* watched, QEvent* event)
{
    // Keypad entry goes on in the field while the list of names is open.
    if (siteCompleter && watched == siteCompleter->popup() && event->type() == QEvent::KeyPress)
        return u_Page::eventFilter(ui->txtSiteName, event);
    return u_Page::eventFilter(watched, event);
}

// Shows the station handed in and not the form's widgets, so the user sees exactly what will be
// saved, placeholder serials included.
void u_SiteInfo::loadStationReview(const MeterStation& station)
{
    const Meter& meter = station.meter;
    ui->txtSiteIDRev->setText(station.meterStationId);
    ui->txtSiteNameRev->setText(station.site.siteName);
    ui->txtDescriptionRev->setText(station.site.siteDescription);
    ui->txtSiteAddress->setText(station.site.getAddress(false, false, false));
    ui->txtCustomerRev->setText(station.customerName);
    ui->txtMeterFormRev->setText(QString::number(meter.meterForm) + meter.meterBase);
    ui->spnKhRev->setValue(meter.meterKh);
    ui->txtServiceRev->setText(station.stationService);
    ui->spnTARev->setValue(meter.meterTA);
    // Kh over Kt cut to a whole number: 7.2 over 1.5 is 4.8 and shows 4. A Kt of 0 cannot be
    // divided by and shows 0.
    ui->spnPPRRev->setValue(meter.meterKt != 0 ? int(std::trunc(meter.meterKh / meter.meterKt)) : 0);
    ui->txtSerialNumRev->setText(meter.meterSerial);
    ui->txtModelMeterInfo->setText(meter.meterModel);
    ui->spnMeterVoltage->setValue(int(std::trunc(meter.meterVoltage)));
    ui->spnMtrMultRev->setValue(meter.multiplier);

    // The review can be entered many times, so the rows of the last visit have to go first.
    customTableWidget_CT->clearRows();
    customTableWidget_VT->clearRows();
    for (int k = 0; k < 3; ++k) {
        const Ct& ct = station.ct[k];
        // A slot without a serial gets no row, but the others keep their slot number: with the
        // second CT missing, the table shows 1 and 3.
        if (ct.ctSerial.isEmpty())
            continue;
        const CtRatio ratio = ct.getDefaultRatio();
        customTableWidget_CT->appendRow({QString::number(k + 1),
                                         shortNumber(ratio.priNoml) + QLatin1Char(':') + shortNumber(ratio.secNoml),
                                         ratio.accClass, ratio.burdenClass, shortNumber(ratio.ratingFactor),
                                         ct.ctModel, ct.ctSerial});
    }
    for (int k = 0; k < 3; ++k) {
        const Vt& vt = station.vt[k];
        // reviewStep makes up serials for CTs but not for VTs, so a VT that is in use but has no
        // serial does not appear here.
        if (vt.vtSerial.isEmpty())
            continue;
        const VtRatio ratio = vt.getDefaultRatio();
        customTableWidget_VT->appendRow({QString::number(k + 1),
                                         shortNumber(ratio.priNoml) + QLatin1Char(':') + shortNumber(ratio.secNoml),
                                         ratio.accClass, ratio.burdenClass, vt.vtModel, vt.vtSerial});
    }
}

// ------------------------------------------------------------------ filling

void u_SiteInfo::setMeterStationInfo(const MeterStation& station)
{
    // The order of the steps below matters: choosing the form refills the services, choosing the
    // service refills the sequences, and both also touch meter and transformer fields. The
    // station's own values are therefore written after the handlers have run.
    ui->txtSiteID->setText(station.meterStationId);
    ui->spnCalFreq->setValue(station.stationCalPeriod);
    ui->txtCustomerName->setText(station.customerName);
    ui->txtNotes->setText(station.stationNotes);
    setSiteInfo(station.site);

    const bool formFound = selectData(ui->cmbForm, int(station.meter.meterForm));
    if (!formFound)
        qWarning() << Q_FUNC_INFO << "Meter form is invalid!" << station.meter.meterForm;
    // Called even when the form was not found; it then works with the first form in the list, so
    // that the service box still matches the form shown.
    on_cmbForm_activated(ui->cmbForm->currentIndex());

    if (selectText(ui->cmbService, station.stationService)) {
        on_cmbService_activated(station.stationService);
    } else {
        qWarning() << Q_FUNC_INFO << "Service is invalid!" << station.stationService;
        // No service name leaves the slots unused and the sequence list rebuilt, in place of what
        // the first service of the form had set up.
        on_cmbService_activated(QString());
    }

    // Selected only now, since on_cmbService_activated has just rebuilt this list and reset it to
    // its first entry.
    if (station.defaultSequence.isEmpty()) {
        ui->cmbDefaultSequence->setCurrentIndex(0);
    } else if (!selectText(ui->cmbDefaultSequence, station.defaultSequence)) {
        qWarning() << Q_FUNC_INFO << "Sequence is invalid!" << station.defaultSequence;
        ui->cmbDefaultSequence->setCurrentIndex(0);
    }

    const MeterLibrary row =
        formFound ? myDB().getMeterLibraryForm(QString::number(station.meter.meterForm)) : MeterLibrary();
    // Follows the form handler on purpose: updateMeterUI has put the library's manufacturer in the
    // field, and this puts the station's own back.
    setMeterFields(station.meter);
    // A library row for the form takes precedence for the ratings; those stored with the meter are
    // used only when there is none.
    if (row.recordKey != 0)
        setMeterPresets(row);
    else
        setMeterPresets(station.meter);

    const Service service(station.stationService);
    // Not left to on_cmbService_activated, which fills a slot only when it goes from unused to
    // used and then with blank values. Here each used slot gets the station's own transformer,
    // whatever the group held before.
    for (int k = 0; k < 3; ++k) {
        const bool ct = present(service, k + 3);
        ui->grpCT[k]->setVisible(ct);
        ui->grpCT[k]->setEnabled(ct);
        if (ct)
            setCtInfo(k, station.ct[k]);
        const bool vt = present(service, k);
        ui->grpVT[k]->setVisible(vt);
        ui->grpVT[k]->setEnabled(vt);
        if (vt)
            setVtInfo(k, station.vt[k]);
    }
}

// Identity fields: always the station's own meter.
void u_SiteInfo::setMeterFields(const Meter& meter)
{
    ui->txtSerial->setText(meter.meterSerial);
    ui->txtCatNo->setText(meter.meterCatalogNum);
    ui->txtUtilSN->setText(meter.meterUtilitySerial);
    ui->txtCommSN->setText(meter.meterComSerial);
    ui->spnMeterForm->setValue(meter.meterForm);
    ui->txtMeterMfg->setCurrentText(meter.meterManufacturer);
    ui->txtMeterModel->setText(meter.meterModel);
}

// Ratings and capabilities of a meter type from its library row.
void u_SiteInfo::setMeterPresets(const MeterLibrary& row)
{
    ui->spnTA->setValue(row.meterTA);
    ui->spnKh->setValue(row.meterKh);
    ui->spnKt->setValue(row.meterKt);
    ui->chkKYZ->setChecked(row.hasKYZ);
    ui->chkBidir->setChecked(row.isBidirectional);
    ui->chkDemand->setChecked(row.hasDemand);
    ui->chkVectArithmatic->setChecked(row.vectorialArithmatic);
    ui->txtFuncCode->setText(row.meterFunctionalityCode);
    ui->spnMtrMult->setValue(row.multiplier);
    selectNumber(ui->cmbAccClass, row.meterAccuracyClass);
    selectText(ui->cmbBase, row.meterBase);
    selectNumber(ui->cmbClass, row.meterClass);
    selectNumber(ui->cmbVoltage, row.meterVoltage);
}

// Fills the same widgets as the library version, from a meter. A new rating field has to be added
// to both, or it keeps its old value whenever the other one runs.
void u_SiteInfo::setMeterPresets(const Meter& meter)
{
    ui->spnTA->setValue(meter.meterTA);
    ui->spnKh->setValue(meter.meterKh);
    ui->spnKt->setValue(meter.meterKt);
    ui->chkKYZ->setChecked(meter.hasKYZ);
    ui->chkBidir->setChecked(meter.isBidirectional);
    ui->chkDemand->setChecked(meter.hasDemand);
    ui->chkVectArithmatic->setChecked(meter.vectorialArithmatic);
    ui->txtFuncCode->setText(meter.meterFunctionalityCode);
    ui->spnMtrMult->setValue(meter.multiplier);
    selectNumber(ui->cmbAccClass, meter.meterAccuracyClass);
    selectText(ui->cmbBase, meter.meterBase);
    selectNumber(ui->cmbClass, meter.meterClass);
    selectNumber(ui->cmbVoltage, meter.meterVoltage);
}

void u_SiteInfo::setSiteInfo(const Site& site)
{
    ui->txtSiteName->setText(site.siteName);
    ui->txtDesc->setText(site.siteDescription);
    ui->txtAddr1->setText(site.siteAddress);
    ui->txtAddr2->setText(site.siteAddress2);
    ui->txtCity->setText(site.siteCity);
    ui->txtZipCode->setText(site.siteZipCode);
    selectText(ui->cmbCountry, site.siteCountry);
    // Refills the states for this country; the station's state can be selected only after that.
    on_cmbCountry_activated(site.siteCountry);
    // An empty code matches no entry and falls back to the first one, "---", which is read back as
    // empty again.
    selectText(ui->cmbLocationCode, site.siteLocationCode);
    selectText(ui->cmbState, site.siteState);
    tmpGpsLatitude = site.siteLatitude;
    tmpGpsLongitude = site.siteLongitude;
    ui->txtGPS->setText(gpsText(tmpGpsLatitude, tmpGpsLongitude));
}

void u_SiteInfo::setCtInfo(int k, const Ct& ct)
{
    // Only the default ratio is shown. getCtInfo writes into the row with the same index, so the
    // two methods have to agree on which one that is.
    const CtRatio ratio = ct.getCtRatio(ct.ctDefaultRatioIndex);
    ui->txtSerialNoCT[k]->setText(ct.ctSerial);
    ui->txtCtMfg[k]->setText(ct.ctManufacturer);
    ui->txtCtModel[k]->setText(ct.ctModel);
    ui->spnRatioPriCT[k]->setValue(int(std::trunc(ratio.priNoml)));
    ui->spnRatioSecCT[k]->setValue(int(std::trunc(ratio.secNoml)));
    ui->spnRatingFactorCT[k]->setValue(ratio.ratingFactor);
    selectData(ui->cmbBurdenClassCT[k], ratio.burdenClass);
    selectData(ui->cmbAccuracyClassCT[k], ratio.accClass);
    selectNumber(ui->cmbMaxTestBurdenCT[k], ratio.maxTestBurden);
}

// Works as setCtInfo does, without the rating factor and the test burden that only the CT groups
// have.
void u_SiteInfo::setVtInfo(int k, const Vt& vt)
{
    const VtRatio ratio = vt.getvtRatio(vt.vtDefaultRatioIndex);
    ui->txtSerialNoVT[k]->setText(vt.vtSerial);
    ui->txtVtMfg[k]->setText(vt.vtManufacturer);
    ui->txtVtModel[k]->setText(vt.vtModel);
    ui->spnRatioPriVT[k]->setValue(int(std::trunc(ratio.priNoml)));
    ui->spnRatioSecVT[k]->setValue(int(std::trunc(ratio.secNoml)));
    selectData(ui->cmbBurdenClassVT[k], ratio.burdenClass);
    selectData(ui->cmbAccuracyClassVT[k], ratio.accClass);
}

void u_SiteInfo::on_cmbForm_activated(int index)
{
    ui->cmbService->clear();
    // Without a selection there is no item data and the form becomes 0, which ends in the branch
    // for an unknown form below.
    const quint32 form = ui->cmbForm->itemData(index).toUInt();
    // A number above 255 does not fit the type and would wrap, 260 into form 4 for instance, so it
    // is turned into 0.
    const MeterFormInfo info(static_cast<unsigned char>(form > 255 ? 0 : form));
    if (info.form() == 0) {
        qWarning() << Q_FUNC_INFO
                   << "Error: A form has been found in the form combox that is not found in the MeterForm class!";
        // The list was cleared above and stays empty, so the service text read from the form is
        // empty as well.
        ui->cmbService->setEnabled(false);
        return;
    }
    ui->cmbService->setEnabled(true);
    for (const Service& service : info.services())
        ui->cmbService->addItem(service.serviceName());
    on_cmbService_activated(ui->cmbService->currentText());
    // The form number is read back from this box and not from the list, so the two have to be kept
    // in step.
    ui->spnMeterForm->setValue(int(form));
    // Must be set before updateMeterUI, which looks up the library row by it.
    FormSetInUI = ui->cmbForm->currentText().toUInt();
    updateMeterUI();
}

// Loads the ratings that go with the chosen form. With no library row for it, ratings,
// manufacturer and model come from the meter in newStation instead.
void u_SiteInfo::updateMeterUI()
{
    const MeterLibrary row = myDB().getMeterLibraryForm(QString::number(FormSetInUI));
    if (row.recordKey == 0) {
        setMeterPresets(newStation.meter);
        ui->txtMeterMfg->setCurrentText(newStation.meter.meterManufacturer);
        ui->txtMeterModel->setText(newStation.meter.meterModel);
        return;
    }
    ui->spnMeterForm->setValue(int(FormSetInUI));
    setMeterPresets(row);
    // The row sets the manufacturer but not the model, which keeps its present text.
    ui->txtMeterMfg->setCurrentText(row.meterManufacturer);
}

void u_SiteInfo::on_cmbService_activated(const QString& serviceName)
{
    const Service service(serviceName);
    for (int k = 0; k < 3; ++k) {
        // The enabled state of a group records whether its slot was in use. An unused slot is
        // hidden, a slot that comes into use is shown with blank values, and one used before and
        // after is left alone. Going from a service with currents A and C to one with all three
        // blanks only B, and what was typed for A and C stays.
        const auto follow = [&](QGroupBox* group, bool used, const auto& clear) {
            if (!used) {
                group->setVisible(false);
                group->setEnabled(false);
            } else if (!group->isEnabled()) {
                group->setVisible(true);
                group->setEnabled(true);
                clear();
            }
        };
        follow(ui->grpCT[k], present(service, k + 3), [this, k] { setCtInfo(k, Ct()); });
        follow(ui->grpVT[k], present(service, k), [this, k] { setVtInfo(k, Vt()); });
    }
    // The sequences belong to a service, so the list is rebuilt for each choice and the default
    // sequence goes back to "---".
    updateSequenceList(service);
}

void u_SiteInfo::updateSequenceList(const Service& service)
{
    // Sequences for the universal service fit any station and come first, followed by those of
    // this service.
    QStringList names = myDB().getAllSequenceNames(Service::service_Univeral().serviceName(), Sequence::FEXO19);
    names += myDB().getAllSequenceNames(service.serviceName(), Sequence::FEXO19);
    ui->cmbDefaultSequence->clear();
    // Index 0 is kept for no sequence; getMeterStationInfoFromUI reads any index below 1 as an
    // empty name.
    ui->cmbDefaultSequence->addItem(noChoice, 0);
    ui->cmbDefaultSequence->addItems(names);
}

// Rebuilding the list drops the chosen state, so a caller that wants a certain state has to select
// it afterwards.
void u_SiteInfo::on_cmbCountry_activated(const QString& country)
{
    ui->cmbState->clear();
    ui->cmbState->addItems(LocationArea::getStates(country));
    ui->cmbState->setEnabled(true);
}

// Runs when a name is picked from the completer's list. The stored site replaces all site fields,
// address and position included; if no record is found, the entries stay as they are.
void u_SiteInfo::onSiteNameChosen(const QString& siteName)
{
    const Site site = myDB().getSite(siteName);
    if (site.recordKey != 0)
        setSiteInfo(site);
}

// Takes the position from the latest system status at once, without waiting for a new one. The
// members matter most here, since the text field is never read back.
void u_SiteInfo::locateGPS()
{
    const KevaruStatus& status = getPrevSystemStatus();
    tmpGpsLatitude = status.latitude;
    tmpGpsLongitude = status.longitude;
    ui->txtGPS->setText(gpsText(tmpGpsLatitude, tmpGpsLongitude));
}

void u_SiteInfo::copyOneToAll_CT()
{
    // A blank CT filled from the first group: it carries what is on the screen now, saved or not,
    // and no record key of an existing transformer.
    Ct first;
    getCtInfo(0, first);
    for (int k = 1; k < 3; ++k) {
        if (!ui->grpCT[k]->isEnabled())
            continue;
        Ct copy = first;
        // The serial tells one transformer from another, so each slot keeps its own. With 400:5 in
        // slot A, slot B takes over the ratio, classes, maker and model but not the serial.
        copy.ctSerial = ui->txtSerialNoCT[k]->text();
        setCtInfo(k, copy);
    }
}

void u_SiteInfo::copyOneToAll_VT()
{
    // Same steps as for the CTs, with the slots and their serials taken from the VT groups.
    Vt first;
    getVtInfo(0, first);
    for (int k = 1; k < 3; ++k) {
        if (!ui->grpVT[k]->isEnabled())
            continue;
        Vt copy = first;
        copy.vtSerial = ui->txtSerialNoVT[k]->text();
        setVtInfo(k, copy);
    }
}

// ------------------------------------------------------------------ reading

MeterStation u_SiteInfo::getMeterStationInfoFromUI() const
{
    // Starts from the station as opened, so that record keys, further ratio rows and whatever else
    // has no widget survive. An untouched form can then compare equal to it in exitEditor.
    MeterStation station = stationLastRevision;
    station.meterStationId = ui->txtSiteID->text().trimmed();
    station.stationCalPeriod = ui->spnCalFreq->value();
    station.stationNotes = ui->txtNotes->text().trimmed();
    station.stationService = ui->cmbService->currentText().trimmed();
    station.customerName = ui->txtCustomerName->text().trimmed();
    station.defaultSequence =
        ui->cmbDefaultSequence->currentIndex() < 1 ? QString() : ui->cmbDefaultSequence->currentText();

    Site& site = station.site;
    site.siteName = ui->txtSiteName->text().trimmed();
    site.siteDescription = ui->txtDesc->text().trimmed();
    site.siteAddress = ui->txtAddr1->text().trimmed();
    site.siteAddress2 = ui->txtAddr2->text().trimmed();
    site.siteCity = ui->txtCity->text().trimmed();
    site.siteState = ui->cmbState->currentText().trimmed();
    site.siteZipCode = ui->txtZipCode->text().trimmed();
    site.siteCountry = ui->cmbCountry->currentText().trimmed();
    // Taken from the members and not from txtGPS, whose text is rounded to seven digits.
    site.siteLatitude = tmpGpsLatitude;
    site.siteLongitude = tmpGpsLongitude;
    site.siteLocationCode =
        ui->cmbLocationCode->currentText() == noChoice ? QString() : ui->cmbLocationCode->currentText().trimmed();

    Meter& meter = station.meter;
    const QString serial = ui->txtSerial->text().trimmed();
    // Another serial is another meter, not a revision of this one.
    if (meter.recordKey != 0 && serial != meter.meterSerial)
        meter = Meter();
    // Set after the check above, which needs the old serial. A meter without a record key is not
    // blanked, since there is no stored record that the new serial could be mixed up with.
    meter.meterSerial = serial;
    meter.meterManufacturer = ui->txtMeterMfg->currentText().trimmed();
    meter.meterModel = ui->txtMeterModel->text().trimmed();
    meter.meterCatalogNum = ui->txtCatNo->text().trimmed();
    meter.meterUtilitySerial = ui->txtUtilSN->text().trimmed();
    meter.meterComSerial = ui->txtCommSN->text().trimmed();
    meter.meterBase = ui->cmbBase->currentText().trimmed();
    meter.meterFunctionalityCode = ui->txtFuncCode->text().trimmed();
    meter.meterForm = ui->spnMeterForm->value();
    meter.meterClass = ui->cmbClass->currentText().toInt();
    meter.meterTA = ui->spnTA->value();
    meter.meterKh = ui->spnKh->value();
    meter.meterKt = ui->spnKt->value();
    meter.meterAccuracyClass = ui->cmbAccClass->currentData().toDouble();
    meter.multiplier = ui->spnMtrMult->value();
    meter.meterVoltage = ui->cmbVoltage->currentData().toDouble();
    meter.hasKYZ = ui->chkKYZ->isChecked();
    meter.isBidirectional = ui->chkBidir->isChecked();
    meter.hasDemand = ui->chkDemand->isChecked();
    meter.vectorialArithmatic = ui->chkVectArithmatic->isChecked();

    const Service service(station.stationService);
    for (int k = 0; k < 3; ++k) {
        Ct& ct = station.ct[k];
        // A slot that the service does not use is emptied, even if the opened station had a
        // transformer there or its hidden group still holds text.
        if (!present(service, k + 3)) {
            ct = Ct();
        } else {
            // A changed serial means another transformer. It starts blank, so that it does not
            // take over the record key, the other ratio rows or the default ratio index of the one
            // it replaces.
            if (ui->txtSerialNoCT[k]->text().trimmed() != ct.ctSerial)
                ct = Ct();
            getCtInfo(k, ct);
        }
        Vt& vt = station.vt[k];
        if (!present(service, k)) {
            vt = Vt();
        } else {
            if (ui->txtSerialNoVT[k]->text().trimmed() != vt.vtSerial)
                vt = Vt();
            getVtInfo(k, vt);
        }
    }
    return station;
}

// The form shows one ratio row of a transformer, its default one: only that
// row is replaced, so that the other taps and the default choice stay.
void u_SiteInfo::getCtInfo(int k, Ct& ct) const
{
    // Searches by the stored index and not by position, since a row's place in the list need not
    // equal its index.
    auto row = std::find_if(ct.ctRatios.begin(), ct.ctRatios.end(),
                            [&ct](const CtRatio& r) { return r.ctRatioIndex == ct.ctDefaultRatioIndex; });
    if (row == ct.ctRatios.end()) {
        CtRatio added;
        // The added row gets the default index, so that the next lookup of the default ratio finds
        // it.
        added.ctRatioIndex = ct.ctDefaultRatioIndex;
        ct.ctRatios.append(added);
        // Appending can move the rows in memory and leaves the old iterator invalid, so it is
        // taken afresh.
        row = ct.ctRatios.end() - 1;
    }
    // Ties the ratio to its transformer, also when the row was only just added.
    row->ctKey = ct.recordKey;
    row->priNoml = ui->spnRatioPriCT[k]->value();
    row->secNoml = ui->spnRatioSecCT[k]->value();
    row->accClass = ui->cmbAccuracyClassCT[k]->currentText().trimmed();
    row->burdenClass = ui->cmbBurdenClassCT[k]->currentText();
    row->ratingFactor = ui->spnRatingFactorCT[k]->value();
    row->maxTestBurden = ui->cmbMaxTestBurdenCT[k]->currentData().toDouble();
    ct.ctSerial = ui->txtSerialNoCT[k]->text().trimmed();
    ct.ctManufacturer = ui->txtCtMfg[k]->text().trimmed();
    ct.ctModel = ui->txtCtModel[k]->text().trimmed();
}

void u_SiteInfo::getVtInfo(int k, Vt& vt) const
{
    // Finds or adds the default row in the same way as getCtInfo, and leaves the other ratios of
    // the VT alone.
    auto row = std::find_if(vt.vtRatios.begin(), vt.vtRatios.end(),
                            [&vt](const VtRatio& r) { return r.vtRatioIndex == vt.vtDefaultRatioIndex; });
    if (row == vt.vtRatios.end()) {
        VtRatio added;
        added.vtRatioIndex = vt.vtDefaultRatioIndex;
        vt.vtRatios.append(added);
        row = vt.vtRatios.end() - 1;
    }
    row->vtKey = vt.recordKey;
    row->priNoml = ui->spnRatioPriVT[k]->value();
    row->secNoml = ui->spnRatioSecVT[k]->value();
    row->accClass = ui->cmbAccuracyClassVT[k]->currentText().trimmed();
    row->burdenClass = ui->cmbBurdenClassVT[k]->currentText();
    vt.vtSerial = ui->txtSerialNoVT[k]->text().trimmed();
    vt.vtManufacturer = ui->txtVtMfg[k]->text().trimmed();
    vt.vtModel = ui->txtVtModel[k]->text().trimmed();
}

// The rules also get the station as opened, so a check can depend on what has changed and not only
// on the new values. ERR_NONE in the result is what lets reviewStep go on.
ErrorCodeString u_SiteInfo::validateMeterStationInfo(const MeterStation& station) const
{
    const KevaruPreferences1_0_1& prefs = getPrevUserPrefs();
    const StationValidation validation(myDB(), {prefs.nomSite, prefs.nomLocID}, getPrevConfig().maxSynCurrent);
    return validation.validate(station, stationLastRevision);
}

void u_SiteInfo::reviewStep()
{
    // Built anew on each pass, so changes made after stepping back from the review are picked up.
    newStation = getMeterStationInfoFromUI();
    // An empty serial gets a unique placeholder before the validation runs. It goes into
    // newStation only: the field on the form stays empty, and stepping back and on again makes
    // another one.
    if (newStation.meter.meterSerial.isEmpty())
        newStation.meter.meterSerial = QStringLiteral("TMPMTR-") + QString::number(DatabaseHandle::generateUniqueKey());
    for (int k = 0; k < 3; ++k) {
        // Only CT slots that the service uses get a placeholder, "TMPCTA-" and a key for the first
        // one.
        if (StationValidation::fieldServiceUses(newStation.stationService, k + 3)
            && newStation.ct[k].ctSerial.isEmpty())
            newStation.ct[k].ctSerial = QStringLiteral("TMPCT%1-").arg(QLatin1String(slotLetters[k]))
                                        + QString::number(DatabaseHandle::generateUniqueKey());
    }
    const ErrorCodeString valid = validateMeterStationInfo(newStation);
    if (valid.errorCode != ERR_NONE) {
        // The user stays on the entry page with the form untouched and can correct it there.
        showErrorMsg(valid.errorString, 0);
        return;
    }
    loadStationReview(newStation);
    showStackPage(reviewPage);
}

// ------------------------------------------------------------------- saving

bool u_SiteInfo::confirmMajorChange()
{
    // Asks before a change that may no longer fit existing test results. On NO it returns false
    // before newStation is touched and save stops; on YES the reason entered goes to
    // applyMajorChange together with both stations, which has to happen before the station is
    // written.
    const QString question = QStringLiteral("The changes made may result in existing test results with incompatible ")
                             + nomSite() + QStringLiteral(" information. Proceed?");
    if (showYesNoMsgBox(question, QStringLiteral("YES"), QStringLiteral("NO"), true) != QDialog::Accepted)
        return false;
    QString reason = newStation.revReason;
    showPromptBoxString(QStringLiteral("Please enter a reason for the major changes made"), reason, QString());
    StationRevisions::applyMajorChange(newStation, stationLastRevision, reason);
    return true;
}

// Returns an error for the first placeholder found, in the order station ID, site name, meter
// serial, then CT and VT slot by slot, so the user is told of one at a time. Only save calls it,
// and only for a station opened with a temporary ID; other stations may be saved with placeholder
// serials.
ErrorCodeString u_SiteInfo::temporaryIdLeft() const
{
    const KevaruPreferences1_0_1& prefs = getPrevUserPrefs();
    const QString failed = QStringLiteral("Failed to save ") + prefs.nomSite + QStringLiteral(": Please set a proper ");
    if (newStation.meterStationId.startsWith(tmpStationPrefix))
        return ErrorCodeString(ERR_BAD_DATA, failed + QStringLiteral("Meter ") + prefs.nomSite + QStringLiteral(" ID"));
    if (newStation.site.siteName.startsWith(QStringLiteral("TMPSITE-")))
        return ErrorCodeString(ERR_BAD_DATA, failed + prefs.nomLocID);
    if (newStation.meter.meterSerial.startsWith(QStringLiteral("TMPMTR-")))
        return ErrorCodeString(ERR_BAD_DATA, failed + prefs.nomMeterSN);
    // The prefix is put together as in reviewStep, letter included: "TMPCTC-" is looked for in the
    // third slot.
    for (int k = 0; k < 3; ++k) {
        const QString letter = QLatin1String(slotLetters[k]);
        if (newStation.ct[k].ctSerial.startsWith(QStringLiteral("TMPCT") + letter + QLatin1Char('-')))
            return ErrorCodeString(ERR_BAD_DATA, failed + QStringLiteral("CT Serial for CT ") + letter);
        if (newStation.vt[k].vtSerial.startsWith(QStringLiteral("TMPVT") + letter + QLatin1Char('-')))
            return ErrorCodeString(ERR_BAD_DATA, failed + QStringLiteral("VT Serial for VT ") + letter);
    }
    return ErrorCodeString();
}

void u_SiteInfo::save()
{
    // Gets the user name and the present time, both fixed at the start of this save.
    const StationRevisions revisions(myDB(), {getPrevUserPrefs().userName, QDateTime::currentDateTime()});
    // Worked on a copy: a declined question or a refused save leaves the
    // reviewed station as it was for the next attempt.
    const MeterStation reviewed = newStation;
    revisions.updateRecordKeys(newStation);
    revisions.updateStationKey(newStation, stationLastRevision);

    ErrorCodeString result;
    if (isNotTmpCharger) {
        // Asked only when a stored station has a major change: the conditions are tested from left
        // to right, so a new station or a minor edit never brings up the question.
        if (stationLastRevision.recordKey != 0 && stationLastRevision.hasMajorChangeWith(newStation)
            && !confirmMajorChange()) {
            newStation = reviewed;
            return;
        }
        result = myDB().saveMeterStation(newStation);
    } else {
        // A station opened under a temporary ID must have lost all its placeholders before its
        // results move to a proper record.
        const ErrorCodeString left = temporaryIdLeft();
        if (left.errorCode != ERR_NONE) {
            newStation = reviewed;
            showErrorMsg(left.errorString, 0);
            return;
        }
        // Takes both stations: the temporary one as opened, whose results are moved, and the new
        // one that receives them.
        result = myDB().transferResultsFromPreviousRecordToNewRecord(stationLastRevision, newStation);
    }
    // Shared by both ways of saving. The page stays open with the reviewed station restored, so
    // SAVE can be pressed again.
    if (result.errorCode != ERR_NONE) {
        newStation = reviewed;
        showErrorMsg(result.errorString, 0);
        return;
    }
    afterSave();
}

void u_SiteInfo::afterSave()
{
    const QString id = newStation.meterStationId;
    showSuccessMsg(QStringLiteral("Successfully saved meter ") + nomSite() + QStringLiteral(": ") + id, 5000);
    // The station just edited is also the active one, so it is read back from the database and set
    // again; otherwise the unit would go on with the old data.
    if (id == getMeterStationInfo().meterStationId) {
        // The answer can arrive after this page has been destroyed. The guarded pointer is then
        // null and the error is not shown, where a plain this would be used after its end.
        QPointer<u_SiteInfo> self(this);
        request(&u_MainWindow::setStationReq, myDB().getMeterStation(id, false), [self](ErrorCodeString error) {
            if (self && error.errorCode != ERR_NONE)
                self->showErrorMsg(requestError(error), 0);
        });
    }
    gotoPage(prevPage, true);
    // Called by name, so this page needs no knowledge of the list's class; it works because
    // highlightStation is invokable. It runs at once, after the page change, and is skipped if the
    // list page does not exist.
    if (QWidget* list = getPageWidget(QStringLiteral("u_SiteDatabase")))
        QMetaObject::invokeMethod(list, "highlightStation", Qt::DirectConnection, Q_ARG(QString, id));
}
