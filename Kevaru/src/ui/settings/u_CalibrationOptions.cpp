/*
 * Edits the calibration notice and the pulse output, and saves them by two routes: user
 * preferences for the first, a request to the instrument for the second. Edits lead to
 * settingsChanged, which rebuilds both values from the widgets and compares them with the stored
 * ones to show or hide CANCEL and SAVE. updateUI is the way back: showing the page, a preferences
 * update, CANCEL and a successful save on a visible page all end there.
 */
#include "u_CalibrationOptions.h"

#include "Ui_u_CalibrationOptions.h"
#include "ui/PageKeys.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QPointer>
#include <QSpinBox>

const QVector<QPair<QString, StdPulseParams::StdPulseMetric>> u_CalibrationOptions::representations = {
    {QStringLiteral("WH+"), StdPulseParams::MetricWhp},
    {QStringLiteral("WH-"), StdPulseParams::MetricWhn},
    {QStringLiteral("WH (absolute value)"), StdPulseParams::MetricWh},
    {QStringLiteral("VARH+"), StdPulseParams::MetricVARhp},
    {QStringLiteral("VARH-"), StdPulseParams::MetricVARhn},
    {QStringLiteral("VARH (absolute value)"), StdPulseParams::MetricVARh},
    {QStringLiteral("VAH (absolute value)"), StdPulseParams::MetricVAh},
};

u_CalibrationOptions::u_CalibrationOptions(u_MainWindow* window)
    : u_Page(window), ui(new Ui_u_CalibrationOptions)
{
    setObjectName(QStringLiteral("u_CalibrationOptions"));
    ui->setupUi(this);
    // The metric goes in as quint32 item data, the type updateUI searches for, so selection does
    // not depend on the row order. The list is filled before its signal is connected, so filling
    // it does not run settingsChanged.
    for (const auto& representation : representations)
        ui->cmbRepresentations->addItem(representation.first, quint32(representation.second));
    installKeypadFilter();
    pageState.pageTitle = QStringLiteral("CALIBRATION OPTIONS");
    connect(ui->chkCalDueNotifyEna, &QCheckBox::clicked, this, &u_CalibrationOptions::on_chkCalDueNotifyEna_clicked);
    connect(ui->spnCalDueNotifyDays, QOverload<int>::of(&QSpinBox::valueChanged), this,
            &u_CalibrationOptions::settingsChanged);
    connect(ui->spnKhs, QOverload<double>::of(&QDoubleSpinBox::valueChanged), this,
            &u_CalibrationOptions::settingsChanged);
    connect(ui->cmbRepresentations, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &u_CalibrationOptions::settingsChanged);
    connect(ui->cmbPhases, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &u_CalibrationOptions::settingsChanged);
    connect(ui->chkSavePrefs, &QCheckBox::clicked, this, &u_CalibrationOptions::settingsChanged);
    setKeys({{Qt::Key_PageUp, [this] { gotoPage(QStringLiteral("u_SettingsMenu"), false); }},
             {Qt::Key_F4, [this] { updateUI(getPrevUserPrefs(), getPrevSystemStatus()); }, F4},
             {Qt::Key_F5, [this] { save(); }, F5}});
}

u_CalibrationOptions::~u_CalibrationOptions()
{
    // The header only forward-declares the form type, so the delete has to stand here, where the
    // type is complete.
    delete ui;
}

StdPulseParams u_CalibrationOptions::getPulseParamsFromUI() const
{
    StdPulseParams params;
    const QVariant metric = ui->cmbRepresentations->currentData();
    // With no row selected currentData is invalid, and noMetric is used so that the result matches
    // none of the listed representations.
    params.metric = StdPulseParams::StdPulseMetric(metric.isValid() ? metric.toUInt() : noMetric);
    params.phase = ui->cmbPhases->currentIndex();
    params.pulseConstant = ui->spnKhs->value();
    return params;
}

KevaruPreferences1_0_1 u_CalibrationOptions::getPreferencesFromUI() const
{
    // Starting from the stored preferences keeps the fields this page does not show when the whole
    // structure is saved.
    KevaruPreferences1_0_1 prefs = getPrevUserPrefs();
    prefs.calDueNotifyDays = ui->notifyDays();
    // While the box is unchecked the stored pulse settings stay in the copy, so a pulse edit alone
    // leaves the preferences equal to the stored ones.
    if (ui->chkSavePrefs->isChecked())
        prefs.stdPulseParams = getPulseParamsFromUI();
    return prefs;
}

void u_CalibrationOptions::settingsChanged()
{
    // Both comparisons are needed. With chkSavePrefs unchecked, a new pulse constant shows up only
    // in the second. With it checked, the first can differ even if no pulse field was touched,
    // when the stored preferences hold other pulse settings than the instrument runs.
    const bool same = getPreferencesFromUI() == getPrevUserPrefs()
                      && getPulseParamsFromUI() == getPrevSystemStatus().stdPulseParams;
    setButton(F4, same ? QString() : QStringLiteral("CANCEL"), !same);
    setButton(F5, same ? QString() : QStringLiteral("SAVE"), !same);
}

void u_CalibrationOptions::updateUI(const KevaruPreferences1_0_1& prefs, const KevaruStatus& status)
{
    ui->showNotifyDays(prefs.calDueNotifyDays, 0);
    const StdPulseParams& pulse = status.stdPulseParams;
    // An unlisted metric gives -1 from findData, which leaves the list with no selection.
    ui->cmbRepresentations->setCurrentIndex(ui->cmbRepresentations->findData(quint32(pulse.metric)));
    // A phase outside the list also shows as no selection. With four items, 0 to 3 select a row,
    // while -1 and 4 give an empty box.
    ui->cmbPhases->setCurrentIndex(pulse.phase >= 0 && pulse.phase < ui->cmbPhases->count() ? pulse.phase : -1);
    ui->spnKhs->setValue(pulse.pulseConstant);
    // The setters above may each run settingsChanged on a half-loaded form, or send no signal if
    // the value is unchanged. This last call sets the keys from the complete form.
    settingsChanged();
}

void u_CalibrationOptions::userPrefUpdated(const KevaruPreferences1_0_1& prefs)
{
    updateUI(prefs, getPrevSystemStatus());
}

void u_CalibrationOptions::processShowEvent()
{
    updateUI(getPrevUserPrefs(), getPrevSystemStatus());
}

void u_CalibrationOptions::on_chkCalDueNotifyEna_clicked(bool checked)
{
    ui->showDaysField(checked, checked ? Ui_u_CalibrationOptions::proposedDays : 0);
    // Called directly because the spin box sends no signal when its value stays the same.
    settingsChanged();
}

// Makes the reply handler for both requests in save; only the success text differs. The page may
// be deleted before the answer comes, so the handler holds a QPointer, which then turns null,
// instead of this.
eLambda u_CalibrationOptions::saveReply(const QString& success)
{
    QPointer<u_CalibrationOptions> self(this);
    return [self, success](ErrorCodeString error) {
        if (!self)
            return;
        if (error.errorCode != 0) {
            self->showErrorMsg(PageKeys::errorText(error), 0);
            return;
        }
        // The page could be gone once the message call returns, so the pointer is tested again
        // before the form is reloaded.
        self->showSuccessMsg(success, DEFAULT_POPUP_TIMEOUT);
        // The soft keys belong to the page in front.
        if (self && self->isVisible())
            self->updateUI(self->getPrevUserPrefs(), self->getPrevSystemStatus());
    };
}

void u_CalibrationOptions::save()
{
    // Both values are read before either request goes out, because an update that arrives in
    // between reloads the widgets and would overwrite the edits.
    const KevaruPreferences1_0_1 prefs = getPreferencesFromUI();
    const StdPulseParams pulse = getPulseParamsFromUI();
    // The two parts are sent independently, each with its own reply. A change to the days alone
    // sends only this one, and a pulse edit with chkSavePrefs unchecked sends only the request
    // below.
    if (prefs != getPrevUserPrefs())
        setUserPreferences(prefs, saveReply(QStringLiteral("Successfully saved Preferences options!")));
    if (!(pulse == getPrevSystemStatus().stdPulseParams))
        request(&u_MainWindow::setPulseParamsReq, pulse,
                saveReply(QStringLiteral("Successfully saved testing options!")));
}
