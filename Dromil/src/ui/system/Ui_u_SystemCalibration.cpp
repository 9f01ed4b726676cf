/*
 * Builds the two tabs of the calibration page: the metrology dates first, then the Dornel7X block,
 * whose number boxes mostly come from a table. Table boxes are appended to spnValues in table
 * order, and the page later writes its values by that index. The order of the tabs matters too,
 * because the page removes and reinserts the second one by position. setupUi should run once per
 * object, as another run would append the boxes again.
 */
#include "Ui_u_SystemCalibration.h"

#include "InfoFields.h"
#include "ui/settings/OptionFormParts.h"

#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QVBoxLayout>

namespace SystemCalibrationForm {
// Object name and caption of each box. The order must match the values array in
// u_SystemCalibration::configUpdated, and an entry added here needs a value there, because that
// loop runs to the size of spnValues.
const char* const dornel7Labels[][2] = {
    {"spnCalVoltage", "CAL VOLTAGE:"}, {"spnPsAmps", "POWER SUPPLY:"}, {"spnBigFans", "HEATER FANS:"},
    {"spnSmallFan", "FET FAN:"},       {"spnB1R1", "B1R1:"},           {"spnB1R2", "B1R2:"},
    {"spnB2R1", "B2R1:"},              {"spnB2R2", "B2R2:"},           {"spnB3R1", "B3R1:"},
    {"spnB3R2", "B3R2:"},              {"spnB4R1", "B4R1:"},           {"spnB5R1", "B5R1:"},
    {"spnB5R2", "B5R2:"},
};
}

void Ui_u_SystemCalibration::setupUi(QWidget* page)
{
    tabWidget = InfoFields::tabWidget(page);
    QVBoxLayout* metColumn = InfoFields::tab(tabWidget, "tabMetCal", QStringLiteral("MET CAL DATA"));
    tabMetCal = metColumn->parentWidget();
    QGridLayout* met = OptionFormParts::section(tabMetCal, metColumn, "grpMetCal",
                                                QStringLiteral("METROLOGY CALIBRATION"));
    txtLastCalDate = InfoFields::readOnlyText(met->parentWidget(), "txtLastCalDate");
    txtCalDueDate = InfoFields::readOnlyText(met->parentWidget(), "txtCalDueDate");
    InfoFields::row(met, 1, "lblLastCalDate", QStringLiteral("DATE OF LAST CALIBRATION:"), txtLastCalDate);
    InfoFields::row(met, 2, "lblCalDueDate", QStringLiteral("CALIBRATION DUE DATE:"), txtCalDueDate);
    metColumn->addStretch(1);

    QVBoxLayout* d7Column = InfoFields::tab(tabWidget, "tabDornel7Cal", QStringLiteral("Dornel7X CAL DATA"));
    // Kept for the page, which takes this tab out and later inserts the same widget again.
    tabDornel7Cal = d7Column->parentWidget();
    QGridLayout* d7 = OptionFormParts::section(tabDornel7Cal, d7Column, "grpDornel7Cal",
                                               QStringLiteral("Dornel7X CALIBRATION DATA"));
    QWidget* box = d7->parentWidget();
    txtVersion = InfoFields::readOnlyText(box, "txtVersion");
    // Not "lblVersion": the header's rule for its version badge would reach it.
    InfoFields::row(d7, 1, "lblCalVersion", QStringLiteral("VERSION:"), txtVersion);
    int index = 0;
    for (const auto& entry : SystemCalibrationForm::dornel7Labels) {
        auto* spin = InfoFields::displayNumber(box, entry[0], 2, 0, 99999);
        spnValues << spin;
        // Two columns of fields: the first eight values left, the rest right.
        const int row = 2 + index % 7;
        // Indexes 0 to 6 fill rows 2 to 8 on the left, 7 to 12 rows 2 to 7 on the right. For
        // example spnB2R2 has index 7 and lands in row 2, column 2. Row 8 on the right stays free
        // for DPT1.
        const int column = index < 7 ? 0 : 2;
        // Skipping three characters drops the "spn" prefix, so spnB1R1 gets a caption named
        // lblB1R1. The temporary byte array lives until the call has returned, which keeps
        // constData valid.
        InfoFields::row(d7, row, (QByteArray("lbl") + (entry[0] + 3)).constData(), QLatin1String(entry[1]), spin,
                        column);
        ++index;
    }
    spnDpt1 = InfoFields::displayNumber(box, "spnDpt1", 0, 0, 99999);
    InfoFields::row(d7, 8, "lblDpt1", QStringLiteral("DPT1:"), spnDpt1, 2);
    txtCalDate = InfoFields::readOnlyText(box, "txtCalDate");
    InfoFields::row(d7, 1, "lblCalDate", QStringLiteral("CAL DATE:"), txtCalDate, 2);
    d7Column->addStretch(1);
}
