#include "Ui_u_TestResult.h"

#include "Linux/ui/kit/FormParts.h"
#include "Linux/ui/theme/ThemeRole.h"
#include "ui/DromilTheme.h"

#include <QDoubleSpinBox>
#include <QFont>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QStackedWidget>
#include <QWidget>

namespace {
QLabel* resultLabel(QWidget* parent, const char* name, const QString& text, const QRect& at,
                    Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter)
{
    return FormParts::plainLabel(parent, QLatin1String(name), text, align, at);
}

QLabel* unitLabel(QWidget* parent, const char* name, const QString& text, const QRect& at)
{
    QLabel* label = resultLabel(parent, name, text, at, Qt::AlignCenter);
    ThemeRole::setRole(label, QStringLiteral("unitLabel"));
    return label;
}

QLineEdit* resultField(QWidget* parent, const char* name, const QRect& at, const QString& role)
{
    QLineEdit* field = FormParts::shownText(parent, QLatin1String(name), Qt::AlignRight | Qt::AlignVCenter);
    field->setGeometry(at);
    ThemeRole::setRole(field, role);
    return field;
}

QDoubleSpinBox* readingBox(QWidget* parent, const char* name, int decimals, double initial, bool enabled,
                           const QRect& at)
{
    auto* box = FormParts::named<QDoubleSpinBox>(parent, QLatin1String(name));
    box->setButtonSymbols(QAbstractSpinBox::NoButtons);
    box->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    box->setDecimals(decimals);
    box->setRange(0, 100000);
    box->setSingleStep(0.01);
    box->setValue(initial);
    box->setEnabled(enabled);
    box->setGeometry(at);
    return box;
}

QStackedWidget* resultStack(QWidget* parent, const char* name, const QRect& at, QWidget** first,
                            const char* firstName, QWidget** second, const char* secondName, QWidget** third,
                            const char* thirdName)
{
    auto* stack = FormParts::named<QStackedWidget>(parent, QLatin1String(name));
    stack->setGeometry(at);
    DromilTheme::applyWidgetLook(stack, QStringLiteral("plainStack"));
    const QList<QPair<QWidget**, const char*>> pages = {{first, firstName}, {second, secondName}, {third, thirdName}};
    for (const auto& page : pages) {
        *page.first = new QWidget();
        (*page.first)->setObjectName(QLatin1String(page.second));
        stack->addWidget(*page.first);
    }
    return stack;
}
}

void Ui_u_TestResult::setupUi(QWidget* page)
{
    page->setObjectName(QStringLiteral("u_TestResult"));
    page->resize(1000, 500);
    page->setMinimumWidth(1000);
    page->setFixedHeight(500);
    DromilTheme::applyPageLook(page, QStringLiteral("results"));

    // Header: connector and test identity.
    lblConnImg = resultLabel(page, "lblConnImg", QString(), QRect(10, 4, 56, 44), Qt::AlignCenter);
    lblConnImg->setScaledContents(false);
    lblConnType = resultLabel(page, "lblConnType", QStringLiteral("CCS1 (DC)"), QRect(72, 8, 150, 36), Qt::AlignCenter);
    ThemeRole::setRole(lblConnType, QStringLiteral("connection"));
    lblProtocolUsed = resultLabel(page, "lblProtocolUsed", QStringLiteral("PROTOCOL USED"), QRect(230, 8, 250, 36),
                                  Qt::AlignCenter);
    ThemeRole::setRole(lblProtocolUsed, QStringLiteral("connection"));
    lblTestName = resultLabel(page, "lblTestName", QStringLiteral("FL"), QRect(500, 4, 170, 44), Qt::AlignCenter);
    QFont big = lblTestName->font();
    big.setPointSize(DromilTheme::look().font(QStringLiteral("testNameSize")).pointSize());
    big.setBold(true);
    lblTestName->setFont(big);
    lblIndex = resultLabel(page, "lblIndex", QStringLiteral("TEST #:"), QRect(680, 8, 100, 36),
                           Qt::AlignRight | Qt::AlignVCenter);
    lblTestIndexNum = resultLabel(page, "lblTestIndexNum", QStringLiteral("1"), QRect(785, 8, 60, 36));
    lblIter = resultLabel(page, "lblIter", QStringLiteral("ITER:"), QRect(845, 8, 80, 36), Qt::AlignRight | Qt::AlignVCenter);
    lblTestIterNum = resultLabel(page, "lblTestIterNum", QStringLiteral("1"), QRect(930, 8, 60, 36));
    for (QLabel* label : {lblIndex, lblTestIndexNum, lblIter, lblTestIterNum})
        ThemeRole::setRole(label, QStringLiteral("heading"));

    // The charger's rating beside what it offers now.
    grpEvseMax = FormParts::named<QGroupBox>(page, QStringLiteral("grpEvseMax"));
    grpEvseMax->setGeometry(10, 52, 480, 62);
    lblEvseMaxTitle = resultLabel(grpEvseMax, "lblEvseMaxTitle", QStringLiteral("EVSE MAX RATING"), QRect(8, 4, 190, 54));
    ThemeRole::setRole(lblEvseMaxTitle, QStringLiteral("heading"));
    lblEvseMax = resultLabel(grpEvseMax, "lblEvseMax", QStringLiteral("48.0"), QRect(200, 4, 110, 54),
                             Qt::AlignRight | Qt::AlignVCenter);
    QFont rating = lblEvseMax->font();
    rating.setPointSize(DromilTheme::look().font(QStringLiteral("ratingSize")).pointSize());
    rating.setBold(true);
    lblEvseMax->setFont(rating);
    lblEvseMaxUnit = resultLabel(grpEvseMax, "lblEvseMaxUnit", QStringLiteral("A"), QRect(314, 4, 24, 54));
    lblLiveMax = resultLabel(grpEvseMax, "lblLiveMax", QStringLiteral("32.0"), QRect(340, 4, 100, 54),
                             Qt::AlignRight | Qt::AlignVCenter);
    ThemeRole::setRole(lblLiveMax, QStringLiteral("liveValue"));
    lblLiveMaxUnit = resultLabel(grpEvseMax, "lblLiveMaxUnit", QStringLiteral("A"), QRect(444, 4, 24, 54));
    // The title takes the room its text needs in the page's font; the values
    // share what is left.
    auto* ratings = FormParts::layout<QHBoxLayout>(grpEvseMax, 8, 4, 12, 4, 4);
    ratings->addWidget(lblEvseMaxTitle);
    ratings->addWidget(lblEvseMax, 1);
    ratings->addWidget(lblEvseMaxUnit);
    ratings->addWidget(lblLiveMax, 1);
    ratings->addWidget(lblLiveMaxUnit);

    // Measurements.
    lblLiveResults = resultLabel(page, "lblLiveResults", QStringLiteral("LIVE RESULTS"), QRect(10, 120, 480, 30));
    ThemeRole::setRole(lblLiveResults, QStringLiteral("banner"));
    stckWdgtLiveResults = resultStack(page, "stckWdgtLiveResults", QRect(10, 152, 480, 284), &pageLoadLiveResults,
                                      "pageLoadLiveResults", &pageGfciLiveResults, "pageGfciLiveResults",
                                      &pageDiodeLiveResults, "pageDiodeLiveResults");
    const QString live = QStringLiteral("liveValue");
    const QString target = QStringLiteral("targetValue");
    txtLoadLiveVoltage = resultField(pageLoadLiveResults, "txtLoadLiveVoltage", QRect(0, 2, 170, 46), live);
    lblLoadVoltUnit = unitLabel(pageLoadLiveResults, "lblLoadVoltUnit", QStringLiteral("V"), QRect(170, 2, 60, 46));
    txtLoadLiveCurrent = resultField(pageLoadLiveResults, "txtLoadLiveCurrent", QRect(245, 2, 170, 46), live);
    lblLoadAmpsUnit = unitLabel(pageLoadLiveResults, "lblLoadAmpsUnit", QStringLiteral("A"), QRect(415, 2, 60, 46));
    txtLoadLivePower = resultField(pageLoadLiveResults, "txtLoadLivePower", QRect(0, 54, 170, 46), live);
    lblLoadWattUnit = unitLabel(pageLoadLiveResults, "lblLoadWattUnit", QStringLiteral("kW"), QRect(170, 54, 60, 46));
    txtLoadLivePF = resultField(pageLoadLiveResults, "txtLoadLivePF", QRect(245, 54, 170, 46), live);
    lblLoadPFUnit = unitLabel(pageLoadLiveResults, "lblLoadPFUnit", QStringLiteral("PF"), QRect(415, 54, 60, 46));
    lblLoadEnergyDel = resultLabel(pageLoadLiveResults, "lblLoadEnergyDel",
                                   QStringLiteral("TOTAL(kWh)  TEST(kWh) TARGET(kWh)"), QRect(0, 106, 480, 26));
    ThemeRole::setRole(lblLoadEnergyDel, QStringLiteral("heading"));
    const int column = energyColumnWidth + energyColumnGap;
    txtLoadLiveEnergy = resultField(pageLoadLiveResults, "txtLoadLiveEnergy", QRect(0, 134, energyColumnWidth, 46), live);
    txtLoadTestEnergy = resultField(pageLoadLiveResults, "txtLoadTestEnergy", QRect(column, 134, energyColumnWidth, 46),
                                    live);
    txtLoadPresetEnergy = resultField(pageLoadLiveResults, "txtLoadPresetEnergy",
                                      QRect(2 * column, 134, energyColumnWidth, 46), target);
    lblLoadTestTime = resultLabel(pageLoadLiveResults, "lblLoadTestTime", QStringLiteral("TEST TIME"), QRect(0, 186, 230, 26));
    lblLoadTestTime_2 = resultLabel(pageLoadLiveResults, "lblLoadTestTime_2", QStringLiteral("TARGET TIME"),
                                    QRect(245, 186, 230, 26));
    for (QLabel* label : {lblLoadTestTime, lblLoadTestTime_2})
        ThemeRole::setRole(label, QStringLiteral("heading"));
    txtLoadLiveTime = resultField(pageLoadLiveResults, "txtLoadLiveTime", QRect(0, 214, 230, 46), live);
    txtLoadPresetTime = resultField(pageLoadLiveResults, "txtLoadPresetTime", QRect(245, 214, 230, 46), target);

    txtGfciLiveVoltage = resultField(pageGfciLiveResults, "txtGfciLiveVoltage", QRect(0, 2, 170, 46), live);
    lblGfciVoltUnit = unitLabel(pageGfciLiveResults, "lblGfciVoltUnit", QStringLiteral("V"), QRect(170, 2, 60, 46));
    txtGfciLiveCurrent = resultField(pageGfciLiveResults, "txtGfciLiveCurrent", QRect(245, 2, 170, 46), live);
    lblGfciAmpsUnit = unitLabel(pageGfciLiveResults, "lblGfciAmpsUnit", QStringLiteral("mA"), QRect(415, 2, 60, 46));

    // The charger's reading and the grading.
    lblFinalResults = resultLabel(page, "lblFinalResults", QStringLiteral("FINAL RESULTS"), QRect(500, 52, 490, 30));
    ThemeRole::setRole(lblFinalResults, QStringLiteral("banner"));
    stckWdgtFinalResults = resultStack(page, "stckWdgtFinalResults", QRect(500, 84, 490, 352), &pageLoadFinalResults,
                                       "pageLoadFinalResults", &pageGfciFinalResults, "pageGfciFinalResults",
                                       &pageDiodeFinalResults, "pageDiodeFinalResults");
    lblQuantityDelEvse = resultLabel(pageLoadFinalResults, "lblQuantityDelEvse",
                                     QStringLiteral("QUANTITY DELIVERED (EVSE)"), QRect(0, 0, 490, 26));
    dblEvseReading = readingBox(pageLoadFinalResults, "dblEvseReading", 5, 0, true, QRect(0, 28, 380, 44));
    lblQuantDelUnit = unitLabel(pageLoadFinalResults, "lblQuantDelUnit", QStringLiteral("kWh"), QRect(380, 28, 100, 44));
    lblUnitPrice = resultLabel(pageLoadFinalResults, "lblUnitPrice", QStringLiteral("UNIT PRICE"), QRect(0, 78, 490, 26));
    dblUnitPrice = readingBox(pageLoadFinalResults, "dblUnitPrice", 2, 1, true, QRect(0, 106, 380, 44));
    lblPriceUnit = unitLabel(pageLoadFinalResults, "lblPriceUnit", QStringLiteral("$/kWh"), QRect(380, 106, 100, 44));
    lblTotalSaleEvse = resultLabel(pageLoadFinalResults, "lblTotalSaleEvse", QStringLiteral("TOTAL SALE (EVSE)"),
                                   QRect(0, 156, 490, 26));
    dblEvseTotalSale = readingBox(pageLoadFinalResults, "dblEvseTotalSale", 2, 0, true, QRect(0, 184, 380, 44));
    lblTotalSaleUnit = unitLabel(pageLoadFinalResults, "lblTotalSaleUnit", QStringLiteral("$"), QRect(380, 184, 100, 44));
    lblErrors = resultLabel(pageLoadFinalResults, "lblErrors", QStringLiteral("ERRORS"), QRect(0, 238, 490, 26));
    ThemeRole::setRole(lblErrors, QStringLiteral("heading"));
    lblEnergyErr = resultLabel(pageLoadFinalResults, "lblEnergyErr", QStringLiteral("ENERGY ERR :"), QRect(0, 266, 180, 38));
    txtEnergyErr = resultField(pageLoadFinalResults, "txtEnergyErr", QRect(180, 266, 300, 38), QStringLiteral("errorValue"));
    lblPriceError = resultLabel(pageLoadFinalResults, "lblPriceError", QStringLiteral("PRICE ERROR:"), QRect(0, 306, 180, 38));
    txtPriceErr = resultField(pageLoadFinalResults, "txtPriceErr", QRect(180, 306, 300, 38), QStringLiteral("errorValue"));

    lblGfciRatedLimit = resultLabel(pageGfciFinalResults, "lblGfciRatedLimit", QStringLiteral("GFCI LIMIT (RATED)"),
                                    QRect(0, 0, 490, 26));
    dblGfciRatedLimit = readingBox(pageGfciFinalResults, "dblGfciRatedLimit", 2, 50, false, QRect(0, 28, 380, 44));
    lblGfciActualRatedUnit = unitLabel(pageGfciFinalResults, "lblGfciActualRatedUnit", QStringLiteral("mA"),
                                       QRect(380, 28, 100, 44));
    lblGfciActualLimit = resultLabel(pageGfciFinalResults, "lblGfciActualLimit", QStringLiteral("GFCI LIMIT (ACTUAL)"),
                                     QRect(0, 78, 490, 26));
    dblGfciActualLimit = readingBox(pageGfciFinalResults, "dblGfciActualLimit", 2, 0, false, QRect(0, 106, 380, 44));
    lblGfciActualLimitUnit = unitLabel(pageGfciFinalResults, "lblGfciActualLimitUnit", QStringLiteral("mA"),
                                       QRect(380, 106, 100, 44));
    lblGfciResultStatus = resultLabel(pageGfciFinalResults, "lblGfciResultStatus", QStringLiteral("STATUS:"),
                                      QRect(0, 160, 120, 44));
    txtGfciResultStatus = resultField(pageGfciFinalResults, "txtGfciResultStatus", QRect(120, 160, 360, 44), QString());
    txtGfciResultStatus->setAlignment(Qt::AlignCenter);
    lblDiodeResultStatus = resultLabel(pageDiodeFinalResults, "lblDiodeResultStatus", QStringLiteral("STATUS:"),
                                       QRect(0, 0, 120, 44));
    txtDiodeResultStatus = resultField(pageDiodeFinalResults, "txtDiodeResultStatus", QRect(120, 0, 360, 44), QString());
    txtDiodeResultStatus->setAlignment(Qt::AlignCenter);

    txtTestStatus = resultField(page, "txtTestStatus", QRect(10, 442, 980, 52), QStringLiteral("testStatusRed"));
    txtTestStatus->setAlignment(Qt::AlignCenter);
    txtTestStatus->setText(QStringLiteral("RUNNING TEST"));

    QWidget::setTabOrder(dblEvseReading, dblUnitPrice);
    QWidget::setTabOrder(dblUnitPrice, dblEvseTotalSale);
}
