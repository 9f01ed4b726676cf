#include "u_EvseTestResultPopup.h"

#include "ui/forms/Ui_u_ReplyPopup.h"

#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QPushButton>

namespace {
QDoubleSpinBox* readingBox(QWidget* parent, const char* name, int decimals, const QString& suffix)
{
    auto* box = new QDoubleSpinBox(parent);
    box->setObjectName(QLatin1String(name));
    box->setRange(0, 1e6);
    box->setDecimals(decimals);
    box->setSuffix(suffix);
    box->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    box->setMinimumSize(200, 38);
    return box;
}
}

u_EvseTestResultPopup::u_EvseTestResultPopup(double unitPrice, qint32 digitsForKWh, QWidget* parent)
    : Iu_Popup(parent), ui(new Ui_u_ReplyPopup)
{
    setObjectName(QStringLiteral("u_EvseTestResultPopup"));
    ui->setupUi(this, QStringLiteral("CHARGER READING"));
    spnUnitPrice = readingBox(this, "spnUnitPrice", 2, QStringLiteral(" $/kWh"));
    spnKwhDelivered = readingBox(this, "spnKwhDelivered", digitsForKWh, QStringLiteral(" kWh"));
    spnTotalSale = readingBox(this, "spnTotalSale", 2, QStringLiteral(" $"));
    spnUnitPrice->setValue(unitPrice);
    ui->fields->addRow(QStringLiteral("UNIT PRICE:"), spnUnitPrice);
    ui->fields->addRow(QStringLiteral("DELIVERED:"), spnKwhDelivered);
    ui->fields->addRow(QStringLiteral("TOTAL SALE:"), spnTotalSale);
    installKeypadFilter();
    setFirstFocus(spnKwhDelivered);
    connect(ui->btnOk, &QPushButton::clicked, this, &u_EvseTestResultPopup::answer);
}

u_EvseTestResultPopup::~u_EvseTestResultPopup()
{
    delete ui;
}

void u_EvseTestResultPopup::setReading(double unitPrice, double kwhDelivered, double totalSale)
{
    spnUnitPrice->setValue(unitPrice);
    spnKwhDelivered->setValue(kwhDelivered);
    spnTotalSale->setValue(totalSale);
}

void u_EvseTestResultPopup::answer()
{
    emit testResultReply(spnUnitPrice->value(), spnKwhDelivered->value(), spnTotalSale->value());
    accept();
}

void u_EvseTestResultPopup::processKeyEvent(qint32 key)
{
    if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_F5)
        answer();
}
