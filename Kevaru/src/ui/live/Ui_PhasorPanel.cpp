/*
 * Builds a panel at fixed pixel positions, with the plot on the left and a column for each of
 * three phases on the right. Each column has a voltage group above a current group. Small helpers
 * place the captions, fields and banners, and setupUi keeps most of the widgets in members for the
 * page to fill. The captions belong to the page but the fields to their groups, so the two line up
 * only while both use the same row constants.
 */
#include "Ui_PhasorPanel.h"

#include "Linux/ui/kit/FormParts.h"
#include "Linux/ui/theme/ThemeRole.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QWidget>

namespace {
// The columns touch: 575 + 140 = 715 and 715 + 140 = 855, so a new width means new positions as
// well.
const int columnX[3] = {575, 715, 855};
const int columnWidth = 140;
const int voltageY = 25;
const int currentY = 140;
// Measured from the top of a group: row 2 starts at 32 + 2 * 34 = 100. A field 31 high leaves 3
// pixels before the next row.
const int panelFirstRowY = 32;
const int rowStep = 34;
const int fieldHeight = 31;
const char* const phaseNames[3] = {"A", "B", "C"};

// y is in page coordinates. The right edge is 450 + 122 = 572, just short of the first column at
// 575.
QLabel* caption(QWidget* page, const QString& text, int y, int height = fieldHeight)
{
    auto* label = new QLabel(text, page);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    label->setGeometry(450, y, 122, height);
    return label;
}

// The position is relative to the group, with 8 pixels free on either side of a field 124 wide.
QLineEdit* field(QWidget* group, const QString& name, int row)
{
    QLineEdit* edit = FormParts::shownText(group, name, Qt::AlignRight | Qt::AlignVCenter);
    edit->setGeometry(8, panelFirstRowY + row * rowStep, columnWidth - 16, fieldHeight);
    return edit;
}

QLabel* banner(QWidget* group, const QString& name, int phase)
{
    auto* label = new QLabel(QStringLiteral("PHASE ") + QLatin1String(phaseNames[phase]), group);
    label->setObjectName(name);
    label->setAlignment(Qt::AlignCenter);
    label->setGeometry(6, 4, columnWidth - 12, 23);
    // The role carries the phase letter, as in "lineA-sticker", so the theme can tell the phases
    // apart.
    ThemeRole::setRole(label, QStringLiteral("line%1-sticker").arg(QLatin1String(phaseNames[phase])));
    return label;
}
}

void Ui_PhasorPanel::setupUi(QWidget* page, const QString& plotterName, bool probeRanges)
{
    plotterWidget = FormParts::named<QWidget>(page, plotterName);
    // Wider than high: the "180°" mark lies 119 units left of the centre, beyond
    // the 112.5 units of a square.
    plotterWidget->setGeometry(5, 50, 450, 380);

    lblPhasorTitle = new QLabel(QStringLiteral("SECONDARY"), page);
    lblPhasorTitle->setObjectName(QStringLiteral("lblPhasorTitle"));
    lblPhasorTitle->setAlignment(Qt::AlignCenter);
    lblPhasorTitle->setGeometry(5, 14, 450, 28);
    lblPhaseRotation = new QLabel(QStringLiteral("PHASE ROTATION: ABC"), page);
    lblPhaseRotation->setObjectName(QStringLiteral("lblPhaseRotation"));
    lblPhaseRotation->setAlignment(Qt::AlignCenter);
    lblPhaseRotation->setGeometry(5, 440, 450, 28);
    lblViewType = new QLabel(QStringLiteral("SERVICE VIEW"), page);
    lblViewType->setObjectName(QStringLiteral("lblViewType"));
    lblViewType->setAlignment(Qt::AlignCenter);
    // Spans all three columns: 855 + 140 - 575 = 420 pixels.
    lblViewType->setGeometry(columnX[0], 0, columnX[2] + columnWidth - columnX[0], 24);

    // The first two belong to the voltage group and the other seven to the current group, in the
    // order of the field rows created below.
    const QString captions[] = {QStringLiteral("V:"),     QStringLiteral("θ(V):"),     QStringLiteral("I:"),
                                QStringLiteral("θ(I):"),  QStringLiteral("Δθ(I):"),     QStringLiteral("Probe:"),
                                QStringLiteral("θ(Probe):"), QStringLiteral("Δθ(Probe):"), QStringLiteral("Ratio:")};
    // Adding the group's y lines a caption up with its field: row 1 is at 25 + 32 + 34 = 91 on the
    // page.
    for (int r = 0; r < 2; ++r)
        caption(page, captions[r], voltageY + panelFirstRowY + r * rowStep);
    for (int r = 0; r < 7; ++r)
        caption(page, captions[2 + r], currentY + panelFirstRowY + r * rowStep);
    // The range label and combo boxes are created only with probeRanges, so code that uses them
    // must depend on the same choice.
    if (probeRanges) {
        // The two-line caption is taller than the combo box, so it starts 4 pixels higher: 406 to
        // 448 beside 410 to 446.
        lblProbeRange = caption(page, QStringLiteral("Probe  \n Range:"), currentY + panelFirstRowY + 7 * rowStep - 4, 42);
        lblProbeRange->setObjectName(QStringLiteral("lblProbeRange"));
    }

    for (int p = 0; p < 3; ++p) {
        const QString ph = QLatin1String(phaseNames[p]);
        grpV[p] = new QGroupBox(page);
        grpV[p]->setObjectName(QStringLiteral("grpV") + ph);
        grpV[p]->setGeometry(columnX[p], voltageY, columnWidth, 111);
        ThemeRole::setRole(grpV[p], QStringLiteral("phase") + ph);
        lblV[p] = banner(grpV[p], QStringLiteral("lblV") + ph, p);
        txtVrms[p] = field(grpV[p], QStringLiteral("txtVrms") + ph, 0);
        txtVPh[p] = field(grpV[p], QStringLiteral("txtVPh") + ph, 1);

        grpI[p] = new QGroupBox(page);
        grpI[p]->setObjectName(QStringLiteral("grpI") + ph);
        // Seven rows end at 32 + 6 * 34 + 31 = 267 and fit in 282. The combo box runs from 270 to
        // 306, so the shorter group would cut it off.
        grpI[p]->setGeometry(columnX[p], currentY, columnWidth, probeRanges ? 320 : 282);
        ThemeRole::setRole(grpI[p], QStringLiteral("phase") + ph);
        lblI[p] = banner(grpI[p], QStringLiteral("lblI") + ph, p);
        txtIrms[p] = field(grpI[p], QStringLiteral("txtIrms") + ph, 0);
        txtIPh[p] = field(grpI[p], QStringLiteral("txtIPh") + ph, 1);
        txtTheta[p] = field(grpI[p], QStringLiteral("txtTheta") + ph, 2);
        txtPrms[p] = field(grpI[p], QStringLiteral("txtPrms") + ph, 3);
        txtPPh[p] = field(grpI[p], QStringLiteral("txtPPh") + ph, 4);
        txtThetaP[p] = field(grpI[p], QStringLiteral("txtThetaP") + ph, 5);
        txtRatio[p] = field(grpI[p], QStringLiteral("txtRatio") + ph, 6);
        if (probeRanges) {
            cmbProbeRangePhase[p] = new QComboBox(grpI[p]);
            cmbProbeRangePhase[p]->setObjectName(QStringLiteral("cmbProbeRangePhase") + ph);
            cmbProbeRangePhase[p]->setGeometry(8, panelFirstRowY + 7 * rowStep, columnWidth - 16, 36);
        }
    }
}
