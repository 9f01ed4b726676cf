#include "u_UtilityOthers.h"

#include "Linux/ui/kit/FormParts.h"
#include "Linux/drivers/linuxDrivers/ComplexSystemCommand.h"
#include "ui/settings/OptionFormParts.h"

#include <QComboBox>
#include <QDialog>
#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

const QString u_UtilityOthers::resetQuestion =
    QStringLiteral("This will delete the user preferences, database, calibration files and shutdown the unit. Do you "
                   "want to continue?");
const QString u_UtilityOthers::resetCommand =
    QStringLiteral("rm /home/root/Dromil/userPref.json;rm /home/root/Dromil/Dromil.db;rm "
                   "/home/root/Dromil/MET_Calibration*;rm /home/root/Dromil/logs/*;reboot;");

u_UtilityOthers::u_UtilityOthers(u_MainWindow* window)
    : u_PrefsEditPage(window, QStringLiteral("Experiment options have been updated!"))
{
    setObjectName(QStringLiteral("u_UtilityOthers"));
    QVBoxLayout* column = OptionFormParts::pageColumn(this);
    QGridLayout* grid = OptionFormParts::section(this, column, "grpOthers", QStringLiteral("OTHERS"));
    QWidget* group = grid->parentWidget();
    cmbHeaters = FormParts::named<QComboBox>(group, QStringLiteral("cmbHeaters"));
    cmbHeaters->setMinimumSize(260, 38);
    cmbHeaters->addItems({QStringLiteral("ALL HEATERS"), QStringLiteral("HEATER 1"), QStringLiteral("HEATER 2"),
                          QStringLiteral("HEATER 3"), QStringLiteral("HEATER 4"), QStringLiteral("HEATER 5"),
                          QStringLiteral("HEATER 6")});
    grid->addWidget(OptionFormParts::label(group, "lblDornel5Htrs", QStringLiteral("Dornel5 HEATERS TO USE:")), 1, 0);
    grid->addWidget(cmbHeaters, 1, 1);
    column->addStretch(1);

    pageState.pageTitle = QStringLiteral("UTILITY OTHERS");
    pageState.btnTxt[F1] = QStringLiteral("RESET UNIT");
    pageState.btnEna[F1] = true;
    installKeypadFilter();
    connect(cmbHeaters, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &u_PrefsEditPage::updateSaveCancelButtons);
    setFirstFocus(cmbHeaters);
    initTabGrpOrder({cmbHeaters});
}

DromilPreferences u_UtilityOthers::getPrefsFromUi() const
{
    DromilPreferences prefs = getPrevUserPrefs();
    prefs.dornel5HeaterBoardToUse = quint8(qMax(0, cmbHeaters->currentIndex()));
    return prefs;
}

void u_UtilityOthers::fillForm(const DromilPreferences& prefs)
{
    cmbHeaters->setCurrentIndex(prefs.dornel5HeaterBoardToUse);
}

bool u_UtilityOthers::processKeyEvent(qint32 key)
{
    if (key != Qt::Key_F1)
        return u_PrefsEditPage::processKeyEvent(key);
    if (showYesNoMsgBox(resetQuestion, QStringLiteral("YES"), QStringLiteral("NO"), false) == QDialog::Accepted)
        ComplexSystemCommand::runAppAsync(QStringLiteral("sh"), {QStringLiteral("-c"), resetCommand});
    return true;
}
