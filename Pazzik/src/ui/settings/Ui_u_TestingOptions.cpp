#include "Ui_u_TestingOptions.h"

#include "Linux/ui/kit/FormParts.h"
#include "PazzikOptionForm.h"

#include <QGridLayout>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {
QRadioButton* testingChoice(QWidget* parent, const char* name, const QString& text, bool checked)
{
    QRadioButton* button = FormParts::choice(parent, QLatin1String(name), text, checked);
    button->setFixedWidth(170);
    return button;
}

QLabel* testingCaption(QWidget* parent, const char* name, const QString& text)
{
    QLabel* label = PazzikOptionForm::caption(parent, name, 300);
    label->setMinimumHeight(45);
    label->setText(text);
    return label;
}
}

void Ui_u_TestingOptions::setupUi(QWidget* page)
{
    QVBoxLayout* column = PazzikOptionForm::pageColumn(page, "u_TestingOptions");

    QGridLayout* beeper = PazzikOptionForm::group(page, column, "grpBeeper", "lblBeeperFunction", lblBeeperFunction, 115);
    QWidget* beeperBox = beeper->parentWidget();
    lblBeeperFunction->setText(QStringLiteral("BEEPER AND TITLE FLASHING FUNCTION"));
    beeper->setVerticalSpacing(0);
    lblBeeperSound = testingCaption(beeperBox, "lblBeeperSound", QStringLiteral("BEEPER SOUND:"));
    lblBeeperSound->setMinimumHeight(36);
    rdoBeeperOn = testingChoice(beeperBox, "rdoBeeperOn", QStringLiteral("ENCENDIDO"), true);
    rdoBeeperOff = testingChoice(beeperBox, "rdoBeeperOff", QStringLiteral("OFF"), false);
    lblTitleFlashing = testingCaption(beeperBox, "lblTitleFlashing", QStringLiteral("TITLE FLASHING:"));
    lblTitleFlashing->setMinimumHeight(36);
    rdoTitleFlashingOn = testingChoice(beeperBox, "rdoTitleFlashingOn", QStringLiteral("ON"), true);
    rdoTitleFlashingOff = testingChoice(beeperBox, "rdoTitleFlashingOff", QStringLiteral("OFF"), false);
    beeper->addWidget(lblBeeperSound, 0, 0);
    beeper->addWidget(rdoBeeperOn, 0, 1);
    beeper->addWidget(rdoBeeperOff, 0, 2);
    beeper->addWidget(lblTitleFlashing, 1, 0);
    beeper->addWidget(rdoTitleFlashingOn, 1, 1);
    beeper->addWidget(rdoTitleFlashingOff, 1, 2);
    beeper->setColumnStretch(3, 1);

    QGridLayout* format =
        PazzikOptionForm::group(page, column, "grpResFormat", "lblResultFormatTitle", lblResultFormatTitle, 115);
    QWidget* formatBox = format->parentWidget();
    lblResultFormatTitle->setText(QStringLiteral("RESULT FORMAT"));
    lblResultFormat = testingCaption(formatBox, "lblResultFormat", QStringLiteral("RESULT FORMAT:"));
    rdoErr = testingChoice(formatBox, "rdoErr", QStringLiteral("%ERROR"), true);
    rdoReg = testingChoice(formatBox, "rdoReg", QStringLiteral("%REG"), false);
    format->addWidget(lblResultFormat, 0, 0);
    format->addWidget(rdoErr, 0, 1);
    format->addWidget(rdoReg, 0, 2);
    format->setColumnStretch(3, 1);

    QGridLayout* notes = PazzikOptionForm::group(page, column, "grpTestNotes", "lblTestNotes", lblTestNotes, 115);
    QWidget* notesBox = notes->parentWidget();
    lblTestNotes->setText(QStringLiteral("TEST NOTES"));
    lblAskEndSequence = testingCaption(notesBox, "lblAskEndSequence", QStringLiteral("ASK AT END OF SEQUENCE:"));
    rdoEnablePostTestNotes = testingChoice(notesBox, "rdoEnablePostTestNotes", QStringLiteral("ON"), true);
    rdoDisablePostTestNotes = testingChoice(notesBox, "rdoDisablePostTestNotes", QStringLiteral("OFF"), false);
    notes->addWidget(lblAskEndSequence, 0, 0);
    notes->addWidget(rdoEnablePostTestNotes, 0, 1);
    notes->addWidget(rdoDisablePostTestNotes, 0, 2);
    notes->setColumnStretch(3, 1);
    column->addStretch(1);

    QWidget::setTabOrder(rdoBeeperOn, rdoBeeperOff);
    QWidget::setTabOrder(rdoBeeperOff, rdoTitleFlashingOn);
    QWidget::setTabOrder(rdoTitleFlashingOn, rdoTitleFlashingOff);
    QWidget::setTabOrder(rdoTitleFlashingOff, rdoErr);
    QWidget::setTabOrder(rdoErr, rdoReg);
    QWidget::setTabOrder(rdoReg, rdoEnablePostTestNotes);
    QWidget::setTabOrder(rdoEnablePostTestNotes, rdoDisablePostTestNotes);
}
