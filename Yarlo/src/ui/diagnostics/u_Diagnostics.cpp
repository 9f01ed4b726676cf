#include "u_Diagnostics.h"

#include "Linux/ui/kit/FormParts.h"
#include "Common/drivers/RootPath.h"
#include "Common/structs/ErrorCodes.h"
#include "Common/ui/utils/u_AbstractPlotter.h"
#include "Linux/ui/theme/Theme.h"
#include "Linux/ui/theme/ThemeRole.h"
#include "Ui_u_Diagnostics.h"
#include "ui/u_MainWindow.h"
#include "ui/measure/DisplayBox.h"

#include <QDebug>
#include <QDoubleSpinBox>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLabel>
#include <QLayout>
#include <QPointer>
#include <QScrollBar>
#include <QSpinBox>
#include <QTabBar>
#include <QTabWidget>
#include <QTextEdit>

#include <algorithm>
#include <cmath>

namespace {
// The compensation board's error codes, the member of the "errors" object
// that each sets and the label that turns red for it.
struct BoardError
{
    qint32 code;
    const char* member;
};

const QList<BoardError>& boardErrors()
{
    static const QList<BoardError> errors = {
        {12100, "hasClipPlus"},
        {12101, "hasClipMinus"},
        {12102, "hasMainAmpErr"},
        {12103, "hasSecAmpErr"},
        {12104, "isOverheating"},
        {12105, "compVoltageTHDError1 "},
        {12106, "compVoltageTHDError2 "},
        {12107, "compVoltageMaxError  "},
        {12108, "compCurrentError     "},
        {12109, "senseVoltageHighError"},
        {12110, "senseVoltageLowError"},
        {12111, "boardDisconnected"},
    };
    return errors;
}

double percentDiff(double actual, double target)
{
    // No difference can be given against a zero target.
    if (target == 0)
        return 0;
    return (std::abs(actual) - std::abs(target)) / std::abs(target) * 100;
}

void setJsonKeepingScroll(QTextEdit* view, const QJsonObject& object)
{
    const int position = view->verticalScrollBar()->value();
    view->setPlainText(QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Indented)));
    view->verticalScrollBar()->setValue(position);
}
}

u_Diagnostics::u_Diagnostics(u_MainWindow* window)
    : FormOwner(window)
{
    setObjectName(QStringLiteral("u_Diagnostics"));
    ui->setupUi(this);
    installKeypadFilter();
    pageState.pageTitle = QStringLiteral("DIAGNOSTICS INFO");
    statusTimer.setInterval(refreshMs);
    graphTimer.setInterval(refreshMs);
    connect(&statusTimer, &QTimer::timeout, this, &u_Diagnostics::getBoardStatus);
    connect(&graphTimer, &QTimer::timeout, this, &u_Diagnostics::plotACompADC1Buffer);
    errorLabels = {{12100, ui->lblACompClipPlus},   {12101, ui->lblACompClipMinus},
                   {12102, ui->lblACompMAmp},       {12103, ui->lblACompSAmp},
                   {12104, ui->lblACompOverheat},   {12105, ui->lblCompVoltTHD1Err},
                   {12106, ui->lblCompVoltTHD2Err}, {12107, ui->lblCompVoltMaxErr},
                   {12108, ui->lblCompCurrErr},     {12109, ui->lblOverSenseVolt},
                   {12110, ui->lblUnderSenseVolt}};
    buildOverlays();
}

void u_Diagnostics::buildOverlays()
{
    const QRect area(5, 5, 778, 370);
    lblMETOverlay = FormParts::named<QLabel>(this, QStringLiteral("lblMETOverlay"));
    lblMETOverlay->setGeometry(area);
    lblMETOverlay->setAlignment(Qt::AlignTop | Qt::AlignHCenter);
    lblMETOverlay->setTextFormat(Qt::RichText);
    lblMETOverlay->hide();

    lblGraphOverly = FormParts::named<QLabel>(this, QStringLiteral("lblGraphOverly"));
    lblGraphOverly->setGeometry(area);
    lblGraphOverly->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lblGraphOverly->setWordWrap(true);
    lblGraphOverly->hide();

    // The chart's window spans the overlay's width and starts under the tab
    // bar, so the tabs stay whole under the veil, and ends 15 pixels above the
    // overlay's foot; its plot area leaves room on the left for the y extents.
    layout()->activate();
    QTabBar* tabs = ui->tabWidget->tabBar();
    tabs->ensurePolished();
    const int top = qMax(0, tabs->mapTo(this, QPoint(0, tabs->sizeHint().height())).y() - area.top() + 4);
    auto* host = new QWidget(lblGraphOverly);
    host->setGeometry(0, top, area.width(), area.height() - 15 - top);
    uPlotter = new u_AbstractPlotter(host->width() - 80, host->height() - 40, host);
    uPlotter->setXMinMax({0, 1});
    uPlotter->setYMinMax({-1, 1});
    uPlotter->setXGradStep(1);
    uPlotter->setYGradStep(20);
    uPlotter->setGradVisible(false);
    uPlotter->setYShowGradMinMax(true);
    uPlotter->setShowCartesianLines(false);
    uPlotter->setXAxisLabel(QString());
    uPlotter->setCartesianBackground(Theme::console().colour(QStringLiteral("background")));
    uPlotter->_resolveScale();
    uPlotter->drawCartesian();
    uPlotter->createLayer();
}

QString u_Diagnostics::aCompChanName(qint32 chan)
{
    switch (chan) {
    case ADC1_SENSE_VOLTAGE:
        return QStringLiteral("SenseVoltage");
    case ADC1_COMP_VOLTAGE:
        return QStringLiteral("CompVoltage");
    case ADC1_COMP_CURRENT:
        return QStringLiteral("CompCurrent");
    default:
        return QStringLiteral("Unknown Channel");
    }
}

QString u_Diagnostics::adcCsvPath(qint32 chan)
{
    return RootPath::resolve(QStringLiteral("/home/root/Yarlo/") + aCompChanName(chan) + QStringLiteral("_ADC.csv"));
}

void u_Diagnostics::configUpdated(const YarloConfig&, const YarloFixedConfig& fixedConfig)
{
    if (fixedConfig.model.model() == YarloModel::model_Boralt_A1X().model())
        statusTimer.start();
    else
        statusTimer.stop();
}

void u_Diagnostics::userPrefUpdated(const YarloPreferences& prefs)
{
    setButton(F4, prefs.enableHttpServer ? QStringLiteral("DISABLE HTTP") : QStringLiteral("ENABLE HTTP"), true);
}

void u_Diagnostics::systemStatusUpdated(const YarloStatus& status)
{
    if (lblMETOverlay->isVisible()) {
        QString html = QStringLiteral("<h3>METROLOGY</h3><table border=\"1\" width=\"100%\"><tr><td align=\"center\">"
                                      "CHAN</td><td align=\"center\">RMS</td><td align=\"center\">PHASE</td></tr>");
        const QVector<MetFdChan>& chans = status.metResults.chanInst;
        for (int i = 0; i < chans.size(); ++i)
            html += QStringLiteral("<tr><td> %1 </td><td> %2 </td><td> %3 </td></tr>")
                        .arg(i)
                        .arg(chans.at(i).rmsFund, 0, 'f', 6)
                        .arg(QString::number(chans.at(i).phase, 'f', 6) + QStringLiteral("°"));
        lblMETOverlay->setText(html + QStringLiteral("</table>"));
    }
    ui->lblRefTutRms->setText(QString::number(status.boraltAvg.rmsRef, 'f', 8) + QStringLiteral(" / ")
                              + QString::number(status.boraltAvg.rmsTutComputed, 'f', 8));
}

void u_Diagnostics::processShowEvent()
{
    setButton(F1, QStringLiteral("ACTIVE COMP"), true);
    setButton(F2, QStringLiteral("ACTIVE BURDEN"), true);
    setButton(F3, QString(), false);
    setButton(F4,
              getPrevUserPrefs().enableHttpServer ? QStringLiteral("DISABLE HTTP") : QStringLiteral("ENABLE HTTP"),
              true);
}

QJsonObject u_Diagnostics::activeCompJson(const ActiveCompStatus& s)
{
    QJsonObject errors;
    for (const BoardError& e : boardErrors())
        errors.insert(QLatin1String(e.member), s.lastErrCode == e.code);
    QJsonObject queue;
    for (int i = 0; i < ActiveCompStatus::errQueueLength; ++i)
        queue.insert(QStringLiteral("error %1").arg(i, 2), s.errQueue[i]);
    return {
        {QStringLiteral("operatingMode"), s.operatingMode},
        {QStringLiteral("subState"), s.subState},
        {QStringLiteral("tickCnt"), QString::number(s.tickCnt)},
        {QStringLiteral("boardRevLevel"), s.boardRevLevel},
        {QStringLiteral("lastErrorCode"), s.lastErrCode},
        {QStringLiteral("intErrCode"), s.intErrCode},
        {QStringLiteral("intErrRetry"), s.intErrRetry},
        {QStringLiteral("isOverheating"), s.isOverheating},
        {QStringLiteral("errors"), errors},
        {QStringLiteral("relays"),
         QJsonObject{{QStringLiteral("senseRlyEna"), s.senseRlyEnabled},
                     {QStringLiteral("compRlyEna"), s.compRlyEnabled},
                     {QStringLiteral("mainAmpEna"), s.mainAmpEnabled},
                     {QStringLiteral("secAmpEna"), s.secAmpEnabled}}},
        {QStringLiteral("inputs"),
         QJsonObject{{QStringLiteral("clipPlusSenseOn"), s.clipPlusSenseOn},
                     {QStringLiteral("clipMinusSenseOn"), s.clipMinusSenseOn},
                     {QStringLiteral("mainAmpErrSenseOn"), s.mainAmpErrSenseOn},
                     {QStringLiteral("secAmpErrSenseOn"), s.secAmpErrSenseOn}}},
        {QStringLiteral("temps"),
         QJsonObject{{QStringLiteral("temperature1"), double(s.temperature1)},
                     {QStringLiteral("temperature2"), double(s.temperature2)}}},
        {QStringLiteral("adcResults"),
         QJsonObject{{QStringLiteral("senseVoltResults"), s.senseVoltResults.toJsonObj()},
                     {QStringLiteral("compCurrResults"), s.compCurrResults.toJsonObj()},
                     {QStringLiteral("compVoltResults"), s.compVoltResults.toJsonObj()}}},
        {QStringLiteral("errQueue"), queue},
    };
}

void u_Diagnostics::getBoardStatus()
{
    const YarloStatus& status = getPrevSystemStatus();
    if (ui->tabWidget->currentWidget() == ui->tabActiveComp)
        showActiveComp(status.activeCompStatus);
    else
        showActiveBurden(status.activeBurdenStatus);
}

void u_Diagnostics::showActiveComp(const ActiveCompStatus& s)
{
    setJsonKeepingScroll(ui->txtACompStatus, activeCompJson(s));
    for (auto it = errorLabels.cbegin(); it != errorLabels.cend(); ++it)
        ThemeRole::setRole(it.value(), s.lastErrCode == it.key() ? QStringLiteral("err") : QString());
    ui->lblACompMode->setText(s.operatingMode != 0 ? QStringLiteral("COMPENSATING") : QStringLiteral("IDLE"));
    auto onOff = [](bool on) { return on ? QStringLiteral("ON") : QStringLiteral("OFF"); };
    ui->lblRlySenseEna->setText(onOff(s.senseRlyEnabled));
    ui->lblRlyCompEna->setText(onOff(s.compRlyEnabled));
    ui->lblRlyMAEna->setText(onOff(s.mainAmpEnabled));
    ui->lblRlySAEna->setText(onOff(s.secAmpEnabled));
}

void u_Diagnostics::showActiveBurden(const ActiveBurdenStatus& s)
{
    setJsonKeepingScroll(ui->txtABurdenStatus, s.toJsonObj());
    const Complex target = s.targetBurdenPolar;
    const Complex actual = s.compBurdenAvgPolar;
    const Complex targetAdmit = s.getTargetAdmitRect();
    const Complex actualAdmit = s.compAdmitAvgRect;
    DisplayBox::show(ui->spnTargetBurdenMag, target.a);
    DisplayBox::show(ui->spnActualBurdenMag, actual.a);
    DisplayBox::show(ui->spnDiffBurdenMag, percentDiff(actual.a, target.a));
    DisplayBox::show(ui->spnTargetBurdenPhase, target.b);
    DisplayBox::show(ui->spnActualBurdenPhase, actual.b);
    DisplayBox::show(ui->spnDiffBurdenPhase, actual.b - target.b);
    DisplayBox::show(ui->spnTargetAdmitReal, targetAdmit.a);
    DisplayBox::show(ui->spnActualAdmitReal, actualAdmit.a);
    DisplayBox::show(ui->spnDiffAdmitReal, percentDiff(actualAdmit.a, targetAdmit.a));
    DisplayBox::show(ui->spnTargetAdmitImag, targetAdmit.b);
    DisplayBox::show(ui->spnActualAdmitImag, actualAdmit.b);
    DisplayBox::show(ui->spnDiffAdmitImag, percentDiff(actualAdmit.b, targetAdmit.b));
    ui->spnOperatingMode->setValue(s.operatingMode);
    ui->spnSubstate->setValue(s.subState);
    ui->spnResistorIndex->setValue(int(std::min<quint32>(s.resistorIndex, 999999)));
    ui->spnInductorIndex->setValue(s.inductorIndex);
    ui->lblActiveBurdenStatus->setText(QStringLiteral("STATUS:") + s.getActiveBurdenStatus());
}

bool u_Diagnostics::processKeyEvent(qint32 key)
{
    switch (key) {
    case Qt::Key_Period:
    case Qt::Key_Backspace:
        toggleOverlay(key);
        return true;
    case Qt::Key_0:
        if (lblGraphOverly->isVisible() && saveADCBuffer())
            showToastNotification(QStringLiteral("ADC buffer successfully saved!"), 5000);
        return true;
    case Qt::Key_1:
        if (lblGraphOverly->isVisible())
            activeADC1Chan = (activeADC1Chan + 1) % ADC1_NUM_CHANNELS;
        return true;
    case Qt::Key_PageUp:
        if (lblMETOverlay->isVisible())
            lblMETOverlay->hide();
        else if (lblGraphOverly->isVisible())
            lblGraphOverly->hide();
        else
            gotoPage(QStringLiteral("u_Engineering"), false);
        return true;
    case Qt::Key_F1:
        ui->tabWidget->setCurrentWidget(ui->tabActiveComp);
        return true;
    case Qt::Key_F2:
        ui->tabWidget->setCurrentWidget(ui->tabActiveBurden);
        return true;
    case Qt::Key_F4:
        switchHttpServer();
        return true;
    default:
        return false;
    }
}

void u_Diagnostics::toggleOverlay(qint32 key)
{
    if (overlays.isEmpty())
        overlays = {{Qt::Key_Period, lblMETOverlay}, {Qt::Key_Backspace, lblGraphOverly}};
    QLabel* overlay = overlays.value(key, nullptr);
    if (!overlay) {
        qWarning() << Q_FUNC_INFO << "No corresponding overlay for key " << key;
        return;
    }
    if (overlay->isHidden()) {
        for (QLabel* other : qAsConst(overlays))
            other->hide();
    }
    overlay->setVisible(overlay->isHidden());
    if (overlay->isVisible())
        overlay->raise();
    if (overlay == lblGraphOverly) {
        if (overlay->isVisible())
            graphTimer.start();
        else
            graphTimer.stop();
    }
}

void u_Diagnostics::switchHttpServer()
{
    YarloPreferences prefs = getPrevUserPrefs();
    prefs.enableHttpServer = !prefs.enableHttpServer;
    QPointer<u_Diagnostics> self(this);
    setUserPreferences(prefs, [self](ErrorCodeString err) {
        if (self && err.errorCode != 0)
            self->showErrorMsg(QStringLiteral("Error setting prefs: ") + err.toString(), 0);
    });
}

void u_Diagnostics::plotACompADC1Buffer()
{
    if (lblGraphOverly->isHidden())
        return;
    QPointer<u_Diagnostics> self(this);
    request(&u_MainWindow::getActiveCompADC1Buffer, ACTIVE_COMP_ADC1(activeADC1Chan),
            [self](ErrorCodeString err, ActiveCompAdcResultsBuffer buffer) {
                if (!self)
                    return;
                if (err.errorCode != 0) {
                    qWarning() << Q_FUNC_INFO << "Failed to read ADC buffer: " << err.toString();
                    return;
                }
                self->adcBufferCopy = adcBufferCsv(buffer);
                self->plotBuffer(buffer);
            });
}

QString u_Diagnostics::adcBufferCsv(const ActiveCompAdcResultsBuffer& buffer)
{
    QString text = QString::number(double(buffer.adcResults.rmsFund), 'g', 6) + QStringLiteral(", ")
                   + QString::number(double(buffer.adcResults.phase), 'g', 6) + QStringLiteral("\n\n");
    for (quint16 sample : buffer.adcBuffer)
        text += QString::number(sample) + QLatin1Char('\n');
    return text;
}

void u_Diagnostics::plotBuffer(const ActiveCompAdcResultsBuffer& buffer)
{
    QList<QPointF> points;
    points.reserve(ActiveCompAdcResultsBuffer::numSamples);
    for (int i = 0; i < ActiveCompAdcResultsBuffer::numSamples; ++i)
        points << QPointF(i, buffer.adcBuffer[size_t(i)]);
    const auto range = std::minmax_element(buffer.adcBuffer.begin(), buffer.adcBuffer.end());
    double low = *range.first;
    double high = *range.second;
    // A flat buffer is drawn in the middle of a range one count either side.
    if (low == high) {
        low -= 1;
        high += 1;
    }
    uPlotter->clearLayer(0);
    uPlotter->setXAxisLabel(aCompChanName(activeADC1Chan) + QStringLiteral(" - 1 to change; 0 to save"));
    uPlotter->setYMinMax({low, high});
    uPlotter->setXMinMax({0, double(points.size())});
    uPlotter->_resolveScale();
    uPlotter->drawCartesian();
    const QPen pen(QBrush(Qt::darkRed), 1, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
    uPlotter->plotPoints(0, points, 2, pen, QBrush(Qt::darkRed), ChainPointConnect, false);
}

bool u_Diagnostics::saveADCBuffer()
{
    QFile file(adcCsvPath(activeADC1Chan));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text)) {
        showToastNotification(QStringLiteral("Failed to save adc buffer to file: ") + file.errorString(), 5000);
        return false;
    }
    const QByteArray bytes = adcBufferCopy.toLatin1();
    if (bytes.isEmpty() || file.write(bytes) != bytes.size()) {
        showToastNotification(QStringLiteral("Failed to write adc buffer to file: ") + file.errorString(), 5000);
        return false;
    }
    return true;
}
