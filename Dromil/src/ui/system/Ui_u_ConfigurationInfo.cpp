#include "Ui_u_ConfigurationInfo.h"

#include "InfoFields.h"
#include "Linux/ui/kit/FormParts.h"
#include "ui/settings/OptionFormParts.h"
#include "Linux/ui/theme/ThemeRole.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QVBoxLayout>

namespace ConfigurationForm {
QLineEdit* field(QGridLayout* grid, int row, const char* labelName, const QString& label, const char* name,
                 int column = 0)
{
    QLineEdit* edit = InfoFields::readOnlyText(grid->parentWidget(), name);
    InfoFields::row(grid, row, labelName, label, edit, column);
    return edit;
}

QLabel* note(QGridLayout* grid, int row, const char* name, const QString& text)
{
    QLabel* label = FormParts::plainLabel(grid->parentWidget(), QLatin1String(name), text);
    ThemeRole::setRole(label, QStringLiteral("infoNote"));
    grid->addWidget(label, row, 2);
    return label;
}
}

void Ui_u_ConfigurationInfo::setupUi(QWidget* page)
{
    tabWidget = InfoFields::tabWidget(page);

    QVBoxLayout* sw = InfoFields::tab(tabWidget, "tabSwVersions", QStringLiteral("SW VERSIONS"));
    QGridLayout* g = OptionFormParts::section(sw->parentWidget(), sw, "grpSwVersions", QStringLiteral("SW VERSIONS"));
    txtSwRev = ConfigurationForm::field(g, 1, "lblSwRev", QStringLiteral("DROMIL SW: "), "txtSwRev");
    txtLinuxRev = ConfigurationForm::field(g, 2, "lblLinuxRev", QStringLiteral("LINUX KERNEL:"), "txtLinuxRev");
    txtFpgaRev = ConfigurationForm::field(g, 3, "lblFpgaRev", QStringLiteral("FPGA:"), "txtFpgaRev");
    txtDbSchemaRev = ConfigurationForm::field(g, 4, "lblDbSchemaRev", QStringLiteral("DB SCHEMA:"), "txtDbSchemaRev");
    txtGfciMaSw = ConfigurationForm::field(g, 1, "lblGfciMaSw", QStringLiteral("GFCI MA SW:"), "txtGfciMaSw", 2);
    txtGfciBlSw = ConfigurationForm::field(g, 2, "lblGfciBlSw", QStringLiteral("GFCI BL SW:"), "txtGfciBlSw", 2);
    txtAccMaSw = ConfigurationForm::field(g, 3, "lblAccMaSw", QStringLiteral("Dornel7X MA SW:"), "txtAccMaSw", 2);
    txtAccBlSw = ConfigurationForm::field(g, 4, "lblAccBlSw", QStringLiteral("Dornel7X BL SW:"), "txtAccBlSw", 2);
    lblAccMaSw = g->parentWidget()->findChild<QLabel*>(QStringLiteral("lblAccMaSw"));
    lblAccBlSw = g->parentWidget()->findChild<QLabel*>(QStringLiteral("lblAccBlSw"));
    sw->addStretch(1);

    QVBoxLayout* pn = InfoFields::tab(tabWidget, "tabPartSerial", QStringLiteral("PART|SERIAL NUMS"));
    g = OptionFormParts::section(pn->parentWidget(), pn, "grpPartSerial", QStringLiteral("PART|SERIAL NUMS"));
    g->addWidget(OptionFormParts::label(g->parentWidget(), "lblPnHead", QStringLiteral("PART NUMBER")), 1, 1);
    g->addWidget(OptionFormParts::label(g->parentWidget(), "lblSnHead", QStringLiteral("SERIAL NUMBER")), 1, 2);
    txtMainBoardPn = ConfigurationForm::field(g, 2, "lblMainBoard", QStringLiteral("MAIN BOARD"), "txtMainBoardPn");
    txtMainBoardSn = InfoFields::readOnlyText(g->parentWidget(), "txtMainBoardSn");
    g->addWidget(txtMainBoardSn, 2, 2);
    txtGfciPn = ConfigurationForm::field(g, 3, "lblGfciBoard", QStringLiteral("GFCI BOARD"), "txtGfciPn");
    txtGfciSn = InfoFields::readOnlyText(g->parentWidget(), "txtGfciSn");
    g->addWidget(txtGfciSn, 3, 2);
    txtAccPn = ConfigurationForm::field(g, 4, "lblAccPnSn", QStringLiteral("Dornel7X"), "txtAccPn");
    lblAccPnSn = g->parentWidget()->findChild<QLabel*>(QStringLiteral("lblAccPnSn"));
    txtAccSn = InfoFields::readOnlyText(g->parentWidget(), "txtAccSn");
    g->addWidget(txtAccSn, 4, 2);
    pn->addStretch(1);

    QVBoxLayout* lim = InfoFields::tab(tabWidget, "tabLimitations", QStringLiteral("LIMITATIONS"));
    g = OptionFormParts::section(lim->parentWidget(), lim, "grpLimitations", QStringLiteral("LIMITATIONS"));
    txtThermalCutoff = ConfigurationForm::field(g, 1, "lblThermalCutoff", QStringLiteral("THERMAL CUTOFF:"), "txtThermalCutoff");
    ConfigurationForm::note(g, 1, "lblCutoffNote",
         QStringLiteral("*Any temperature beyond this from any temp sensor \nfrom Fexo1 or Dornel7X will not allow a "
                        "test to run or \nstop test if it is running"));
    txtThermalRestore = ConfigurationForm::field(g, 2, "lblThermalRestore", QStringLiteral("THERMAL RESTORE:"), "txtThermalRestore");
    ConfigurationForm::note(g, 2, "lblRestoreNote",
         QStringLiteral("*Temperature at which test can be allowed after \nthermal cutoff"));
    lim->addStretch(1);

    QVBoxLayout* mitm = InfoFields::tab(tabWidget, "tabMitm", QStringLiteral("MITM"));
    g = OptionFormParts::section(mitm->parentWidget(), mitm, "grpMitm", QStringLiteral("MITM"));
    txtMitmOrvanePn = ConfigurationForm::field(g, 1, "lblMitmOrvanePn", QStringLiteral("MITM ORVANE PART NUMBER:"), "txtMitmOrvanePn");
    txtMitmOrvaneSn = ConfigurationForm::field(g, 2, "lblMitmOrvaneSn", QStringLiteral("MITM ORVANE SERIAL NUM:"), "txtMitmOrvaneSn");
    txtCableMfr = ConfigurationForm::field(g, 3, "lblCableMfr", QStringLiteral("CABLE MANUFACTURER:"), "txtCableMfr");
    txtCableMfgPn = ConfigurationForm::field(g, 4, "lblCableMfgPn", QStringLiteral("CABLE MFG PART NUMBER:"), "txtCableMfgPn");
    txtCableType = ConfigurationForm::field(g, 5, "lblCableType", QStringLiteral("CABLE TYPE:"), "txtCableType");
    mitm->addStretch(1);

    QVBoxLayout* others = InfoFields::tab(tabWidget, "tabOthers", QStringLiteral("OTHERS"));
    g = OptionFormParts::section(others->parentWidget(), others, "grpOthers", QStringLiteral("OTHERS"));
    txtEthernetMac = ConfigurationForm::field(g, 1, "lblEthernetMac", QStringLiteral("ETHERNET MAC ADDRESS:"), "txtEthernetMac");
    txtHpgpMac = ConfigurationForm::field(g, 2, "lblHpgpMac", QStringLiteral("HPGP MAC ADDRESS:"), "txtHpgpMac");
    txtModel = ConfigurationForm::field(g, 3, "lblModel", QStringLiteral("DROMIL MODEL:"), "txtModel");
    others->addStretch(1);
}
