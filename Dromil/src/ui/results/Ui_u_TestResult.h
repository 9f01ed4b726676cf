#pragma once

#include "Linux/ui/kit/FormWidgets.h"

// Form of the test result page: the connector and test identity across the
// top, the live or average measurements on the left, the charger's reading
// and the grading on the right, the status bar across the bottom.
class Ui_u_TestResult
{
public:
    QLabel* lblConnType;
    QLabel* lblProtocolUsed;
    QLabel* lblConnImg;
    QLabel* lblTestName;
    QLabel* lblIndex;
    QLabel* lblTestIndexNum;
    QLabel* lblIter;
    QLabel* lblTestIterNum;

    QGroupBox* grpEvseMax;
    QLabel* lblEvseMaxTitle;
    QLabel* lblEvseMax;
    QLabel* lblEvseMaxUnit;
    QLabel* lblLiveMax;
    QLabel* lblLiveMaxUnit;

    QLabel* lblLiveResults;
    QStackedWidget* stckWdgtLiveResults;
    QWidget* pageLoadLiveResults;
    QLineEdit* txtLoadLiveVoltage;
    QLabel* lblLoadVoltUnit;
    QLineEdit* txtLoadLiveCurrent;
    QLabel* lblLoadAmpsUnit;
    QLineEdit* txtLoadLivePower;
    QLabel* lblLoadWattUnit;
    QLineEdit* txtLoadLivePF;
    QLabel* lblLoadPFUnit;
    QLabel* lblLoadEnergyDel;
    QLineEdit* txtLoadLiveEnergy;
    QLineEdit* txtLoadTestEnergy;
    QLineEdit* txtLoadPresetEnergy;
    QLabel* lblLoadTestTime;
    QLineEdit* txtLoadLiveTime;
    QLabel* lblLoadTestTime_2;
    QLineEdit* txtLoadPresetTime;
    QWidget* pageGfciLiveResults;
    QLineEdit* txtGfciLiveVoltage;
    QLabel* lblGfciVoltUnit;
    QLineEdit* txtGfciLiveCurrent;
    QLabel* lblGfciAmpsUnit;
    QWidget* pageDiodeLiveResults;

    QLabel* lblFinalResults;
    QStackedWidget* stckWdgtFinalResults;
    QWidget* pageLoadFinalResults;
    QLabel* lblQuantityDelEvse;
    QDoubleSpinBox* dblEvseReading;
    QLabel* lblQuantDelUnit;
    QLabel* lblUnitPrice;
    QDoubleSpinBox* dblUnitPrice;
    QLabel* lblPriceUnit;
    QLabel* lblTotalSaleEvse;
    QDoubleSpinBox* dblEvseTotalSale;
    QLabel* lblTotalSaleUnit;
    QLabel* lblErrors;
    QLabel* lblEnergyErr;
    QLineEdit* txtEnergyErr;
    QLabel* lblPriceError;
    QLineEdit* txtPriceErr;
    QWidget* pageGfciFinalResults;
    QLabel* lblGfciRatedLimit;
    QDoubleSpinBox* dblGfciRatedLimit;
    QLabel* lblGfciActualRatedUnit;
    QLabel* lblGfciActualLimit;
    QDoubleSpinBox* dblGfciActualLimit;
    QLabel* lblGfciActualLimitUnit;
    QLabel* lblGfciResultStatus;
    QLineEdit* txtGfciResultStatus;
    QWidget* pageDiodeFinalResults;
    QLabel* lblDiodeResultStatus;
    QLineEdit* txtDiodeResultStatus;

    QLineEdit* txtTestStatus;

    // Where the target energy stands: its own column, or the test energy's
    // column when an observation test has no test energy.
    static constexpr int energyColumnWidth = 150;
    static constexpr int energyColumnGap = 10;

    void setupUi(QWidget* page);
};
