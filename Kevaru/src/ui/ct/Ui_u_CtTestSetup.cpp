/*
 * Builds the CT test setup page as two framed groups side by side, test types at the left and
 * nameplate values at the right. Small local helpers give the banners, radio buttons, row labels
 * and editors their common look and height. The nameplate rows are made of two separate columns,
 * labels and editors, which match by their order alone. The form sets the starting values of the
 * radio buttons and number boxes, but leaves the combo boxes empty for the code that uses it.
 */
#include "Ui_u_CtTestSetup.h"

#include "Linux/ui/kit/FormParts.h"
#include "Linux/ui/theme/ThemeRole.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {
// The role gives the label its look, and the minimum height keeps both banners of the page alike.
QLabel* banner(QWidget* parent, const char* name, const QString& text)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    ThemeRole::setRole(label, QStringLiteral("sectionTitle"));
    label->setMinimumHeight(36);
    return label;
}

QRadioButton* radio(QWidget* parent, const char* name, const QString& text)
{
    auto* button = new QRadioButton(text, parent);
    button->setObjectName(QLatin1String(name));
    return button;
}

QLabel* rowLabel(QWidget* parent, const QString& text)
{
    auto* label = new QLabel(text, parent);
    ThemeRole::setRole(label, QStringLiteral("setupRowLabel"));
    // Right-aligned so that the text ends next to its editor in the neighbouring column.
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    label->setMinimumHeight(44);
    return label;
}

// Returns the box without entries; the page must fill it before a choice can be made.
QComboBox* combo(QWidget* parent, const char* name)
{
    auto* box = FormParts::named<QComboBox>(parent, QLatin1String(name));
    ThemeRole::setRole(box, QStringLiteral("setupChoice"));
    box->setMinimumHeight(40);
    return box;
}

// The lower limit is 0, which the 0:5 entry described in the note at the foot of the page needs.
QSpinBox* ratioBox(QWidget* parent, const char* name, int maximum, int value)
{
    QSpinBox* box = FormParts::countBox(parent, QLatin1String(name), 0, maximum, value);
    box->setMinimumHeight(40);
    return box;
}
}

void Ui_u_CtTestSetup::setupUi(QWidget* page)
{
    page->setMinimumSize(1000, 500);
    page->resize(1000, 500);
    // Passing the page as parent installs this as the page's layout.
    auto* row = new QHBoxLayout(page);
    row->setContentsMargins(0, 0, 0, 0);

    grpCtTestSetup = FormParts::named<QGroupBox>(page, QStringLiteral("grpCtTestSetup"));
    auto* left = new QVBoxLayout(grpCtTestSetup);
    lblCtTestSetup = banner(grpCtTestSetup, "lblCtTestSetup", QStringLiteral("TEST TYPE"));
    left->addWidget(lblCtTestSetup);
    rdoBurdenPlusRatio = radio(grpCtTestSetup, "rdoBurdenPlusRatio", QStringLiteral("BURDEN + RATIO"));
    // The radio buttons share one parent, so Qt makes them exclusive: checking another one clears
    // this default.
    rdoBurdenPlusRatio->setChecked(true);
    rdoRatioOnly = radio(grpCtTestSetup, "rdoRatioOnly", QStringLiteral("RATIO ONLY"));
    rdoBurdenOnly = radio(grpCtTestSetup, "rdoBurdenOnly", QStringLiteral("BURDEN ONLY"));
    rdoAdmittance = radio(grpCtTestSetup, "rdoAdmittance", QStringLiteral("ADMITTANCE"));
    rdoDemagnetization = radio(grpCtTestSetup, "rdoDemagnetization", QStringLiteral("DEMAGNETIZATION"));
    rdoCTVerification = radio(grpCtTestSetup, "rdoCTVerification", QStringLiteral("CT VERIFICATION"));
    // The order of this list is the order on screen.
    for (QRadioButton* b : {rdoBurdenPlusRatio, rdoRatioOnly, rdoBurdenOnly, rdoAdmittance, rdoDemagnetization,
                            rdoCTVerification})
        left->addWidget(b);
    // The stretch takes the spare height and keeps the choices together at the top.
    left->addStretch(1);
    // Stretch 4 here against 6 for the nameplate group shares the width as 40 to 60.
    row->addWidget(grpCtTestSetup, 4);

    grpCtParameters = FormParts::named<QGroupBox>(page, QStringLiteral("grpCtParameters"));
    auto* right = new QVBoxLayout(grpCtParameters);
    lblCtParameters = banner(grpCtParameters, "lblCtParameters", QStringLiteral("CT PARAMETERS"));
    right->addWidget(lblCtParameters);
    auto* rows = new QHBoxLayout();
    auto* labels = new QVBoxLayout();
    // Five labels for the five editor rows below. A row added or moved here needs the same change
    // among the editors, or labels and values no longer match.
    for (const char* text : {"NAMEPLATE RATIO:", "BURDEN CLASS:", "RATING FACTOR:", "ACCURACY CLASS:",
                             "MAX TEST BURDEN:"})
        labels->addWidget(rowLabel(grpCtParameters, QLatin1String(text)));
    rows->addLayout(labels, 2);

    grpCt = FormParts::named<QGroupBox>(grpCtParameters, QStringLiteral("grpCt"));
    auto* editors = new QVBoxLayout(grpCt);
    auto* ratio = new QHBoxLayout();
    // The ratio starts at 400:5; the primary takes up to 999999, the secondary up to 999.
    spnRatioPri = ratioBox(grpCt, "spnRatioPri", 999999, 400);
    lblColon = new QLabel(QStringLiteral(":"), grpCt);
    lblColon->setObjectName(QStringLiteral("lblColon"));
    spnRatioSec = ratioBox(grpCt, "spnRatioSec", 999, 5);
    ratio->addWidget(spnRatioPri, 3);
    ratio->addWidget(lblColon);
    ratio->addWidget(spnRatioSec, 2);
    editors->addLayout(ratio);
    cmbBurdenClass = combo(grpCt, "cmbBurdenClass");
    editors->addWidget(cmbBurdenClass);
    spnRatingFactor = FormParts::named<QDoubleSpinBox>(grpCt, QStringLiteral("spnRatingFactor"));
    // Without arrow buttons the value is typed or stepped with the keys.
    spnRatingFactor->setButtonSymbols(QAbstractSpinBox::NoButtons);
    spnRatingFactor->setAlignment(Qt::AlignCenter);
    spnRatingFactor->setDecimals(2);
    // Values from 1.00 to 4.00 in whole steps from 2; a value between, such as 2.50, can still be
    // typed.
    spnRatingFactor->setRange(1, 4);
    spnRatingFactor->setSingleStep(1);
    spnRatingFactor->setValue(2);
    spnRatingFactor->setMinimumHeight(40);
    editors->addWidget(spnRatingFactor);
    cmbAccuracyClass = combo(grpCt, "cmbAccuracyClass");
    editors->addWidget(cmbAccuracyClass);
    cmbMaxTestBurden = combo(grpCt, "cmbMaxTestBurden");
    editors->addWidget(cmbMaxTestBurden);
    rows->addWidget(grpCt, 3);
    // Joins both columns to the group's layout only now, when they are filled.
    right->addLayout(rows);

    lblCtParamNote = new QLabel(
        QStringLiteral("Note: By setting the ratio to 0:5, the FEXO. 19 will determine the ratio for you"),
        grpCtParameters);
    lblCtParamNote->setObjectName(QStringLiteral("lblCtParamNote"));
    // The note is longer than the group is wide, so it has to wrap.
    lblCtParamNote->setWordWrap(true);
    right->addWidget(lblCtParamNote);
    right->addStretch(1);
    row->addWidget(grpCtParameters, 6);
}
