/*
 * Lays out the selector as one column: title, name, parameter grid, column heads and the scrolled
 * test list. Widgets are created without text, and retranslateUi fills in the captions once they
 * exist. The column heads have no layout; their positions come from the constants below, which
 * have to agree with the margins of the row list.
 */
#include "Ui_u_SequenceSelector.h"

#include "Linux/ui/kit/FormParts.h"
#include "Linux/ui/theme/ThemeRole.h"
#include "ui/PazzikTheme.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QSpacerItem>
#include <QVBoxLayout>
#include <QWidget>

namespace {
// Where the row's index, tag and description start, so the column heads
// stand over them.
constexpr int listInset = 2 + 9;
// These offsets count from a row's left edge; listInset is added to them to get positions in the
// heads' strip.
constexpr int indexX = 10;
constexpr int tagX = 80;
constexpr int tagWidth = 130;
constexpr int descX = 220;

// The text stays empty until retranslateUi. Right alignment is the default because most captions
// stand to the left of their field.
QLabel* caption(QWidget* parent, const char* name, Qt::Alignment alignment = Qt::AlignRight | Qt::AlignVCenter)
{
    return FormParts::plainLabel(parent, QLatin1String(name), QString(), alignment);
}

QComboBox* choice(QWidget* parent, const char* name)
{
    QComboBox* box = FormParts::layoutWideCombo(parent, QLatin1String(name), 8);
    // The same height as the tolerance and notes fields, so that the grid's rows line up.
    box->setMinimumHeight(34);
    return box;
}
}

void Ui_u_SequenceSelector::setupUi(QWidget* page)
{
    page->setObjectName(QStringLiteral("u_SequenceSelector"));
    page->setWindowTitle(QStringLiteral("Form"));
    // The page may grow from 800 x 385 up to 1000 x 500; the layouts share out the extra room.
    page->setMinimumSize(800, 385);
    page->setMaximumSize(1000, 500);
    PazzikTheme::applyPageLook(page, QStringLiteral("u_SequenceSelector"));

    auto* column = FormParts::layout<QVBoxLayout>(page, 10, 4, 10, 4, 4);

    lblTestSequence = caption(page, "lblTestSequence", Qt::AlignLeft | Qt::AlignVCenter);
    lblTestSequence->setFixedHeight(28);
    ThemeRole::setRole(lblTestSequence, QStringLiteral("sectionTitle"));
    column->addWidget(lblTestSequence);

    auto* nameRow = new QHBoxLayout;
    nameRow->setSpacing(8);
    lblSequenceName = caption(page, "lblSequenceName");
    cmbSeqNameList = choice(page, "cmbSeqNameList");
    nameRow->addWidget(lblSequenceName);
    nameRow->addWidget(cmbSeqNameList, 1);
    column->addLayout(nameRow);

    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(6);
    grid->setVerticalSpacing(4);
    lblService = caption(page, "lblService");
    cmbService = choice(page, "cmbService");
    // Service and tolerance are for display in this form: both start disabled, and values are put
    // in by code.
    cmbService->setEnabled(false);
    lblTolerance = caption(page, "lblTolerance");
    spnTolerance = FormParts::named<QDoubleSpinBox>(page, QStringLiteral("spnTolerance"));
    spnTolerance->setRange(0.01, 9999);
    spnTolerance->setDecimals(2);
    spnTolerance->setSuffix(QStringLiteral("%"));
    spnTolerance->setAlignment(Qt::AlignCenter);
    spnTolerance->setButtonSymbols(QAbstractSpinBox::NoButtons);
    spnTolerance->setMinimumHeight(34);
    spnTolerance->setEnabled(false);
    lblHint = caption(page, "lblHint", Qt::AlignLeft | Qt::AlignVCenter);
    lblHint->setWordWrap(true);
    ThemeRole::setRole(lblHint, QStringLiteral("sequenceHint"));
    lblTestReason = caption(page, "lblTestReason");
    cmbTestReason = choice(page, "cmbTestReason");
    cmbTestReason->setEditable(true);
    // The reason can be typed freely, but Enter does not add the typed text to the list of
    // choices.
    cmbTestReason->setInsertPolicy(QComboBox::NoInsert);
    lblPreTestNotes = caption(page, "lblPreTestNotes");
    txtPreTestNotes = FormParts::named<QLineEdit>(page, QStringLiteral("txtPreTestNotes"));
    // Typing and pasting both stop at 64 characters.
    txtPreTestNotes->setMaxLength(notesLimit);
    txtPreTestNotes->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    txtPreTestNotes->setMinimumHeight(34);
    grid->addWidget(lblService, 0, 0);
    grid->addWidget(cmbService, 0, 1);
    grid->addWidget(lblTolerance, 0, 2);
    grid->addWidget(spnTolerance, 0, 3);
    grid->addWidget(lblTestReason, 1, 0);
    grid->addWidget(cmbTestReason, 1, 1);
    grid->addWidget(lblPreTestNotes, 1, 2);
    grid->addWidget(txtPreTestNotes, 1, 3);
    // The hint spans both grid rows in the last column, which gives its wrapped text two lines of
    // height.
    grid->addWidget(lblHint, 0, 4, 2, 1);
    // Only the field columns and the hint stretch, in the ratio 3:2:1. The caption columns 0 and 2
    // have no stretch and stay near the width of their text.
    grid->setColumnStretch(1, 3);
    grid->setColumnStretch(3, 2);
    grid->setColumnStretch(4, 1);
    column->addLayout(grid);

    // Fixed positions are enough here because the rows start at the left edge whatever the page's
    // width.
    auto* heads = FormParts::named<QWidget>(page, QStringLiteral("grpColumnHeads"));
    heads->setFixedHeight(26);
    lblIndex = caption(heads, "lblIndex", Qt::AlignCenter);
    // The head starts at 11 + 10 - 10 = 11 and is 80 wide, so it ends at 91, where the tag head
    // begins.
    lblIndex->setGeometry(listInset + indexX - 10, 0, 80, 26);
    lblTag = caption(heads, "lblTag", Qt::AlignCenter);
    // Runs from 11 + 80 = 91 to 221, the width of the row's tag column.
    lblTag->setGeometry(listInset + tagX, 0, tagWidth, 26);
    lblTestDescription = caption(heads, "lblTestDescription", Qt::AlignLeft | Qt::AlignVCenter);
    // Starts at 11 + 220 + 6 = 237; the text is left-aligned, so this is where its first letter
    // stands.
    lblTestDescription->setGeometry(listInset + descX + 6, 0, 300, 26);
    for (QLabel* head : {lblIndex, lblTag, lblTestDescription})
        ThemeRole::setRole(head, QStringLiteral("columnHeading"));
    column->addWidget(heads);

    scrollArea = FormParts::named<QScrollArea>(page, QStringLiteral("scrollArea"));
    scrollArea->setFocusPolicy(Qt::NoFocus);
    scrollArea->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    scrollArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scrollArea->setWidgetResizable(true);
    grpTestRowList = new QWidget;
    grpTestRowList->setObjectName(QStringLiteral("grpTestRowList"));
    verticalLayout_2 = FormParts::named<QVBoxLayout>(grpTestRowList, QStringLiteral("verticalLayout_2"));
    // The left margin of 9 is the second term of listInset; change both together or the heads no
    // longer stand over the rows.
    verticalLayout_2->setContentsMargins(9, 6, 9, 6);
    verticalLayout_2->setSpacing(4);
    // The expanding spacer takes the spare height below the rows and keeps a short list at the
    // top. Rows have to be inserted before it; one added after it would be pushed to the bottom.
    verticalLayout_2->addItem(new QSpacerItem(20, 10, QSizePolicy::Minimum, QSizePolicy::Expanding));
    // The scroll area takes ownership of the list, which was made without a parent.
    scrollArea->setWidget(grpTestRowList);
    column->addWidget(scrollArea, 1);

    // Runs after the widgets are made, since it writes to the label pointers set above.
    retranslateUi(page);
    // The pairs form a chain, each starting with the widget the last one ended with. Disabled
    // fields are skipped by Tab, so while service and tolerance are disabled it goes from the
    // sequence name straight to the test reason.
    QWidget::setTabOrder(cmbSeqNameList, cmbService);
    QWidget::setTabOrder(cmbService, spnTolerance);
    QWidget::setTabOrder(spnTolerance, cmbTestReason);
    QWidget::setTabOrder(cmbTestReason, txtPreTestNotes);
}

// The page argument is not used; the labels are reached through the form's own pointers.
void Ui_u_SequenceSelector::retranslateUi(QWidget*)
{
    const auto tr = [](const char* text) { return QCoreApplication::translate("u_SequenceSelector", text); };
    lblTestSequence->setText(tr("TEST SEQUENCE SETUP"));
    lblSequenceName->setText(tr("SEQUENCE NAME:"));
    lblService->setText(tr("SERVICE:"));
    lblTolerance->setText(tr("TOLERANCE:"));
    lblHint->setText(tr("Pass/Fail Requirement For Meter Tests"));
    lblTestReason->setText(tr("Test Reason:"));
    // The leading spaces are part of the translation's source text.
    lblPreTestNotes->setText(tr("  User Notes:"));
    lblIndex->setText(tr("INDEX"));
    lblTag->setText(tr("TAG"));
    lblTestDescription->setText(tr("TEST DESCRIPTION"));
}
