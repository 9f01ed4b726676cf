#include "Ui_u_UnitTestSetup.h"

#include "Linux/ui/kit/FormParts.h"
#include "Linux/ui/theme/ThemeRole.h"
#include "ui/PazzikTheme.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTimeEdit>
#include <QVBoxLayout>

namespace {
constexpr int fieldHeight = 32;

QLabel* text(QWidget* parent, const char* name, Qt::Alignment alignment = Qt::AlignRight | Qt::AlignVCenter)
{
    return FormParts::plainLabel(parent, QLatin1String(name), QString(), alignment);
}

// The blue explanation beside or under a field.
QLabel* info(QWidget* parent, const char* name, Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter)
{
    QLabel* label = text(parent, name, alignment);
    ThemeRole::setRole(label, QStringLiteral("field-info"));
    return label;
}

QTimeEdit* timeField(QWidget* parent, const char* name)
{
    QTimeEdit* edit = FormParts::durationEdit(parent, QLatin1String(name));
    edit->setFixedSize(110, fieldHeight);
    return edit;
}

template <typename Box>
Box* numberField(QWidget* parent, const char* name, int width)
{
    auto* box = FormParts::keyedBox<Box>(parent, QLatin1String(name), Qt::AlignCenter);
    box->setFixedSize(width, fieldHeight);
    return box;
}

QGroupBox* paramBox(QWidget* parent, const char* name)
{
    auto* box = FormParts::named<QGroupBox>(parent, QLatin1String(name));
    box->setFocusPolicy(Qt::NoFocus);
    ThemeRole::setRole(box, QStringLiteral("paramBox"));
    return box;
}

QGridLayout* grid(QWidget* parent)
{
    auto* layout = new QGridLayout(parent);
    layout->setContentsMargins(4, 2, 4, 2);
    layout->setHorizontalSpacing(6);
    layout->setVerticalSpacing(2);
    return layout;
}

QRadioButton* typeButton(QWidget* parent, const char* name)
{
    auto* button = FormParts::named<QRadioButton>(parent, QLatin1String(name));
    button->setFocusPolicy(Qt::TabFocus);
    return button;
}
}

void Ui_u_UnitTestSetup::setupUi(QWidget* page)
{
    page->setObjectName(QStringLiteral("u_UnitTestSetup"));
    page->setWindowTitle(QStringLiteral("Form"));
    page->setMinimumSize(800, 385);
    page->setMaximumSize(1000, 500);
    PazzikTheme::applyPageLook(page, QStringLiteral("u_UnitTestSetup"));
    auto* outer = new QVBoxLayout(page);
    outer->setContentsMargins(8, 4, 8, 4);

    gbxTestInfo = FormParts::named<QGroupBox>(page, QStringLiteral("gbxTestInfo"));
    gbxTestInfo->setFocusPolicy(Qt::NoFocus);
    outer->addWidget(gbxTestInfo);
    auto* column = FormParts::layout<QVBoxLayout>(gbxTestInfo, 6, 4, 6, 6, 4);
    lblTestInfo = text(gbxTestInfo, "lblTestInfo", Qt::AlignLeft | Qt::AlignVCenter);
    lblTestInfo->setFixedHeight(28);
    ThemeRole::setRole(lblTestInfo, QStringLiteral("sectionTitle"));
    column->addWidget(lblTestInfo);

    gbxTestType = FormParts::named<QGroupBox>(gbxTestInfo, QStringLiteral("gbxTestType"));
    gbxTestType->setFocusPolicy(Qt::NoFocus);
    auto* typeColumn = FormParts::layout<QVBoxLayout>(gbxTestType, 10, 2, 10, 2, 0);
    lblTestType = text(gbxTestType, "lblTestType", Qt::AlignLeft | Qt::AlignVCenter);
    typeColumn->addWidget(lblTestType);
    auto* typeRow = new QHBoxLayout;
    rdoAccuracy = typeButton(gbxTestType, "rdoAccuracy");
    rdoTimedRun = typeButton(gbxTestType, "rdoTimedRun");
    rdoTimedReg = typeButton(gbxTestType, "rdoTimedReg");
    rdoEnergy = typeButton(gbxTestType, "rdoEnergy");
    rdoDemand = typeButton(gbxTestType, "rdoDemand");
    for (QRadioButton* button : {rdoAccuracy, rdoTimedRun, rdoTimedReg, rdoEnergy, rdoDemand})
        typeRow->addWidget(button);
    rdoAccuracy->setChecked(true);
    typeColumn->addLayout(typeRow);
    column->addWidget(gbxTestType);
    column->addStretch(1);

    lblAllParameters = text(gbxTestInfo, "lblAllParameters", Qt::AlignCenter);
    column->addWidget(lblAllParameters);
    column->addStretch(1);

    auto* paramRow = new QHBoxLayout;
    paramRow->setSpacing(6);
    stackedWidgetParams = FormParts::named<QStackedWidget>(gbxTestInfo, QStringLiteral("stackedWidgetParams"));

    pageAccuracy = new QWidget;
    pageAccuracy->setObjectName(QStringLiteral("pageAccuracy"));
    QGridLayout* accuracy = grid(pageAccuracy);
    lblPulses = text(pageAccuracy, "lblPulses");
    spnPulses = numberField<QSpinBox>(pageAccuracy, "spnPulses", 80);
    spnPulses->setRange(0, 99);
    lblNoOfPulses = info(pageAccuracy, "lblNoOfPulses");
    accuracy->addWidget(lblPulses, 0, 0);
    accuracy->addWidget(spnPulses, 0, 1);
    accuracy->addWidget(lblNoOfPulses, 1, 1, 1, 2);
    accuracy->setColumnStretch(2, 1);
    accuracy->setRowStretch(2, 1);

    pageTimed = new QWidget;
    pageTimed->setObjectName(QStringLiteral("pageTimed"));
    QGridLayout* timed = grid(pageTimed);
    lblTestDuration = text(pageTimed, "lblTestDuration");
    teDuration = timeField(pageTimed, "teDuration");
    label_19 = info(pageTimed, "label_19");
    timed->addWidget(lblTestDuration, 0, 0);
    timed->addWidget(teDuration, 0, 1);
    timed->addWidget(label_19, 1, 1, 1, 2);
    timed->setColumnStretch(2, 1);
    timed->setRowStretch(2, 1);

    pageDemand = new QWidget;
    pageDemand->setObjectName(QStringLiteral("pageDemand"));
    QGridLayout* demand = grid(pageDemand);
    lblIntervals = text(pageDemand, "lblIntervals");
    teInterval = timeField(pageDemand, "teInterval");
    lblMain = info(pageDemand, "lblMain");
    teSubInterval = timeField(pageDemand, "teSubInterval");
    lblSub = info(pageDemand, "lblSub");
    label_55 = info(pageDemand, "label_55");
    demand->addWidget(lblIntervals, 0, 0);
    demand->addWidget(teInterval, 0, 1);
    demand->addWidget(lblMain, 0, 2);
    demand->addWidget(teSubInterval, 1, 1);
    demand->addWidget(lblSub, 1, 2);
    demand->addWidget(label_55, 2, 1, 1, 2);
    demand->setColumnStretch(3, 1);

    pageEnergy = new QWidget;
    pageEnergy->setObjectName(QStringLiteral("pageEnergy"));
    QGridLayout* energy = grid(pageEnergy);
    lblEnergyDelivery = text(pageEnergy, "lblEnergyDelivery");
    spnEnergyDlv = numberField<QDoubleSpinBox>(pageEnergy, "spnEnergyDlv", 100);
    spnEnergyDlv->setRange(0, 9999);
    spnEnergyDlv->setDecimals(2);
    label_66 = info(pageEnergy, "label_66");
    energy->addWidget(lblEnergyDelivery, 0, 0);
    energy->addWidget(spnEnergyDlv, 0, 1);
    energy->addWidget(label_66, 0, 2);
    energy->setColumnStretch(3, 1);
    energy->setRowStretch(1, 1);

    for (QWidget* params : {pageAccuracy, pageTimed, pageDemand, pageEnergy})
        stackedWidgetParams->addWidget(params);
    stackedWidgetParams->setCurrentIndex(0);
    paramRow->addWidget(stackedWidgetParams, 1);

    // Explanation, caption and field one under the other: three boxes
    // side by side have no room for a caption beside its field.
    groupBox_4 = paramBox(gbxTestInfo, "groupBox_4");
    QGridLayout* passFail = grid(groupBox_4);
    lblPassOrFail = info(groupBox_4, "lblPassOrFail", Qt::AlignCenter);
    lblTolerance = text(groupBox_4, "lblTolerance", Qt::AlignCenter);
    spnTolerance = numberField<QDoubleSpinBox>(groupBox_4, "spnTolerance", 90);
    spnTolerance->setRange(0.01, 99.99);
    spnTolerance->setDecimals(2);
    spnTolerance->setSuffix(QStringLiteral("%"));
    passFail->addWidget(lblPassOrFail, 0, 0);
    passFail->addWidget(lblTolerance, 1, 0);
    passFail->addWidget(spnTolerance, 2, 0, Qt::AlignHCenter);
    passFail->setRowStretch(3, 1);
    paramRow->addWidget(groupBox_4);

    groupBox = paramBox(gbxTestInfo, "groupBox");
    QGridLayout* measure = grid(groupBox);
    lblEnergyType = info(groupBox, "lblEnergyType", Qt::AlignCenter);
    lblMeasureType = text(groupBox, "lblMeasureType", Qt::AlignCenter);
    cmbMeasType = FormParts::named<QComboBox>(groupBox, QStringLiteral("cmbMeasType"));
    cmbMeasType->addItems({QStringLiteral("WH"), QStringLiteral("VARH"), QStringLiteral("VAH")});
    cmbMeasType->setFixedSize(120, fieldHeight + 2);
    measure->addWidget(lblEnergyType, 0, 0);
    measure->addWidget(lblMeasureType, 1, 0);
    measure->addWidget(cmbMeasType, 2, 0, Qt::AlignHCenter);
    measure->setRowStretch(3, 1);
    paramRow->addWidget(groupBox);
    column->addLayout(paramRow);
    column->addStretch(1);

    auto* lastRow = new QHBoxLayout;
    groupBox_5 = paramBox(gbxTestInfo, "groupBox_5");
    QGridLayout* repeat = grid(groupBox_5);
    lblNoTestRepeat = info(groupBox_5, "lblNoTestRepeat", Qt::AlignCenter);
    lblIterations = text(groupBox_5, "lblIterations");
    spnIterations = numberField<QSpinBox>(groupBox_5, "spnIterations", 80);
    spnIterations->setRange(1, 99);
    repeat->addWidget(lblNoTestRepeat, 0, 0, 1, 2);
    repeat->addWidget(lblIterations, 1, 0);
    repeat->addWidget(spnIterations, 1, 1);
    lastRow->addWidget(groupBox_5);

    groupBox_2 = paramBox(gbxTestInfo, "groupBox_2");
    QGridLayout* warmUp = grid(groupBox_2);
    lblWarmUpTime = text(groupBox_2, "lblWarmUpTime");
    teWarmTime = timeField(groupBox_2, "teWarmTime");
    label_54 = info(groupBox_2, "label_54");
    warmUp->addWidget(lblWarmUpTime, 0, 0);
    warmUp->addWidget(teWarmTime, 0, 1);
    warmUp->addWidget(label_54, 0, 2);
    lastRow->addWidget(groupBox_2, 1);
    column->addLayout(lastRow);

    retranslateUi(page);
}

void Ui_u_UnitTestSetup::retranslateUi(QWidget*)
{
    const auto tr = [](const char* source) { return QCoreApplication::translate("u_UnitTestSetup", source); };
    lblTestInfo->setText(tr("TEST INFO"));
    lblTestType->setText(tr("TEST TYPE"));
    rdoAccuracy->setText(tr("ACCURACY"));
    rdoTimedRun->setText(tr("TIMED RUN"));
    rdoTimedReg->setText(tr("TIMED REG"));
    rdoEnergy->setText(tr("ENERGY"));
    rdoDemand->setText(tr("DEMAND"));
    lblAllParameters->setText(tr("ALL PARAMETERS APPLY TO TEST TYPE SELECTED"));
    lblPulses->setText(tr("PULSES:"));
    lblNoOfPulses->setText(tr("NO. OF PULSES"));
    lblTestDuration->setText(tr("TEST DURATION:"));
    label_19->setText(tr("(hh:mm:ss)"));
    lblIntervals->setText(tr("INTERVALS:"));
    lblMain->setText(tr("(Main)"));
    lblSub->setText(tr("(Sub)"));
    label_55->setText(tr("(hh:mm:ss) "));
    lblEnergyDelivery->setText(tr("ENERGY DELIVERY"));
    label_66->setText(tr("(WH) "));
    lblPassOrFail->setText(tr("PASS OR FAIL CRITERIA"));
    lblTolerance->setText(tr("TOLERANCE"));
    lblEnergyType->setText(tr("TARGET ENERGY TYPE"));
    lblMeasureType->setText(tr("MEASURE TYPE"));
    lblNoTestRepeat->setText(tr("NO. OF TEST REPETITIONS"));
    lblIterations->setText(tr("ITERATIONS"));
    lblWarmUpTime->setText(tr("WARM-UP TIME"));
    label_54->setText(tr("(hh:mm:ss) "));
}
