#include "Ui_u_SequenceSelector.h"

#include "Linux/ui/kit/FormParts.h"
#include "Linux/ui/theme/ThemeRole.h"
#include "ui/DromilTheme.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {
QLabel* selectorLabel(QWidget* parent, const char* name, const QString& text, const QRect& geometry,
                      const QString& role = QString())
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setGeometry(geometry);
    if (!role.isEmpty())
        ThemeRole::setRole(label, role);
    return label;
}
}

void Ui_u_SequenceSelector::setupUi(QWidget* page)
{
    page->setObjectName(QStringLiteral("u_SequenceSelector"));
    page->resize(1000, 500);
    page->setMinimumSize(1000, 500);
    DromilTheme::applyPageLook(page, QStringLiteral("sequences"));

    grpTestSequence = FormParts::named<QGroupBox>(page, QStringLiteral("grpTestSequence"));
    grpTestSequence->setGeometry(10, 4, 980, 492);
    lblTestSequence = selectorLabel(grpTestSequence, "lblTestSequence", QStringLiteral("TEST SEQUENCE SETUP"),
                                    QRect(0, 0, 980, 34), QStringLiteral("banner"));
    lblTestSequence->setAlignment(Qt::AlignCenter);

    grpParameters = FormParts::named<QGroupBox>(grpTestSequence, QStringLiteral("grpParameters"));
    // Two rows: the name has the row's width, so that the shipped sequences'
    // names show whole.
    grpParameters->setGeometry(10, 40, 960, 102);
    ThemeRole::setRole(grpParameters, QStringLiteral("testParam"));
    DromilTheme::applyWidgetLook(grpParameters, QStringLiteral("sequenceParameters"));
    lblSequenceName = selectorLabel(grpParameters, "lblSequenceName", QStringLiteral("SEQUENCE NAME:"),
                                    QRect(6, 8, 150, 40));
    cmbSeqNameList = FormParts::named<QComboBox>(grpParameters, QStringLiteral("cmbSeqNameList"));
    cmbSeqNameList->setGeometry(158, 8, 792, 40);
    cmbSeqNameList->addItem(QStringLiteral("SEQUENCE NAME 1"));
    lblChargerType = selectorLabel(grpParameters, "lblChargerType", QStringLiteral("CHARGER TYPE:"),
                                   QRect(6, 54, 150, 40));
    cmbService = FormParts::named<QComboBox>(grpParameters, QStringLiteral("cmbService"));
    cmbService->setGeometry(158, 54, 110, 40);
    cmbService->addItems({QStringLiteral("AC"), QStringLiteral("DC")});
    cmbService->setEnabled(false);
    lblTolerance = selectorLabel(grpParameters, "lblTolerance", QStringLiteral("TOLERANCE:"), QRect(680, 54, 116, 40));
    lblTolerance->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    spnTolerance = FormParts::named<QDoubleSpinBox>(grpParameters, QStringLiteral("spnTolerance"));
    spnTolerance->setGeometry(800, 54, 150, 40);
    spnTolerance->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    spnTolerance->setDecimals(1);
    spnTolerance->setSuffix(QStringLiteral(" %"));
    spnTolerance->setValue(1);
    spnTolerance->setEnabled(false);

    const QString column = QStringLiteral("columnName");
    auto header = [&](const char* name, const QString& text, int x, int width) {
        QLabel* label = selectorLabel(grpTestSequence, name, text, QRect(x, 146, width, 44), column);
        label->setAlignment(Qt::AlignCenter);
        return label;
    };
    lblIndex = header("lblIndex", QStringLiteral("INDEX"), 28, 64);
    lblTestType = header("lblTestType", QStringLiteral("TEST TYPE"), 100, 200);
    lblNumOfTests = header("lblNumOfTests", QStringLiteral("NUM \nof TESTS"), 308, 90);
    lblLoad = header("lblLoad", QStringLiteral("LOAD"), 404, 130);
    lblTime = header("lblTime", QStringLiteral("TIME"), 540, 110);
    lblEnergy = header("lblEnergy", QStringLiteral("ENERGY\n(kWH)"), 656, 100);

    scrollArea = FormParts::named<QScrollArea>(grpTestSequence, QStringLiteral("scrollArea"));
    scrollArea->setGeometry(10, 192, 960, 294);
    scrollArea->setFocusPolicy(Qt::NoFocus);
    scrollArea->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    scrollArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scrollArea->setWidgetResizable(true);
    grpTestRowList = new QWidget();
    grpTestRowList->setObjectName(QStringLiteral("grpTestRowList"));
    ThemeRole::setRole(grpTestRowList, QStringLiteral("testList"));
    verticalLayout = FormParts::named<QVBoxLayout>(grpTestRowList, QStringLiteral("verticalLayout"));
    verticalLayout->setContentsMargins(12, 6, 6, 6);
    grpAddButton = FormParts::named<QGroupBox>(grpTestRowList, QStringLiteral("grpAddButton"));
    grpAddButton->setFixedSize(850, 52);
    ThemeRole::setRole(grpAddButton, QStringLiteral("test"));
    verticalLayout->addWidget(grpAddButton);
    scrollArea->setWidget(grpTestRowList);

    QWidget::setTabOrder(cmbSeqNameList, cmbService);
    QWidget::setTabOrder(cmbService, spnTolerance);
}
