/*
 * Lays out a popup of two stacked pages on fixed coordinates: page 0 takes the calibration date
 * and user, page 1 shows a warning with yes and no buttons. The widgets are stored in fields
 * inherited from ResetCalibrationDateFields. Nothing is connected in this form; it builds the
 * pages and starts on page 0.
 */
#include "Ui_u_ResetCalibrationDate.h"

#include "Linux/ui/kit/FormParts.h"
#include "Linux/ui/popups/PopupFormKit.h"
#include "Linux/ui/theme/ThemeRole.h"
#include "ui/PazzikTheme.h"

#include <QDateEdit>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>

namespace {
QLabel* resetCaption(QWidget* parent, const char* name, const QRect& at)
{
    return FormParts::label(parent, QLatin1String(name), QString(), Qt::AlignRight | Qt::AlignVCenter, at);
}
}

void Ui_u_ResetCalibrationDate::setupUi(QDialog* dialog)
{
    dialog->setObjectName(QStringLiteral("u_ResetCalibrationDate"));
    dialog->resize(636, 328);
    dialog->setWindowTitle(QStringLiteral("Dialog"));
    PazzikTheme::applyPopupLook(dialog, QStringLiteral("u_ResetCalibrationDate"));
    stackedWidget = FormParts::named<QStackedWidget>(dialog, QStringLiteral("stackedWidget"));
    stackedWidget->setGeometry(0, 0, 636, 328);

    // Both pages are made without a parent, and addWidget passes them to the stack. Their order
    // there gives the index: pageForm 0, pageYesNo 1.
    pageForm = new QWidget();
    pageForm->setObjectName(QStringLiteral("pageForm"));
    lblMetCalibRibbon = FormParts::named<QLabel>(pageForm, QStringLiteral("lblMetCalibRibbon"));
    lblMetCalibRibbon->setGeometry(10, 10, 616, 34);
    ThemeRole::setRole(lblMetCalibRibbon, QStringLiteral("ribbon"));
    lblDateCalibrated = resetCaption(pageForm, "lblDateCalibrated", QRect(10, 64, 240, 40));
    lblMetDueDate = resetCaption(pageForm, "lblMetDueDate", QRect(10, 124, 240, 40));
    lblMetCalUser = resetCaption(pageForm, "lblMetCalUser", QRect(10, 184, 240, 40));
    grpMetCalib = FormParts::named<QGroupBox>(pageForm, QStringLiteral("grpMetCalib"));
    // Fields inside the group are placed relative to it, the captions relative to the page. The
    // date field at y = 10 sits at 54 + 10 = 64, level with lblDateCalibrated; 70 and 130 give 124
    // and 184 likewise. Moving the group means moving the captions.
    grpMetCalib->setGeometry(260, 54, 360, 186);
    dateMetCalibrated = FormParts::named<QDateEdit>(grpMetCalib, QStringLiteral("dateMetCalibrated"));
    dateMetCalibrated->setGeometry(10, 10, 340, 40);
    dateMetCalibrated->setDisplayFormat(QStringLiteral("MM/dd/yyyy"));
    dateMetCalibrated->setButtonSymbols(QAbstractSpinBox::NoButtons);
    txtMetDueDate = FormParts::named<QLineEdit>(grpMetCalib, QStringLiteral("txtMetDueDate"));
    txtMetDueDate->setGeometry(10, 70, 340, 40);
    txtMetDueDate->setMinimumHeight(36);
    // The due date can't be typed or reached by focus; the date and user fields above and below
    // stay editable.
    txtMetDueDate->setReadOnly(true);
    txtMetDueDate->setFocusPolicy(Qt::NoFocus);
    txtMetCalUser = FormParts::named<QLineEdit>(grpMetCalib, QStringLiteral("txtMetCalUser"));
    txtMetCalUser->setGeometry(10, 130, 340, 40);
    txtMetCalUser->setMinimumHeight(36);
    btnCancel = PopupFormKit::button(pageForm, "btnCancel", QRect(330, 264, 130, 44));
    btnSave = PopupFormKit::button(pageForm, "btnSave", QRect(480, 264, 130, 44));
    stackedWidget->addWidget(pageForm);

    pageYesNo = new QWidget();
    pageYesNo->setObjectName(QStringLiteral("pageYesNo"));
    lblRibbonYesNo = FormParts::named<QLabel>(pageYesNo, QStringLiteral("lblRibbonYesNo"));
    lblRibbonYesNo->setGeometry(10, 10, 616, 34);
    lblRibbonYesNo->setAlignment(Qt::AlignCenter);
    ThemeRole::setRole(lblRibbonYesNo, QStringLiteral("ribbonCentred"));
    grpYesNo = FormParts::named<QGroupBox>(pageYesNo, QStringLiteral("grpYesNo"));
    grpYesNo->setGeometry(10, 54, 616, 196);
    lblWarningText = FormParts::named<QLabel>(grpYesNo, QStringLiteral("lblWarningText"));
    lblWarningText->setGeometry(10, 10, 596, 176);
    // Text set here is read as markup, so special characters in plain text need escaping.
    lblWarningText->setTextFormat(Qt::RichText);
    lblWarningText->setAlignment(Qt::AlignCenter);
    // Yes takes the place of Cancel and No that of Save, so a second press on the same spot after
    // Save meets No.
    btnYes = PopupFormKit::button(pageYesNo, "btnYes", QRect(330, 264, 130, 44));
    btnNo = PopupFormKit::button(pageYesNo, "btnNo", QRect(480, 264, 130, 44));
    stackedWidget->addWidget(pageYesNo);
    stackedWidget->setCurrentIndex(0);
}
