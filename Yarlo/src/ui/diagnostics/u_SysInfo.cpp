/*
 * Builds a scrollable form once and refills it with label and value rows whenever a configuration
 * arrives. rowTexts turns the two configuration records into ordered pairs of text without
 * touching a widget, and configUpdated swaps the old rows for widgets made from those pairs. wRows
 * lists the row widgets now in the form, so it must stay in step with the layout for the next swap
 * to find them.
 */
#include "u_SysInfo.h"

#include "Linux/ui/kit/FormParts.h"
#include "Linux/ui/theme/Theme.h"
#include "ui/u_MainWindow.h"

#include <QFormLayout>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QVBoxLayout>

u_SysInfo::u_SysInfo(u_MainWindow* window)
    : u_Page(window)
{
    setObjectName(QStringLiteral("u_SysInfo"));
    setupUi();
    installKeypadFilter();
    pageState.pageTitle = QStringLiteral("SYSTEM INFORMATION");
}

u_SysInfo::~u_SysInfo() = default;

void u_SysInfo::setupUi()
{
    resize(788, 380);
    Theme::console().applyPage(this, QStringLiteral("sysInfo"));
    auto* column = FormParts::layout<QVBoxLayout>(this, 8, 2, 8, 4, 2);
    auto* hint = new QHBoxLayout();
    hint->addStretch(1);
    hint->addWidget(new QLabel(QStringLiteral("Press"), this));
    auto* arrow = new QLabel(this);
    arrow->setPixmap(QPixmap(QStringLiteral(":/resources/images/Back-Arrow.png"))
                         .scaled(30, 30, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    hint->addWidget(arrow);
    hint->addWidget(new QLabel(QStringLiteral("to return to measurements screen"), this));
    hint->addStretch(1);
    column->addLayout(hint);
    auto* line = new QFrame(this);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    column->addWidget(line);

    auto* scroll = FormParts::named<QScrollArea>(this, QStringLiteral("scrollArea"));
    scroll->setWidgetResizable(true);
    scroll->setFocusPolicy(Qt::TabFocus);
    // The row widgets are children of this content widget, not of the page, so that they scroll;
    // configUpdated finds it again as the layout's parent widget.
    auto* content = FormParts::named<QWidget>(scroll, QStringLiteral("scrollAreaWidgetContents"));
    gridSerials = FormParts::named<QFormLayout>(content, QStringLiteral("gridSerials"));
    gridSerials->setLabelAlignment(Qt::AlignRight | Qt::AlignVCenter);
    gridSerials->setVerticalSpacing(3);
    scroll->setWidget(content);
    column->addWidget(scroll, 1);
}

// The calibration date goes on one line: a single-line field cannot show the
// two-line clock form, it would run the date into the time.
QList<QPair<QString, QString>> u_SysInfo::rowTexts(const YarloConfig& config, const YarloFixedConfig& fixed)
{
    QList<QPair<QString, QString>> rows = {
        {QStringLiteral("Yarlo Model:"), fixed.model.model()},
        {QStringLiteral("SW Version:"), fixed.softwareRev.toString()},
        {QStringLiteral("SW Build Date:"), fixed.buildDate},
        {QStringLiteral("SW Build Time:"), fixed.buildTime},
        {QStringLiteral("Linux Version:"), fixed.linuxRev},
        {QStringLiteral("FPGA Version:"), fixed.mbFpgaRev.toString()},
        {QStringLiteral("Device Model:"), fixed.deviceModel},
        {QStringLiteral("Device Serial:"), fixed.deviceSerial},
        {QStringLiteral("Calibration Date:"), fixed.deviceCalDate.toString(QStringLiteral("h:mm AP  MM/dd/yyyy"))},
        {QStringLiteral("Main Board PN:"), config.mainBoardPN.toString()},
        {QStringLiteral("Main Board SN:"), config.mainBoardSN.toString()},
        {QStringLiteral("Relay Board PN:"), config.relayBoardPN.toString()},
        {QStringLiteral("Relay Board SN:"), config.relayBoardSN.toString()},
        {QStringLiteral("HW Revision:"), config.hwRev},
        {QStringLiteral("SOM:"), config.SOM},
    };
    // Front ends are numbered from 0, and each gives two rows after the fifteen fixed ones: index
    // 1 adds "FE1 PN:" and "FE1 SN:".
    for (int i = 0; i < YarloConfig::numFrontEnds; ++i) {
        rows.append({QStringLiteral("FE%1 PN:").arg(i), config.frontEndPN[i].toString()});
        rows.append({QStringLiteral("FE%1 SN:").arg(i), config.frontEndSN[i].toString()});
    }
    return rows;
}

void u_SysInfo::configUpdated(const YarloConfig& config, const YarloFixedConfig& fixedConfig)
{
    for (QWidget* widget : qAsConst(wRows)) {
        // Label and value of a row are both in wRows, but takeRow on the label takes the value out
        // as well. The value is then no longer in the layout, and this check skips a second
        // removal.
        if (gridSerials->indexOf(widget) >= 0)
            gridSerials->takeRow(widget);
        // takeRow leaves the widgets alive as children of the content, and deleteLater acts only
        // once control is back in the event loop; hiding them now keeps them from showing over the
        // new rows.
        widget->hide();
        widget->deleteLater();
    }
    wRows.clear();

    QWidget* content = gridSerials->parentWidget();
    for (const auto& row : rowTexts(config, fixedConfig)) {
        auto* label = new QLabel(row.first, content);
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        auto* value = new QLineEdit(row.second, content);
        value->setEnabled(false);
        // The constructor's installKeypadFilter ran before these fields existed, so each one gets
        // the page as its event filter here.
        value->installEventFilter(this);
        wRows << label << value;
        gridSerials->addRow(label, value);
    }
}
