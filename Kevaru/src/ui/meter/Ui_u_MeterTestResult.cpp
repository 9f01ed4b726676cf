/*
 * Builds the widget tree of the result page at fixed coordinates and stores the widgets that
 * change in public members. setupUi prepares the page, then creates the parameter box with its two
 * stacked pages, then the measurement box. Parents have to exist before their children, which
 * fixes the order inside each method. Nothing here reads a result: the texts put in are starting
 * values for the code that uses the form.
 */
#include "Ui_u_MeterTestResult.h"

#include "Linux/ui/theme/ThemeRole.h"
#include "ui/KevaruTheme.h"
#include "MeterFormParts.h"

#include <QFont>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QStackedWidget>

using P = MeterFormParts;

namespace {
// This table and the two after it are read with the same phase index, 0 to 2, so their entries
// must stay in step.
const char* const stickerTokens[] = {"lineA-sticker", "lineB-sticker", "lineC-sticker"};
const char* const phaseLetters[] = {"A", "B", "C"};
// Design colours of each phase, replaced by the preference colours.
const char* const designBoxes[] = {"phaseA", "phaseB", "phaseC"};

QLabel* italicCaption(QWidget* parent, const char* name, const QString& text, const QRect& at,
                      Qt::Alignment alignment = Qt::AlignCenter)
{
    auto* caption = P::label(parent, name, text, at, alignment);
    ThemeRole::setRole(caption, QStringLiteral("italicCaption"));
    return caption;
}

// Right aligned so that figures line up, and out of the focus chain because there is nothing to
// enter.
QLineEdit* valueField(QWidget* parent, const char* name, const QRect& at)
{
    auto* field = P::shownField(parent, name, at, Qt::AlignRight | Qt::AlignVCenter);
    field->setFocusPolicy(Qt::NoFocus);
    field->setText(QStringLiteral("0.000"));
    return field;
}
}

void Ui_u_MeterTestResult::setupUi(QWidget* page)
{
    page->setObjectName(QStringLiteral("u_MeterTestResult"));
    page->resize(1000, 500);
    page->setMinimumSize(1000, 500);
    // The page look is looked up by the same name the page carries, so the two strings belong
    // together.
    KevaruTheme::applyPageLook(page, QStringLiteral("u_MeterTestResult"));
    setupParams(page);
    setupMeasurements(page);
}

void Ui_u_MeterTestResult::setupParams(QWidget* page)
{
    gbxTestParams = P::place(new QGroupBox(page), "gbxTestParams", QRect(10, 10, 981, 161));
    lblTestParameters =
        P::headerBand(gbxTestParams, "lblTestParameters", QStringLiteral("TEST PARAMETERS"), QRect(0, 0, 981, 25));
    P::label(gbxTestParams, "lblTag", QStringLiteral("TAG:"), QRect(10, 30, 38, 44));
    txtTag = P::shownField(gbxTestParams, "txtTag", QRect(54, 30, 200, 38));
    P::label(gbxTestParams, "lblIteration", QStringLiteral("ITERATION:"), QRect(273, 30, 91, 44));
    txtIter = P::shownField(gbxTestParams, "txtIter", QRect(370, 30, 100, 38));
    P::label(gbxTestParams, "lblTestStatus", QStringLiteral("TEST STATUS:"), QRect(500, 30, 113, 44));
    txtTestStatus = P::shownField(gbxTestParams, "txtTestStatus", QRect(628, 33, 341, 38));
    txtTestStatus->setFocusPolicy(Qt::NoFocus);
    txtTestStatus->setMinimumWidth(200);
    txtTestStatus->setText(QStringLiteral("TEST IN PROGRESS.."));
    // The pointer is not kept; this empty caption can only be reached through its object name.
    italicCaption(gbxTestParams, "lblWHrs_2", QString(), QRect(830, 80, 61, 35));

    // Has to exist before the next two calls, since both add their page to it.
    stackedWidget = P::place(new QStackedWidget(gbxTestParams), "stackedWidget", QRect(10, 70, 961, 90));
    // The call order sets the page numbers: activeIndex becomes 0 and resultsIndex 1.
    setupActive();
    setupResults();
    // Starts on the page for a running test.
    stackedWidget->setCurrentIndex(0);
}

void Ui_u_MeterTestResult::setupActive()
{
    // Made without a parent; addWidget below hands it to the stack, which then owns it and sets
    // its size.
    activeIndex = new QWidget();
    activeIndex->setObjectName(QStringLiteral("activeIndex"));
    stackedWidget->addWidget(activeIndex);
    QWidget* wd = activeIndex;
    // Kept in a member so that its text can be changed later, unlike the fixed PRESET and ACTUAL
    // captions.
    lblParam = italicCaption(wd, "lblParam", QStringLiteral("PARAM"), QRect(0, 10, 70, 35),
                             Qt::AlignLeft | Qt::AlignVCenter);
    italicCaption(wd, "lblPreset", QStringLiteral("PRESET"), QRect(90, 10, 100, 35));
    txtPreset = P::shownField(wd, "txtPreset", QRect(90, 40, 100, 38));
    italicCaption(wd, "lblActual", QStringLiteral("ACTUAL"), QRect(220, 10, 100, 35));
    txtActual = P::shownField(wd, "txtActual", QRect(220, 40, 100, 38));
    auto* remain = italicCaption(wd, "lblRemain", QStringLiteral("REMAINING"), QRect(350, 10, 100, 35));
    remain->setFont(KevaruTheme::look().font(QStringLiteral("caption")));
    txtRemain = P::shownField(wd, "txtRemain", QRect(350, 40, 100, 38));
    lblPulsesTrun = italicCaption(wd, "lblPulsesTrun", QStringLiteral("Pulses"), QRect(630, 10, 100, 35));
    txtPulsesTrun = P::shownField(wd, "txtPulsesTrun", QRect(630, 40, 100, 38));
    lblWHrs = italicCaption(wd, "lblWHrs", QStringLiteral("VARHrs:"), QRect(750, 10, 160, 35));
    txtWHrs = P::shownField(wd, "txtWHrs", QRect(760, 40, 150, 38));
}

void Ui_u_MeterTestResult::setupResults()
{
    resultsIndex = new QWidget();
    resultsIndex->setObjectName(QStringLiteral("resultsIndex"));
    stackedWidget->addWidget(resultsIndex);
    QWidget* wd = resultsIndex;
    italicCaption(wd, "lblResultsPreset", QStringLiteral("PRESET"), QRect(10, 10, 180, 35));
    txtResultsPreset = P::shownField(wd, "txtResultsPreset", QRect(10, 40, 180, 38));
    lblResultsActual = italicCaption(wd, "lblResultsActual", QStringLiteral("ACTUAL"), QRect(200, 10, 180, 35));
    txtResultsActual = P::shownField(wd, "txtResultsActual", QRect(200, 40, 180, 38));
    lblErr = italicCaption(wd, "lblErr", QStringLiteral("REGISTRATION"), QRect(420, 10, 130, 35));
    lblErr->setFont(KevaruTheme::look().font(QStringLiteral("caption")));
    txtErr = P::shownField(wd, "txtErr", QRect(420, 40, 130, 38));
    lblAccWhr = italicCaption(wd, "lblAccWhr", QStringLiteral("ACCUMULATED"), QRect(570, 10, 150, 35));
    txtAccWhr = P::shownField(wd, "txtAccWhr", QRect(570, 40, 150, 38));
    lblStat = P::label(wd, "lblStat", QStringLiteral("PASSED"), QRect(740, 20, 171, 50), Qt::AlignCenter);
    // A test error takes the verdict's place: it wraps, and shrinks to fit.
    lblStat->setWordWrap(true);
    // The same word MeterResultTexts::badge returns as the style class of a passed result; its
    // other classes are "failed" and "init".
    ThemeRole::setRole(lblStat, QStringLiteral("passed"));
}

void Ui_u_MeterTestResult::setupMeasurements(QWidget* page)
{
    // Starts at 170, while the box above covers 10 to 170 (10 plus a height of 161), so the two
    // share one pixel row and their borders meet.
    gbxTestResults = P::place(new QGroupBox(page), "gbxTestResults", QRect(10, 170, 981, 331));
    // Wider than the 981 of its box; a child is clipped to its parent, so the band runs to the
    // right edge. Its own text is empty because two titles share it.
    P::headerBand(gbxTestResults, "lblTestResults", QString(), QRect(0, 0, 991, 25));
    // Created after the band and under the same parent, so it is drawn on top of it. The same
    // holds for the phase rotation label.
    auto* title = P::label(gbxTestResults, "lblMeasurementsTitle", QStringLiteral("MEASUREMENTS"),
                           QRect(129, -3, 331, 30), Qt::AlignCenter);
    ThemeRole::setRole(title, QStringLiteral("bandText"));
    lblPhaseRotation = P::label(gbxTestResults, "lblPhaseRotation", QStringLiteral("PHASE ROTATION: ABC"),
                                QRect(610, -3, 331, 30), Qt::AlignCenter);
    ThemeRole::setRole(lblPhaseRotation, QStringLiteral("bandText"));
    // Begins left of the box, where the first 70 pixels are cut off. Centring in 331 from -70 puts
    // the middle of the text at about 95.
    lblViewType = P::label(gbxTestResults, "lblViewType", QStringLiteral("METER VIEW"), QRect(-70, 30, 331, 30),
                           Qt::AlignCenter);
    ThemeRole::setRole(lblViewType, QStringLiteral("plainText"));

    static const char* const rowNames[] = {"lblVoltage", "lblVoltagePhase", "lblCurrent", "lblCurrentPhase"};
    static const QString rowTexts[] = {QStringLiteral("V:"), QStringLiteral("θ(V):"), QStringLiteral("I:"),
                                       QStringLiteral("θ(I):")};
    // Chosen to meet the fields of the phase boxes: the voltage field covers 100 to 138 (box at
    // 60, field at 40), and the label at 104 with a height of 30 has the same middle, 119.
    static const int rowY[] = {104, 144, 236, 276};
    for (int row = 0; row < 4; ++row)
        P::label(gbxTestResults, rowNames[row], rowTexts[row], QRect(10, rowY[row], 71, 30));

    // Boxes are 150 wide and 155 apart, which leaves a gap of 5. The last ends at 550, clear of
    // the diagram at 615.
    static const int boxX[] = {90, 245, 400};
    for (int phase = 0; phase < 3; ++phase) {
        const QByteArray letter(phaseLetters[phase]);
        // The members come in as references to pointers, so the new widgets land in the arrays.
        // Phase and letter are captured by reference too, so the lambda is only valid within this
        // pass of the loop.
        const auto makeBox = [&](const QByteArray& kind, int y, QGroupBox*& group, QLabel*& sticker,
                                 QLineEdit*& value, QLineEdit*& angle) {
            // Kind "V" and letter "A" give "grpVA". The temporary byte array lives to the end of
            // the statement, and place turns the name into a QString before that, so no pointer to
            // it is left behind.
            group = P::place(new QGroupBox(gbxTestResults), QByteArray("grp" + kind + letter).constData(),
                             QRect(boxX[phase], y, 150, 131));
            ThemeRole::setRole(group, QLatin1String(designBoxes[phase]));
            sticker = P::label(group, QByteArray("lbl" + kind + letter).constData(),
                               QStringLiteral("PHASE ") + QLatin1String(letter), QRect(11, 7, 130, 23),
                               Qt::AlignCenter);
            ThemeRole::setRole(sticker, QLatin1String(stickerTokens[phase]));
            value = valueField(group, QByteArray("txt" + kind + letter).constData(), QRect(10, 40, 130, 38));
            angle = valueField(group, QByteArray("txt" + kind + letter + "Phi").constData(), QRect(10, 80, 130, 38));
        };
        makeBox("V", 60, grpV[phase], lblV[phase], txtV[phase], txtVPhi[phase]);
        makeBox("I", 190, grpI[phase], lblI[phase], txtI[phase], txtIPhi[phase]);
    }

    // Within the box, so that the diagram's lowest label is not cut off.
    plotterWidget = P::place(new QWidget(gbxTestResults), "plotterWidget", QRect(615, 25, 351, 304));
}
