/*
 * Builds the sequence editor's widgets in one pass, with their texts translated as they are made.
 * The parameter box uses layouts, while the headings and the scroll area have fixed positions on
 * the page. The row list gets its layout first, then its sample rows and the ADD key, and is
 * handed to the scroll area last.
 */
#include "Ui_u_SequenceEditor.h"

#include "Linux/ui/kit/FormParts.h"
#include "Linux/ui/theme/ThemeRole.h"
#include "ui/PazzikTheme.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>
#include <QWidget>

namespace {
QString editorText(const char* text)
{
    // The context is the page's name, so translations are looked up under u_SequenceEditor. The
    // source text is the key: changing a caption loses its translation.
    return QCoreApplication::translate("u_SequenceEditor", text);
}

// A null rectangle means that a layout will place the label; any other is applied as fixed
// geometry.
QLabel* editorLabel(QWidget* parent, const char* name, const char* text, const QRect& place)
{
    auto* made = new QLabel(editorText(text), parent);
    made->setObjectName(QLatin1String(name));
    if (!place.isNull())
        made->setGeometry(place);
    return made;
}

// The list must already have a layout, since the row is added through list->layout() without a
// check.
QGroupBox* editorSampleRow(QWidget* list, const char* name)
{
    auto* row = FormParts::named<QGroupBox>(list, QLatin1String(name));
    row->setFixedSize(Ui_u_SequenceEditor::rowWidth, Ui_u_SequenceEditor::rowHeight);
    ThemeRole::setRole(row, QStringLiteral("test"));
    list->layout()->addWidget(row);
    return row;
}
}

void Ui_u_SequenceEditor::setupUi(QWidget* page)
{
    page->setObjectName(QStringLiteral("u_SequenceEditor"));
    page->resize(800, 385);
    PazzikTheme::applyPageLook(page, QStringLiteral("u_SequenceEditor"));

    grpParameters = FormParts::named<QGroupBox>(page, QStringLiteral("grpParameters"));
    grpParameters->setGeometry(4, 2, 792, 98);
    ThemeRole::setRole(grpParameters, QStringLiteral("testParam"));

    // Captions take the room their text needs; the fields share the rest.
    auto* lines = FormParts::layout<QVBoxLayout>(grpParameters, 8, 6, 8, 6, 6);
    // Both line layouts are made without a parent; addLayout gives them to the box's layout, and
    // the widgets added to them keep grpParameters as parent.
    auto* first = new QHBoxLayout;
    auto* second = new QHBoxLayout;
    lines->addLayout(first);
    lines->addLayout(second);

    lblSequenceName = editorLabel(grpParameters, "lblSequenceName", "SEQUENCE NAME:", QRect());
    txtSequenceName = FormParts::named<QLineEdit>(grpParameters, QStringLiteral("txtSequenceName"));
    txtSequenceName->setFixedHeight(36);
    lblService = editorLabel(grpParameters, "lblService", "SERVICE:", QRect());
    cmbService = FormParts::named<QComboBox>(grpParameters, QStringLiteral("cmbService"));
    cmbService->setFixedSize(256, 36);
    first->addWidget(lblSequenceName);
    // The name field has the line's only stretch, so it takes the width left by the captions and
    // the fixed service box. The notes field does the same in the second line.
    first->addWidget(txtSequenceName, 1);
    first->addSpacing(4);
    first->addWidget(lblService);
    first->addWidget(cmbService);

    lblTolerance = editorLabel(grpParameters, "lblTolerance", "TOLERANCE:", QRect());
    spnTolerance = FormParts::named<QDoubleSpinBox>(grpParameters, QStringLiteral("spnTolerance"));
    spnTolerance->setFixedSize(104, 36);
    // The lower limit is one step of the two decimals, so a tolerance of zero cannot be entered.
    spnTolerance->setRange(0.01, 9999);
    spnTolerance->setDecimals(2);
    spnTolerance->setSuffix(QStringLiteral("%"));
    spnTolerance->setButtonSymbols(QAbstractSpinBox::NoButtons);
    lblHint = editorLabel(grpParameters, "lblHint", "Pass/Fail Requirement For Meter Tests", QRect());
    lblHint->setWordWrap(true);
    lblHint->setFixedWidth(184);
    lblSequenceNotes = editorLabel(grpParameters, "lblSequenceNotes", "Sequence-Notes:", QRect());
    txtSequenceNotes = FormParts::named<QLineEdit>(grpParameters, QStringLiteral("txtSequenceNotes"));
    txtSequenceNotes->setFixedHeight(36);
    txtSequenceNotes->setMaxLength(64);
    second->addWidget(lblTolerance);
    second->addWidget(spnTolerance);
    second->addWidget(lblHint);
    second->addWidget(lblSequenceNotes);
    second->addWidget(txtSequenceNotes, 1);

    lblTestSequence = editorLabel(page, "lblTestSequence", "TEST SEQUENCE SETUP", QRect(4, 104, 792, 28));
    lblIndex = editorLabel(page, "lblIndex", "INDEX", QRect(14, 134, 70, 22));
    lblTag = editorLabel(page, "lblTag", "TAG", QRect(100, 134, 80, 22));
    lblTestDescription = editorLabel(page, "lblTestDescription", "TEST DESCRIPTION", QRect(196, 134, 300, 22));

    scrollArea = FormParts::named<QScrollArea>(page, QStringLiteral("scrollArea"));
    scrollArea->setGeometry(4, 158, 792, 225);
    // The area itself takes no focus, so Tab passes to the controls inside it.
    scrollArea->setFocusPolicy(Qt::NoFocus);
    scrollArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scrollArea->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // The list widget follows the viewport's size. Rows are 755 wide in an area of 792, which
    // leaves 37 for margins, frame and the vertical bar; the horizontal bar is off, so wider rows
    // would be cut.
    scrollArea->setWidgetResizable(true);
    // Made without a parent; setWidget below passes its ownership to the scroll area.
    grpTestRowList = new QWidget();
    grpTestRowList->setObjectName(QStringLiteral("grpTestRowList"));
    ThemeRole::setRole(grpTestRowList, QStringLiteral("testList"));
    FormParts::layout<QVBoxLayout>(grpTestRowList, 6, 6, 6, 6, 6);
    grpTestRow1 = editorSampleRow(grpTestRowList, "grpTestRow1");
    grpTestRow2 = editorSampleRow(grpTestRowList, "grpTestRow2");
    grpTestRow3 = editorSampleRow(grpTestRowList, "grpTestRow3");
    grpTestRow4 = editorSampleRow(grpTestRowList, "grpTestRow4");
    // The key is a child of the fourth row's box and lives as long as that box. It ends at 655 +
    // 92 = 747 across and 3 + 29 = 32 down, inside the 755 x 35 row, so a smaller row size needs a
    // new position here.
    btnAddBtn = new QPushButton(editorText("ADD"), grpTestRow4);
    btnAddBtn->setObjectName(QStringLiteral("btnAddBtn"));
    btnAddBtn->setGeometry(655, 3, 92, 29);
    btnAddBtn->setFocusPolicy(Qt::StrongFocus);
    ThemeRole::setRole(btnAddBtn, QStringLiteral("testEditBtn"));
    // Done after the list has its layout: QScrollArea does not show a widget properly whose layout
    // is added later.
    scrollArea->setWidget(grpTestRowList);
}
