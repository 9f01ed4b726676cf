/*
 * Builds a tab widget with five grids of captions and value fields. configTab opens a tab and
 * points the shared grid variable at its layout, configLabel and configField make the cells, and
 * boardRows lays out the two board tabs from one table. The created widgets are kept in the public
 * members, which u_Configuration fills. Tab titles and most captions stay empty here, and
 * retranslateUI there sets them; the socket and XFRM captions get their text at once.
 */
#include "Ui_u_Configuration.h"

#include "Linux/ui/kit/FormParts.h"
#include "ui/PazzikTheme.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QVBoxLayout>
#include <QWidget>

namespace {
// Right-aligned, so the caption stands next to the field in the following column; text is left out
// where the caption is set later.
QLabel* configLabel(QWidget* tab, const QString& name, const QString& text = QString())
{
    return FormParts::label(tab, name, text, Qt::AlignRight | Qt::AlignVCenter);
}

QLineEdit* configField(QWidget* tab, const QString& name)
{
    return FormParts::shownText(tab, name, Qt::AlignCenter);
}

// Adds an empty tab and hands its layout back through grid. Each call repoints the caller's
// variable, so cells added afterwards go to the newest tab, and a tab must be finished before the
// next one is opened.
QWidget* configTab(QTabWidget* tabs, const char* name, QGridLayout** grid)
{
    auto* tab = new QWidget();
    tab->setObjectName(QLatin1String(name));
    *grid = new QGridLayout(tab);
    (*grid)->setContentsMargins(16, 10, 16, 10);
    (*grid)->setVerticalSpacing(8);
    // addTab takes over the parentless tab; its title follows in u_Configuration::retranslateUI.
    tabs->addTab(tab, QString());
    return tab;
}

// The six rows of a board: software, name, part and serial numbers, FPGA and Linux versions.
void boardRows(QWidget* tab, QGridLayout* grid, const QString& prefix, QLabel** labels[6], QLineEdit** fields[6])
{
    // The order here must match the labels and fields arrays of the caller, since r indexes all
    // three. With prefix MBoard, row 0 gives lblMBoardSWRev and txtMBoardSWRev.
    static const char* const rows[6] = {"SWRev", "Name", "PN", "SN", "FpgaVer", "LinuxVer"};
    // labels and fields hold addresses of members, so the double indirection stores each new
    // widget in the form itself.
    for (int r = 0; r < 6; ++r) {
        *labels[r] = configLabel(tab, QStringLiteral("lbl") + prefix + QLatin1String(rows[r]));
        *fields[r] = configField(tab, QStringLiteral("txt") + prefix + QLatin1String(rows[r]));
        grid->addWidget(*labels[r], r, 0);
        grid->addWidget(*fields[r], r, 1);
    }
    grid->setColumnStretch(1, 1);
    // Rows 0 to 5 are taken; the empty row 6 takes the spare height and keeps the others together
    // at the top.
    grid->setRowStretch(6, 1);
}
}

void Ui_u_Configuration::setupUi(QWidget* page)
{
    page->setObjectName(QStringLiteral("u_Configuration"));
    page->setMinimumSize(800, 385);
    page->setMaximumSize(1000, 500);
    PazzikTheme::applyPageLook(page, QString());
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(10, 6, 10, 6);
    tabWidget = FormParts::named<QTabWidget>(page, QStringLiteral("tabWidget"));
    // The tabs take no keyboard focus; u_Configuration switches them with F1 and F4.
    tabWidget->setFocusPolicy(Qt::NoFocus);
    column->addWidget(tabWidget);

    QGridLayout* grid = nullptr;
    tabSysMod = configTab(tabWidget, "tabSysMod", &grid);
    lblSystem = configLabel(tabSysMod, QStringLiteral("lblSystem"));
    // Column heads are centred over their fields, in place of configLabel's right alignment.
    lblSystem->setAlignment(Qt::AlignCenter);
    lblModule = configLabel(tabSysMod, QStringLiteral("lblModule"));
    lblModule->setAlignment(Qt::AlignCenter);
    grid->addWidget(lblSystem, 0, 1);
    grid->addWidget(lblModule, 0, 2);
    lblSysModel = configLabel(tabSysMod, QStringLiteral("lblSysModel"));
    lblSysSN = configLabel(tabSysMod, QStringLiteral("lblSysSN"));
    lblSysHWRev = configLabel(tabSysMod, QStringLiteral("lblSysHWRev"));
    txtSysModel = configField(tabSysMod, QStringLiteral("txtSysModel"));
    txtModModel = configField(tabSysMod, QStringLiteral("txtModModel"));
    txtSysSN = configField(tabSysMod, QStringLiteral("txtSysSN"));
    txtModSN = configField(tabSysMod, QStringLiteral("txtModSN"));
    txtSysHWRev = configField(tabSysMod, QStringLiteral("txtSysHWRev"));
    txtModHWRev = configField(tabSysMod, QStringLiteral("txtModHWRev"));
    const QList<QWidget*> sysRows = {lblSysModel, txtSysModel, txtModModel, lblSysSN, txtSysSN,
                                     txtModSN,    lblSysHWRev, txtSysHWRev, txtModHWRev};
    // Three cells make a row below the heads: i = 4, txtSysSN, lands in row 1 + 4 / 3 = 2, column
    // 4 % 3 = 1. The list must keep the order caption, system, module.
    for (int i = 0; i < sysRows.size(); ++i)
        grid->addWidget(sysRows.at(i), 1 + i / 3, i % 3);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(2, 1);
    grid->setRowStretch(4, 1);

    tabMainBoard = configTab(tabWidget, "tabMainBoard", &grid);
    QLabel** mLabels[6] = {&lblMBoardSWRev, &lblMBoardName, &lblMBoardPN, &lblMBoardSN, &lblMBoardFpgaVer,
                           &lblMBoardLinuxVer};
    QLineEdit** mFields[6] = {&txtMBoardSWRev, &txtMBoardName, &txtMBoardPN, &txtMBoardSN, &txtMBoardFpgaVer,
                              &txtMBoardLinuxVer};
    boardRows(tabMainBoard, grid, QStringLiteral("MBoard"), mLabels, mFields);

    // Built whether or not the board is fitted; u_Configuration finds it by this object name and
    // takes the tab out when the board is absent.
    tabSecondaryBoard = configTab(tabWidget, "tabSecondaryBoard", &grid);
    QLabel** sLabels[6] = {&lblSBoardSWRev, &lblSBoardName, &lblSBoardPN, &lblSBoardSN, &lblSBoardFpgaVer,
                           &lblSBoardLinuxVer};
    QLineEdit** sFields[6] = {&txtSBoardSWRev, &txtSBoardName, &txtSBoardPN, &txtSBoardSN, &txtSBoardFpgaVer,
                              &txtSBoardLinuxVer};
    boardRows(tabSecondaryBoard, grid, QStringLiteral("SBoard"), sLabels, sFields);

    tabMcDevices = configTab(tabWidget, "tabMcDevices", &grid);
    grid->setVerticalSpacing(2);
    // Each socket takes two rows: s = 2 uses rows 4 and 5, so the XFRM cells start at row 6. Names
    // count from 1, the arrays from 0.
    for (int s = 0; s < 3; ++s) {
        const QString n = QString::number(s + 1);
        lblSockLabel[s] = configLabel(tabMcDevices, QStringLiteral("lblSock%1Label").arg(n),
                                      QStringLiteral("SOCKET %1:").arg(n));
        txtSockSN[s] = configField(tabMcDevices, QStringLiteral("txtSock%1SN").arg(n));
        txtSockSWRev[s] = configField(tabMcDevices, QStringLiteral("txtSock%1SWRev").arg(n));
        txtSockPCBPN[s] = configField(tabMcDevices, QStringLiteral("txtSock%1PCBPN").arg(n));
        txtSockPCBSN[s] = configField(tabMcDevices, QStringLiteral("txtSock%1PCBSN").arg(n));
        grid->addWidget(lblSockLabel[s], 2 * s, 0);
        grid->addWidget(txtSockSN[s], 2 * s, 1);
        grid->addWidget(txtSockSWRev[s], 2 * s, 2);
        grid->addWidget(txtSockPCBPN[s], 2 * s + 1, 1);
        grid->addWidget(txtSockPCBSN[s], 2 * s + 1, 2);
    }
    lblXfrm = configLabel(tabMcDevices, QStringLiteral("lblXfrm"), QStringLiteral("XFRM:"));
    txtXfrmSWRev = configField(tabMcDevices, QStringLiteral("txtXfrmSWRev"));
    txtXfrmPCBPN = configField(tabMcDevices, QStringLiteral("txtXfrmPCBPN"));
    txtXfrmPCBSN = configField(tabMcDevices, QStringLiteral("txtXfrmPCBSN"));
    grid->addWidget(lblXfrm, 6, 0);
    // Spans columns 1 and 2, since XFRM has no counterpart to txtSockSN.
    grid->addWidget(txtXfrmSWRev, 6, 1, 1, 2);
    grid->addWidget(txtXfrmPCBPN, 7, 1);
    grid->addWidget(txtXfrmPCBSN, 7, 2);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(2, 1);
    grid->setRowStretch(8, 1);

    tabOthers = configTab(tabWidget, "tabOthers", &grid);
    lblDbSchema = configLabel(tabOthers, QStringLiteral("lblDbSchema"));
    lblThermalCutoff = configLabel(tabOthers, QStringLiteral("lblThermalCutoff"));
    lblThermalRestore = configLabel(tabOthers, QStringLiteral("lblThermalRestore"));
    lblEthMacAddr = configLabel(tabOthers, QStringLiteral("lblEthMacAddr"));
    txtDbSchema = configField(tabOthers, QStringLiteral("txtDbSchema"));
    txtThermalCutoff = configField(tabOthers, QStringLiteral("txtThermalCutoff"));
    txtThermalRestore = configField(tabOthers, QStringLiteral("txtThermalRestore"));
    txtEthMacAddr = configField(tabOthers, QStringLiteral("txtEthMacAddr"));
    const QList<QPair<QLabel*, QLineEdit*>> others = {
        {lblDbSchema, txtDbSchema}, {lblThermalCutoff, txtThermalCutoff},
        {lblThermalRestore, txtThermalRestore}, {lblEthMacAddr, txtEthMacAddr}};
    for (int r = 0; r < others.size(); ++r) {
        grid->addWidget(others.at(r).first, r, 0);
        grid->addWidget(others.at(r).second, r, 1);
    }
    grid->setColumnStretch(1, 1);
    grid->setRowStretch(4, 1);
}
