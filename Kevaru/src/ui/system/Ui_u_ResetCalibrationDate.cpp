#include "Ui_u_ResetCalibrationDate.h"

#include "ui/KevaruStyleSheets.h"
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
const QString popupRules = QStringLiteral(R"(
QStackedWidget { border: none; }
QLabel { font: bold 14pt "Liberation Sans"; }
QLineEdit, QDateEdit { font: bold 14pt "Liberation Sans"; min-height: 36px; }
QPushButton { font: bold 14pt "Liberation Sans"; min-width: 100px; min-height: 40px; }
)");
const QString warning = QStringLiteral("     WARNING YOU ARE CHANGING CALIBRATION DATE!");

QPushButton* button(QWidget* parent, const char* name, const QString& text)
{
    auto* btn = new QPushButton(text, parent);
    btn->setObjectName(QLatin1String(name));
    btn->setMinimumSize(100, 40);
    return btn;
}
}

void Ui_u_ResetCalibrationDate::setupUi(QDialog* dialog)
{
    dialog->setObjectName(QStringLiteral("u_ResetCalibrationDate"));
    dialog->setWindowTitle(QStringLiteral("Dialog"));
    dialog->resize(633, 328);
    dialog->setStyleSheet(KevaruStyleSheets::popup() + popupRules);
    auto* outer = new QVBoxLayout(dialog);
    outer->setContentsMargins(6, 6, 6, 6);
    stackedWidget = new QStackedWidget(dialog);
    stackedWidget->setObjectName(QStringLiteral("stackedWidget"));
    outer->addWidget(stackedWidget);

    pageForm = new QWidget();
    pageForm->setObjectName(QStringLiteral("pageForm"));
    auto* formColumn = new QVBoxLayout(pageForm);
    formColumn->setContentsMargins(0, 0, 0, 0);
    lblMetCalibRibbon = KevaruFormParts::ribbon(pageForm, "lblMetCalibRibbon", QStringLiteral("METROLOGY CALIBRATION"));
    formColumn->addWidget(lblMetCalibRibbon);
    grpMetCalib = KevaruFormParts::section(pageForm, "grpMetCalib");
    formColumn->addWidget(grpMetCalib);
    auto* grid = new QGridLayout(grpMetCalib);
    lblDateCalibrated = KevaruFormParts::caption(grpMetCalib, "lblDateCalibrated", QStringLiteral("Date Calibrated:"));
    dateMetCalibrated = new QDateEdit(grpMetCalib);
    dateMetCalibrated->setObjectName(QStringLiteral("dateMetCalibrated"));
    dateMetCalibrated->setDisplayFormat(QStringLiteral("MM/dd/yyyy"));
    dateMetCalibrated->setAlignment(Qt::AlignCenter);
    dateMetCalibrated->setMinimumHeight(36);
    lblMetDueDate = KevaruFormParts::caption(grpMetCalib, "lblMetDueDate", QStringLiteral("Calibration Due Date:"));
    txtMetDueDate = KevaruFormParts::shownField(grpMetCalib, "txtMetDueDate");
    lblMetCalUser = KevaruFormParts::caption(grpMetCalib, "lblMetCalUser", QStringLiteral("Calibrated By:"));
    txtMetCalUser = new QLineEdit(grpMetCalib);
    txtMetCalUser->setObjectName(QStringLiteral("txtMetCalUser"));
    txtMetCalUser->setAlignment(Qt::AlignCenter);
    txtMetCalUser->setMinimumHeight(36);
    grid->addWidget(lblDateCalibrated, 0, 0);
    grid->addWidget(dateMetCalibrated, 0, 1);
    grid->addWidget(lblMetDueDate, 1, 0);
    grid->addWidget(txtMetDueDate, 1, 1);
    grid->addWidget(lblMetCalUser, 2, 0);
    grid->addWidget(txtMetCalUser, 2, 1);
    warninigTxt = new QLabel(pageForm);
    warninigTxt->setObjectName(QStringLiteral("warninigTxt"));
    warninigTxt->setTextFormat(Qt::RichText);
    warninigTxt->setAlignment(Qt::AlignCenter);
    warninigTxt->setText(QStringLiteral(
        "<p><span style=\"font-family:'Liberation Sans'; font-size:15pt; font-weight:600; color:#ff0000;\">"
        "WARNING YOU ARE CHANGING CALIBRATION DATE!</span></p>"));
    formColumn->addWidget(warninigTxt);
    auto* formButtons = new QHBoxLayout();
    btnCancel = button(pageForm, "btnCancel", QStringLiteral("CANCEL"));
    btnSave = button(pageForm, "btnSave", QStringLiteral("SAVE"));
    formButtons->addWidget(btnCancel);
    formButtons->addStretch(1);
    formButtons->addWidget(btnSave);
    formColumn->addLayout(formButtons);
    stackedWidget->addWidget(pageForm);

    pageYesNo = new QWidget();
    pageYesNo->setObjectName(QStringLiteral("pageYesNo"));
    auto* yesNoColumn = new QVBoxLayout(pageYesNo);
    yesNoColumn->setContentsMargins(0, 0, 0, 0);
    grpYesNo = KevaruFormParts::section(pageYesNo, "grpYesNo");
    yesNoColumn->addWidget(grpYesNo);
    auto* inner = new QVBoxLayout(grpYesNo);
    inner->setContentsMargins(0, 0, 0, 0);
    lblRibbonYesNo = KevaruFormParts::ribbon(grpYesNo, "lblRibbonYesNo", warning);
    inner->addWidget(lblRibbonYesNo);
    lblWarningText = new QLabel(grpYesNo);
    lblWarningText->setObjectName(QStringLiteral("lblWarningText"));
    lblWarningText->setTextFormat(Qt::RichText);
    lblWarningText->setAlignment(Qt::AlignCenter);
    lblWarningText->setText(QStringLiteral(
        "<p align=\"center\"><span style=\"font-size:24pt; color:#ff0000;\">ARE YOU SURE YOU WANT </span></p>"
        "<p align=\"center\"><span style=\"font-size:24pt; color:#ff0000;\">TO CHANGE</span></p>"
        "<p align=\"center\"><span style=\"font-size:24pt; color:#ff0000;\">CALIBRATION DATE!</span></p>"));
    inner->addWidget(lblWarningText, 1);
    auto* yesNoButtons = new QHBoxLayout();
    yesNoButtons->setContentsMargins(10, 0, 10, 0);
    btnYes = button(grpYesNo, "btnYes", QStringLiteral("YES"));
    btnNo = button(grpYesNo, "btnNo", QStringLiteral("NO"));
    yesNoButtons->addWidget(btnYes);
    yesNoButtons->addStretch(1);
    yesNoButtons->addWidget(btnNo);
    inner->addLayout(yesNoButtons);
    lblWarning = KevaruFormParts::ribbon(grpYesNo, "lblWarning", warning);
    inner->addWidget(lblWarning);
    stackedWidget->addWidget(pageYesNo);
    stackedWidget->setCurrentIndex(0);
}
