/*
 * Builds the testing options page with two tabs, OPTIONS for the everyday choices and ADVANCED for
 * two wiring choices. setupUi finishes one tab before it starts the next: page widget, column
 * layout, group box, grid, then the rows, with a separator between the groups of settings. The
 * widgets a caller needs are kept in form fields, while layouts and separators are left to their
 * Qt parents. No radio button is checked here, so the choices shown at the start have to be set by
 * the code that uses the form. The keyboard order is linked at the end across both tabs.
 */
#include "Ui_u_TestingOptions.h"

#include "Linux/ui/kit/FormParts.h"
#include "Linux/ui/kit/FormSection.h"
#include "Linux/ui/kit/TabChain.h"
#include "ui/KevaruFormParts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

QComboBox* combo(QWidget* parent, const char* name)
{
    return FormParts::sized<QComboBox>(parent, QLatin1String(name), QSize(230, 34));
}

// Makes a new line on each call, because a widget can sit in only one grid cell. The pointer is
// not kept; the parent deletes the line.
QFrame* separator(QWidget* parent)
{
    auto* line = new QFrame(parent);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    return line;
}
}

void Ui_u_TestingOptions::setupUi(QWidget* page)
{
    tabWidget = KevaruFormParts::tabbedPage(page, QStringLiteral("u_TestingOptions"));

    // Created without a parent and taken over by the tab widget in addTab below. Despite its name,
    // calDate_2 is the page of the OPTIONS tab and holds no date.
    calDate_2 = new QWidget();
    calDate_2->setObjectName(QStringLiteral("calDate_2"));
    auto* optionsColumn = new QVBoxLayout(calDate_2);
    optionsColumn->setContentsMargins(4, 4, 4, 4);
    grpTestingOptions = FormSection::create(calDate_2, "grpTestingOptions");
    optionsColumn->addWidget(grpTestingOptions);
    // The grid is installed directly on the box, which requires that the box has no layout yet,
    // since a widget can have only one. There is no title ribbon in this section, so the rows
    // count from 0.
    auto* grid = new QGridLayout(grpTestingOptions);
    grid->setContentsMargins(12, 6, 12, 6);
    grid->setVerticalSpacing(4);

    lblTestPauseDelay = KevaruFormParts::caption(grpTestingOptions, "lblTestPauseDelay",
                                                 QStringLiteral("TIME DELAY BETWEEN TEST IN A SEQUENCE:"), Qt::AlignLeft);
    rdoWaitUser = FormParts::choice(grpTestingOptions, QStringLiteral("rdoWaitUser"),
                                    QStringLiteral("Wait Until User Presses Continue"));
    rdoTimeDelay = FormParts::choice(grpTestingOptions, QStringLiteral("rdoTimeDelay"),
                         QStringLiteral("Wait Until User Presses Continue or Time Delay Elapsed"));
    spnDelayBetweenTests = FormParts::named<QSpinBox>(grpTestingOptions, QStringLiteral("spnDelayBetweenTests"));
    // Has to precede setValue. The default maximum of 99 would not allow the longer delays; the
    // limit of 600 seconds is ten minutes.
    spnDelayBetweenTests->setRange(1, 600);
    spnDelayBetweenTests->setValue(20);
    spnDelayBetweenTests->setAlignment(Qt::AlignCenter);
    spnDelayBetweenTests->setMinimumSize(90, 32);
    lblSec = KevaruFormParts::caption(grpTestingOptions, "lblSec", QStringLiteral("SEC"), Qt::AlignLeft | Qt::AlignVCenter);
    chkPauseBetweenPhases = new QCheckBox(QStringLiteral("Pause Between CT Phases\n(For Tirvel probes only)"), grpTestingOptions);
    chkPauseBetweenPhases->setObjectName(QStringLiteral("chkPauseBetweenPhases"));
    // A row layout of its own lets the delay and its unit follow directly after the long radio
    // text, whatever the widths of the grid columns. The widgets in it already have the group box
    // as their parent.
    auto* delayRow = new QHBoxLayout();
    delayRow->addWidget(rdoTimeDelay);
    delayRow->addWidget(spnDelayBetweenTests);
    delayRow->addWidget(lblSec);
    // Pushes the three widgets to the left; without it they would share the full width of the row.
    delayRow->addStretch(1);
    grid->addWidget(lblTestPauseDelay, 0, 0, 1, 2);
    // Spans rows 0 and 1 in the two right-hand columns, beside the caption and the first choice,
    // as its text has two lines.
    grid->addWidget(chkPauseBetweenPhases, 0, 2, 2, 2);
    grid->addWidget(rdoWaitUser, 1, 0, 1, 2);
    // Spans the four columns. From here on the grid also owns delayRow, which was created without
    // a parent.
    grid->addLayout(delayRow, 2, 0, 1, 4);
    grid->addWidget(separator(grpTestingOptions), 3, 0, 1, 4);

    lblTestReasonPopup = KevaruFormParts::caption(grpTestingOptions, "lblTestReasonPopup",
                                                  QStringLiteral("ASK FOR NOTES AT THE END OF SEQUENCE:"), Qt::AlignLeft | Qt::AlignVCenter);
    rdoTestReasonPopupOn = FormParts::choice(grpTestingOptions, QStringLiteral("rdoTestReasonPopupOn"),
                                             QStringLiteral("ON"));
    rdoTestReasonPopupOff = FormParts::choice(grpTestingOptions, QStringLiteral("rdoTestReasonPopupOff"),
                                              QStringLiteral("OFF"));
    // From this row on the captions take columns 0 and 1 and the fields columns 2 and 3, so the
    // fields line up under one another. An ON and OFF pair takes one column each, a combo box
    // both.
    grid->addWidget(lblTestReasonPopup, 4, 0, 1, 2);
    grid->addWidget(rdoTestReasonPopupOn, 4, 2);
    grid->addWidget(rdoTestReasonPopupOff, 4, 3);
    grid->addWidget(separator(grpTestingOptions), 5, 0, 1, 4);

    // Caption of cmbDefaultMultiplier; its name does not match the field beside it.
    lblUserDefinedLimits = KevaruFormParts::caption(grpTestingOptions, "lblUserDefinedLimits",
                                                    QStringLiteral("DEFAULT CT TEST ACC. CLASS MULTIPLIER"), Qt::AlignLeft | Qt::AlignVCenter);
    cmbDefaultMultiplier = combo(grpTestingOptions, "cmbDefaultMultiplier");
    lblDefaultCtTestType = KevaruFormParts::caption(grpTestingOptions, "lblDefaultCtTestType",
                                                    QStringLiteral("DEFAULT CT TEST TYPE"), Qt::AlignLeft | Qt::AlignVCenter);
    cmbDefaultCtTestType = combo(grpTestingOptions, "cmbDefaultCtTestType");
    lblErrorReg = KevaruFormParts::caption(grpTestingOptions, "lblErrorReg", QStringLiteral("USE ERROR OR REGISTRATION"),
                                           Qt::AlignLeft | Qt::AlignVCenter);
    cmbErrorReg = combo(grpTestingOptions, "cmbErrorReg");
    // Percent Error gets index 0 and Registration index 1. This is the one list filled here; the
    // two combo boxes above it get no items in this method.
    cmbErrorReg->addItems({QStringLiteral("Percent Error"), QStringLiteral("Registration")});
    grid->addWidget(lblUserDefinedLimits, 6, 0, 1, 2);
    grid->addWidget(cmbDefaultMultiplier, 6, 2, 1, 2);
    grid->addWidget(lblDefaultCtTestType, 7, 0, 1, 2);
    grid->addWidget(cmbDefaultCtTestType, 7, 2, 1, 2);
    grid->addWidget(lblErrorReg, 8, 0, 1, 2);
    grid->addWidget(cmbErrorReg, 8, 2, 1, 2);
    grid->addWidget(separator(grpTestingOptions), 9, 0, 1, 4);

    lblBeeperSound = KevaruFormParts::caption(grpTestingOptions, "lblBeeperSound", QStringLiteral("BEEPER SOUND"),
                                              Qt::AlignLeft | Qt::AlignVCenter);
    rdoBeeperOn = FormParts::choice(grpTestingOptions, QStringLiteral("rdoBeeperOn"), QStringLiteral("ON"));
    rdoBeeperOff = FormParts::choice(grpTestingOptions, QStringLiteral("rdoBeeperOff"), QStringLiteral("OFF"));
    grid->addWidget(lblBeeperSound, 10, 0, 1, 2);
    grid->addWidget(rdoBeeperOn, 10, 2);
    grid->addWidget(rdoBeeperOff, 10, 3);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);
    // Row 11 lies below the last field and is empty. It takes the spare height, so rows 0 to 10
    // stay close together. A row added after the beeper has to move this stretch down too.
    grid->setRowStretch(11, 1);
    tabWidget->addTab(calDate_2, QStringLiteral("OPTIONS"));

    // Page of the ADVANCED tab, like calDate_2 without a parent until it is added.
    tab = new QWidget();
    tab->setObjectName(QStringLiteral("tab"));
    auto* advancedColumn = new QVBoxLayout(tab);
    groupBox = FormSection::create(tab, "groupBox");
    advancedColumn->addWidget(groupBox);
    // Keeps the box at the top at its own height. The OPTIONS tab has no such stretch: there the
    // box fills the page and the empty grid row takes the slack.
    advancedColumn->addStretch(1);
    auto* advanced = new QGridLayout(groupBox);
    advanced->setContentsMargins(12, 12, 12, 12);
    advanced->setVerticalSpacing(16);
    lblSet5sPowerPairV2 = KevaruFormParts::caption(groupBox, "lblSet5sPowerPairV2",
                                                   QStringLiteral("Secondary tap for 5s and 45s PP1 Voltage and PP3 Voltage "),
                                                   Qt::AlignLeft | Qt::AlignVCenter);
    rdoSet5sPowerPairV2ToVn = FormParts::choice(groupBox, QStringLiteral("rdoSet5sPowerPairV2ToVn"),
                                                QStringLiteral("VN"));
    rdoSet5sPowerPairV2ToVb = FormParts::choice(groupBox, QStringLiteral("rdoSet5sPowerPairV2ToVb"),
                                                QStringLiteral("VB"));
    lblProbesAsCurrentChans = KevaruFormParts::caption(
        groupBox, "lblProbesAsCurrentChans", QStringLiteral("USE PROBE A AS SECONDARY AND\nPROBES B + C AS PRIMARY (3S ONLY)"),
        Qt::AlignLeft | Qt::AlignVCenter);
    rdoProbesAsCurrentChansOn = FormParts::choice(groupBox, QStringLiteral("rdoProbesAsCurrentChansOn"),
                                                  QStringLiteral("ON"));
    rdoProbesAsCurrentChansOff = FormParts::choice(groupBox, QStringLiteral("rdoProbesAsCurrentChansOff"),
                                                   QStringLiteral("OFF"));
    // A smaller grid than in the other tab: the caption in column 0 and the two choices in columns
    // 1 and 2, so the separator spans three columns.
    advanced->addWidget(lblSet5sPowerPairV2, 0, 0);
    advanced->addWidget(rdoSet5sPowerPairV2ToVn, 0, 1);
    advanced->addWidget(rdoSet5sPowerPairV2ToVb, 0, 2);
    advanced->addWidget(separator(groupBox), 1, 0, 1, 3);
    advanced->addWidget(lblProbesAsCurrentChans, 2, 0);
    advanced->addWidget(rdoProbesAsCurrentChansOn, 2, 1);
    advanced->addWidget(rdoProbesAsCurrentChansOff, 2, 2);
    // The caption column takes the spare width, which moves both pairs of choices to the right
    // edge and lines them up.
    advanced->setColumnStretch(0, 1);
    tabWidget->addTab(tab, QStringLiteral("ADVANCED"));
    // Opens the page on the OPTIONS tab.
    tabWidget->setCurrentIndex(0);

    // Runs after both addTab calls, when the pages are part of one window, as Qt requires for a
    // tab order. The order goes by rows, except that chkPauseBetweenPhases, placed at the top
    // right, comes after the delay. The last four entries lie on the ADVANCED tab. The tab widget
    // itself is not in the list, and a new field has to be added by hand.
    TabChain::link({rdoWaitUser, rdoTimeDelay, spnDelayBetweenTests, chkPauseBetweenPhases, rdoTestReasonPopupOn,
                    rdoTestReasonPopupOff, cmbDefaultMultiplier, cmbDefaultCtTestType, cmbErrorReg, rdoBeeperOn,
                    rdoBeeperOff, rdoSet5sPowerPairV2ToVn, rdoSet5sPowerPairV2ToVb, rdoProbesAsCurrentChansOn,
                    rdoProbesAsCurrentChansOff});
}
