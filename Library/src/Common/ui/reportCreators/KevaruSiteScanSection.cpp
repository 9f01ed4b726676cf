/*
 * Turns the last error-free site scan into two tables and two phasor diagrams. Channel results are
 * first sorted into nine slots, three each for voltage, current and probe, so that phase p reads
 * slots p, p + 3 and p + 6. One pass over the phases then fills both tables before anything is
 * drawn. Drawing follows in page order: measurements, diagrams, power. When there is no usable
 * scan, draw() returns an error with the page untouched.
 */
#include "KevaruSiteScanSection.h"

#include "Common/ui/reportCreators/KevaruPhasors.h"
#include "Common/ui/reportCreators/ReportDocument.h"
#include "Common/ui/reportCreators/ReportTable.h"

#include <QPainter>
#include <QTableWidget>

#include <cmath>
#include <memory>

namespace {
// The header texts double as keys: put() finds a column by its exact text, so each must be unique
// within its list.
const QStringList& metHeader()
{
    static const QStringList header = {QStringLiteral("Phase"),   QStringLiteral("Voltage"),
                                       QStringLiteral("Voltage Phase"), QStringLiteral("Current"),
                                       QStringLiteral("Current Phase"), QStringLiteral("Probe I"),
                                       QStringLiteral("Probe I Phase")};
    return header;
}

const QStringList& pwrHeader()
{
    static const QStringList header = {QStringLiteral("Phase"),       QStringLiteral("Watts"),
                                       QStringLiteral("VA"),          QStringLiteral("VAR"),
                                       QStringLiteral("Voltage THD"), QStringLiteral("Current THD"),
                                       QStringLiteral("Power Factor"), QStringLiteral("CT Ratio")};
    return header;
}

QString degrees(double value)
{
    return KevaruReportContext::number(value, 3) + QStringLiteral("°");
}
}

ErrorCodeString KevaruSiteScanSection::draw()
{
    const QVector<SiteScanTestResult>& scans = m_context.sequenceResult.ssResults;
    const SiteScanTestResult* chosen = nullptr;
    // Walks back from the newest end and stops at the first scan without an error. With three
    // scans of which the last failed, index 1 is chosen.
    for (int i = scans.size() - 1; i >= 0 && !chosen; --i) {
        if (scans.at(i).testError.isEmpty())
            chosen = &scans.at(i);
    }
    // The channel check applies to the chosen scan alone. If it has no channels, the section gives
    // up and does not fall back to an earlier scan.
    if (!chosen || chosen->chanResults.isEmpty())
        return ErrorCodeString(ERR_BAD_DATA, QStringLiteral("No metrology result in SiteTestSequenceResult.  PDF will "
                                                            "be rendered without site measurements."));
    const MetrologyResult metrology = chosen->metrologyResult;
    // Channels outside the nine channelSlots have no place in the tables or diagrams.
    QVector<SiteScanChanResult> channelSlots(9);
    // Slots are filled by channel number, so the order of chanResults does not matter. If a
    // channel number occurs twice, the later entry wins, and a slot without a result keeps its
    // default-constructed value.
    for (const SiteScanChanResult& channel : chosen->chanResults) {
        if (channel.channelNumber >= 0 && channel.channelNumber < 9)
            channelSlots[channel.channelNumber] = channel;
    }
    const double wh[3] = {metrology.pp1Wh, metrology.pp2Wh, metrology.pp3Wh};
    const double vah[3] = {metrology.pp1Vah, metrology.pp2Vah, metrology.pp3Vah};
    const double varh[3] = {metrology.pp1Varh, metrology.pp2Varh, metrology.pp3Varh};
    const double seconds = metrology.seconds;

    // Asks the station's service, not the scan, whether a channel is in use. A phase the service
    // expects therefore keeps its row even when the scan measured nothing on it.
    const auto hasChannel = [&](int channel) { return m_context.siteService.chan(channel).rms() != 0; };
    const auto put = [](QTableWidget* table, const QStringList& header, int row, const QString& column,
                        QTableWidgetItem* item) { table->setItem(row, header.indexOf(column), item); };

    std::unique_ptr<QTableWidget> measurements(ReportTable::getDefaultTable(metHeader()));
    std::unique_ptr<QTableWidget> power(ReportTable::getDefaultTable(pwrHeader()));
    for (int p = 0; p < 3; ++p) {
        // A phase is left out when the service has neither voltage nor current on it. Row numbers
        // come from rowCount() for this reason: with phase B skipped, phase C lands in row 1, not
        // row 2. Both tables skip the same phases, so one row number serves both.
        if (!hasChannel(p) && !hasChannel(p + 3))
            continue;
        const SiteScanChanResult& voltage = channelSlots.at(p);
        const SiteScanChanResult& current = channelSlots.at(p + 3);
        const SiteScanChanResult& probe = channelSlots.at(p + 6);
        // A zero probe reading counts as no probe, and the probe and CT ratio cells stay empty
        // where they would otherwise show zeros.
        const bool probed = probe.rms != 0;
        const QColor white(Qt::white);
        const auto item = [&](const QString& text) { return ReportTable::createWidgetItem(text, white); };
        const QString letter = KevaruReportContext::phChar().at(p);

        const int row = measurements->rowCount();
        measurements->insertRow(row);
        const QStringList& m = metHeader();
        put(measurements.get(), m, row, m.at(0), ReportTable::createWidgetItem(letter, m_context.phColors.at(p)));
        put(measurements.get(), m, row, m.at(1), item(KevaruReportContext::number(voltage.rms, 3)));
        put(measurements.get(), m, row, m.at(2), item(degrees(voltage.phase)));
        put(measurements.get(), m, row, m.at(3), item(KevaruReportContext::number(current.rms, 3)));
        put(measurements.get(), m, row, m.at(4), item(degrees(current.phase)));
        put(measurements.get(), m, row, m.at(5), item(probed ? KevaruReportContext::number(probe.rms, 3) : QString()));
        put(measurements.get(), m, row, m.at(6), item(probed ? degrees(probe.phase) : QString()));

        const QStringList& w = pwrHeader();
        const double secondary = m_context.sequenceResult.ctSequenceResult[p].ctSecNoml;
        QString ratio;
        if (probed) {
            // Scales the measured primary to secondary current ratio to the CT's nominal
            // secondary. With 200 A at the probe, 2.5 A at the meter and a nominal secondary of 5,
            // primary is 200 / 2.5 * 5 = 400 and the cell reads "400.00:5". A zero secondary
            // current gives no finite value, so the cell shows "-".
            const double primary = probe.rms / current.rms * secondary;
            ratio = std::isfinite(primary) ? QString::number(primary, 'f', 2) + QLatin1Char(':')
                                                 + QString::number(secondary, 'f', 0)
                                           : QStringLiteral("-");
        }
        power->insertRow(row);
        put(power.get(), w, row, w.at(0), ReportTable::createWidgetItem(letter, m_context.phColors.at(p)));
        // Energy over the scan becomes average power: 0.5 Wh in 10 s is 0.5 * 3600 / 10 = 180 W. A
        // scan of zero seconds divides by zero, which number() prints as "-".
        put(power.get(), w, row, w.at(1), item(KevaruReportContext::number(wh[p] * 3600 / seconds, 3)));
        put(power.get(), w, row, w.at(2), item(KevaruReportContext::number(vah[p] * 3600 / seconds, 3)));
        put(power.get(), w, row, w.at(3), item(KevaruReportContext::number(varh[p] * 3600 / seconds, 3)));
        put(power.get(), w, row, w.at(4), item(KevaruReportContext::number(voltage.thd, 3)));
        put(power.get(), w, row, w.at(5), item(KevaruReportContext::number(current.thd, 3)));
        // The power factor is the ratio of the two energies, as the duration cancels out: 90 Wh
        // over 100 VAh gives 0.900.
        put(power.get(), w, row, w.at(6), item(KevaruReportContext::number(wh[p] / vah[p], 3)));
        put(power.get(), w, row, w.at(7), item(ratio));
    }

    ReportDocument& doc = m_context.document;
    m_context.tables.renderTable(measurements.get(), QStringLiteral("Site Measurements"));

    // Room is requested once, ahead of the captions, because they and both diagrams share one y
    // and must land on the same page.
    doc.checkForNewPageNeeded(970);
    doc.painter().setFont(m_context.fonts.header2);
    doc.painter().drawText(QPoint(0, int(doc.y)), QStringLiteral("Secondary Phasor"));
    doc.painter().drawText(QPoint(doc.width() / 2, int(doc.y)), QStringLiteral("Primary Phasor"));
    doc.y += 8;
    KevaruPhasors phasors(m_context);
    // The secondary diagram works from the metrology totals, the primary one from the channel
    // slots. y is moved past the pair after both are drawn, since they stand side by side.
    phasors.drawSecondaryPhasor(metrology, 0);
    phasors.drawPrimaryPhasor(channelSlots, 0);
    doc.y += 1040;

    m_context.tables.renderTable(power.get(), QStringLiteral("Power"));
    doc.resetPenAndBrush();
    return ErrorCodeString();
}
