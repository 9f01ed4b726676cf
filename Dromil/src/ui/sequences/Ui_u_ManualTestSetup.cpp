#include "Ui_u_ManualTestSetup.h"

#include "Linux/ui/kit/FormParts.h"
#include "ui/DromilTheme.h"

#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QLabel>
#include <QSpinBox>
#include <QTimeEdit>

namespace {
template <typename Widget>
Widget* manualWidget(QWidget* parent, const char* name, const QRect& geometry)
{
    return FormParts::placed<Widget>(parent, QLatin1String(name), geometry);
}

QLabel* manualLabel(QWidget* parent, const char* name, const QString& text, const QRect& geometry)
{
    return FormParts::label(parent, QLatin1String(name), text, Qt::AlignCenter, geometry);
}

QCheckBox* manualCheck(QWidget* parent, const char* name, const QString& text, const QRect& geometry)
{
    QCheckBox* box = manualWidget<QCheckBox>(parent, name, geometry);
    box->setText(text);
    return box;
}

struct ManualRow
{
    QSpinBox* iterations;
    QDoubleSpinBox* load;
    QLabel* unit;
    QTimeEdit* time;
    QDoubleSpinBox* energy;
};

ManualRow manualRow(QWidget* parent, int y, const char* iterName, const char* loadName, const char* unitName,
                    const QString& unit, const char* timeName, const char* energyName)
{
    ManualRow row;
    row.iterations = manualWidget<QSpinBox>(parent, iterName, QRect(200, y, 90, 36));
    row.iterations->setRange(1, 99);
    row.iterations->setAlignment(Qt::AlignCenter);
    row.load = manualWidget<QDoubleSpinBox>(parent, loadName, QRect(300, y, 100, 36));
    row.load->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    row.unit = manualLabel(parent, unitName, unit, QRect(402, y, 30, 36));
    row.time = manualWidget<QTimeEdit>(parent, timeName, QRect(570, y, 110, 36));
    row.time->setDisplayFormat(QStringLiteral("h:mm:ss"));
    row.time->setAlignment(Qt::AlignCenter);
    row.energy = manualWidget<QDoubleSpinBox>(parent, energyName, QRect(690, y, 120, 36));
    row.energy->setDecimals(3);
    row.energy->setRange(0, 99.99);
    row.energy->setAlignment(Qt::AlignCenter);
    return row;
}
}

void Ui_u_ManualTestSetup::setupUi(QWidget* page)
{
    page->setObjectName(QStringLiteral("u_ManualTestSetup"));
    page->resize(1000, 500);
    page->setMinimumSize(1000, 500);
    DromilTheme::applyPageLook(page, QStringLiteral("sequences"));

    grpLoadTests = manualWidget<QGroupBox>(page, "grpLoadTests", QRect(10, 6, 980, 330));
    lblLoadTests = manualLabel(grpLoadTests, "lblLoadTests", QStringLiteral("LOAD TESTS"), QRect(0, 0, 980, 30));
    lblLoadTests->setProperty("styleSheetMarker", QStringLiteral("banner"));
    label = manualLabel(grpLoadTests, "label", QStringLiteral("TYPE"), QRect(10, 36, 180, 40));
    label_2 = manualLabel(grpLoadTests, "label_2", QStringLiteral("NUM of \nTESTS"), QRect(200, 36, 90, 40));
    label_3 = manualLabel(grpLoadTests, "label_3", QStringLiteral("LOAD"), QRect(300, 36, 220, 40));
    label_6 = manualLabel(grpLoadTests, "label_6", QStringLiteral("WHICHEVER COMES FIRST"), QRect(565, 30, 250, 20));
    label_4 = manualLabel(grpLoadTests, "label_4", QStringLiteral("TIME"), QRect(570, 52, 110, 24));
    label_5 = manualLabel(grpLoadTests, "label_5", QStringLiteral("ENERGY (kWH)"), QRect(675, 52, 150, 24));
    label_14 = manualLabel(grpLoadTests, "label_14", QStringLiteral("800VDC"), QRect(835, 36, 90, 40));
    for (QLabel* heading : {label, label_2, label_3, label_4, label_5, label_6, label_14})
        heading->setProperty("styleSheetMarker", QStringLiteral("columnName"));

    const int rowTop = 82;
    const int step = 48;
    chkNL = manualCheck(grpLoadTests, "chkNL", QStringLiteral("NL"), QRect(14, rowTop, 180, 36));
    ManualRow nl = manualRow(grpLoadTests, rowTop, "spnBxNLIter", "dblSpnBxNLLoad", "label_7", QStringLiteral("A"),
                             "timeEditNL", "dblSpnBxNLEnergy");
    spnBxNLIter = nl.iterations, dblSpnBxNLLoad = nl.load, label_7 = nl.unit, timeEditNL = nl.time,
    dblSpnBxNLEnergy = nl.energy;
    dblSpnBxNLLoad->setDecimals(1);
    dblSpnBxNLLoad->setSingleStep(0.1);
    dblSpnBxNLLoad->setEnabled(false);

    chkSL = manualCheck(grpLoadTests, "chkSL", QStringLiteral("LOAD (SL)"), QRect(14, rowTop + step, 180, 36));
    ManualRow sl = manualRow(grpLoadTests, rowTop + step, "spnBxSLIter", "dblSpnBxSLLoad", "label_8",
                             QStringLiteral("A"), "timeEditSL", "dblSpnBxSLEnergy");
    spnBxSLIter = sl.iterations, dblSpnBxSLLoad = sl.load, label_8 = sl.unit, timeEditSL = sl.time,
    dblSpnBxSLEnergy = sl.energy;
    dblSpnBxSLLoad->setRange(0.5, 2.9);
    dblSpnBxSLLoad->setDecimals(1);
    dblSpnBxSLLoad->setSingleStep(0.1);

    chkLL = manualCheck(grpLoadTests, "chkLL", QStringLiteral("LOAD (LL)"), QRect(14, rowTop + 2 * step, 180, 36));
    ManualRow ll = manualRow(grpLoadTests, rowTop + 2 * step, "spnBxLLIter", "dblSpnBxLLLoad", "label_9",
                             QStringLiteral("%"), "timeEditLL", "dblSpnBxLLEnergy");
    spnBxLLIter = ll.iterations, dblSpnBxLLLoad = ll.load, label_9 = ll.unit, timeEditLL = ll.time,
    dblSpnBxLLEnergy = ll.energy;
    dblSpnBxLLLoad->setRange(5, 60);
    dblSpnBxLLLoad->setDecimals(0);
    label_12 = manualLabel(grpLoadTests, "label_12", QStringLiteral("(5%-60%)"), QRect(432, rowTop + 2 * step, 96, 36));
    chkLL800Vdc = manualCheck(grpLoadTests, "chkLL800Vdc", QString(), QRect(865, rowTop + 2 * step, 30, 36));

    chkFL = manualCheck(grpLoadTests, "chkFL", QStringLiteral("LOAD (FL)"), QRect(14, rowTop + 3 * step, 180, 36));
    ManualRow fl = manualRow(grpLoadTests, rowTop + 3 * step, "spnBxFLIter", "dblSpnBxFLLoad", "label_10",
                             QStringLiteral("%"), "timeEditFL", "dblSpnBxFLEnergy");
    spnBxFLIter = fl.iterations, dblSpnBxFLLoad = fl.load, label_10 = fl.unit, timeEditFL = fl.time,
    dblSpnBxFLEnergy = fl.energy;
    dblSpnBxFLLoad->setRange(70, 100);
    dblSpnBxFLLoad->setDecimals(0);
    label_13 =
        manualLabel(grpLoadTests, "label_13", QStringLiteral("(70%-100%)"), QRect(430, rowTop + 3 * step, 134, 36));
    chkFL800Vdc = manualCheck(grpLoadTests, "chkFL800Vdc", QString(), QRect(865, rowTop + 3 * step, 30, 36));

    chkADV = manualCheck(grpLoadTests, "chkADV", QStringLiteral("LOAD (ADV)"), QRect(14, rowTop + 4 * step, 180, 36));
    ManualRow adv = manualRow(grpLoadTests, rowTop + 4 * step, "spnBxADVIter", "dblSpnBxADVLoad", "label_11",
                              QStringLiteral("A"), "timeEditADV", "dblSpnBxADVEnergy");
    spnBxADVIter = adv.iterations, dblSpnBxADVLoad = adv.load, label_11 = adv.unit, timeEditADV = adv.time,
    dblSpnBxADVEnergy = adv.energy;
    dblSpnBxADVLoad->setRange(1, 999);
    dblSpnBxADVLoad->setDecimals(1);
    chkADV800Vdc = manualCheck(grpLoadTests, "chkADV800Vdc", QString(), QRect(865, rowTop + 4 * step, 30, 36));
    for (QCheckBox* box : {chkLL800Vdc, chkFL800Vdc, chkADV800Vdc}) {
        box->setEnabled(false);
        box->setChecked(false);
    }

    lblTolerance = manualLabel(page, "lblTolerance", QStringLiteral("TOLERANCE:"), QRect(20, 350, 160, 40));
    lblTolerance->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    dblSpnBxTolerance = manualWidget<QDoubleSpinBox>(page, "dblSpnBxTolerance", QRect(190, 350, 120, 40));
    dblSpnBxTolerance->setSuffix(QStringLiteral(" %"));
    dblSpnBxTolerance->setDecimals(1);
    dblSpnBxTolerance->setSingleStep(0.1);
    dblSpnBxTolerance->setRange(0, 100.0);
    dblSpnBxTolerance->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    grpOtherTests = manualWidget<QGroupBox>(page, "grpOtherTests", QRect(10, 400, 980, 92));
    lblOtherTests = manualLabel(grpOtherTests, "lblOtherTests", QStringLiteral("OTHER TESTS"), QRect(0, 0, 980, 30));
    lblOtherTests->setProperty("styleSheetMarker", QStringLiteral("banner"));
    chkDiodeTest = manualCheck(grpOtherTests, "chkDiodeTest", QStringLiteral("DIODE TEST"), QRect(40, 40, 220, 40));
    chkGfciTest = manualCheck(grpOtherTests, "chkGfciTest", QStringLiteral("GFCI TEST"), QRect(300, 40, 220, 40));
}
