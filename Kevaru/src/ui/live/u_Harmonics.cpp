/*
 * Turns status broadcasts into harmonic percentages for nine channels and draws the chosen ones.
 * An accepted broadcast refills pointsMap, moves the selection off channels the service lacks and
 * then redraws; the keys and the mode combo change pConfig and redraw from the stored points,
 * which works during a hold too. The item list, its names, the plot layers and the incoming
 * channels share one order, three voltages, three currents, three probes, so an index from one is
 * used in the others.
 */
#include "u_Harmonics.h"

#include "Common/drivers/SteadyClock.h"
#include "Ui_u_Harmonics.h"
#include "ChartTitle.h"
#include "PhaseColors.h"
#include "ServiceChannels.h"

#include <QComboBox>
#include <QDebug>
#include <QLabel>
#include <QPixmap>

#include <cmath>

namespace {
// One clock shared by all pages of this class, made at first use. The reference lets setClock
// replace it.
std::shared_ptr<I_Clock>& throttleClock()
{
    static std::shared_ptr<I_Clock> clock = SteadyClock::shared();
    return clock;
}

int itemPosition(qint32 item)
{
    // An item is a single bit, so its logarithm is its place in plotItemList: IA_PLOT, 8, gives 3.
    // A combination must not be passed, as 9 would also end up at 3.
    return int(std::log2(double(item)));
}
}

const QList<u_Harmonics::PLOT_ITEM> u_Harmonics::plotItemList = {VA_PLOT, VB_PLOT, VC_PLOT, IA_PLOT, IB_PLOT,
                                                                 IC_PLOT, PA_PLOT, PB_PLOT, PC_PLOT};
const QStringList u_Harmonics::plotItemNames = {
    QStringLiteral("Va"), QStringLiteral("Vb"), QStringLiteral("Vc"), QStringLiteral("Ia"), QStringLiteral("Ib"),
    QStringLiteral("Ic"), QStringLiteral("ProbeA"), QStringLiteral("ProbeB"), QStringLiteral("ProbeC")};
// Sums of item bits: 9 is 1 + 8, Va with Ia, and 18 is 2 + 16. Probes stand alone. Names in the
// next list follow the same order.
const QList<qint32> u_Harmonics::pointPlotItemCombinations = {9, 18, 36, 64, 128, 256};
const QStringList u_Harmonics::pointPlotItemNames = {QStringLiteral("Va+Ia"), QStringLiteral("Vb+Ib"),
                                                     QStringLiteral("Vc+Ic"), QStringLiteral("ProbeA"),
                                                     QStringLiteral("ProbeB"), QStringLiteral("ProbeC")};
const QList<u_Harmonics::PLOT_ITEM> u_Harmonics::_IItems = {IA_PLOT, IB_PLOT, IC_PLOT};

void u_Harmonics::setClock(std::shared_ptr<I_Clock> clock)
{
    throttleClock() = std::move(clock);
}

u_Harmonics::u_Harmonics(u_MainWindow* window)
    : FormOwner(window)
{
    setObjectName(QStringLiteral("u_Harmonics"));
    ui->setupUi(this);
    pageState.pageTitle = QStringLiteral("HARMONICS");
    plotter = new u_HarmonicPlotter(890, 360, ui->plotterWidget);
    // At least nine layers are expected, in plotItemList order; their numbers are kept so that
    // userPrefUpdated can recolour them.
    const QVector<int> layers = plotter->setUpChannelSpectrum();
    for (int i = 0; i < plotItemList.size(); ++i) {
        plotColors.insert(plotItemList[i], u_HarmonicPlotter::defaultPhaseColor(i));
        _plotLayers[i] = layers[i];
    }
    // textActivated comes from a user's choice only, so the setCurrentIndex in processShowEvent
    // does not run the slot.
    connect(ui->cmbPlotMode, &QComboBox::textActivated, this,
            &u_Harmonics::on_cmbPlotMode_activated);
    installKeypadFilter();
    // Buttons count from 0 and keys from F1, so F2 belongs to button 1. Captions name what the
    // next press will do, not the present state.
    setKeys({{Qt::Key_PageUp, [this] { gotoPage(getPrevPage(), false); }},
             {Qt::Key_F2,
              [this] {
                  togglePlotScale();
                  updatePlot();
              }},
             {Qt::Key_F3,
              [this] {
                  pConfig.showFirstPoint = !pConfig.showFirstPoint;
                  setButton(2, pConfig.showFirstPoint ? QStringLiteral("HIDE 1ST") : QStringLiteral("SHOW FIRST"),
                            true);
                  updatePlot();
              }},
             {Qt::Key_F4,
              [this] {
                  // The button is disabled while no other item is valid, and the key then does
                  // nothing.
                  if (isButtonEnabled(3)) {
                      if (pConfig.plotMode == POINTS_PLOT)
                          nextPointsPlot();
                      else
                          nextColumnPlot();
                      updatePlot();
                  }
              }},
             {Qt::Key_F5,
              [this] {
                  pConfig.holdData = !pConfig.holdData;
                  setButton(4, pConfig.holdData ? QStringLiteral("LIVE") : QStringLiteral("HOLD"), true);
              }},
             {Qt::Key_F1, [this] {

              }}});
}

void u_Harmonics::processShowEvent()
{
    // Without a refresh the selection, scale and hold state from the last visit stay as they were.
    if (!refreshPage)
        return;
    setButton(1, QStringLiteral("LOG"), true);
    setButton(2, QStringLiteral("HIDE 1ST"), true);
    setButton(3, QStringLiteral("Vb"), true);
    setButton(4, QStringLiteral("HOLD"), true);
    pConfig.currColumnPlotItem = VA_PLOT;
    // Gives 9, the first entry of pointPlotItemCombinations; the value has to be one of that list
    // to be found again.
    pConfig.currPointPlotItems = VA_PLOT | IA_PLOT;
    pConfig.showFirstPoint = true;
    pConfig.holdData = false;
    pConfig.plotMode = COLUMN_PLOT;
    pConfig.yScaleMode = LINEAR_SCALE;
    // The plotter is told the mode separately, and it has to agree with pConfig, by which
    // updatePlot chooses the kind of range.
    plotter->setYScaleMode(LINEAR_SCALE);
    plotter->clearPlottings();
    ui->cmbPlotMode->setCurrentIndex(0);
    showTitle(VA_PLOT);
}

// The first call only opens a window; the first call at least refreshMs later returns true and
// closes it, and the one after opens the next. With broadcasts every 100 ms from 0, those at 200
// and 500 are accepted.
bool u_Harmonics::isTimeToRefresh()
{
    const qint64 now = throttleClock()->nowMs();
    if (!timerRunning) {
        timerRunning = true;
        timerStartMs = now;
        return false;
    }
    if (now - timerStartMs < refreshMs)
        return false;
    timerRunning = false;
    return true;
}

void u_Harmonics::systemStatusUpdated(const KevaruStatus& status)
{
    // The timer is asked first, so its windows keep running during a hold.
    if (!isTimeToRefresh() || pConfig.holdData)
        return;
    for (int k = 0; k < 3; ++k)
        probeConnected[k] = status.probes[k].calibrated;
    inExtMode = status.operatingMode == KevaruStatus::ZV_MODE_EXT_CALIBRATION;
    for (int i = 0; i < plotItemList.size(); ++i) {
        const MetFdChan chan = status.metResultsFd.chanInst.value(i);
        QList<QPointF> points;
        // Entry 0 is passed over, so the list starts with the first harmonic; harmonics the
        // channel does not supply count as 0.
        for (int h = 1; h <= 50; ++h) {
            // Harmonics are RMS phasors: a pure sine's first one is its RMS.
            const double magnitude = h < chan.harms.size() ? chan.harms[h].magnitude() : 0;
            // A magnitude of 3 on 120 RMS gives 2.5 percent. An RMS of 0 gives no finite value,
            // and updatePlot drops such points.
            points << QPointF(h, magnitude / chan.acRms * 100);
        }
        pointsMap.insert(plotItemList[i], points);
    }
    // Comes after the probe and mode flags, which the validity checks read, and before the redraw,
    // since it may change the selection.
    reconfigurePageConfig();
    updatePlot();
}

void u_Harmonics::userPrefUpdated(const KevaruPreferences1_0_1& prefs)
{
    for (int i = 0; i < plotItemList.size(); ++i) {
        // The remainder is the phase: Ic at index 5 and ProbeC at index 8 both give 2.
        const QColor color = PhaseColors::phaseColor(prefs, i % 3);
        plotColors.insert(plotItemList[i], color);
        plotter->setLayerColor(_plotLayers[i], color);
    }
}

void u_Harmonics::updatePlot()
{
    ++redrawCount;
    // Clearing before the early return leaves an empty chart when nothing selected is valid.
    plotter->clearPlottings();
    QList<PLOT_ITEM> selected;
    for (PLOT_ITEM item : plotItemList) {
        // Columns show exactly one item, whereas points show each item whose bit is in the
        // combination.
        const bool chosen = pConfig.plotMode == COLUMN_PLOT ? item == pConfig.currColumnPlotItem
                                                           : (pConfig.currPointPlotItems & item) != 0;
        // Checked per item in both modes, so a pair with only its current present still draws the
        // current.
        if (chosen && isColumnItemValid(item))
            selected << item;
    }
    if (selected.isEmpty())
        return;
    const bool logScale = pConfig.yScaleMode == LOG_SCALE;
    // Infinite limits let the first drawable point set both, and stay infinite if there is none.
    double low = INFINITY;
    double high = -INFINITY;
    QMap<PLOT_ITEM, QList<QPointF>> shown;
    for (PLOT_ITEM item : qAsConst(selected)) {
        QList<QPointF> points = pointsMap.value(item);
        // Removes the point from a copy only, so showing it again needs no new data. It also
        // leaves the range, which lets the small harmonics fill the height.
        if (!pConfig.showFirstPoint && !points.isEmpty())
            points.removeFirst();
        // An item without stored points, as before the first accepted broadcast, enters as -1,
        // which cannot raise the maximum of an item with real percentages.
        if (points.isEmpty()) {
            low = qMin(low, -1.0);
            high = qMax(high, -1.0);
        }
        QList<QPointF> drawable;
        for (const QPointF& p : qAsConst(points)) {
            // A point without a finite value, or at or below 0 on a
            // logarithmic axis, has no place on the chart.
            if (!std::isfinite(p.y()) || (logScale && p.y() <= 0))
                continue;
            drawable << p;
            low = qMin(low, p.y());
            high = qMax(high, p.y());
        }
        shown.insert(item, drawable);
    }
    // Without a usable maximum the last range stays.
    if (logScale)
        plotter->setupYLogRange(low, high);
    else
        plotter->setupYGrad(high);
    plotter->_resolveScale();
    plotter->drawCartesian();
    for (auto it = shown.cbegin(); it != shown.cend(); ++it)
        plotter->plotPoints(itemPosition(it.key()), it.value(), pConfig.plotMode);
}

// The first six indices are channel numbers themselves. A probe depends on the current channel of
// its phase: ProbeB, index 7, needs channel 4 and either probeConnected[1] or external calibration
// mode.
bool u_Harmonics::isColumnItemValid(PLOT_ITEM item) const
{
    const Service svc(getMeterStationInfo().stationService);
    const int i = plotItemList.indexOf(item);
    if (i < 0) {
        qWarning() << Q_FUNC_INFO << "Error: should not go here!";
        return false;
    }
    if (i <= 5)
        return ServiceChannels::hasChannel(svc, i);
    return ServiceChannels::hasChannel(svc, i - 3) && (probeConnected[i - 6] || inExtMode);
}

// For the three pairs the voltage or the current is enough. ProbeB is entry 4, which is the
// channel number of Ib and, less 3, the number of its probe.
bool u_Harmonics::isPointItemValid(qint32 items) const
{
    const Service svc(getMeterStationInfo().stationService);
    const int i = pointPlotItemCombinations.indexOf(items);
    if (i < 0) {
        qWarning() << Q_FUNC_INFO << "Error: should not go here!";
        return false;
    }
    if (i < 3)
        return ServiceChannels::hasChannel(svc, i) || ServiceChannels::hasChannel(svc, i + 3);
    return ServiceChannels::hasChannel(svc, i) && probeConnected[i - 3];
}

// Walks once round the list, beginning after start and testing start itself last: from 8 of nine
// entries it goes on at 0. Getting start back means that no other entry is valid, not that start
// is. A start outside the list, such as -1 from a failed indexOf, is returned unchanged.
int u_Harmonics::getNextValidColumnItemIndex(const QList<PLOT_ITEM>& list, int start) const
{
    if (list.isEmpty() || start < 0 || start >= list.size()) {
        qWarning() << Q_FUNC_INFO << "Error: Inputs to functions are not valid!";
        return start;
    }
    for (int k = 1; k <= list.size(); ++k) {
        const int pos = (start + k) % list.size();
        if (isColumnItemValid(list[pos]))
            return pos;
    }
    return start;
}

int u_Harmonics::getNextValidPointItemIndex(const QList<qint32>& list, int start) const
{
    if (list.isEmpty() || start < 0 || start >= list.size()) {
        qWarning() << Q_FUNC_INFO << "Error: Inputs to functions are not valid!";
        return start;
    }
    for (int k = 1; k <= list.size(); ++k) {
        const int pos = (start + k) % list.size();
        if (isPointItemValid(list[pos]))
            return pos;
    }
    return start;
}

// Keeps the selection valid as service and probes change. An invalid item is left for the next
// valid one, which also renews title and button; otherwise only the F4 caption is refreshed.
void u_Harmonics::reconfigurePageConfig()
{
    if (pConfig.plotMode == COLUMN_PLOT) {
        if (!isColumnItemValid(pConfig.currColumnPlotItem)) {
            nextColumnPlot();
            return;
        }
        const int pos = plotItemList.indexOf(pConfig.currColumnPlotItem);
        const int next = getNextValidColumnItemIndex(plotItemList, pos);
        setButton(3, next == pos ? QString() : plotItemNames[next], next != pos);
    } else if (pConfig.plotMode == POINTS_PLOT) {
        if (!isPointItemValid(pConfig.currPointPlotItems)) {
            nextPointsPlot();
            return;
        }
        const int pos = pointPlotItemCombinations.indexOf(pConfig.currPointPlotItems);
        const int next = getNextValidPointItemIndex(pointPlotItemCombinations, pos);
        setButton(3, next == pos ? QString() : pointPlotItemNames[next], next != pos);
    } else {
        qWarning() << Q_FUNC_INFO << "Error: should not go here!";
    }
}

// Moves one valid item on, then looks one further for the caption: with all valid, Va changes to
// Vb and the button offers Vc. If the first search found nothing else, a second would not either,
// so it is skipped.
void u_Harmonics::nextColumnPlot()
{
    const int old = plotItemList.indexOf(pConfig.currColumnPlotItem);
    const int cur = getNextValidColumnItemIndex(plotItemList, old);
    // Guards the list access, because the search can hand back an index of -1.
    if (cur >= 0 && cur < plotItemList.size())
        pConfig.currColumnPlotItem = plotItemList[cur];
    const int next = cur == old ? cur : getNextValidColumnItemIndex(plotItemList, cur);
    setButton(3, next == cur ? QString() : plotItemNames[next], next != cur);
    showTitle(pConfig.currColumnPlotItem);
}

// The same two-step move over the combinations, so a voltage and its current change together.
void u_Harmonics::nextPointsPlot()
{
    const int old = pointPlotItemCombinations.indexOf(pConfig.currPointPlotItems);
    const int cur = getNextValidPointItemIndex(pointPlotItemCombinations, old);
    if (cur >= 0 && cur < pointPlotItemCombinations.size())
        pConfig.currPointPlotItems = pointPlotItemCombinations[cur];
    const int next = cur == old ? cur : getNextValidPointItemIndex(pointPlotItemCombinations, cur);
    setButton(3, next == cur ? QString() : pointPlotItemNames[next], next != cur);
    showTitle(pConfig.currPointPlotItems);
}

// Changes mode and caption only; the caller has to redraw.
void u_Harmonics::togglePlotScale()
{
    if (pConfig.yScaleMode == LINEAR_SCALE) {
        pConfig.yScaleMode = LOG_SCALE;
        setButton(1, QStringLiteral("LINEAR"), true);
    } else {
        pConfig.yScaleMode = LINEAR_SCALE;
        setButton(1, QStringLiteral("LOG"), true);
    }
    plotter->setYScaleMode(pConfig.yScaleMode);
}

// Accepts one item or a sum of items: 9 yields the parts Va and Ia, in list order. The picture
// takes the label's present size.
QImage u_Harmonics::getPlotTitle(qint32 items) const
{
    QVector<ChartTitle::TitlePart> parts;
    for (int i = 0; i < plotItemList.size(); ++i) {
        const PLOT_ITEM item = plotItemList[i];
        if (items & item)
            parts << ChartTitle::TitlePart{plotItemNames[i], plotColors.value(item), _IItems.contains(item)};
    }
    return ChartTitle::plotTitle(parts, ui->lblTitle->size());
}

void u_Harmonics::showTitle(qint32 items)
{
    ui->lblTitle->setPixmap(QPixmap::fromImage(getPlotTitle(items)));
}

void u_Harmonics::on_cmbPlotMode_activated(const QString& text)
{
    // Every text other than POINTS selects columns.
    if (text != QLatin1String("POINTS")) {
        pConfig.plotMode = COLUMN_PLOT;
        pConfig.currColumnPlotItem = VA_PLOT;
        setButton(3, QStringLiteral("Vb"), true);
        showTitle(VA_PLOT);
    } else {
        pConfig.plotMode = POINTS_PLOT;
        pConfig.currPointPlotItems = VA_PLOT | IA_PLOT;
        setButton(3, QStringLiteral("Vb+Ib"), true);
        showTitle(pConfig.currPointPlotItems);
    }
    // The selection and caption set above are only a starting point; this moves on if the service
    // lacks them and corrects the caption before drawing.
    reconfigurePageConfig();
    updatePlot();
}
