/*
 * Edits the experimental options among the user preferences. The constructor builds the form and
 * reports each user change to the base page through updateSaveCancelButtons. fillForm copies
 * preferences into the widgets and getPrefsFromUi copies them back, so the two must cover the same
 * fields: an option added to one needs its line in the other, its widget in buildForm and its
 * connection in the constructor.
 */
#include "u_UtilityExperiments.h"

#include "ui/settings/OptionFormParts.h"

#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QSpinBox>
#include <QVBoxLayout>

namespace ExperimentsForm {
// Box may be any spin box type with setAlignment; the form uses it for whole and for decimal
// numbers. The range is left to the caller.
template <typename Box>
Box* numberBox(QWidget* parent, const char* name)
{
    auto* box = new Box(parent);
    box->setObjectName(QLatin1String(name));
    box->setMinimumSize(140, 36);
    box->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return box;
}

QCheckBox* checkBox(QWidget* parent, const char* name, const QString& text = QString())
{
    auto* box = new QCheckBox(text, parent);
    box->setObjectName(QLatin1String(name));
    return box;
}
}

u_UtilityExperiments::u_UtilityExperiments(u_MainWindow* window)
    : u_PrefsEditPage(window, QStringLiteral("Experiment options have been updated!"))
{
    setObjectName(QStringLiteral("u_UtilityExperiments"));
    // Must come before the focus, tab order and connections below, which use the widgets it
    // creates. As nothing is connected yet, the starting values set there reach no slot.
    buildForm();
    pageState.pageTitle = QStringLiteral("UTILITY EXPERIMENTS");
    installKeypadFilter();
    setFirstFocus(spnRampRateValue);
    // One widget for each row of the form. The ramp period and the second protocol share a row
    // with a listed widget and are left out.
    initTabGrpOrder({spnRampRateValue, chkDin70121, spnPwrDelToB2Interval, chkShowInstValues,
                     chkSkipLoadboxSelfTest, chkAllow800VTest});
    // The clicked signal comes only from the user, not from setChecked, so filling the form does
    // not report these boxes as edited.
    for (QCheckBox* box : {chkDin70121, chkIsoI5118_2, chkShowInstValues, chkSkipLoadboxSelfTest, chkAllow800VTest})
        connect(box, &QCheckBox::clicked, this, &u_PrefsEditPage::updateSaveCancelButtons);
    // Unlike clicked, valueChanged is also sent when code changes the value, so fillForm can run
    // the slot through the spin boxes. QOverload names the signal's argument type, as the signal
    // can have more than one form.
    connect(spnRampRateValue, QOverload<double>::of(&QDoubleSpinBox::valueChanged), this,
            &u_PrefsEditPage::updateSaveCancelButtons);
    for (QSpinBox* box : {spnRampRatePeriod, spnPwrDelToB2Interval})
        connect(box, QOverload<int>::of(&QSpinBox::valueChanged), this, &u_PrefsEditPage::updateSaveCancelButtons);
}

void u_UtilityExperiments::buildForm()
{
    QVBoxLayout* column = OptionFormParts::pageColumn(this);
    QGridLayout* grid = OptionFormParts::section(this, column, "grpTestingOptions", QStringLiteral("TESTING OPTIONS"));
    // The group box that holds the grid. The widgets and captions are created as its children,
    // which is what lets the findChild calls at the end find the captions.
    QWidget* box = grid->parentWidget();
    spnRampRateValue = ExperimentsForm::numberBox<QDoubleSpinBox>(box, "spnRampRateValue");
    // A spin box clamps what it is given: a stored rate of 0.2 would show as 0.50, and
    // getPrefsFromUi would then return 0.5.
    spnRampRateValue->setRange(0.5, 30.0);
    spnRampRateValue->setDecimals(2);
    spnRampRateValue->setSingleStep(1);
    spnRampRatePeriod = ExperimentsForm::numberBox<QSpinBox>(box, "spnRampRatePeriod");
    spnRampRatePeriod->setRange(1, 30);
    spnRampRatePeriod->setValue(1);
    chkDin70121 = ExperimentsForm::checkBox(box, "chkDin70121", QStringLiteral("DIN 70121"));
    chkIsoI5118_2 = ExperimentsForm::checkBox(box, "chkIsoI5118_2", QStringLiteral("ISO 15118 - 2"));
    spnPwrDelToB2Interval = ExperimentsForm::numberBox<QSpinBox>(box, "spnPwrDelToB2Interval");
    spnPwrDelToB2Interval->setRange(100, 99999);
    spnPwrDelToB2Interval->setValue(200);
    chkShowInstValues = ExperimentsForm::checkBox(box, "chkShowInstValues");
    chkSkipLoadboxSelfTest = ExperimentsForm::checkBox(box, "chkSkipLoadboxSelfTest");
    chkAllow800VTest = ExperimentsForm::checkBox(box, "chkAllow800VTest");

    auto* ramp = new QHBoxLayout;
    ramp->addWidget(OptionFormParts::label(box, "lblRampValue", QStringLiteral("VALUE:")));
    ramp->addWidget(spnRampRateValue);
    ramp->addSpacing(20);
    ramp->addWidget(OptionFormParts::label(box, "lblRampPeriod", QStringLiteral("PERIOD:")));
    ramp->addWidget(spnRampRatePeriod);
    ramp->addStretch(1);
    grid->addWidget(OptionFormParts::label(box, "lblRampRate", QStringLiteral("RAMP RATE:")), 1, 0);
    grid->addLayout(ramp, 1, 1);
    auto* protocols = new QHBoxLayout;
    protocols->addWidget(chkDin70121);
    protocols->addSpacing(20);
    protocols->addWidget(chkIsoI5118_2);
    protocols->addStretch(1);
    grid->addWidget(OptionFormParts::label(box, "lblProtocols", QStringLiteral("PROTOCOLS SUPPORTED:")), 2, 0);
    grid->addLayout(protocols, 2, 1);
    grid->addWidget(OptionFormParts::label(box, "lblPwrDelToB2",
                                           QStringLiteral("POWER DELIVERY OFF TO STATE B2 INTERVAL:")),
                    3, 0);
    // Left alignment keeps the box at its own width; without it the box would stretch across the
    // column that takes the spare space.
    grid->addWidget(spnPwrDelToB2Interval, 3, 1, Qt::AlignLeft);
    auto* showInst = new QHBoxLayout;
    showInst->addWidget(chkShowInstValues);
    showInst->addWidget(OptionFormParts::label(box, "lblShowInstNote",
                                               QStringLiteral("(By default we are showing average)")));
    showInst->addStretch(1);
    grid->addWidget(OptionFormParts::label(box, "lblShowInst", QStringLiteral("SHOW INSTANTANEOUS IN TEST RESULT PAGE:")),
                    4, 0);
    grid->addLayout(showInst, 4, 1);
    grid->addWidget(OptionFormParts::label(box, "lblSkipSelfTest", QStringLiteral("SKIP LOADBOX SELT-TEST:")), 5, 0);
    grid->addWidget(chkSkipLoadboxSelfTest, 5, 1);
    grid->addWidget(OptionFormParts::label(box, "lblAllow800V", QStringLiteral("ALLOW 800V TEST:")), 6, 0);
    grid->addWidget(chkAllow800VTest, 6, 1);
    grid->setColumnStretch(1, 1);
    // The long captions wrap rather than widen the page past the screen.
    const std::pair<const char*, int> wrapped[] = {{"lblPwrDelToB2", 360}, {"lblShowInst", 360}, {"lblShowInstNote", 580}};
    // The names must match those given to the captions above, since findChild returns null for a
    // name it does not find.
    for (const auto& entry : wrapped) {
        auto* label = box->findChild<QLabel*>(QLatin1String(entry.first));
        label->setWordWrap(true);
        label->setMaximumWidth(entry.second);
    }
    column->addStretch(1);
}

DromilPreferences u_UtilityExperiments::getPrefsFromUi() const
{
    // Starts from the preferences last received, so options that have no widget on this page keep
    // their values when the result is saved.
    DromilPreferences prefs = getPrevUserPrefs();
    prefs.rampRateValue = spnRampRateValue->value();
    prefs.rampRatePeriod = spnRampRatePeriod->value();
    prefs.includeDin70121 = chkDin70121->isChecked();
    prefs.includeIso15118_2 = chkIsoI5118_2->isChecked();
    prefs.pwrDelToB2Interval = spnPwrDelToB2Interval->value();
    prefs.showInstValues = chkShowInstValues->isChecked();
    prefs.skipLoadboxSelfTest = chkSkipLoadboxSelfTest->isChecked();
    prefs.allow800VTest = chkAllow800VTest->isChecked();
    return prefs;
}

// Counterpart of getPrefsFromUi. Numbers outside a spin box's range are clamped here, so reading
// the form back can give a different value from the one passed in.
void u_UtilityExperiments::fillForm(const DromilPreferences& prefs)
{
    spnRampRateValue->setValue(prefs.rampRateValue);
    spnRampRatePeriod->setValue(prefs.rampRatePeriod);
    chkDin70121->setChecked(prefs.includeDin70121);
    chkIsoI5118_2->setChecked(prefs.includeIso15118_2);
    spnPwrDelToB2Interval->setValue(prefs.pwrDelToB2Interval);
    chkShowInstValues->setChecked(prefs.showInstValues);
    chkSkipLoadboxSelfTest->setChecked(prefs.skipLoadboxSelfTest);
    chkAllow800VTest->setChecked(prefs.allow800VTest);
}
