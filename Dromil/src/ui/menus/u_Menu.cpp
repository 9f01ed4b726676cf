#include "u_Menu.h"

#include "ui/DromilTheme.h"
#include "Common/database/DatabaseHandle.h"
#include "Common/structs/staticStructs/PortType.h"
#include "Ui_u_Menu.h"
#include "ui/u_MainWindow.h"

#include <QComboBox>
#include <QDebug>
#include <QPushButton>

const QString u_Menu::pictures = QStringLiteral(":/resources/images/MenuButtons/");

namespace {
const QString noCharger = QStringLiteral("---");
const QString temporaryPort = QStringLiteral("TMP-PORT");
const QString chargerQuestion = QStringLiteral(
    "Changing the charger will throw away all unsaved test results. Do you wish to save test results first?");
const QString portQuestion = QStringLiteral(
    "Changing the port will throw away all unsaved test results. Do you wish to save test results first?");

QString typeText(PortType::PORT_TYPE type)
{
    return PortType::toQString(type);
}
}

u_Menu::u_Menu(u_MainWindow* window) : Iu_MenuPage(window), ui(new Ui_u_Menu)
{
    ui->setupUi(this);
    lockChargerUi = true;
    installKeypadFilter();
    bindTiles({ui->btnMenu1, ui->btnMenu2, ui->btnMenu3, ui->btnMenu4, ui->btnMenu5});
    connect(ui->cmbCharger, &QComboBox::textActivated, this,
            &u_Menu::on_cmbCharger_activated);
    connect(ui->cmbPort, &QComboBox::textActivated, this, &u_Menu::on_cmbPort_activated);
    connect(ui->cmbPortType, &QComboBox::textActivated, this,
            &u_Menu::on_cmbPortType_activated);
    connect(ui->btnGpsLocate, &QPushButton::clicked, this, &u_Menu::on_btnGpsLocate_clicked);
    // Page Up: the main menu as it was, unless a menu says otherwise.
    setBack(QStringLiteral("u_MainMenu"), false);
}

u_Menu::u_Menu(u_MainWindow* window, const MenuRow& row) : u_Menu(window)
{
    setMenu(row.pageName, row.title, row.showsPanel, row.tiles);
    setBack(row.backPage, row.refreshBack);
}

u_Menu::~u_Menu()
{
    delete ui;
}

void u_Menu::setMenu(const QString& name, const QString& title, bool showCharger, const QVector<MenuParams>& menus)
{
    setObjectName(name);
    ui->grpCharger->setVisible(showCharger);
    myTitle = title;
    // The header is the page in front's until this page is shown.
    pageState.pageTitle = title;
    setTiles(menus);
}

void u_Menu::showError(const ErrorCodeString& error)
{
    showErrorMsg(errorText(error), 0);
}

void u_Menu::refreshUI()
{
    updateUiChargerInfo(getChargerInfo(), getPortInfo().portName);
}

bool u_Menu::processKeyEvent(qint32 key)
{
    return pressMenuKey(key);
}

void u_Menu::processShowEvent()
{
    if (!refreshPage) {
        // Shown again as it was left: the keys stay, the panel does not. A
        // list GPS LOCATE narrowed would stay for good, as broadcasts count
        // "---" with the core's port type as up to date; the technician who
        // comes back sees the core's charger among all stored ones.
        if (!ui->grpCharger->isHidden())
            refreshUI();
        return;
    }
    showMenu([](QPushButton* button, const QString& img) {
        DromilTheme::applyWidgetLook(button, QStringLiteral("menuTile"), img);
    });
    if (!ui->grpCharger->isHidden()) {
        refreshUI();
        lockChargerUi = false;
        ui->cmbCharger->setFocus(Qt::OtherFocusReason);
    }
}

// ---------------------------------------------------------------- charger panel

EvseCharger u_Menu::temporaryCharger(const QString& typeText)
{
    EvseCharger charger;
    EvsePort port;
    port.portName = temporaryPort;
    port.portType = PortType::fromQString(typeText);
    charger.ports = {port};
    return charger;
}

void u_Menu::showStoredChargerPorts(const EvseCharger& charger)
{
    ui->cmbPort->clear();
    ui->cmbPort->setEnabled(true);
    for (const EvsePort& port : charger.ports)
        ui->cmbPort->addItem(port.portName);
    ui->btnGpsLocate->setEnabled(false);
}

void u_Menu::showSinglePortType(const EvseCharger& charger, const QString& portName)
{
    ui->cmbPortType->clear();
    ui->cmbPortType->setEnabled(false);
    ui->cmbPortType->addItem(typeText(charger.getPort(portName).portType));
}

void u_Menu::showPortTypeChoice()
{
    ui->cmbPort->clear();
    ui->cmbPort->setEnabled(false);
    ui->cmbPortType->clear();
    ui->cmbPortType->setEnabled(true);
    for (PortType::PORT_TYPE type : getPrevConfig().availableChargerTypes)
        ui->cmbPortType->addItem(typeText(type));
    ui->btnGpsLocate->setEnabled(true);
}

void u_Menu::updateUiChargerInfo(const EvseCharger& charger, const QString& portName)
{
    for (QComboBox* box : {ui->cmbCharger, ui->cmbPort, ui->cmbPortType})
        box->hidePopup();
    ui->cmbCharger->clear();
    ui->cmbCharger->addItem(noCharger);
    ui->cmbCharger->addItems(myDB().getAllEvseChargerSerials());
    const int item = ui->cmbCharger->findText(charger.chargerSerial, Qt::MatchExactly | Qt::MatchCaseSensitive);
    ui->cmbCharger->setCurrentIndex(charger.chargerSerial.isEmpty() || item < 0 ? 0 : item);
    ui->cmbPort->clear();

    if (ui->cmbCharger->currentIndex() != 0) {
        showStoredChargerPorts(charger);
        const int port = ui->cmbPort->findText(charger.getPort(portName).portName,
                                               Qt::MatchExactly | Qt::MatchCaseSensitive);
        ui->cmbPort->setCurrentIndex(port < 0 ? 0 : port);
        showSinglePortType(charger, portName);
        return;
    }
    ui->cmbPort->setEnabled(false);
    ui->cmbPortType->clear();
    const QVector<PortType::PORT_TYPE>& types = getPrevConfig().availableChargerTypes;
    if (types.isEmpty()) {
        ui->cmbPortType->setEnabled(false);
        ui->cmbPortType->addItem(typeText(PortType::UNKNOWN));
    } else {
        ui->cmbPortType->setEnabled(true);
        for (PortType::PORT_TYPE type : types)
            ui->cmbPortType->addItem(typeText(type));
        if (!charger.ports.isEmpty()) {
            const int index = ui->cmbPortType->findText(typeText(charger.ports.first().portType));
            ui->cmbPortType->setCurrentIndex(index < 0 ? 0 : index);
        }
    }
    ui->btnGpsLocate->setEnabled(true);
}

bool u_Menu::panelShows(const DromilStatus& status) const
{
    const EvseCharger& charger = status.chargerInfo;
    const QString portType = typeText(status.portInfo.portType);
    if (!charger.chargerSerial.isEmpty())
        return ui->cmbCharger->currentText() == charger.chargerSerial
               && ui->cmbPort->currentText() == status.portInfo.portName && ui->cmbPortType->currentText() == portType;
    return ui->cmbCharger->currentText() == noCharger && ui->cmbPortType->currentText() == portType;
}

void u_Menu::systemStatusUpdated(const DromilStatus& status)
{
    if (!ui->grpCharger->isVisible() || status.chargerInfo.ports.isEmpty())
        return;
    if (panelShows(status) || lockChargerUi)
        return;
    updateUiChargerInfo(status.chargerInfo, status.portInfo.portName);
}

void u_Menu::on_cmbCharger_activated(const QString& serial)
{
    EvseCharger charger;
    QString portName;
    if (serial != noCharger) {
        charger = myDB().getEvseCharger(serial);
        showStoredChargerPorts(charger);
        portName = ui->cmbPort->currentText();
        showSinglePortType(charger, portName);
    } else {
        showPortTypeChoice();
        charger = temporaryCharger(ui->cmbPortType->currentText());
        portName = temporaryPort;
    }
    askSaveFirst(chargerQuestion, charger, portName);
}

void u_Menu::on_cmbPort_activated(const QString& portName)
{
    const EvseCharger charger = getChargerInfo();
    showSinglePortType(charger, portName);
    askSaveFirst(portQuestion, charger, portName);
}

void u_Menu::on_cmbPortType_activated(const QString& typeText)
{
    askSaveFirst(portQuestion, temporaryCharger(typeText), temporaryPort);
}

void u_Menu::askSaveFirst(const QString& question, const EvseCharger& charger, const QString& portName)
{
    if (getPrevSystemStatus().resultsSaved
        || showYesNoMsgBox(question, QStringLiteral("YES"), QStringLiteral("NO"), true) != QDialog::Accepted) {
        updateCoreChargerInfo(charger, portName);
        return;
    }
    saveTestResults([this, charger, portName](ErrorCodeString error) {
        if (error.errorCode != 0) {
            showError(error);
            return;
        }
        showSuccessMsg(QStringLiteral("Successfully saved test results!"), 5000);
        updateCoreChargerInfo(charger, portName);
    });
}

void u_Menu::updateCoreChargerInfo(const EvseCharger& charger, const QString& portName)
{
    lockChargerUi = true;
    request(&u_MainWindow::setEvseChargerReq, charger, portName, [this](ErrorCodeString error) {
        lockChargerUi = false;
        if (error.errorCode != 0)
            showError(error);
    });
}

void u_Menu::on_btnGpsLocate_clicked()
{
    if (!hasGpsFix())
        return;
    const DromilStatus& status = getPrevSystemStatus();
    const QStringList serials = myDB().getAllEvseChargerIdsByCoordinates(status.latitude, status.longitude, gpsRangeKm);
    ui->cmbCharger->clear();
    ui->cmbCharger->addItem(noCharger);
    ui->cmbCharger->addItems(serials);
    if (serials.size() == 1) {
        ui->cmbCharger->setCurrentIndex(1);
        const EvseCharger charger = myDB().getEvseCharger(serials.first());
        ui->cmbPort->clear();
        ui->cmbPort->setEnabled(true);
        for (const EvsePort& port : charger.ports)
            ui->cmbPort->addItem(port.portName);
        const QString portName = ui->cmbPort->currentText();
        showSinglePortType(charger, portName);
        askSaveFirst(portQuestion, charger, portName);
        showInfoMsg(QStringLiteral("There is only once charger near your location!"), 0);
        return;
    }
    showPortTypeChoice();
    showInfoMsg(serials.isEmpty() ? QStringLiteral("No near charger is located!")
                                  : QStringLiteral("Successfully filtered the chargers list based on your nearest "
                                                   "location!"),
                0);
}
