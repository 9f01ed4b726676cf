#include "u_Menu.h"

#include "ui/PazzikTheme.h"
#include "MenuImages.h"
#include "ui/manual/FormServiceLists.h"
#include "Ui_u_Menu.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>

u_Menu::u_Menu(u_MainWindow* mWindow) : Iu_MenuPage(mWindow), ui(new Ui_u_Menu)
{
    ui->setupUi(this);
    installKeypadFilter();
    bindTiles({ui->btnMenu1, ui->btnMenu2, ui->btnMenu3, ui->btnMenu4, ui->btnMenu5});
    setTiles({});
    connect(ui->cmbMeterForm, QOverload<int>::of(&QComboBox::activated), this, &u_Menu::on_cmbMeterForm_activated);
    connect(ui->cmbService, QOverload<int>::of(&QComboBox::activated), this, &u_Menu::on_cmbService_activated);
}

u_Menu::u_Menu(u_MainWindow* mWindow, const MenuRow& row) : u_Menu(mWindow)
{
    this->row = row;
    setObjectName(row.pageName);
    setBack(row.backPage, row.refreshBack);
    ui->grpFormService->setHidden(!row.showsPanel);
}

u_Menu::~u_Menu()
{
    delete ui;
}

MenuParams u_Menu::entry(const QString& text, const QString& imageKey, const QString& pageName, bool refresh) const
{
    return MenuParams{text, MenuImages::getImage(imageKey, getPrevUserPrefs().language), pageName, refresh};
}

void u_Menu::translateRow()
{
    const QByteArray context = row.pageName.toLatin1();
    myTitle = QCoreApplication::translate(context.constData(), row.title.toUtf8().constData());
    myMenus.clear();
    for (const MenuTile& tile : row.tiles) {
        const QString text = QCoreApplication::translate(context.constData(), tile.buttonText.toUtf8().constData());
        myMenus << (tile.buttonText.isEmpty() ? MenuParams() : entry(text, tile.img, tile.pageName, tile.refresh));
    }
}

void u_Menu::retranslateUI()
{
    if (!row.pageName.isEmpty())
        translateRow();
    ui->lblForm->setText(tr("FORM") + QStringLiteral(":"));
    ui->lblService->setText(tr("SERVICE") + QStringLiteral(":"));
    showMenu([](QPushButton* button, const QString& img) {
        PazzikTheme::applyWidgetLook(button, QStringLiteral("menuTile"), img);
    });
}

bool u_Menu::processKeyEvent(qint32 key)
{
    // F6 reaches the form and service strip.
    if (key == Qt::Key_F6) {
        if (!ui->grpFormService->isHidden())
            ui->cmbMeterForm->setFocus();
        return true;
    }
    return pressMenuKey(key);
}

void u_Menu::processShowEvent()
{
    if (!refreshPage || ui->grpFormService->isHidden())
        return;
    setMeterInfoToUi(getPrevSystemStatus().meterForm, getPrevSystemStatus().activeService);
    lockSiteUI = false;
    ui->cmbMeterForm->setFocus();
}

void u_Menu::refreshUI()
{
    setMeterInfoToUi(getPrevSystemStatus().meterForm, getPrevSystemStatus().activeService);
}

void u_Menu::systemStatusUpdated(const PazzikStatus& status)
{
    const bool same = status.meterForm == ui->cmbMeterForm->currentData().toInt()
                      && status.activeService == ui->cmbService->currentData().toString();
    if (same || lockSiteUI)
        return;
    setMeterInfoToUi(status.meterForm, status.activeService);
}

void u_Menu::configUpdated(const PazzikConfig&, const PazzikFixedConfig& fixedConfig)
{
    ui->widget5->setHidden(fixedConfig.mainBoardFpgaName == QLatin1String("Ludran2"));
    FormServiceLists::fillForms(ui->cmbMeterForm, fixedConfig.applicableMeterForms);
    setMeterInfoToUi(getPrevSystemStatus().meterForm, getPrevSystemStatus().activeService);
}

void u_Menu::fillServices(quint8 form)
{
    FormServiceLists::fillServices(ui->cmbService, form, getPrevConfig().isSpOrSinglePhaseSynth());
}

void u_Menu::setMeterInfoToUi(quint8 form, const QString& service)
{
    const quint8 shown = FormServiceLists::shownForm(form, getPrevFixedConfig().numExpectedSockets);
    const int item = ui->cmbMeterForm->findText(QString::number(shown));
    if (item >= 0)
        ui->cmbMeterForm->setCurrentIndex(item);
    fillServices(shown);
    const int chosen = ui->cmbService->findText(service);
    if (chosen >= 0)
        ui->cmbService->setCurrentIndex(chosen);
}

void u_Menu::on_cmbMeterForm_activated(int index)
{
    const quint8 form = quint8(ui->cmbMeterForm->itemData(index).toUInt());
    fillServices(form);
    updateMeterInfo(metersForForm(form), ui->cmbService->currentData().toString());
}

void u_Menu::on_cmbService_activated(int index)
{
    const QString service = ui->cmbService->itemData(index).toString();
    if (getPrevFixedConfig().numExpectedSockets != 0)
        updateMeterInfo(getMeterInfos(), service);
    else
        updateMeterInfo(QVector<Meter>{Meter(getPrevSystemStatus().meterForm)}, service);
}

void u_Menu::updateMeterInfo(const QVector<Meter>& meters, const QString& service)
{
    lockSiteUI = true;
    request(&u_MainWindow::setMeterInfoReq, meters, service, [this](ErrorCodeString err) {
        lockSiteUI = false;
        if (err.errorCode != 0)
            showErrorMsg(QStringLiteral("Error Code: %1. Error Message: %2.").arg(err.errorCode).arg(err.errorString),
                         0);
    });
}
