/*
 * Builds the page as one column: two titled boxes with a caption and a text field each, then a
 * centred note row. nameSection makes each box and hands its title, caption and field back through
 * pointer arguments, which setupUi aims at the form's own members. The boxes differ only in names
 * and texts, so a layout change in nameSection reaches both.
 */
#include "Ui_u_UserInfo.h"

#include "Linux/ui/kit/FormParts.h"
#include "Linux/ui/theme/ThemeRole.h"
#include "ui/KevaruTheme.h"
#include "Linux/ui/kit/FormSection.h"
#include "ui/KevaruFormParts.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {
QLineEdit* nameField(QWidget* parent, const char* name)
{
    QLineEdit* field = FormParts::textEntry(parent, QLatin1String(name), 64);
    field->setMinimumSize(160, 38);
    return field;
}

// Returns the box and writes the other three widgets through titleLabel, captionLabel and field.
// These are written without a check, so none of them may be null.
QGroupBox* nameSection(QWidget* page, const char* boxName, const char* titleName, const QString& title,
                       const char* labelName, const QString& label, QLineEdit** field, const char* fieldName,
                       QLabel** titleLabel, QLabel** captionLabel)
{
    QGroupBox* box = FormSection::create(page, boxName);
    *titleLabel = FormSection::title(box, titleName, title);
    QGridLayout* grid = FormSection::titleOverGrid(box, *titleLabel);
    grid->setContentsMargins(14, 14, 14, 16);
    *captionLabel = KevaruFormParts::caption(box, labelName, label);
    *field = nameField(box, fieldName);
    grid->addWidget(*captionLabel, 1, 0);
    grid->addWidget(*field, 1, 1);
    // Spare width is shared 2:4:1 and column 2 holds no widget. Of 700 pixels, spacing aside,
    // about 200 go to the caption, 400 to the field and 100 stay blank on the right.
    grid->setColumnStretch(0, 2);
    grid->setColumnStretch(1, 4);
    grid->setColumnStretch(2, 1);
    return box;
}
}

void Ui_u_UserInfo::setupUi(QWidget* page)
{
    auto* column = KevaruFormParts::pageColumn(page, QStringLiteral("u_UserInfo"));
    column->setSpacing(14);
    grpUserName = nameSection(page, "grpUserName", "lblUserNameTitle", QStringLiteral("USER NAME"), "lblUserName",
                              QStringLiteral("USER NAME:"), &txtUserName, "txtUserName", &lblUserNameTitle, &lblUserName);
    grpSysName = nameSection(page, "grpSysName", "lblSysNameTitle", QStringLiteral("SYSTEM NAME"), "lblSysName",
                             QStringLiteral("SYSTEM NAME:"), &txtSysName, "txtSysName", &lblSysNameTitle, &lblSysName);
    column->addWidget(grpUserName);
    column->addWidget(grpSysName);

    grpWarning = FormParts::named<QGroupBox>(page, QStringLiteral("grpWarning"));
    ThemeRole::setRole(grpWarning, QStringLiteral("plainGroup"));
    auto* warningRow = new QHBoxLayout(grpWarning);
    lblNote = new QLabel(QStringLiteral("NOTE:"), grpWarning);
    lblNote->setObjectName(QStringLiteral("lblNote"));
    lblNote->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    ThemeRole::setRole(lblNote, QStringLiteral("noteTag"));
    lblWarning = FormParts::named<QLabel>(grpWarning, QStringLiteral("lblWarning"));
    // The format is fixed as rich text so that the string from richText is rendered as markup
    // without relying on Qt's automatic detection.
    lblWarning->setTextFormat(Qt::RichText);
    ThemeRole::setRole(lblWarning, QStringLiteral("noteText"));
    lblWarning->setText(KevaruTheme::richText(QStringLiteral("ANY UNSAVED CHANGES WOULD BE DISCARDED"), QStringLiteral("accent")));
    // Equal stretches at both ends of the row keep the note centred.
    warningRow->addStretch(1);
    warningRow->addWidget(lblNote);
    warningRow->addWidget(lblWarning);
    warningRow->addStretch(1);
    column->addWidget(grpWarning);
    // The last stretch takes the spare height, so the boxes stay together at the top.
    column->addStretch(1);
    // Both fields must exist by now, so this comes after the two nameSection calls.
    QWidget::setTabOrder(txtUserName, txtSysName);
}
