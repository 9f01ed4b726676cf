/*
 * Lays out a dialog as a stack of two pages: an entry form with date, due date and user, and a
 * yes/no question. Most of the pointers it fills are inherited from ResetCalibrationDateFields, so
 * code written against that base can work with this layout; the two warning labels are this form's
 * own. Both pages exist from the start, and moving between them means changing the index of the
 * stack. The buttons are created here but not connected to anything.
 */
#include "Ui_u_ResetCalibrationDate.h"

#include "Linux/ui/kit/FormParts.h"
#include "Linux/ui/kit/FormSection.h"
#include "ui/KevaruTheme.h"
#include "ui/KevaruFormParts.h"

#include <QDateEdit>
#include <QDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {
// Shared by the ribbons above and below the question, so the two always read the same. The leading
// blanks are part of the label text. The warning on the entry page has its own string without
// them.
const QString warning = QStringLiteral("     WARNING YOU ARE CHANGING CALIBRATION DATE!");

// Used for all four buttons, which gives both pages the same minimum button size of 100 x 40.
QPushButton* button(QWidget* parent, const char* name, const QString& text)
{
    auto* btn = new QPushButton(text, parent);
    btn->setObjectName(QLatin1String(name));
    btn->setMinimumSize(100, 40);
    return btn;
}
}

// Overrides the base's virtual method, so a caller that holds the form as
// ResetCalibrationDateFields still gets this layout.
void Ui_u_ResetCalibrationDate::setupUi(QDialog* dialog)
{
    dialog->setObjectName(QStringLiteral("u_ResetCalibrationDate"));
    dialog->setWindowTitle(QStringLiteral("Dialog"));
    dialog->resize(633, 328);
    KevaruTheme::applyPopupLook(dialog, QStringLiteral("u_ResetCalibrationDate"));
    auto* outer = new QVBoxLayout(dialog);
    outer->setContentsMargins(6, 6, 6, 6);
    // Has to exist before the pages are finished, because each one is handed over to it at the end
    // of its block.
    stackedWidget = FormParts::named<QStackedWidget>(dialog, QStringLiteral("stackedWidget"));
    outer->addWidget(stackedWidget);

    // Created without a parent; the addWidget call on the stack takes ownership of it. Its
    // children already hang on the page and move along with it.
    pageForm = new QWidget();
    pageForm->setObjectName(QStringLiteral("pageForm"));
    auto* formColumn = new QVBoxLayout(pageForm);
    formColumn->setContentsMargins(0, 0, 0, 0);
    lblMetCalibRibbon = FormSection::title(pageForm, "lblMetCalibRibbon", QStringLiteral("METROLOGY CALIBRATION"));
    formColumn->addWidget(lblMetCalibRibbon);
    grpMetCalib = FormSection::create(pageForm, "grpMetCalib");
    formColumn->addWidget(grpMetCalib);
    auto* grid = new QGridLayout(grpMetCalib);
    lblDateCalibrated = KevaruFormParts::caption(grpMetCalib, "lblDateCalibrated", QStringLiteral("Date Calibrated:"));
    dateMetCalibrated = FormParts::named<QDateEdit>(grpMetCalib, QStringLiteral("dateMetCalibrated"));
    // Month first with leading zeros, the same pattern as on the calibration page: 5 March 2024
    // reads 03/05/2024.
    dateMetCalibrated->setDisplayFormat(QStringLiteral("MM/dd/yyyy"));
    dateMetCalibrated->setAlignment(Qt::AlignCenter);
    dateMetCalibrated->setMinimumHeight(36);
    lblMetDueDate = KevaruFormParts::caption(grpMetCalib, "lblMetDueDate", QStringLiteral("Calibration Due Date:"));
    // The due date is made with shownField, like the displayed values of the other pages, while
    // the date and the user are plain input widgets.
    txtMetDueDate = KevaruFormParts::shownField(grpMetCalib, "txtMetDueDate");
    lblMetCalUser = KevaruFormParts::caption(grpMetCalib, "lblMetCalUser", QStringLiteral("Calibrated By:"));
    txtMetCalUser = FormParts::named<QLineEdit>(grpMetCalib, QStringLiteral("txtMetCalUser"));
    txtMetCalUser->setAlignment(Qt::AlignCenter);
    txtMetCalUser->setMinimumHeight(36);
    grid->addWidget(lblDateCalibrated, 0, 0);
    grid->addWidget(dateMetCalibrated, 0, 1);
    grid->addWidget(lblMetDueDate, 1, 0);
    grid->addWidget(txtMetDueDate, 1, 1);
    grid->addWidget(lblMetCalUser, 2, 0);
    grid->addWidget(txtMetCalUser, 2, 1);
    warninigTxt = FormParts::named<QLabel>(pageForm, QStringLiteral("warninigTxt"));
    // The text set below carries HTML tags. Naming the format makes the label render them without
    // having to guess from the content.
    warninigTxt->setTextFormat(Qt::RichText);
    warninigTxt->setAlignment(Qt::AlignCenter);
    warninigTxt->setText(QStringLiteral("<p>%1</p>").arg(KevaruTheme::richText(
        QStringLiteral("WARNING YOU ARE CHANGING CALIBRATION DATE!"), QStringLiteral("accent"), QStringLiteral("bodySize"),
        QStringLiteral("sans"), 600)));
    formColumn->addWidget(warninigTxt);
    auto* formButtons = new QHBoxLayout();
    btnCancel = button(pageForm, "btnCancel", QStringLiteral("CANCEL"));
    btnSave = button(pageForm, "btnSave", QStringLiteral("SAVE"));
    formButtons->addWidget(btnCancel);
    // The stretch between the buttons pushes CANCEL to the left edge and SAVE to the right. YES
    // and NO are kept apart in the same way.
    formButtons->addStretch(1);
    formButtons->addWidget(btnSave);
    formColumn->addLayout(formButtons);
    // First page added, so it gets index 0. The question page follows as index 1, and code that
    // switches by index depends on this order.
    stackedWidget->addWidget(pageForm);

    pageYesNo = new QWidget();
    pageYesNo->setObjectName(QStringLiteral("pageYesNo"));
    auto* yesNoColumn = new QVBoxLayout(pageYesNo);
    yesNoColumn->setContentsMargins(0, 0, 0, 0);
    grpYesNo = FormSection::create(pageYesNo, "grpYesNo");
    yesNoColumn->addWidget(grpYesNo);
    auto* inner = new QVBoxLayout(grpYesNo);
    // Without margins the two ribbons reach the edges of the group. The button row sets its own
    // side margins of 10 to make up for that.
    inner->setContentsMargins(0, 0, 0, 0);
    lblRibbonYesNo = FormSection::title(grpYesNo, "lblRibbonYesNo", warning);
    inner->addWidget(lblRibbonYesNo);
    lblWarningText = FormParts::named<QLabel>(grpYesNo, QStringLiteral("lblWarningText"));
    lblWarningText->setTextFormat(Qt::RichText);
    lblWarningText->setAlignment(Qt::AlignCenter);
    QString lines;
    // Each part of the question becomes a centred paragraph of its own, so the line breaks are
    // fixed and do not depend on the width of the dialog.
    for (const QString& line : {QStringLiteral("ARE YOU SURE YOU WANT "), QStringLiteral("TO CHANGE"),
                                QStringLiteral("CALIBRATION DATE!")})
        lines += QStringLiteral("<p align=\"center\">%1</p>")
                     .arg(KevaruTheme::richText(line, QStringLiteral("accent"), QStringLiteral("warningSize")));
    lblWarningText->setText(lines);
    // The stretch factor of 1 gives the question the spare height, which holds one ribbon at the
    // top and the other at the bottom.
    inner->addWidget(lblWarningText, 1);
    auto* yesNoButtons = new QHBoxLayout();
    yesNoButtons->setContentsMargins(10, 0, 10, 0);
    btnYes = button(grpYesNo, "btnYes", QStringLiteral("YES"));
    btnNo = button(grpYesNo, "btnNo", QStringLiteral("NO"));
    yesNoButtons->addWidget(btnYes);
    yesNoButtons->addStretch(1);
    yesNoButtons->addWidget(btnNo);
    inner->addLayout(yesNoButtons);
    lblWarning = FormSection::title(grpYesNo, "lblWarning", warning);
    inner->addWidget(lblWarning);
    stackedWidget->addWidget(pageYesNo);
    // The dialog opens on the entry page; the question has to be reached from there.
    stackedWidget->setCurrentIndex(0);
}
