/*
 * Builds the widgets of the generator setup form; no signals are connected here, so behaviour is
 * left to the code that uses the form. Small helpers make the repeated parts, and setupUi places
 * them from the title bar down, then left to right. The right side is a stack of two pages: index
 * 0 has a voltage and a current group for each of three phases, index 1 has single voltage,
 * current, phase and power factor boxes. Order matters inside setupUi: parents come before
 * children, and number boxes before the channel groups that take them in.
 */
#include "Ui_u_WfgSetupUtil.h"

#include "Linux/ui/kit/FormParts.h"
#include "ui/PazzikTheme.h"
#include "Linux/ui/theme/ThemeRole.h"

#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QStackedWidget>
#include <QVBoxLayout>
#include <QWidget>

namespace {
QGroupBox* plainGroup(QWidget* parent, const char* name)
{
    auto* box = FormParts::named<QGroupBox>(parent, QLatin1String(name));
    box->setFlat(true);
    return box;
}

QLabel* caption(QWidget* parent, const char* name, const QString& text, Qt::Alignment align)
{
    return FormParts::label(parent, QLatin1String(name), text, align);
}

// Three decimals let a limit such as 359.999 stand as given; with Qt's default of two it would
// round to 360.00. The height of 34 is repeated in rowHeadings and has to change together with it.
QDoubleSpinBox* numberBox(QWidget* parent, const char* name, double min, double max, const QString& suffix)
{
    auto* box = FormParts::keyedBox<QDoubleSpinBox>(parent, QLatin1String(name), Qt::AlignRight | Qt::AlignVCenter);
    box->setDecimals(3);
    box->setRange(min, max);
    box->setSuffix(suffix);
    box->setFixedHeight(34);
    box->setMinimumWidth(120);
    return box;
}

// One channel: its sticker over its RMS and phase boxes.
QGroupBox* channelGroup(QWidget* parent, const char* name, const char* labelName, const char* sticker, QLabel*& label,
                        QDoubleSpinBox* rms, QDoubleSpinBox* phase)
{
    // The sticker label is created here and handed back through the reference, still without text;
    // setupUi writes the phase name afterwards.
    QGroupBox* group = plainGroup(parent, name);
    group->setMinimumHeight(75);
    group->setMaximumHeight(150);
    label = caption(group, labelName, QString(), Qt::AlignCenter);
    label->setFixedHeight(23);
    ThemeRole::setRole(label, QLatin1String(sticker));
    // The two boxes arrive as children of the grid's container. Moving them into the group makes
    // them show, hide and get deleted with it.
    rms->setParent(group);
    phase->setParent(group);
    auto* column = FormParts::layout<QVBoxLayout>(group, 4, 4, 4, 4, 3);
    column->addWidget(label);
    column->addWidget(rms);
    column->addWidget(phase);
    return group;
}

// The row's headings, level with the RMS and phase boxes of its groups.
QGroupBox* rowHeadings(QWidget* parent, const char* name, QLabel* rms, QLabel* phase)
{
    QGroupBox* group = plainGroup(parent, name);
    rms->setParent(group);
    phase->setParent(group);
    rms->setFixedHeight(34);
    phase->setFixedHeight(34);
    // The top margin stands in for the sticker that a heading group lacks: 4 for the margin, 23
    // for the label and 3 for the spacing in channelGroup make 30. The RMS heading so starts at 30
    // and the phase heading at 30 + 34 + 3 = 67, the same as the boxes beside them. A change to
    // any of these numbers in channelGroup has to be made here too.
    auto* column = FormParts::layout<QVBoxLayout>(group, 0, 4 + 23 + 3, 2, 4, 3);
    column->addWidget(rms);
    column->addWidget(phase);
    return group;
}
}

void Ui_u_WfgSetupUtil::setupUi(QWidget* widget)
{
    widget->setObjectName(QStringLiteral("u_WfgSetupUtil"));
    PazzikTheme::applyWidgetLook(widget, QStringLiteral("wfgSetup"));
    auto* root = FormParts::layout<QVBoxLayout>(widget, 0, 0, 0, 0, 0);

    lblTitle = caption(widget, "lblTitle", QStringLiteral("WAVEFORM/MEASUREMENTS"), Qt::AlignLeft | Qt::AlignVCenter);
    lblTitle->setFixedHeight(25);
    root->addWidget(lblTitle);

    grpMainContainer = plainGroup(widget, "grpMainContainer");
    root->addWidget(grpMainContainer, 1);
    auto* main = FormParts::layout<QHBoxLayout>(grpMainContainer, 6, 4, 6, 4, 6);

    auto* left = new QVBoxLayout;
    left->setSpacing(4);
    grpViewType = plainGroup(grpMainContainer, "grpViewType");
    // This group and the frequency group below share a fixed width of 200, so extra width goes to
    // the stacked pages.
    grpViewType->setFixedWidth(200);
    grpViewType->setMinimumHeight(150);
    lblViewType = caption(grpViewType, "lblViewType", QStringLiteral("VIEW TYPE:"), Qt::AlignLeft | Qt::AlignVCenter);
    rdoMeter = FormParts::named<QRadioButton>(grpViewType, QStringLiteral("rdoMeter"));
    rdoMeter->setText(QStringLiteral("METER"));
    // With auto-exclusion off, Qt does not clear one button when the other is checked, and a click
    // on a checked button clears it. Code that wants exactly one view chosen has to see to that
    // itself.
    rdoMeter->setAutoExclusive(false);
    rdoMeter->setChecked(true);
    rdoMeter->setFocusPolicy(Qt::StrongFocus);
    rdoService = FormParts::named<QRadioButton>(grpViewType, QStringLiteral("rdoService"));
    rdoService->setText(QStringLiteral("SERVICE"));
    rdoService->setAutoExclusive(false);
    rdoService->setFocusPolicy(Qt::StrongFocus);
    auto* views = new QVBoxLayout(grpViewType);
    views->setContentsMargins(4, 4, 4, 4);
    views->addWidget(lblViewType);
    views->addWidget(rdoMeter);
    views->addWidget(rdoService);
    views->addStretch(1);
    left->addWidget(grpViewType);

    groupBox_4 = plainGroup(grpMainContainer, "groupBox_4");
    groupBox_4->setFixedWidth(200);
    lblFreq = caption(groupBox_4, "lblFreq", QStringLiteral("FREQ:"), Qt::AlignRight | Qt::AlignVCenter);
    spnFreq = FormParts::named<QDoubleSpinBox>(groupBox_4, QStringLiteral("spnFreq"));
    spnFreq->setFixedWidth(130);
    spnFreq->setFixedHeight(34);
    // No range is set here, and a QDoubleSpinBox runs from 0 to 99.99 with two decimals by
    // default. 60 fits; a value of 100 or more would be cut to 99.99 until the maximum is raised.
    spnFreq->setValue(60);
    spnFreq->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    spnFreq->setButtonSymbols(QAbstractSpinBox::NoButtons);
    auto* freq = new QHBoxLayout(groupBox_4);
    freq->setContentsMargins(4, 2, 4, 2);
    freq->addWidget(lblFreq, 1);
    freq->addWidget(spnFreq);
    left->addWidget(groupBox_4);
    left->addStretch(1);
    main->addLayout(left);

    auto* line = FormParts::named<QFrame>(grpMainContainer, QStringLiteral("line"));
    line->setFrameShape(QFrame::VLine);
    line->setFrameShadow(QFrame::Sunken);
    main->addWidget(line);

    stackedWidget = FormParts::named<QStackedWidget>(grpMainContainer, QStringLiteral("stackedWidget"));
    main->addWidget(stackedWidget, 1);

    ThreePhasePage = FormParts::named<QWidget>(stackedWidget, QStringLiteral("ThreePhasePage"));
    auto* threeColumn = new QVBoxLayout(ThreePhasePage);
    threeColumn->setContentsMargins(0, 0, 0, 0);
    grp3PContainer = plainGroup(ThreePhasePage, "grp3PContainer");
    threeColumn->addWidget(grp3PContainer);
    auto* grid = new QGridLayout(grp3PContainer);
    grid->setContentsMargins(2, 0, 2, 0);
    grid->setHorizontalSpacing(6);
    grid->setVerticalSpacing(4);

    // Both lambdas read grp3PContainer when they are called, so the container has to be created
    // before the first box.
    const auto rmsBox = [this](const char* name) { return numberBox(grp3PContainer, name, 0, 65536, QString()); };
    const auto phaseBox = [this](const char* name) {
        // Less than one full turn either way: -120 and 240 are both accepted, 360 is not.
        return numberBox(grp3PContainer, name, -359.999, 359.999, QStringLiteral("°"));
    };
    spnRmsVa = rmsBox("spnRmsVa");
    spnRmsVb = rmsBox("spnRmsVb");
    spnRmsVc = rmsBox("spnRmsVc");
    spnRmsIa = rmsBox("spnRmsIa");
    spnRmsIb = rmsBox("spnRmsIb");
    spnRmsIc = rmsBox("spnRmsIc");
    spnPhaseVa = phaseBox("spnPhaseVa");
    spnPhaseVb = phaseBox("spnPhaseVb");
    spnPhaseVc = phaseBox("spnPhaseVc");
    spnPhaseIa = phaseBox("spnPhaseIa");
    spnPhaseIb = phaseBox("spnPhaseIb");
    spnPhaseIc = phaseBox("spnPhaseIc");

    const QString a = QStringLiteral("PHASE A"), b = QStringLiteral("PHASE B"), c = QStringLiteral("PHASE C");
    // The voltage and current groups of one phase share a sticker role, so the theme treats them
    // alike. Each call also fills in the label pointer, which is why the texts can only be set
    // after these lines.
    grpVa = channelGroup(grp3PContainer, "grpVa", "lblVa", "lineA-sticker", lblVa, spnRmsVa, spnPhaseVa);
    grpVb = channelGroup(grp3PContainer, "grpVb", "lblVb", "lineB-sticker", lblVb, spnRmsVb, spnPhaseVb);
    grpVc = channelGroup(grp3PContainer, "grpVc", "lblVc", "lineC-sticker", lblVc, spnRmsVc, spnPhaseVc);
    grpIa = channelGroup(grp3PContainer, "grpIa", "lblIa", "lineA-sticker", lblIa, spnRmsIa, spnPhaseIa);
    grpIb = channelGroup(grp3PContainer, "grpIb", "lblIb", "lineB-sticker", lblIb, spnRmsIb, spnPhaseIb);
    grpIc = channelGroup(grp3PContainer, "grpIc", "lblIc", "lineC-sticker", lblIc, spnRmsIc, spnPhaseIc);
    lblVa->setText(a);
    lblVb->setText(b);
    lblVc->setText(c);
    lblIa->setText(a);
    lblIb->setText(b);
    lblIc->setText(c);

    const Qt::Alignment right = Qt::AlignRight | Qt::AlignVCenter;
    label_3 = caption(grp3PContainer, "label_3", QStringLiteral("V:"), right);
    label_2 = caption(grp3PContainer, "label_2", QStringLiteral("θ(V):"), right);
    label_4 = caption(grp3PContainer, "label_4", QStringLiteral("I:"), right);
    label_5 = caption(grp3PContainer, "label_5", QStringLiteral("θ(I):"), right);
    groupBox = rowHeadings(grp3PContainer, "groupBox", label_3, label_2);
    groupBox_2 = rowHeadings(grp3PContainer, "groupBox_2", label_4, label_5);

    // Labels without height in row 0 of the B and C columns. They take no visible room, yet a
    // width set on one would hold its column open even while the groups below it are hidden.
    lblBWidthFiller = FormParts::named<QLabel>(grp3PContainer, QStringLiteral("lblBWidthFiller"));
    lblCWidthFiller = FormParts::named<QLabel>(grp3PContainer, QStringLiteral("lblCWidthFiller"));
    lblBWidthFiller->setFixedHeight(0);
    lblCWidthFiller->setFixedHeight(0);

    grid->addWidget(lblBWidthFiller, 0, 2);
    grid->addWidget(lblCWidthFiller, 0, 3);
    grid->addWidget(groupBox, 1, 0);
    grid->addWidget(grpVa, 1, 1);
    grid->addWidget(grpVb, 1, 2);
    grid->addWidget(grpVc, 1, 3);
    grid->addWidget(groupBox_2, 2, 0);
    grid->addWidget(grpIa, 2, 1);
    grid->addWidget(grpIb, 2, 2);
    grid->addWidget(grpIc, 2, 3);
    // Row 3 is empty and takes the spare height, which keeps both rows of groups at the top.
    grid->setRowStretch(3, 1);
    // The three phase columns share the spare width equally, while the heading column 0 gets no
    // stretch and stays narrow.
    for (int column = 1; column <= 3; ++column)
        grid->setColumnStretch(column, 1);
    // Being a child of the stack does not make a widget a page; addWidget does, and the order of
    // the calls gives the index: 0 here, 1 for SPPage.
    stackedWidget->addWidget(ThreePhasePage);

    SPPage = FormParts::named<QWidget>(stackedWidget, QStringLiteral("SPPage"));
    auto* spColumn = new QVBoxLayout(SPPage);
    spColumn->setContentsMargins(0, 0, 0, 0);
    grpSPContainer = plainGroup(SPPage, "grpSPContainer");
    spColumn->addWidget(grpSPContainer);
    auto* sp = new QGridLayout(grpSPContainer);
    sp->setContentsMargins(4, 2, 4, 2);
    sp->setHorizontalSpacing(10);
    sp->setVerticalSpacing(4);
    lblVoltage = caption(grpSPContainer, "lblVoltage", QStringLiteral("VOLTAGE:"), right);
    lblCurrent = caption(grpSPContainer, "lblCurrent", QStringLiteral("CURRENT:"), right);
    lblPhase = caption(grpSPContainer, "lblPhase", QStringLiteral("PHASE:"), right);
    lblPowerFactor = caption(grpSPContainer, "lblPowerFactor", QStringLiteral("POWER FACTOR:"), right);
    lblEnabled = caption(grpSPContainer, "lblEnabled", QStringLiteral("ENABLED:"), right);
    spnVrms = numberBox(grpSPContainer, "spnVrms", 0, 65536, QStringLiteral("V"));
    // Works because numberBox has already raised the maximum to 65536; under the default maximum
    // of 99.99 the 120 would be cut.
    spnVrms->setValue(120);
    spnIrms = numberBox(grpSPContainer, "spnIrms", 0, 65536, QStringLiteral("A"));
    spnIrms->setValue(30);
    spnIphase = numberBox(grpSPContainer, "spnIphase", -359.999, 359.999, QStringLiteral("°"));
    spnPf = numberBox(grpSPContainer, "spnPf", -1, 1, QString());
    // The default step of 1 would jump from 1 straight to 0; this one goes from 1 to 0.99.
    spnPf->setSingleStep(0.01);
    // Agrees with the phase box, which starts at 0: the cosine of 0 degrees is 1.
    spnPf->setValue(1);
    // Replaces the right alignment and the height of 34 that numberBox gave; no row headings have
    // to line up on this page.
    for (QDoubleSpinBox* box : {spnVrms, spnIrms, spnIphase, spnPf}) {
        box->setAlignment(Qt::AlignCenter);
        box->setFixedHeight(36);
        box->setFixedWidth(200);
    }
    // The three enable boxes are not checked here, so they start cleared.
    chkIaEnable = FormParts::named<QCheckBox>(grpSPContainer, QStringLiteral("chkIaEnable"));
    chkIaEnable->setText(QStringLiteral("IA"));
    chkIbEnable = FormParts::named<QCheckBox>(grpSPContainer, QStringLiteral("chkIbEnable"));
    chkIbEnable->setText(QStringLiteral("IB"));
    chkIcEnable = FormParts::named<QCheckBox>(grpSPContainer, QStringLiteral("chkIcEnable"));
    chkIcEnable->setText(QStringLiteral("IC"));
    auto* enables = new QHBoxLayout;
    enables->addWidget(chkIaEnable);
    enables->addWidget(chkIbEnable);
    enables->addWidget(chkIcEnable);
    enables->addStretch(1);
    sp->addWidget(lblVoltage, 0, 0);
    sp->addWidget(spnVrms, 0, 1);
    sp->addWidget(lblCurrent, 1, 0);
    sp->addWidget(spnIrms, 1, 1);
    sp->addWidget(lblPhase, 2, 0);
    sp->addWidget(spnIphase, 2, 1);
    sp->addWidget(lblPowerFactor, 3, 0);
    sp->addWidget(spnPf, 3, 1);
    sp->addWidget(lblEnabled, 4, 0);
    sp->addLayout(enables, 4, 1);
    // Column 2 and row 5 hold nothing and take the spare room, which keeps the form together at
    // the top left.
    sp->setColumnStretch(2, 1);
    sp->setRowStretch(5, 1);
    stackedWidget->addWidget(SPPage);
    stackedWidget->setCurrentIndex(0);
}
