/*
 * Builds the preferences form in code as a grid of three columns: two rows of framed groups and a
 * hint row below. Two helpers make the frames and the tick boxes, and one layout pointer is passed
 * from group to group as the form is filled. No signal is connected here; u_Options does that once
 * setupUi has returned, and it also decides which groups are visible.
 */
#include "Ui_u_Options.h"

#include "Linux/ui/kit/FormParts.h"
#include "Linux/ui/kit/FormSection.h"
#include "Linux/ui/theme/Theme.h"
#include "Linux/ui/theme/ThemeRole.h"

#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QSpinBox>
#include <QStackedWidget>
#include <QVBoxLayout>
#include <QWidget>

namespace {
// Returns the frame for the caller to place, and hands back through body the layout under the
// heading, to which the contents are added.
QFrame* group(QWidget* parent, const char* name, const char* heading, QVBoxLayout*& body)
{
    auto* frame = FormParts::named<QFrame>(parent, QLatin1String(name));
    ThemeRole::setRole(frame, QStringLiteral("section"));
    body = FormParts::layout<QVBoxLayout>(frame, 8, 2, 8, 4, 0);
    QLabel* title = FormSection::heading(frame, "", QLatin1String(heading));
    body->addWidget(title);
    return frame;
}

// The boxes are independent as far as Qt is concerned. Where just one of a group may be ticked,
// u_Options::selectExclusive sees to it.
QCheckBox* check(QWidget* parent, QLayout* layout, const char* name, const QString& text)
{
    auto* box = new QCheckBox(text, parent);
    box->setObjectName(QLatin1String(name));
    layout->addWidget(box);
    return box;
}

}

void Ui_u_Options::setupUi(QWidget* page)
{
    page->resize(788, 380);
    Theme::console().applyPage(page, QStringLiteral("options"));
    auto* grid = new QGridLayout(page);
    grid->setContentsMargins(8, 4, 8, 2);
    grid->setHorizontalSpacing(8);
    grid->setVerticalSpacing(6);

    // Each call of group points this at a new layout, so a group has to be filled completely
    // before the next one is started.
    QVBoxLayout* body = nullptr;
    QFrame* phase = group(page, "grpPhase", "PHASE UNITS", body);
    chkDegrees = check(phase, body, "chkDegrees", QStringLiteral("Degrees  - °"));
    chkMiliRads = check(phase, body, "chkMiliRads", QStringLiteral("MilliRads - mrad"));
    chkMinutes = check(phase, body, "chkMinutes", QStringLiteral("Minutes   - '"));
    grid->addWidget(phase, 0, 0);

    QFrame* ratio = group(page, "grpRatio", "RCF or %Error", body);
    chkRCF = check(ratio, body, "chkRCF", QStringLiteral("RCF"));
    chkPErr = check(ratio, body, "chkPErr", QStringLiteral("%Error"));
    // Takes up the spare height, so that two boxes sit at the top, level with those of the taller
    // phase group.
    body->addStretch(1);
    grid->addWidget(ratio, 0, 1);

    QFrame* measurements = group(page, "grpMeasurements", "MEASUREMENTS", body);
    chkAbsolute = check(measurements, body, "chkAbsolute", QStringLiteral("Absolute values"));
    chkPRatio = check(measurements, body, "chkPRatio", QStringLiteral("% Ratio"));
    body->addStretch(1);
    grid->addWidget(measurements, 0, 2);

    // Kept as a member because u_Options::configUpdated shows or hides the frame as a whole, with
    // the duration and the three tick boxes in it.
    grpAutoRD = group(page, "grpAutoRD", "OTHERS", body);
    auto* others = new QGridLayout();
    others->setHorizontalSpacing(14);
    auto* duration = new QHBoxLayout();
    duration->setSpacing(6);
    duration->addWidget(new QLabel(QStringLiteral("Measure duration:"), grpAutoRD));
    spnMeasure = FormParts::named<QSpinBox>(grpAutoRD, QStringLiteral("spnMeasure"));
    // The spin box clamps to this range, so a stored duration of 12 would appear as 9. Setting the
    // start value triggers no handler, as nothing is connected yet.
    spnMeasure->setRange(1, 9);
    spnMeasure->setValue(3);
    spnMeasure->setMaximumWidth(50);
    spnMeasure->setAlignment(Qt::AlignCenter);
    // Removes only the arrows; the value can still be typed or stepped by key.
    spnMeasure->setButtonSymbols(QAbstractSpinBox::NoButtons);
    duration->addWidget(spnMeasure);
    duration->addWidget(new QLabel(QStringLiteral("Second(s)"), grpAutoRD));
    duration->addStretch(1);
    others->addLayout(duration, 0, 0);
    chkShowTCF = new QCheckBox(QStringLiteral("Show TCF"), grpAutoRD);
    chkShowTCF->setObjectName(QStringLiteral("chkShowTCF"));
    chkAutoPrint = new QCheckBox(QStringLiteral("Auto Print"), grpAutoRD);
    chkAutoPrint->setObjectName(QStringLiteral("chkAutoPrint"));
    chkAutoRD = new QCheckBox(QStringLiteral("Auto Rundown"), grpAutoRD);
    chkAutoRD->setObjectName(QStringLiteral("chkAutoRD"));
    others->addWidget(chkShowTCF, 1, 0);
    others->addWidget(chkAutoPrint, 0, 1);
    others->addWidget(chkAutoRD, 1, 1);
    body->addLayout(others);
    body->addStretch(1);
    // Spans two columns and leaves the third to the reference stack.
    grid->addWidget(grpAutoRD, 1, 0, 1, 2);

    // Two alternative groups share this cell under the same heading: the 5A/1A choice and the
    // tolerance mode. The model decides which one is shown, in u_Options::configUpdated.
    stackRef = FormParts::named<QStackedWidget>(page, QStringLiteral("stackRef"));
    grpRef = group(stackRef, "grpRef", "REFERENCE", body);
    auto* refRow = new QHBoxLayout();
    chk5A = check(grpRef, refRow, "chk5A", QStringLiteral("5A"));
    chk1A = check(grpRef, refRow, "chk1A", QStringLiteral("1A"));
    body->addLayout(refRow);
    // Shown by u_Options while a signal is present, when the two boxes above it are disabled.
    lblRefNote = FormParts::named<QLabel>(grpRef, QStringLiteral("lblRefNote"));
    // Set explicitly so that the table below is rendered as markup without relying on detection of
    // the format.
    lblRefNote->setTextFormat(Qt::RichText);
    lblRefNote->setText(QStringLiteral("<table><tr><td><img src=\":/Library/images/msgBox/info.png\" height=\"30\"></td>"
                                       "<td style=\"vertical-align:middle\">Cannot change REF<br>if unit is measuring"
                                       "</td></tr></table>"));
    body->addWidget(lblRefNote);
    stackRef->addWidget(grpRef);
    grpTol = group(stackRef, "grpTol", "REFERENCE", body);
    chkEngMode = check(grpTol, body, "chkEngMode", QStringLiteral("ENGINEERING MODE"));
    chkProdMode = check(grpTol, body, "chkProdMode", QStringLiteral("PRODUCTION MODE"));
    body->addStretch(1);
    stackRef->addWidget(grpTol);
    grid->addWidget(stackRef, 1, 2);

    // The stretches at both ends keep the text and the arrow centred as one line.
    auto* hint = new QHBoxLayout();
    hint->addStretch(1);
    auto* press = new QLabel(QStringLiteral("Press"), page);
    ThemeRole::setRole(press, QStringLiteral("hint"));
    hint->addWidget(press);
    auto* arrow = new QLabel(page);
    // Scaled to fit within 30 by 30 with its proportions kept, so one side may come out shorter.
    arrow->setPixmap(QPixmap(QStringLiteral(":/resources/images/Back-Arrow.png"))
                         .scaled(30, 30, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    hint->addWidget(arrow);
    auto* rest = new QLabel(QStringLiteral("to return to measurements screen (No changes will be saved)"), page);
    ThemeRole::setRole(rest, QStringLiteral("hint"));
    hint->addWidget(rest);
    hint->addStretch(1);
    grid->addLayout(hint, 2, 0, 1, 3);
    // Gives the extra height to the second row of groups, so the hint stays at the bottom.
    grid->setRowStretch(1, 1);
}
