/*
 * Edits one charger in three steps of a stacked widget: charger data, ports, then customer and
 * site. acceptChargerInfo keeps the given record as origCharger and fills the widgets;
 * getChargerInfoFromUi builds a second record from them, and the difference between the two
 * decides whether leaving asks first and whether saving a stored charger writes. showStackPage
 * labels the function keys for a step and processKeyEvent carries them out, so a change to one
 * needs the other. Port edits stay in the table until saveCharger stores the whole record, and
 * both ways out end in returnToChargerDb.
 */
#include "u_ChargerInfo.h"

#include "Common/database/DatabaseHandle.h"
#include "Common/rules/EquipmentRevisions.h"
#include "Common/structs/db/EvseChargerLibrary.h"
#include "Common/structs/staticStructs/LocationArea.h"
#include "Common/ui/utils/u_CustomTableWidget.h"
#include "Ui_u_ChargerInfo.h"
#include "u_ChargerDb.h"
#include "u_EvsePortPopup.h"
#include "ui/u_MainWindow.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QCompleter>
#include <QDebug>
#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QStackedWidget>
#include <QTableWidgetItem>

// These prefixes mark temporary records: acceptChargerInfo recognises such a charger by its
// serial, and saveCharger refuses to store it while its serial or a port name still starts with
// one.
const QString u_ChargerInfo::tmpChargerPrefix = QStringLiteral("TMPCHARGER-");
const QString u_ChargerInfo::tmpPortPrefix = QStringLiteral("TMP-PORT");

namespace {
// Stands in the lists for "nothing chosen". It must not reach a record, so text read from those
// lists goes through noneAsEmpty.
const QString noneItem = QStringLiteral("---");

QString noneAsEmpty(const QString& text)
{
    return text == noneItem ? QString() : text;
}

// Name first, type second: the order of the table's headers and of the cells read back in
// getChargerInfoFromUi and editPort.
QStringList portRow(const QString& name, PortType::PORT_TYPE type)
{
    return {name, PortType::toQString(type)};
}
}

u_ChargerInfo::u_ChargerInfo(u_MainWindow* window) : u_Page(window), ui(new Ui_u_ChargerInfo)
{
    setObjectName(QStringLiteral("u_ChargerInfo"));
    ui->setupUi(this);
    pageState.pageTitle = QStringLiteral("NEW CHARGER INFO");
    // The blank first item is what setSiteInfoToUi falls back to when a site's country is not in
    // the list.
    ui->cmbSiteCountry->addItem(QString());
    ui->cmbSiteCountry->addItems(LocationArea::getAllCountries());
    tblPortTable = u_CustomTableWidget::inPlaceOf(ui->portInfoTable, QStringLiteral("tblPortTable"));
    tblPortTable->setHeader({QStringLiteral("PORT NAME"), QStringLiteral("PORT TYPE")});
    tblPortTable->setColumnWidth(0, 440);
    tblPortTable->setColumnWidth(1, 440);

    // The completers work on string list members that setChargerInfoToUi fills and
    // returnToChargerDb empties, so new names show up without rebuilding the completers.
    modelCompleter = containsCompleter(&chgrLibList);
    ui->txtChargerModel->setCompleter(modelCompleter);
    connect(modelCompleter, QOverload<const QString&>::of(&QCompleter::activated), this,
            &u_ChargerInfo::setChgrInfoFromCompleter);
    siteCompleter = containsCompleter(&siteNameList);
    ui->txtSiteName->setCompleter(siteCompleter);
    connect(siteCompleter, QOverload<const QString&>::of(&QCompleter::activated), this,
            &u_ChargerInfo::setSiteInfoFromCompleter);

    // textActivated fires on a choice by the user and not on setCurrentIndex, so setSiteInfoToUi
    // has to call the handler itself.
    connect(ui->cmbSiteCountry, &QComboBox::textActivated, this,
            &u_ChargerInfo::on_cmbSiteCountry_activated);
    connect(ui->txtSiteName, &QLineEdit::textChanged, this, &u_ChargerInfo::on_txtSiteName_textChanged);
    initTabGrpOrder({ui->txtChargerSerial, ui->txtCustomerName, ui->txtSiteName});
    installKeypadFilter();
}

u_ChargerInfo::~u_ChargerInfo()
{
    delete ui;
}

// Makes a completer that finds the typed text anywhere in an entry, with case respected: "50"
// finds "AX-50". The page is its parent and so deletes it. The filter on its popup lets
// eventFilter see keys pressed while the list is open.
QCompleter* u_ChargerInfo::containsCompleter(QStringListModel* model)
{
    auto* completer = new QCompleter(model, this);
    completer->setFilterMode(Qt::MatchContains);
    completer->setCaseSensitivity(Qt::CaseSensitive);
    completer->setMaxVisibleItems(10);
    completer->setCompletionMode(QCompleter::PopupCompletion);
    completer->popup()->installEventFilter(this);
    return completer;
}

qint32 u_ChargerInfo::currentStep() const
{
    return ui->stackedWidget->currentIndex();
}

// Takes over the charger to edit; one with recordKey 0 is new. Callers switch to this page first,
// because the widgets are filled just when it is the current page.
void u_ChargerInfo::acceptChargerInfo(const EvseCharger& charger)
{
    origCharger = charger;
    // Judged from the serial as received, so typing a proper serial later does not change which
    // way saveCharger takes.
    isNotTmpCharger = !charger.chargerSerial.startsWith(tmpChargerPrefix);
    if (origCharger.site.recordKey == 0) {
        // The defaults go into origCharger and not just into the widgets; otherwise an untouched
        // form would differ from it and leaving would ask about lost changes.
        origCharger.site.siteCountry = getPrevUserPrefs().defaultCountry;
        origCharger.site.siteState = getPrevUserPrefs().defaultState;
    }
    // Filled before setChargerInfoToUi runs, because setSiteInfoToUi looks up the site's code in
    // this list.
    ui->cmbLocationCode->clear();
    ui->cmbLocationCode->addItem(noneItem);
    ui->cmbLocationCode->addItems(myDB().getAllLocationCodeLibraries());
    if (getCurrentPage() == QLatin1String("u_ChargerInfo"))
        setChargerInfoToUi(origCharger);
}

void u_ChargerInfo::setChargerInfoToUi(const EvseCharger& charger)
{
    const bool stored = charger.recordKey != 0;
    setPageTitle(stored ? QStringLiteral("EDIT CHARGER INFO") : QStringLiteral("NEW CHARGER INFO"));
    // The serial is locked for a stored charger with a proper serial. It stays open for a new
    // charger and for a temporary one, which needs a new serial to be saved.
    ui->txtChargerSerial->setEnabled(!stored || !isNotTmpCharger);
    ui->txtChargerSerial->setText(charger.chargerSerial);
    ui->txtChargerModel->setText(charger.chargerModel);
    ui->txtChargerManufacturer->setText(charger.chargerManufacturer);
    ui->txtChargerDescription->setText(charger.chargerDescription);
    // The field shows thousandths of the stored unit: 0.02 appears as 20, and getChargerInfoFromUi
    // divides by 1000 again.
    ui->spnGfciRating->setValue(charger.chargerGfciRating * 1000);

    ui->cmbDefaultSequence->clear();
    ui->cmbDefaultSequence->addItem(noneItem);
    // The AC names come first, then the DC names, after the "---" item at index 0.
    ui->cmbDefaultSequence->addItems(myDB().getAllSequenceNames(QStringLiteral("AC"), Sequence::FEXO1));
    ui->cmbDefaultSequence->addItems(myDB().getAllSequenceNames(QStringLiteral("DC"), Sequence::FEXO1));
    if (charger.defaultSequence.isEmpty()) {
        ui->cmbDefaultSequence->setCurrentIndex(0);
    } else {
        int index = ui->cmbDefaultSequence->findText(charger.defaultSequence, Qt::MatchExactly | Qt::MatchCaseSensitive);
        if (index < 0) {
            // A default that is no longer stored stays shown and is saved unchanged.
            ui->cmbDefaultSequence->addItem(charger.defaultSequence);
            // addItem appends, so the added name is the last item.
            index = ui->cmbDefaultSequence->count() - 1;
        }
        ui->cmbDefaultSequence->setCurrentIndex(index);
    }

    tblPortTable->clearRows();
    for (const EvsePort& port : charger.ports)
        tblPortTable->appendRow(portRow(port.portName, port.portType));
    if (tblPortTable->getNumRows() > 0)
        tblPortTable->selectRow(0);

    ui->txtCustomerName->setText(charger.customerName);
    setSiteInfoToUi(charger.site);
    chgrLibList.setStringList(myDB().getAllEvseChargerLibraryModels());
    siteNameList.setStringList(myDB().getAllSiteNames());
    // Last, so that editing starts at the first step whichever step the previous charger was left
    // on.
    showStackPage(0);
}

// Fills the site step, both from a charger's own site and from one picked in the completer. The
// coordinates go into members, since their text field shows a rounded form.
void u_ChargerInfo::setSiteInfoToUi(const Site& site)
{
    ui->grpSiteInfo->setEnabled(!site.siteName.isEmpty());
    ui->txtSiteName->setText(site.siteName);
    ui->txtSiteAddress->setText(site.siteAddress);
    ui->txtSiteAddress2->setText(site.siteAddress2);
    ui->txtSiteCity->setText(site.siteCity);
    ui->txtSiteZipCode->setText(site.siteZipCode);
    ui->txtSiteDescription->setText(site.siteDescription);
    const int country = ui->cmbSiteCountry->findText(site.siteCountry, Qt::MatchExactly | Qt::MatchCaseSensitive);
    ui->cmbSiteCountry->setCurrentIndex(country < 0 ? 0 : country);
    // Must come before the state lookup below: it refills the state list for this country, and an
    // earlier search would run through the states of the previous one.
    on_cmbSiteCountry_activated(site.siteCountry);
    const int code = ui->cmbLocationCode->findText(site.siteLocationCode, Qt::MatchExactly | Qt::MatchCaseSensitive);
    ui->cmbLocationCode->setCurrentIndex(code < 0 ? 0 : code);
    const int state = ui->cmbSiteState->findText(site.siteState, Qt::MatchExactly | Qt::MatchCaseSensitive);
    ui->cmbSiteState->setCurrentIndex(state < 0 ? 0 : state);
    tmpGpsLatitude = site.siteLatitude;
    tmpGpsLongitude = site.siteLongitude;
    showGps();
}

// Seven significant digits for display: 47.6062095 shows as 47.60621. The record takes its
// coordinates from the members, so this rounding does not reach it.
void u_ChargerInfo::showGps()
{
    ui->txtSiteGps->setText(QString::number(tmpGpsLatitude, 'g', 7) + QStringLiteral(", ")
                            + QString::number(tmpGpsLongitude, 'g', 7));
}

// Replaces the state list with that of the country. For a country without states the list is left
// empty and disabled, and the state reads back as empty text.
void u_ChargerInfo::on_cmbSiteCountry_activated(const QString& country)
{
    ui->cmbSiteState->clear();
    const QStringList states = LocationArea::getStates(country);
    ui->cmbSiteState->addItems(states);
    ui->cmbSiteState->setEnabled(!states.isEmpty());
}

// Site details can be edited just while there is a site name; updateSiteRecordInfo likewise treats
// an empty name as no site.
void u_ChargerInfo::on_txtSiteName_textChanged(const QString& siteName)
{
    ui->grpSiteInfo->setEnabled(!siteName.isEmpty());
}

// Copies the chosen library model into the form. The whole port table is replaced, including ports
// entered by hand, while serial, customer and site stay as they are.
void u_ChargerInfo::setChgrInfoFromCompleter(const QString& chgrModel)
{
    const EvseChargerLibrary entry = myDB().getEvseChargerLibrary(chgrModel);
    ui->txtChargerModel->setText(entry.chargerModel);
    ui->txtChargerManufacturer->setText(entry.chargerManufacturer);
    ui->spnGfciRating->setValue(entry.chargerGfciRating * 1000);
    ui->txtChargerDescription->setText(entry.chargerDescription);
    const int index = ui->cmbDefaultSequence->findText(entry.defaultSequence, Qt::MatchExactly | Qt::MatchCaseSensitive);
    // A sequence that is not in the list falls back to "---" here, unlike in setChargerInfoToUi,
    // which adds the missing name.
    ui->cmbDefaultSequence->setCurrentIndex(entry.defaultSequence.isEmpty() || index < 0 ? 0 : index);
    tblPortTable->clearRows();
    for (const EvseChargerLibraryPort& port : entry.ports)
        tblPortTable->appendRow(portRow(port.portName, port.portType));
    if (tblPortTable->getNumRows() > 0)
        tblPortTable->selectRow(0);
}

void u_ChargerInfo::setSiteInfoFromCompleter(const QString& siteName)
{
    setSiteInfoToUi(myDB().getSite(siteName));
}

// While a completer list is open, its popup receives the key presses. They are passed on as if the
// line edit had received them, so that the base filter handles them as it does for typing in the
// field.
bool u_ChargerInfo::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        if (watched == siteCompleter->popup())
            return u_Page::eventFilter(ui->txtSiteName, event);
        if (watched == modelCompleter->popup())
            return u_Page::eventFilter(ui->txtChargerModel, event);
    }
    return u_Page::eventFilter(watched, event);
}

// Starts from a copy of origCharger, so values without a widget, such as recordKey and revReason,
// are kept. Texts are trimmed, so blanks typed around a value do not count as a change.
EvseCharger u_ChargerInfo::getChargerInfoFromUi() const
{
    EvseCharger charger = origCharger;
    charger.chargerSerial = ui->txtChargerSerial->text().trimmed();
    charger.chargerModel = ui->txtChargerModel->text().trimmed();
    charger.chargerManufacturer = ui->txtChargerManufacturer->text().trimmed();
    charger.chargerDescription = ui->txtChargerDescription->text().trimmed();
    charger.customerName = ui->txtCustomerName->text().trimmed();
    charger.chargerGfciRating = ui->spnGfciRating->value() / 1000;
    charger.defaultSequence = noneAsEmpty(ui->cmbDefaultSequence->currentText());
    charger.ports.clear();
    for (int row = 0; row < tblPortTable->getNumRows(); ++row) {
        const QStringList cells = tblPortTable->getRow(row);
        // The table row becomes the port's index, and the type is read back from the text that
        // portRow wrote.
        charger.ports << EvsePort(row, cells.value(0), PortType::fromQString(cells.value(1)));
        charger.ports.last().evseChargerKey = charger.recordKey;
    }
    Site& site = charger.site;
    site.siteName = ui->txtSiteName->text().trimmed();
    site.siteAddress = ui->txtSiteAddress->text().trimmed();
    site.siteAddress2 = ui->txtSiteAddress2->text().trimmed();
    site.siteCity = ui->txtSiteCity->text().trimmed();
    site.siteZipCode = ui->txtSiteZipCode->text().trimmed();
    site.siteDescription = ui->txtSiteDescription->text().trimmed();
    site.siteState = ui->cmbSiteState->currentText().trimmed();
    site.siteCountry = ui->cmbSiteCountry->currentText().trimmed();
    site.siteLatitude = tmpGpsLatitude;
    site.siteLongitude = tmpGpsLongitude;
    site.siteLocationCode = noneAsEmpty(ui->cmbLocationCode->currentText().trimmed());
    return charger;
}

// Shows step 0, 1 or 2, sets its five function keys and puts the focus on its main input. Another
// number changes nothing and logs a warning.
void u_ChargerInfo::showStackPage(qint32 page)
{
    switch (page) {
    case 0:
        ui->stackedWidget->setCurrentIndex(0);
        for (qint32 key = F1; key <= F4; ++key)
            setButton(key, QString(), false);
        setButton(F5, QStringLiteral("NEXT"), true);
        ui->txtChargerSerial->setFocus();
        break;
    case 1: {
        ui->stackedWidget->setCurrentIndex(1);
        // Editing and deleting need a port, so F3 and F4 depend on the table having rows.
        const bool rows = tblPortTable->getNumRows() > 0;
        setButton(F1, QStringLiteral("BACK"), true);
        setButton(F2, QStringLiteral("ADD PORT"), true);
        setButton(F3, QStringLiteral("EDIT PORT"), rows);
        setButton(F4, QStringLiteral("DELETE PORT"), rows);
        setButton(F5, QStringLiteral("NEXT"), true);
        tblPortTable->setFocus();
        break;
    }
    case 2:
        ui->stackedWidget->setCurrentIndex(2);
        setButton(F1, QStringLiteral("BACK"), true);
        setButton(F2, QString(), false);
        setButton(F3, QString(), false);
        setButton(F4, QStringLiteral("GPS LOCATE"), true);
        setButton(F5, QStringLiteral("SAVE"), true);
        ui->txtCustomerName->setFocus();
        break;
    default:
        qWarning() << Q_FUNC_INFO << "Should not go here!";
        break;
    }
}

// Returns true when the key was used and false when it has no job on the current step, such as F1
// on step 0. F5 walks from step 0 to 1 to 2 and saves there; Page Up leaves from any step.
bool u_ChargerInfo::processKeyEvent(qint32 key)
{
    if (key == Qt::Key_PageUp) {
        keyPageUp();
        return true;
    }
    const qint32 step = currentStep();
    switch (key) {
    case Qt::Key_F1:
        if (step == 0)
            return false;
        showStackPage(step - 1);
        return true;
    case Qt::Key_F2:
        if (step != 1)
            return false;
        addPort();
        return true;
    case Qt::Key_F3:
        if (step != 1)
            return false;
        editPort();
        return true;
    case Qt::Key_F4:
        if (step == 1)
            deletePort();
        else if (step == 2)
            locateGps();
        else
            return false;
        return true;
    case Qt::Key_F5:
        if (step == 2)
            saveCharger();
        else
            showStackPage(step + 1);
        return true;
    default:
        return false;
    }
}

QStringList u_ChargerInfo::portNames() const
{
    QStringList names;
    for (int row = 0; row < tblPortTable->getNumRows(); ++row)
        names << tblPortTable->getRow(row).value(0);
    return names;
}

// Called after a port was added or deleted, when the table may have gained its first row or lost
// its last. editPort keeps the row count and so does not need it.
void u_ChargerInfo::setPortKeys()
{
    const bool rows = tblPortTable->getNumRows() > 0;
    setButton(F3, QStringLiteral("EDIT"), rows);
    setButton(F4, QStringLiteral("DELETE"), rows);
}

// Adds a port to the table; the database is not touched until saveCharger. exec blocks until the
// popup closes, so setWindowButtons(true) follows both an accepted and a cancelled popup.
void u_ChargerInfo::addPort()
{
    const QStringList names = portNames();
    setWindowButtons(false);
    u_EvsePortPopup popup(EvsePort(), names, this);
    if (popup.exec() == QDialog::Accepted) {
        const EvsePort port = popup.getPort();
        tblPortTable->appendRow(portRow(port.portName, port.portType));
        tblPortTable->selectRow(tblPortTable->getNumRows() - 1);
    }
    setWindowButtons(true);
    setPortKeys();
}

// Reopens the selected port in the popup and, if accepted, writes the result back into the same
// row, so the port keeps its place and thus its index. Without a selection it does nothing.
void u_ChargerInfo::editPort()
{
    const QList<QTableWidgetItem*> selected = tblPortTable->selectedItems();
    if (selected.isEmpty())
        return;
    const int row = selected.first()->row();
    const QStringList cells = tblPortTable->getRow(row);
    EvsePort port;
    port.portName = cells.value(0);
    port.portType = PortType::fromQString(cells.value(1));
    QStringList others = portNames();
    // The port's own name leaves the list of names in use, so the popup gets just those of the
    // other ports. removeOne takes out a single entry.
    others.removeOne(port.portName);
    setWindowButtons(false);
    u_EvsePortPopup popup(port, others, this);
    if (popup.exec() == QDialog::Accepted) {
        const EvsePort edited = popup.getPort();
        tblPortTable->replaceRow(row, portRow(edited.portName, edited.portType));
        tblPortTable->selectRow(row);
    }
    setWindowButtons(true);
}

void u_ChargerInfo::deletePort()
{
    const QList<QTableWidgetItem*> selected = tblPortTable->selectedItems();
    if (selected.isEmpty())
        return;
    const int row = selected.first()->row();
    tblPortTable->removeRow(row);
    // After a removal the next port has moved up into this row and is selected: deleting row 1 of
    // three selects the former row 2. After the last row is deleted there is none to select here.
    if (row < tblPortTable->getNumRows())
        tblPortTable->selectRow(row);
    setPortKeys();
}

// Overwrites the site's coordinates in the form; they become part of the record when it is read
// for saving.
void u_ChargerInfo::locateGps()
{
    // As the status holds it: without a fix that is 0, 0.
    tmpGpsLatitude = getPrevSystemStatus().latitude;
    tmpGpsLongitude = getPrevSystemStatus().longitude;
    showGps();
}

void u_ChargerInfo::keyPageUp()
{
    // Compares the form with the record as opened, so a user who changed nothing, or undid the
    // changes, leaves without a question.
    if (getChargerInfoFromUi() != origCharger) {
        const QString question = origCharger.recordKey >= 1
                                     ? QStringLiteral("All changes will be lost, are you sure you want to exit Edit Site Info?")
                                     : QStringLiteral("All changes will be lost, are you sure you want to exit New Site Info?");
        if (showYesNoMsgBox(question, QStringLiteral("YES"), QStringLiteral("NO"), true) != 1)
            return;
    }
    // The edits are dropped, so the list is searched for the original serial. For a new charger
    // that is empty and highlightCharger selects nothing.
    returnToChargerDb(origCharger.chargerSerial);
}

// Common way out for leaving and saving. The page switch has to come before highlightCharger,
// which returns at once unless the list is the current page.
void u_ChargerInfo::returnToChargerDb(const QString& serial)
{
    chgrLibList.setStringList({});
    siteNameList.setStringList({});
    if (auto* list = gotoPageOf<u_ChargerDb>(true))
        list->highlightCharger(serial);
}

// Works on the caller's record. A charger without a site name gets site key 0; otherwise the
// revision rule receives the form's site together with the stored site of that name, so the name
// decides which stored site is meant.
void u_ChargerInfo::updateSiteRecordInfo(EvseCharger& charger)
{
    Site& site = charger.site;
    if (site.siteName.isEmpty()) {
        site.recordKey = 0;
        return;
    }
    const EquipmentRevisions rule({getPrevUserPrefs().userName, QDateTime::currentDateTime()});
    rule.updateRecordBasedOnDbRecord(site, myDB().getSite(site.siteName));
}

// Stores the form as a new revision and returns to the list. The checks run before the write, and
// each failed one returns with the form still open and its input intact. An unchanged stored
// charger skips the write and goes straight back.
void u_ChargerInfo::saveCharger()
{
    EvseCharger record = getChargerInfoFromUi();
    updateSiteRecordInfo(record);
    if (record.chargerSerial.isEmpty()) {
        showErrorMsg(QStringLiteral("Charger serial should not be blank."), 0);
        return;
    }
    // Looked up just for a new charger or a changed serial; a stored charger with its own serial
    // would find itself and be refused.
    if ((record.recordKey == 0 || record.chargerSerial != origCharger.chargerSerial)
        && myDB().getEvseCharger(record.chargerSerial).recordKey != 0) {
        showErrorMsg(QStringLiteral("Charger serial has been used for another charger. Please provide a unique one."), 0);
        return;
    }
    if (record.recordKey == 0 || record != origCharger) {
        // The new revision names the row it replaces; a new charger replaces none.
        const EquipmentRevisions rule({getPrevUserPrefs().userName, QDateTime::currentDateTime()});
        // The old key is taken from origCharger, which still holds the record as it was opened.
        rule.replaceRow(record, origCharger.recordKey);
        for (int i = 0; i < record.ports.size(); ++i) {
            // Ports are numbered by their place in the list and take the key from the record after
            // replaceRow has worked on it. Until here they carry the key the record had when the
            // form was read.
            record.ports[i].portIndex = i;
            record.ports[i].evseChargerKey = record.recordKey;
        }
        ErrorCodeString result;
        if (isNotTmpCharger) {
            // Major changes to a stored charger need a confirmation, since existing results refer
            // to it. Answering NO stores nothing and stays on the page.
            if (origCharger.recordKey != 0 && origCharger.hasMajorChangeWith(record)) {
                if (showYesNoMsgBox(QStringLiteral("The changes made may result in existing test results with "
                                                   "incompatible Charger information. Proceed?"),
                                    QStringLiteral("YES"), QStringLiteral("NO"), true)
                    != 1)
                    return;
                // The prompt starts with the reason already on the record. It must be settled
                // before saveEvseCharger, so that the record is stored with what countMajorChange
                // makes of it.
                QString reason = record.revReason;
                showPromptBoxString(QStringLiteral("Please enter a reason for the major changes made"), reason, QString());
                EquipmentRevisions::countMajorChange(record, reason);
            }
            result = myDB().saveEvseCharger(record);
        } else {
            // A temporary charger must lose its prefix first: TMPCHARGER-7 is refused here, and so
            // is a port named TMP-PORT1 in the loop below.
            if (record.chargerSerial.startsWith(tmpChargerPrefix)) {
                showErrorMsg(QStringLiteral("Failed to save charger: Please set a proper Charger Serial"), 0);
                return;
            }
            for (const EvsePort& port : record.ports) {
                if (port.portName.startsWith(tmpPortPrefix)) {
                    showErrorMsg(QStringLiteral("Failed to save charger: Please set a proper Port Name for ")
                                     + port.portName,
                                 0);
                    return;
                }
            }
            // Both records are passed: origCharger still describes the temporary charger, and
            // record the one that takes its place.
            result = myDB().transferResultsFromPreviousRecordToNewRecord(origCharger, record);
        }
        // Either way of saving ends in this check; on an error the user stays on the page and can
        // try again.
        if (result.errorCode != 0) {
            showErrorMsg(errorText(result), 0);
            return;
        }
        // The system status holds a charger too; if it has the serial just saved, the change is
        // announced.
        if (record.chargerSerial == getPrevSystemStatus().chargerInfo.chargerSerial)
            informDbUpdate();
        showSuccessMsg(QStringLiteral("Successfully saved charger: ") + record.chargerSerial, 5000);
    }
    // Uses the saved serial, so a new or renamed charger is the one looked for in the list.
    returnToChargerDb(record.chargerSerial);
}
