#include "Ui_u_SequenceSelector.h"

#include "Linux/ui/kit/FormParts.h"
#include "Linux/ui/theme/ThemeRole.h"
#include "ui/KevaruTheme.h"
#include "SequenceFormKit.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QWidget>

namespace {
QLineEdit* noteField(QWidget* parent, const char* name, const QRect& geometry)
{
    QLineEdit* field = FormParts::textEntry(parent, QLatin1String(name), 64);
    field->setGeometry(geometry);
    return field;
}
}

void Ui_u_SequenceSelector::setupUi(QWidget* page)
{
    using K = SequenceFormKit;
    page->setObjectName(QStringLiteral("u_SequenceSelector"));
    page->resize(1000, 500);
    page->setMinimumSize(1000, 500);
    page->setWindowTitle(QStringLiteral("Form"));
    KevaruTheme::applyPageLook(page, QStringLiteral("u_SequenceSelector"));

    grpTestSequence = K::sequenceBox(page, &lblTestSequence);
    grpParameters = FormParts::named<QGroupBox>(grpTestSequence, QStringLiteral("grpParameters"));
    grpParameters->setGeometry(40, 37, 881, 141);
    ThemeRole::setRole(grpParameters, QStringLiteral("testParam"));

    lblSequenceName = K::label(grpParameters, "lblSequenceName", QStringLiteral("SEQUENCE NAME:"), {20, 13, 181, 35});
    cmbSeqNameList = FormParts::named<QComboBox>(grpParameters, QStringLiteral("cmbSeqNameList"));
    cmbSeqNameList->setGeometry(210, 10, 651, 38);
    cmbSeqNameList->addItem(QStringLiteral("SEQUENCE NAME 1"));
    lblService = K::label(grpParameters, "lblService", QStringLiteral("SERVICE:"), {21, 55, 101, 35});
    cmbService = K::serviceBox(grpParameters, {120, 55, 291, 38});
    cmbService->setEnabled(false);
    lblTolerance = K::label(grpParameters, "lblTolerance", QStringLiteral("TOLERANCE:"), {420, 55, 131, 35},
                            Qt::AlignRight | Qt::AlignVCenter);
    spnTolerance = K::toleranceBox(grpParameters, {560, 55, 90, 38});
    spnTolerance->setEnabled(false);
    lblHint = K::hint(grpParameters, {657, 55, 220, 41});
    lblTestReason = K::label(grpParameters, "lblTestReason", QStringLiteral("Test Reason:"), {20, 94, 131, 41});
    txtTestReason = noteField(grpParameters, "txtTestReason", {150, 100, 261, 30});
    lblPreTestNotes = K::label(grpParameters, "lblPreTestNotes", QStringLiteral("  User Notes:"), {410, 94, 131, 41});
    txtPreTestNotes = noteField(grpParameters, "txtPreTestNotes", {540, 100, 321, 30});

    grpTestSeq3_5 = FormParts::named<QGroupBox>(grpTestSequence, QStringLiteral("grpTestSeq3_5"));
    grpTestSeq3_5->setGeometry(40, 180, 850, 31);
    ThemeRole::setRole(grpTestSeq3_5, QStringLiteral("test"));
    lblIndex = K::heading(grpTestSeq3_5, "lblIndex", QStringLiteral("INDEX"), {0, -6, 90, 41}, false);
    lblTag = K::heading(grpTestSeq3_5, "lblTag", QStringLiteral("TAG"), {90, -6, 90, 41}, false);
    lblTestDescription =
        K::heading(grpTestSeq3_5, "lblTestDescription", QStringLiteral("TEST DESCRIPTION"), {360, 0, 281, 31}, false);

    scrollArea = K::rowArea(grpTestSequence, {40, 210, 881, 271}, &grpTestRowList, &grpAddButton, {850, 20});

    QWidget::setTabOrder(cmbSeqNameList, cmbService);
    QWidget::setTabOrder(cmbService, spnTolerance);
}
