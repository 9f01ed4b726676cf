/*
 * Builds the widgets of the 1000 x 500 site scan form at fixed positions. setupUi prepares the
 * page first, then the stacked widget, then one sub-page after another through a local helper, and
 * leaves the pointers in the members. The plotter widgets are empty holders: u_SiteScanResult puts
 * the real plotters into them afterwards, so setupUi has to run before the rest of the form is
 * used.
 */
#include "Ui_u_SiteScanResult.h"

#include "Linux/ui/kit/FormParts.h"
#include "Linux/ui/theme/Theme.h"
#include "ui/KevaruTheme.h"

#include <QComboBox>
#include <QLabel>
#include <QStackedWidget>
#include <QWidget>

void Ui_u_SiteScanResult::setupUi(QWidget* page)
{
    page->setObjectName(QStringLiteral("u_SiteScanResult"));
    page->resize(1000, 500);
    page->setMinimumSize(1000, 500);
    page->setWindowTitle(QStringLiteral("Form"));
    Theme::fieldTester().applyPage(page);

    stackedWidget = FormParts::named<QStackedWidget>(page, QStringLiteral("stackedWidget"));
    // Beyond every edge of the page, so that no border shows.
    stackedWidget->setGeometry(-10, -10, 1020, 520);

    // Each sub-page's content sits where it would on a page of its own.
    auto subPage = [this](const char* name) {
        auto* outer = new QWidget();
        outer->setObjectName(QLatin1String(name));
        // A page's index in the stack is the order of these calls: phasor 0, waveform 1, harmonic
        // 2. u_SiteScanResult switches views by these numbers, so a further sub-page belongs at
        // the end.
        stackedWidget->addWidget(outer);
        auto* inner = new QWidget(outer);
        // The stack starts at -10, so an offset of 10 puts the content at 0 of the page.
        inner->setGeometry(10, 10, 1000, 500);
        return std::make_pair(outer, inner);
    };

    auto phasorPage = subPage("pagePhasor");
    pagePhasor = phasorPage.first;
    KevaruTheme::applyPanelLook(pagePhasor, QStringLiteral("phasor"));
    phasor.setupUi(phasorPage.second, QStringLiteral("wPlotterPhasor"), false);

    auto waveformPage = subPage("pageWaveform");
    pageWaveform = waveformPage.first;
    wPlotterWaveform = new QWidget(waveformPage.second);
    wPlotterWaveform->setObjectName(QStringLiteral("wPlotterWaveform"));
    wPlotterWaveform->setGeometry(9, 9, 981, 471);
    // The label and the box lie over the right part of the plot: x 877 to 977 within 9 to 989.
    lblCycles = new QLabel(QStringLiteral("Cycles:"), waveformPage.second);
    lblCycles->setObjectName(QStringLiteral("lblCycles"));
    lblCycles->setGeometry(877, 200, 101, 36);
    cmbCycles = new QComboBox(waveformPage.second);
    cmbCycles->setObjectName(QStringLiteral("cmbCycles"));
    cmbCycles->setGeometry(877, 240, 101, 38);
    cmbCycles->addItems({QStringLiteral("4"), QStringLiteral("2"), QStringLiteral("1")});

    auto harmonicPage = subPage("pageHarmonic");
    pageHarmonic = harmonicPage.first;
    lblTitle = new QLabel(harmonicPage.second);
    lblTitle->setObjectName(QStringLiteral("lblTitle"));
    lblTitle->setAlignment(Qt::AlignCenter);
    lblTitle->setGeometry(10, 10, 970, 31);
    wPlotterHarmonic = new QWidget(harmonicPage.second);
    wPlotterHarmonic->setObjectName(QStringLiteral("wPlotterHarmonic"));
    wPlotterHarmonic->setGeometry(10, 51, 971, 421);
}
