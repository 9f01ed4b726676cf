/*
 * Shows a pulse count and flashes a picture when the count changes. The spin box doubles as the
 * memory of the last count, which setPulses compares with the new one before it lights the picture
 * and starts the timer that puts it out.
 */
#include "u_PulseAlignCheck.h"

#include <QCheckBox>
#include <QPushButton>
#include <QSpinBox>
#include <QTimer>

u_PulseAlignCheck::u_PulseAlignCheck(QWidget* parent, const Ui_u_PulseAlignCheck::Shape& shape)
    : Iu_Popup(parent), ui(new Ui_u_PulseAlignCheck), blinkTimer(new QTimer(this))
{
    ui->setupUi(this, shape);
    installKeypadFilter();
    setFirstFocus(ui->btnDone);
    setPulses(0);
    blinkTimer->setSingleShot(true);
    connect(ui->btnDone, &QPushButton::clicked, this, &QDialog::accept);
    connect(blinkTimer, &QTimer::timeout, this, [this] { ui->chkImage->setChecked(false); });
}

u_PulseAlignCheck::~u_PulseAlignCheck()
{
    delete ui;
}

void u_PulseAlignCheck::setPulses(qint32 pulses)
{
    if (pulses == ui->spnPulses->value())
        return;
    ui->spnPulses->setValue(pulses);
    ui->chkImage->setChecked(true);
    // Starting a running timer begins its interval anew: changes at 0 and 150 ms keep the picture
    // lit until 350 ms.
    blinkTimer->start(blinkMs);
}

qint32 u_PulseAlignCheck::pulses() const
{
    return ui->spnPulses->value();
}

bool u_PulseAlignCheck::isLit() const
{
    return ui->chkImage->isChecked();
}

void u_PulseAlignCheck::processKeyEvent(qint32 key)
{
    if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_PageUp)
        ui->btnDone->click();
}
