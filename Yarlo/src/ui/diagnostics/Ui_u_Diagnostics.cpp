/*
 * Builds the diagnostics page as two tabs, one for active compensation and one for active burden,
 * each with a read-only status text on the left and value fields on the right. setupUi() makes the
 * tab widget first, since both tab builders use it as parent, and adds the tabs once they are
 * filled. Repeated fields come from small tables walked by a loop that labels each field and
 * places it in a grid. Many of these tables hold addresses of the form's pointer members, through
 * which the loop stores the widgets it creates.
 */
#include "Ui_u_Diagnostics.h"

#include "Linux/ui/kit/FormParts.h"
#include "Linux/ui/theme/Theme.h"
#include "Linux/ui/theme/ThemeRole.h"
#include "ui/measure/DisplayBox.h"

#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QSpinBox>
#include <QTabWidget>
#include <QTextEdit>
#include <QVBoxLayout>
#include <QWidget>

namespace {
// Without a role, setRole() is not called and the label keeps the look it gets from the page.
// Captions that no member points to mostly pass an empty name.
QLabel* label(QWidget* parent, const char* name, const QString& text, const QString& role = QString())
{
    auto* l = new QLabel(text, parent);
    l->setObjectName(QLatin1String(name));
    if (!role.isEmpty())
        ThemeRole::setRole(l, role);
    return l;
}

// Read-only stops typing but not changes from code, so the status can still be written. With no
// focus policy the view takes no focus from a tap or the Tab key.
QTextEdit* statusView(QWidget* parent, const char* name)
{
    auto* view = FormParts::named<QTextEdit>(parent, QLatin1String(name));
    view->setReadOnly(true);
    view->setFocusPolicy(Qt::NoFocus);
    ThemeRole::setRole(view, QStringLiteral("viewLog"));
    return view;
}

// A display field for whole numbers from 0 to max. A spin box clamps what setValue() gives it, so
// 300 in a box made with max 255 shows as 255.
QSpinBox* intBox(QWidget* parent, const char* name, int max)
{
    auto* box = FormParts::keyedBox<QSpinBox>(parent, QLatin1String(name), Qt::AlignCenter);
    box->setRange(0, max);
    box->setEnabled(false);
    box->setReadOnly(true);
    box->setFocusPolicy(Qt::NoFocus);
    return box;
}
}

void Ui_u_Diagnostics::setupUi(QWidget* page)
{
    page->resize(788, 380);
    // The cap equals the height set above, so the page can be made lower than 380 but never
    // taller.
    page->setMaximumHeight(380);
    Theme::console().applyPage(page, QStringLiteral("diagnostics"));
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(4, 2, 4, 2);
    tabWidget = FormParts::named<QTabWidget>(page, QStringLiteral("tabWidget"));
    tabWidget->setFocusPolicy(Qt::NoFocus);
    column->addWidget(tabWidget);
    setupCompTab();
    setupBurdenTab();
    // The order of these calls sets the tab indexes: 0 for ActiveComp, 1 for Active Burden.
    tabWidget->addTab(tabActiveComp, QStringLiteral("ActiveComp"));
    tabWidget->addTab(tabActiveBurden, QStringLiteral("Active Burden"));
}

void Ui_u_Diagnostics::setupCompTab()
{
    tabActiveComp = FormParts::named<QWidget>(tabWidget, QStringLiteral("tabActiveComp"));
    auto* row = new QHBoxLayout(tabActiveComp);
    row->setContentsMargins(4, 4, 4, 4);
    txtACompStatus = statusView(tabActiveComp, "txtACompStatus");
    // The right column is added with the same stretch, so the two sides share the width evenly as
    // far as their minimum sizes allow.
    row->addWidget(txtACompStatus, 1);

    auto* right = new QVBoxLayout();
    right->setSpacing(4);
    auto* mode = new QHBoxLayout();
    lblACompMode = label(tabActiveComp, "lblACompMode", QStringLiteral("IDLE MODE"),
                         QStringLiteral("diagValue"));
    lblACompMode->setAlignment(Qt::AlignCenter);
    mode->addWidget(lblACompMode, 1);
    mode->addWidget(label(tabActiveComp, "lblRefTutTitle", QStringLiteral("REF/TUT:"),
                          QStringLiteral("diagValue")));
    right->addLayout(mode);
    lblRefTutRms = label(tabActiveComp, "lblRefTutRms", QString());
    lblRefTutRms->setAlignment(Qt::AlignCenter);
    // The label starts without text; the minimum height reserves its line, so the fields below do
    // not move when a value first appears.
    lblRefTutRms->setMinimumHeight(30);
    right->addWidget(lblRefTutRms);

    grpACompRelays = FormParts::named<QGroupBox>(tabActiveComp, QStringLiteral("grpACompRelays"));
    auto* relays = new QGridLayout(grpACompRelays);
    relays->setContentsMargins(0, 0, 0, 0);
    relays->setVerticalSpacing(0);
    const QString nameStyle = QStringLiteral("diagName");
    const QString valueStyle = QStringLiteral("diagValue");
    // Holds the addresses of the members, not their values, because the labels do not exist yet.
    // The loop below creates each label and stores it through its address.
    const QList<std::pair<const char*, QLabel**>> relayRows = {
        {"Sense ENA:", &lblRlySenseEna}, {"Comp ENA:", &lblRlyCompEna},
        {"Main Amp ENA:", &lblRlyMAEna}, {"Sec Amp ENA:", &lblRlySAEna}};
    // Object names in the order of relayRows. The loop uses one index for both, so a row added
    // there without a name here would read past the end of this array.
    static const char* const relayNames[] = {"lblRlySenseEna", "lblRlyCompEna", "lblRlyMAEna", "lblRlySAEna"};
    for (int i = 0; i < relayRows.size(); ++i) {
        auto* title = label(grpACompRelays, "", QLatin1String(relayRows.at(i).first), nameStyle);
        title->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        *relayRows.at(i).second = label(grpACompRelays, relayNames[i], QStringLiteral("--"), valueStyle);
        // Two relays share a grid row, each with a caption and a value column: i = 3 goes to row
        // 1, caption in column 2 and value in column 3.
        relays->addWidget(title, i / 2, (i % 2) * 2);
        relays->addWidget(*relayRows.at(i).second, i / 2, (i % 2) * 2 + 1);
    }
    right->addWidget(grpACompRelays);

    grpACompErrs = FormParts::named<QGroupBox>(tabActiveComp, QStringLiteral("grpACompErrs"));
    auto* errors = new QGridLayout(grpACompErrs);
    errors->setContentsMargins(6, 2, 6, 2);
    errors->setVerticalSpacing(0);
    // The title spans both columns of row 0, so the error labels start at row 1.
    errors->addWidget(label(grpACompErrs, "lblErrorsTitle", QStringLiteral("Errors:")), 0, 0, 1, 2);
    // Each entry keeps the member's address, the object name and the shown text together, so an
    // error can be added or moved as one line.
    const QList<std::tuple<QLabel**, const char*, const char*>> errs = {
        {&lblACompClipPlus, "lblACompClipPlus", "CLIP+"},
        {&lblACompClipMinus, "lblACompClipMinus", "Clip-"},
        {&lblACompMAmp, "lblACompMAmp", "M.AMP"},
        {&lblACompSAmp, "lblACompSAmp", "S.AMP"},
        {&lblACompOverheat, "lblACompOverheat", "OVERHEAT"},
        {&lblCompVoltTHD1Err, "lblCompVoltTHD1Err", "C.VOLT. THD1"},
        {&lblCompVoltTHD2Err, "lblCompVoltTHD2Err", "C.VOLT. TDH2"},
        {&lblCompVoltMaxErr, "lblCompVoltMaxErr", "C.VOLT. MAX."},
        {&lblCompCurrErr, "lblCompCurrErr", "C. CURR. "},
        {&lblOverSenseVolt, "lblOverSenseVolt", "OVER SENSE V."},
        {&lblUnderSenseVolt, "lblUnderSenseVolt", "UNDER SENSE V."},
    };
    for (int i = 0; i < errs.size(); ++i) {
        *std::get<0>(errs.at(i)) = label(grpACompErrs, std::get<1>(errs.at(i)), QLatin1String(std::get<2>(errs.at(i))));
        // Two errors go in each row: i = 10, the last, lands in row 6, column 0, and the cell
        // beside it stays empty.
        errors->addWidget(*std::get<0>(errs.at(i)), 1 + i / 2, i % 2);
    }
    // With the only stretch in this column, the error box takes the height the parts above leave
    // over.
    right->addWidget(grpACompErrs, 1);
    row->addLayout(right, 1);
}

void Ui_u_Diagnostics::setupBurdenTab()
{
    tabActiveBurden = FormParts::named<QWidget>(tabWidget, QStringLiteral("tabActiveBurden"));
    auto* row = new QHBoxLayout(tabActiveBurden);
    row->setContentsMargins(4, 4, 4, 4);
    txtABurdenStatus = statusView(tabActiveBurden, "txtABurdenStatus");
    row->addWidget(txtABurdenStatus, 1);

    auto* right = new QVBoxLayout();
    auto* grid = new QGridLayout();
    grid->setVerticalSpacing(2);
    grid->setHorizontalSpacing(4);
    // These words are both the column headings and a part of the boxes' object names, so a changed
    // heading also renames the boxes below it.
    const char* const columns[] = {"Target", "Actual", "Diff"};
    for (int c = 0; c < 3; ++c) {
        auto* title = label(tabActiveBurden, "", QLatin1String(columns[c]));
        title->setAlignment(Qt::AlignCenter);
        // Column 0 is kept for the row captions, so the headings start at column 1.
        grid->addWidget(title, 0, c + 1);
    }
    const QList<std::pair<const char*, QString>> rows = {{"Burden Mag:", QStringLiteral("BurdenMag")},
                                                         {"Burden Phase:", QStringLiteral("BurdenPhase")},
                                                         {"Admit Real:", QStringLiteral("AdmitReal")},
                                                         {"Admit Imag:", QStringLiteral("AdmitImag")}};
    // Laid out like the tables above: the first index follows rows, the second follows columns. A
    // change of order in one has to be made in the other, or values appear under the wrong
    // caption.
    QDoubleSpinBox** boxes[4][3] = {
        {&spnTargetBurdenMag, &spnActualBurdenMag, &spnDiffBurdenMag},
        {&spnTargetBurdenPhase, &spnActualBurdenPhase, &spnDiffBurdenPhase},
        {&spnTargetAdmitReal, &spnActualAdmitReal, &spnDiffAdmitReal},
        {&spnTargetAdmitImag, &spnActualAdmitImag, &spnDiffAdmitImag},
    };
    for (int r = 0; r < rows.size(); ++r) {
        auto* title = label(tabActiveBurden, "", QLatin1String(rows.at(r).first));
        title->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        grid->addWidget(title, r + 1, 0);
        for (int c = 0; c < 3; ++c) {
            // Heading and row name make up the object name: r = 0 and c = 0 give
            // "TargetBurdenMag", and with "spn" in front it equals the member's name. The
            // character pointer passed to create() is valid only until that statement ends, as it
            // points into a temporary.
            const QString name = QLatin1String(columns[c]) + rows.at(r).second;
            *boxes[r][c] = DisplayBox::create(tabActiveBurden, (QStringLiteral("spn") + name).toLatin1().constData(), 5,
                                              -999999, 999999);
            // Shifted by one past the headings and captions: the last box, r = 3 and c = 2, sits
            // in row 4, column 3.
            grid->addWidget(*boxes[r][c], r + 1, c + 1);
        }
    }
    right->addLayout(grid);

    auto* ints = new QGridLayout();
    spnOperatingMode = intBox(tabActiveBurden, "spnOperatingMode", 255);
    spnSubstate = intBox(tabActiveBurden, "spnSubstate", 255);
    spnResistorIndex = intBox(tabActiveBurden, "spnResistorIndex", 999999);
    spnInductorIndex = intBox(tabActiveBurden, "spnInductorIndex", 999999);
    // This table copies the pointers themselves, unlike the ones above that hold member addresses,
    // so the four boxes have to be created before it.
    const QList<std::pair<const char*, QSpinBox*>> intRows = {{"Operating Mode:", spnOperatingMode},
                                                              {"Sub State:", spnSubstate},
                                                              {"Resistor:", spnResistorIndex},
                                                              {"Inductor:", spnInductorIndex}};
    for (int i = 0; i < intRows.size(); ++i) {
        auto* title = label(tabActiveBurden, "", QLatin1String(intRows.at(i).first));
        title->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        // Same arrangement as the relays on the other tab: i = 2, the resistor, starts row 1 with
        // its caption in column 0 and its box in column 1.
        ints->addWidget(title, i / 2, (i % 2) * 2);
        ints->addWidget(intRows.at(i).second, i / 2, (i % 2) * 2 + 1);
    }
    right->addLayout(ints);
    lblActiveBurdenStatus = label(tabActiveBurden, "lblActiveBurdenStatus", QStringLiteral("STATUS: "));
    right->addWidget(lblActiveBurdenStatus);
    // Takes up the spare height at the bottom, so the fields stay together at the top instead of
    // spreading out.
    right->addStretch(1);
    row->addLayout(right, 1);
}
