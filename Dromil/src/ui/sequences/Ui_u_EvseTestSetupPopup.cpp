#include "Ui_u_EvseTestSetupPopup.h"

#include "Linux/ui/kit/FormParts.h"
#include "Linux/ui/popups/PopupFormKit.h"
#include "Linux/ui/theme/ThemeRole.h"
#include "ui/DromilTheme.h"

#include <QComboBox>
#include <QDialog>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTimeEdit>
#include <QVBoxLayout>
#include <QVector>

namespace {
QLabel* setupPopupLabel(QWidget* parent, const char* name, const QString& text, const QString& role = QString())
{
    QLabel* label = PopupFormKit::plainLabel(parent, name, text);
    if (!role.isEmpty())
        ThemeRole::setRole(label, role);
    return label;
}

QPushButton* setupPopupKey(QWidget* parent, const char* name, const QString& text)
{
    QPushButton* key = PopupFormKit::button(parent, name);
    key->setText(text);
    key->setMinimumSize(104, 48);
    key->setFocusPolicy(Qt::StrongFocus);
    // Its font comes with the role from the theme.
    ThemeRole::setRole(key, QStringLiteral("testSetupBtn"));
    return key;
}

// One width for the load page's fields, so that they stand in one column
// whether in the page's grid or in the load's group.
constexpr int fieldWidth = 180;
constexpr int columnSpacing = 12;

template <typename Field>
Field* setupPopupField(QWidget* parent, const char* name)
{
    auto* field = new Field(parent);
    field->setObjectName(QString::fromLatin1(name));
    field->setMinimumHeight(38);
    field->setFixedWidth(fieldWidth);
    return field;
}

// The load page's field labels, right-aligned in a column as wide as the
// widest of them in the sheet's font.
int labelColumnWidth(const QVector<QLabel*>& labels)
{
    int widest = 0;
    for (QLabel* label : labels) {
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        label->ensurePolished();
        widest = qMax(widest, label->sizeHint().width());
    }
    return widest;
}

QGridLayout* fieldGrid(QWidget* owner, int labelWidth)
{
    auto* grid = new QGridLayout(owner);
    grid->setHorizontalSpacing(columnSpacing);
    grid->setColumnMinimumWidth(0, labelWidth);
    return grid;
}
}

void Ui_u_EvseTestSetupPopup::setupUi(QDialog* popup)
{
    popup->setObjectName(QStringLiteral("u_EvseTestSetupPopup"));
    popup->setWindowTitle(QStringLiteral("Dialog"));
    popup->setMinimumSize(720, 380);
    DromilTheme::applyPopupLook(popup, QStringLiteral("u_EvseTestSetupPopup"));
    auto* column = FormParts::layout<QVBoxLayout>(popup, 20, 14, 20, 16, 10);

    lblTitle = setupPopupLabel(popup, "lblTitle", QStringLiteral("Evse Test Setup"), QStringLiteral("popupLabelTitle"));
    lblTitle->setAlignment(Qt::AlignCenter);
    column->addWidget(lblTitle);

    stackedWidget = FormParts::named<QStackedWidget>(popup, QStringLiteral("stackedWidget"));
    ThemeRole::setRole(stackedWidget, QStringLiteral("testSetupStckWdgt"));
    column->addWidget(stackedWidget, 1);

    testListPage = FormParts::named<QWidget>(stackedWidget, QStringLiteral("testListPage"));
    ThemeRole::setRole(testListPage, QStringLiteral("pageWidget"));
    auto* listColumn = new QVBoxLayout(testListPage);
    lblTestCategMsg = setupPopupLabel(testListPage, "lblTestCategMsg", QStringLiteral("Choose test category!"),
                                      QStringLiteral("lblMsg"));
    lblTestCategMsg->setAlignment(Qt::AlignCenter);
    cmbTestCategory = setupPopupField<QComboBox>(testListPage, "cmbTestCategory");
    cmbTestCategory->setFixedWidth(220);
    cmbTestCategory->addItems({QStringLiteral("NL"), QStringLiteral("SL"), QStringLiteral("LL"), QStringLiteral("FL"),
                               QStringLiteral("ADV"), QStringLiteral("GFCI"), QStringLiteral("DIODE"),
                               QStringLiteral("MITM")});
    lblTestCategNote = setupPopupLabel(testListPage, "lblTestCategNote", QString(), QStringLiteral("lblNote"));
    lblTestCategNote->setAlignment(Qt::AlignCenter);
    lblTestCategNote->setWordWrap(true);
    listColumn->addStretch(1);
    listColumn->addWidget(lblTestCategMsg);
    listColumn->addWidget(cmbTestCategory, 0, Qt::AlignHCenter);
    listColumn->addWidget(lblTestCategNote);
    listColumn->addStretch(1);
    stackedWidget->addWidget(testListPage);

    loadTestPage = FormParts::named<QWidget>(stackedWidget, QStringLiteral("loadTestPage"));
    ThemeRole::setRole(loadTestPage, QStringLiteral("pageWidget"));
    label = setupPopupLabel(loadTestPage, "label", QStringLiteral("Iteration:"));
    spbxIterations = setupPopupField<QSpinBox>(loadTestPage, "spbxIterations");
    spbxIterations->setMinimum(1);
    label_3 = setupPopupLabel(loadTestPage, "label_3", QStringLiteral("Time:"));
    timeEditTime = setupPopupField<QTimeEdit>(loadTestPage, "timeEditTime");
    timeEditTime->setDisplayFormat(QStringLiteral("h:mm:ss"));
    timeEditTime->setTime(QTime(0, 10, 0));
    label_5 = setupPopupLabel(loadTestPage, "label_5", QStringLiteral("Whichever comes first"),
                              QStringLiteral("lblTestSetupBlue"));
    label_4 = setupPopupLabel(loadTestPage, "label_4", QStringLiteral("Energy(kWh):"));
    dblSpbxEnergy = setupPopupField<QDoubleSpinBox>(loadTestPage, "dblSpbxEnergy");
    dblSpbxEnergy->setDecimals(3);
    dblSpbxEnergy->setValue(0.5);

    grpBxLoadInfo = FormParts::named<QGroupBox>(loadTestPage, QStringLiteral("grpBxLoadInfo"));
    DromilTheme::applyWidgetLook(grpBxLoadInfo, QStringLiteral("plainGroup"));
    label_2 = setupPopupLabel(grpBxLoadInfo, "label_2", QStringLiteral("Load:"));
    dblSpbxLoad = setupPopupField<QDoubleSpinBox>(grpBxLoadInfo, "dblSpbxLoad");
    loadUnit = setupPopupLabel(grpBxLoadInfo, "loadUnit", QStringLiteral("A"), QStringLiteral("lblAmpSign"));
    loadUnit->setEnabled(false);
    rdoAbsolute = new QRadioButton(QStringLiteral("Absolute"), grpBxLoadInfo);
    rdoAbsolute->setObjectName(QStringLiteral("rdoAbsolute"));
    rdoAbsolute->setAutoExclusive(false);
    rdoAbsolute->setChecked(true);
    rdoPercent = new QRadioButton(QStringLiteral("Percent"), grpBxLoadInfo);
    rdoPercent->setObjectName(QStringLiteral("rdoPercent"));
    rdoPercent->setAutoExclusive(false);

    // The load's row is a group of its own (hidden for the tests without a
    // load), laid out on the page's columns: its label and field stand
    // under the others.
    const int labelWidth = labelColumnWidth({label, label_3, label_4, label_2});
    auto* grid = fieldGrid(loadTestPage, labelWidth);
    // The group's own margin, which its style gives it, stands before its label.
    grpBxLoadInfo->ensurePolished();
    auto* loadRow = fieldGrid(grpBxLoadInfo, labelWidth - grpBxLoadInfo->contentsMargins().left());
    loadRow->setContentsMargins(0, 0, 0, 0);
    loadRow->addWidget(label_2, 0, 0);
    loadRow->addWidget(dblSpbxLoad, 0, 1);
    loadRow->addWidget(loadUnit, 0, 2);
    loadRow->addWidget(rdoAbsolute, 0, 3);
    loadRow->addWidget(rdoPercent, 0, 4);
    loadRow->setColumnStretch(5, 1);

    grid->addWidget(label, 0, 0);
    grid->addWidget(spbxIterations, 0, 1);
    grid->addWidget(label_3, 1, 0);
    grid->addWidget(timeEditTime, 1, 1);
    grid->addWidget(label_5, 2, 0, 1, 3, Qt::AlignHCenter);
    grid->addWidget(label_4, 3, 0);
    grid->addWidget(dblSpbxEnergy, 3, 1);
    grid->addWidget(grpBxLoadInfo, 4, 0, 1, 3);
    grid->setColumnStretch(2, 1);
    stackedWidget->addWidget(loadTestPage);

    auto* keys = new QHBoxLayout();
    btnBack = setupPopupKey(popup, "btnBack", QStringLiteral("BACK"));
    btnNext = setupPopupKey(popup, "btnNext", QStringLiteral("NEXT"));
    btnCancel = setupPopupKey(popup, "btnCancel", QStringLiteral("CANCEL"));
    keys->addStretch(1);
    keys->addWidget(btnBack);
    keys->addWidget(btnNext);
    keys->addWidget(btnCancel);
    keys->addStretch(1);
    column->addLayout(keys);
    lblPressButtons = setupPopupLabel(popup, "lblPressButtons", QStringLiteral("Press F1 (Back), F4 (Next) or F5 (Cancel)"),
                                      QStringLiteral("lblPressBtn"));
    lblPressButtons->setAlignment(Qt::AlignCenter);
    column->addWidget(lblPressButtons);

    QWidget::setTabOrder(cmbTestCategory, btnBack);
    QWidget::setTabOrder(btnBack, btnNext);
    QWidget::setTabOrder(btnNext, btnCancel);
    QWidget::setTabOrder(btnCancel, spbxIterations);
    QWidget::setTabOrder(spbxIterations, rdoAbsolute);
    QWidget::setTabOrder(rdoAbsolute, rdoPercent);
    QWidget::setTabOrder(rdoPercent, dblSpbxLoad);
    QWidget::setTabOrder(dblSpbxLoad, timeEditTime);
    QWidget::setTabOrder(timeEditTime, dblSpbxEnergy);
}
