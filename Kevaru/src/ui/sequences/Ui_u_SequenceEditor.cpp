#include "Ui_u_SequenceEditor.h"

#include "Linux/ui/kit/FormParts.h"
#include "Linux/ui/theme/ThemeRole.h"
#include "ui/KevaruTheme.h"
#include "SequenceFormKit.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QWidget>

void Ui_u_SequenceEditor::setupUi(QWidget* page)
{
    using K = SequenceFormKit;
    page->setObjectName(QStringLiteral("u_SequenceEditor"));
    page->resize(1000, 500);
    page->setMinimumSize(1000, 500);
    page->setWindowTitle(QStringLiteral("Form"));
    KevaruTheme::applyPageLook(page, QStringLiteral("u_SequenceEditor"));

    grpTestSequence = K::sequenceBox(page, &lblTestSequence);
    grpParameters = FormParts::named<QGroupBox>(grpTestSequence, QStringLiteral("grpParameters"));
    grpParameters->setGeometry(40, 40, 881, 131);
    ThemeRole::setRole(grpParameters, QStringLiteral("testParam"));

    lblSequenceName = K::label(grpParameters, "lblSequenceName", QStringLiteral("SEQUENCE NAME:"), {20, 13, 181, 35});
    txtSequenceName = new QLineEdit(QStringLiteral("SEQUENCE NAME"), grpParameters);
    txtSequenceName->setObjectName(QStringLiteral("txtSequenceName"));
    txtSequenceName->setGeometry(210, 10, 651, 38);
    txtSequenceName->setFocusPolicy(Qt::StrongFocus);
    lblService = K::label(grpParameters, "lblService", QStringLiteral("SERVICE:"), {11, 54, 101, 41},
                          Qt::AlignRight | Qt::AlignVCenter);
    cmbService = K::serviceBox(grpParameters, {120, 53, 291, 38});
    lblTolerance = K::label(grpParameters, "lblTolerance", QStringLiteral("TOLERANCE:"), {420, 54, 131, 41},
                            Qt::AlignRight | Qt::AlignVCenter);
    spnTolerance = K::toleranceBox(grpParameters, {560, 53, 90, 38});
    lblHint = K::hint(grpParameters, {653, 41, 220, 61});
    lblSequenceNotes = K::label(grpParameters, "lblSequenceNotes", QStringLiteral("Sequence-Notes:"), {10, 90, 161, 35});
    txtSequenceNotes = FormParts::named<QLineEdit>(grpParameters, QStringLiteral("txtSequenceNotes"));
    txtSequenceNotes->setGeometry(180, 95, 681, 30);
    txtSequenceNotes->setMaxLength(64);
    txtSequenceNotes->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);

    grpTestSeq3_5 = FormParts::named<QGroupBox>(grpTestSequence, QStringLiteral("grpTestSeq3_5"));
    grpTestSeq3_5->setGeometry(60, 155, 850, 31);
    ThemeRole::setRole(grpTestSeq3_5, QStringLiteral("test"));
    lblIndex = K::heading(grpTestSequence, "lblIndex", QStringLiteral("INDEX"), {60, 170, 90, 35}, true);
    lblTag = K::heading(grpTestSequence, "lblTag", QStringLiteral("TAG"), {150, 170, 90, 35}, true);
    lblTestDescription =
        K::heading(grpTestSequence, "lblTestDescription", QStringLiteral("TEST DESCRIPTION"), {420, 170, 281, 31}, true);

    scrollArea = K::rowArea(grpTestSequence, {40, 210, 881, 281}, &grpTestRowList, &grpAddButton, {850, 52});
    btnAddBtn = FormParts::named<QPushButton>(grpAddButton, QStringLiteral("btnAddBtn"));
    btnAddBtn->setGeometry(750, 10, 100, 40);
    btnAddBtn->setFocusPolicy(Qt::StrongFocus);
    ThemeRole::setRole(btnAddBtn, QStringLiteral("testAddBtn"));
}
