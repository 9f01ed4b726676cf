/*
 * Places the plot host, the cycle caption and the cycle combo on the waveforms page and keeps
 * their pointers for the page class.
 */
#include "Ui_u_Waveforms.h"

#include "Linux/ui/kit/FormParts.h"
#include "ui/KevaruTheme.h"

#include <QComboBox>
#include <QLabel>
#include <QWidget>

void Ui_u_Waveforms::setupUi(QWidget* page)
{
    page->setObjectName(QStringLiteral("u_Waveforms"));
    page->resize(1000, 500);
    page->setMinimumSize(1000, 500);
    page->setWindowTitle(QStringLiteral("Form"));
    KevaruTheme::applyPageLook(page, QStringLiteral("u_Waveforms"));
    plotterWidget = FormParts::named<QWidget>(page, QStringLiteral("plotterWidget"));
    plotterWidget->setGeometry(9, 9, 981, 471);
    // Created after the plot host, which spans x 9 to 990 and so lies beneath; as later siblings
    // the caption and combo stay on top.
    lblCycles = new QLabel(QStringLiteral("Cycles:"), page);
    lblCycles->setObjectName(QStringLiteral("lblCycles"));
    lblCycles->setGeometry(877, 200, 101, 36);
    cmbCycles = FormParts::named<QComboBox>(page, QStringLiteral("cmbCycles"));
    cmbCycles->setGeometry(877, 240, 101, 38);
    cmbCycles->addItems({QStringLiteral("4"), QStringLiteral("2"), QStringLiteral("1")});
    // Index 1 is the entry "2", the count shown at first.
    cmbCycles->setCurrentIndex(1);
}
