#include "Ui_u_ChargerInfo.h"

#include "Linux/ui/kit/FormParts.h"
#include "Linux/ui/theme/ThemeRole.h"
#include "ui/DromilTheme.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QStackedWidget>
#include <QWidget>

namespace {
QLabel* chargerInfoLabel(QWidget* parent, const char* name, const QString& text, const QRect& where)
{
    return FormParts::label(parent, QLatin1String(name), text, Qt::AlignRight | Qt::AlignVCenter, where);
}

QLabel* chargerInfoHeading(QWidget* parent, const char* name, const QString& text, const QRect& where)
{
    QLabel* label = chargerInfoLabel(parent, name, text, where);
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    DromilTheme::applyWidgetLook(label, QStringLiteral("boldText"));
    return label;
}

}

void Ui_u_ChargerInfo::setupUi(QWidget* page)
{
    page->setObjectName(QStringLiteral("u_ChargerInfo"));
    page->resize(1000, 500);
    page->setMinimumWidth(1000);
    page->setFixedHeight(500);
    DromilTheme::applyPageLook(page, QStringLiteral("chargers"));
    stackedWidget = FormParts::named<QStackedWidget>(page, QStringLiteral("stackedWidget"));
    stackedWidget->setGeometry(0, 0, 1000, 500);
    setupChargerStep();
    setupPortStep();
    setupSiteStep();
    stackedWidget->setCurrentIndex(0);

    QWidget::setTabOrder(txtChargerSerial, txtChargerModel);
    QWidget::setTabOrder(txtChargerModel, txtChargerManufacturer);
    QWidget::setTabOrder(txtChargerManufacturer, spnGfciRating);
    QWidget::setTabOrder(spnGfciRating, txtChargerDescription);
    QWidget::setTabOrder(txtChargerDescription, cmbDefaultSequence);
    QWidget::setTabOrder(cmbDefaultSequence, txtCustomerName);
    QWidget::setTabOrder(txtCustomerName, txtSiteName);
    QWidget::setTabOrder(txtSiteName, txtSiteAddress);
    QWidget::setTabOrder(txtSiteAddress, txtSiteAddress2);
    QWidget::setTabOrder(txtSiteAddress2, txtSiteCity);
    QWidget::setTabOrder(txtSiteCity, cmbSiteState);
    QWidget::setTabOrder(cmbSiteState, txtSiteZipCode);
    QWidget::setTabOrder(txtSiteZipCode, cmbSiteCountry);
    QWidget::setTabOrder(cmbSiteCountry, txtSiteGps);
    QWidget::setTabOrder(txtSiteGps, txtSiteDescription);
    QWidget::setTabOrder(txtSiteDescription, cmbLocationCode);
}

void Ui_u_ChargerInfo::setupChargerStep()
{
    chargerInfoPage = FormParts::stackPage(stackedWidget, QStringLiteral("chargerInfoPage"));
    grpChargerInfo = FormParts::named<QGroupBox>(chargerInfoPage, QStringLiteral("grpChargerInfo"));
    grpChargerInfo->setGeometry(40, 20, 920, 400);
    lblChargerInformation =
        chargerInfoHeading(grpChargerInfo, "lblChargerInformation", QStringLiteral("CHARGER INFORMATION"), {20, 10, 500, 36});
    const int labelX = 10, labelW = 380, fieldX = 400, fieldW = 440, rowH = 40, top = 60, step = 54;
    const auto labelAt = [&](int row) { return QRect(labelX, top + row * step, labelW, rowH); };
    const auto fieldAt = [&](int row) { return QRect(fieldX, top + row * step, fieldW, rowH); };

    lblSerial = chargerInfoLabel(grpChargerInfo, "lblSerial", QStringLiteral("SERIAL:"), labelAt(0));
    txtChargerSerial = FormParts::placed<QLineEdit>(grpChargerInfo, QStringLiteral("txtChargerSerial"), fieldAt(0));
    ThemeRole::setRole(txtChargerSerial, QStringLiteral("required"));
    lblModel = chargerInfoLabel(grpChargerInfo, "lblModel", QStringLiteral("MODEL:"), labelAt(1));
    txtChargerModel = FormParts::placed<QLineEdit>(grpChargerInfo, QStringLiteral("txtChargerModel"), fieldAt(1));
    lblManufacturer = chargerInfoLabel(grpChargerInfo, "lblManufacturer", QStringLiteral("MANUFACTURER:"), labelAt(2));
    txtChargerManufacturer = FormParts::placed<QLineEdit>(grpChargerInfo, QStringLiteral("txtChargerManufacturer"),
                                                          fieldAt(2));
    lblGfciRating = chargerInfoLabel(grpChargerInfo, "lblGfciRating", QStringLiteral("GFCI RATING:"), labelAt(3));
    spnGfciRating = FormParts::placed<QDoubleSpinBox>(grpChargerInfo, QStringLiteral("spnGfciRating"),
                                                     QRect(fieldX, top + 3 * step, 200, rowH));
    spnGfciRating->setRange(0, 9999.99);
    spnGfciRating->setSingleStep(0.01);
    spnGfciRating->setDecimals(2);
    spnGfciRating->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lblmA = chargerInfoLabel(grpChargerInfo, "lblmA", QStringLiteral("mA"), QRect(fieldX + 210, top + 3 * step, 60, rowH));
    lblmA->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    lblDescriptionChgr = chargerInfoLabel(grpChargerInfo, "lblDescriptionChgr", QStringLiteral("DESCRIPTION:"), labelAt(4));
    txtChargerDescription = FormParts::placed<QLineEdit>(grpChargerInfo, QStringLiteral("txtChargerDescription"),
                                                         fieldAt(4));
    lblDefaultSequence = chargerInfoLabel(grpChargerInfo, "lblDefaultSequence",
                                          QStringLiteral("DEFAULT SEQUENCE: (OPTIONAL)"), labelAt(5));
    cmbDefaultSequence = FormParts::placed<QComboBox>(grpChargerInfo, QStringLiteral("cmbDefaultSequence"), fieldAt(5));
    cmbDefaultSequence->addItem(QStringLiteral("---"));
}

void Ui_u_ChargerInfo::setupPortStep()
{
    portInfoPage = FormParts::stackPage(stackedWidget, QStringLiteral("portInfoPage"));
    grpPortInfo = FormParts::named<QGroupBox>(portInfoPage, QStringLiteral("grpPortInfo"));
    grpPortInfo->setGeometry(50, 10, 900, 400);
    lblPortsForCharger =
        chargerInfoHeading(grpPortInfo, "lblPortsForCharger", QStringLiteral("PORTS FOR CHARGER"), {10, 6, 500, 36});
    portInfoTable = FormParts::named<QWidget>(grpPortInfo, QStringLiteral("portInfoTable"));
    portInfoTable->setGeometry(8, 48, 884, 344);
    grpBottom = FormParts::named<QGroupBox>(portInfoPage, QStringLiteral("grpBottom"));
    grpBottom->setGeometry(50, 420, 900, 60);
    lblNote = chargerInfoLabel(grpBottom, "lblNote", QStringLiteral("NOTE:"), {0, 4, 80, 52});
    lblInstruction = chargerInfoLabel(grpBottom, "lblInstruction", QString(), {90, 4, 800, 52});
    lblInstruction->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    lblInstruction->setTextFormat(Qt::RichText);
    DromilTheme::applyWidgetLook(lblInstruction, QStringLiteral("instruction"));
    const QString key = QStringLiteral("instructionKey");
    lblInstruction->setText(QStringLiteral("USE ") + DromilTheme::styledText(QStringLiteral("[UP]"), key) + QStringLiteral(" OR ")
                            + DromilTheme::styledText(QStringLiteral("[DOWN]"), key) + QStringLiteral(" ARROWS TO SELECT A PORT"));
}

void Ui_u_ChargerInfo::setupSiteStep()
{
    siteInfoPage = FormParts::stackPage(stackedWidget, QStringLiteral("siteInfoPage"));
    grpCustomerInfo = FormParts::named<QGroupBox>(siteInfoPage, QStringLiteral("grpCustomerInfo"));
    grpCustomerInfo->setGeometry(20, 4, 960, 92);
    lblCustomerInformation = chargerInfoHeading(grpCustomerInfo, "lblCustomerInformation",
                                                QStringLiteral("CUSTOMER INFORMATION (OPTIONAL)"), {10, 2, 600, 34});
    lblCustomer = chargerInfoLabel(grpCustomerInfo, "lblCustomer", QStringLiteral("CUSTOMER:"), {10, 44, 170, 38});
    txtCustomerName = FormParts::placed<QLineEdit>(grpCustomerInfo, QStringLiteral("txtCustomerName"),
                                                   {190, 44, 740, 38});

    grpSiteInfoPlusSiteName = FormParts::named<QGroupBox>(siteInfoPage, QStringLiteral("grpSiteInfoPlusSiteName"));
    grpSiteInfoPlusSiteName->setGeometry(20, 100, 960, 396);
    lblSiteInfo = chargerInfoHeading(grpSiteInfoPlusSiteName, "lblSiteInfo",
                                     QStringLiteral("SITE INFORMATION  (OPTIONAL)"), {10, 2, 600, 34});
    lblSiteName = chargerInfoLabel(grpSiteInfoPlusSiteName, "lblSiteName", QStringLiteral("SITE NAME:"), {10, 40, 170, 38});
    txtSiteName = FormParts::placed<QLineEdit>(grpSiteInfoPlusSiteName, QStringLiteral("txtSiteName"),
                                               {190, 40, 740, 38});
    txtSiteName->setPlaceholderText(QStringLiteral("YOU NEED SITE NAME TO BE ABLE TO ADD SITE INFORMATION"));

    grpSiteInfo = FormParts::named<QGroupBox>(grpSiteInfoPlusSiteName, QStringLiteral("grpSiteInfo"));
    grpSiteInfo->setGeometry(0, 82, 960, 312);
    const int rowH = 38, step = 44;
    const auto left = [&](int row) { return QRect(10, 4 + row * step, 170, rowH); };
    const auto leftField = [&](int row) { return QRect(190, 4 + row * step, 300, rowH); };
    const auto right = [&](int row) { return QRect(500, 4 + row * step, 130, rowH); };
    const auto rightField = [&](int row) { return QRect(640, 4 + row * step, 290, rowH); };

    lblGPS = chargerInfoLabel(grpSiteInfo, "lblGPS", QStringLiteral("GPS:"), left(0));
    txtSiteGps = FormParts::placed<QLineEdit>(grpSiteInfo, QStringLiteral("txtSiteGps"),
                                              {190, 4, 740, rowH});
    txtSiteGps->setPlaceholderText(QStringLiteral("PRESS F4 TO GET LOCATION"));
    lblAddress1 = chargerInfoLabel(grpSiteInfo, "lblAddress1", QStringLiteral("ADDRESS 1:"), left(1));
    txtSiteAddress = FormParts::placed<QLineEdit>(grpSiteInfo, QStringLiteral("txtSiteAddress"),
                                                  {190, 4 + step, 740, rowH});
    lblAddress2 = chargerInfoLabel(grpSiteInfo, "lblAddress2", QStringLiteral("ADDRESS 2:"), left(2));
    txtSiteAddress2 = FormParts::placed<QLineEdit>(grpSiteInfo, QStringLiteral("txtSiteAddress2"),
                                                   {190, 4 + 2 * step, 740, rowH});
    lblCity = chargerInfoLabel(grpSiteInfo, "lblCity", QStringLiteral("CITY:"), left(3));
    txtSiteCity = FormParts::placed<QLineEdit>(grpSiteInfo, QStringLiteral("txtSiteCity"), leftField(3));
    lblStateProvince = chargerInfoLabel(grpSiteInfo, "lblStateProvince", QStringLiteral("STATE/\nPROVINCE:"), right(3));
    lblStateProvince->setAlignment(Qt::AlignCenter);
    cmbSiteState = FormParts::placed<QComboBox>(grpSiteInfo, QStringLiteral("cmbSiteState"), rightField(3));
    lblZipCode = chargerInfoLabel(grpSiteInfo, "lblZipCode", QStringLiteral("ZIPCODE:"), left(4));
    txtSiteZipCode = FormParts::placed<QLineEdit>(grpSiteInfo, QStringLiteral("txtSiteZipCode"), leftField(4));
    txtSiteZipCode->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lblCountry = chargerInfoLabel(grpSiteInfo, "lblCountry", QStringLiteral("COUNTRY:"), right(4));
    cmbSiteCountry = FormParts::placed<QComboBox>(grpSiteInfo, QStringLiteral("cmbSiteCountry"), rightField(4));
    lblDescription = chargerInfoLabel(grpSiteInfo, "lblDescription", QStringLiteral("DESCRIPTION:"), left(5));
    txtSiteDescription = FormParts::placed<QLineEdit>(grpSiteInfo, QStringLiteral("txtSiteDescription"),
                                                      {190, 4 + 5 * step, 740, rowH});
    lblLocationCode = chargerInfoLabel(grpSiteInfo, "lblLocationCode", QStringLiteral("Location Code:"), left(6));
    cmbLocationCode = FormParts::placed<QComboBox>(grpSiteInfo, QStringLiteral("cmbLocationCode"), leftField(6));
}
