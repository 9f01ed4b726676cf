/*
 * Builds the widgets of a page with one tab of four captioned, read-only fields. The row lambda
 * makes a caption and its field and stores them in the public members, which u_CalibrationInfo
 * later fills with texts and values. setupUi has to run before those members are used.
 */
#include "Ui_u_CalibrationInfo.h"

#include "Linux/ui/kit/FormParts.h"
#include "ui/PazzikTheme.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QVBoxLayout>
#include <QWidget>

void Ui_u_CalibrationInfo::setupUi(QWidget* page)
{
    page->setObjectName(QStringLiteral("u_CalibrationInfo"));
    page->setMinimumSize(800, 385);
    page->setMaximumSize(1000, 500);
    PazzikTheme::applyPageLook(page, QString());
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(20, 10, 20, 10);
    tabWidget = FormParts::named<QTabWidget>(page, QStringLiteral("tabWidget"));
    // Made without a parent; addTab below hands it to the tab widget, which then deletes it.
    calDate = new QWidget();
    calDate->setObjectName(QStringLiteral("calDate"));
    auto* rows = new QFormLayout(calDate);
    rows->setContentsMargins(30, 30, 30, 30);
    rows->setVerticalSpacing(16);
    rows->setLabelAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // The pointers come by reference, so the new widgets land in the members named in the call;
    // calls add rows from top to bottom.
    const auto row = [&](QLabel*& label, const char* labelName, QLineEdit*& field, const char* fieldName) {
        label = FormParts::named<QLabel>(calDate, QLatin1String(labelName));
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        label->setMinimumWidth(300);
        field = FormParts::named<QLineEdit>(calDate, QLatin1String(fieldName));
        field->setReadOnly(true);
        field->setFocusPolicy(Qt::NoFocus);
        field->setAlignment(Qt::AlignCenter);
        field->setMinimumHeight(36);
        field->setMaximumWidth(380);
        rows->addRow(label, field);
    };
    row(lblMetCalibrated, "lblMetCalibrated", txtMetCalibrated, "txtMetCalibrated");
    row(lblMetDueDate, "lblMetDueDate", txtMetDueDate, "txtMetDueDate");
    row(lblModel, "lblModel", txtModel, "txtModel");
    row(lblSerialNumber, "lblSerialNumber", txtSerialNumber, "txtSerialNumber");
    // The title stays empty until u_CalibrationInfo::retranslateUI sets it at index 0.
    tabWidget->addTab(calDate, QString());
    column->addWidget(tabWidget);
}
