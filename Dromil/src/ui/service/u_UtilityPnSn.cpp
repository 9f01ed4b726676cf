#include "u_UtilityPnSn.h"

#include "Linux/ui/kit/FormParts.h"
#include "Linux/ui/kit/TabChain.h"
#include "ui/settings/OptionFormParts.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace PnSnRows {
// Bus addresses of the boards that keep their own identity record.
constexpr quint8 gfciAddress = 16;
constexpr quint8 dornel7Address = 18;
constexpr quint8 dornel5Address = 19;
constexpr quint8 mitmAddress = 32;

struct RowText
{
    const char* label;
    const char* pn;
    const char* sn;
    const char* check;
    const char* pnPlaceholder;
};
const RowText rowTexts[] = {
    {"FEXOX-MB", "txtMainBoardPn", "txtMainBoardSn", "chkMainBoardPnSn", "846-0540-0100-0C00"},
    {"FEXOX-GFCI", "txtGfciBoardPn", "txtGfciBoardSn", "chkGfciBoardPnSn", "846-0541-0100-0C00"},
    {"DORNELX", "txtDornel7BoardPn", "txtDornel7BoardSn", "chkDornel7BoardPnSn", "846-0541-0100-0C00"},
    {"MITM", "txtMitmBoardPn", "txtMitmBoardSn", "chkMitmBoardPnSn", "846-0541-0100-0C00"},
};

QLineEdit* textField(QWidget* parent, const char* name, const char* placeholder)
{
    auto* field = FormParts::named<QLineEdit>(parent, QLatin1String(name));
    field->setPlaceholderText(QLatin1String(placeholder));
    field->setMinimumSize(280, 38);
    field->setFocusPolicy(Qt::StrongFocus);
    return field;
}
}

u_UtilityPnSn::u_UtilityPnSn(u_MainWindow* window) : u_Page(window)
{
    setObjectName(QStringLiteral("u_UtilityPnSn"));
    buildForm();
    pageState.pageTitle = QStringLiteral("UTILITY PART & SERIAL NUMS");
    installKeypadFilter();
    setFirstFocus(pnFields[MainBoard]);
    initTabGrpOrder({pnFields[MainBoard], pnFields[GfciBoard], pnFields[LoadBox], pnFields[Mitm]});
    setKeys({{Qt::Key_F4, [this] { showPartSerialNums(); }},
             {Qt::Key_F5, [this] { setPartSerialNums(); }},
             {Qt::Key_PageUp, [this] { gotoPage(QStringLiteral("u_UtilityMenu"), false); }}});
}

void u_UtilityPnSn::buildForm()
{
    QVBoxLayout* column = OptionFormParts::pageColumn(this);
    QGridLayout* grid = OptionFormParts::section(this, column, "grpPnSn", QStringLiteral("PART & SERIAL NUMBERS"));
    QWidget* box = grid->parentWidget();
    grid->addWidget(OptionFormParts::label(box, "lblPnHead", QStringLiteral("PART NUMBER")), 1, 1);
    grid->addWidget(OptionFormParts::label(box, "lblSnHead", QStringLiteral("SERIAL NUMBER")), 1, 2);
    for (int r = 0; r < numRows; ++r) {
        const PnSnRows::RowText& t = PnSnRows::rowTexts[r];
        grid->addWidget(OptionFormParts::label(box, (QByteArray("lbl") + t.pn).constData(), QLatin1String(t.label)), r + 2, 0);
        pnFields[r] = PnSnRows::textField(box, t.pn, t.pnPlaceholder);
        snFields[r] = PnSnRows::textField(box, t.sn, "12345-12-1234");
        rowChecks[r] = new QCheckBox(box);
        rowChecks[r]->setObjectName(QLatin1String(t.check));
        grid->addWidget(pnFields[r], r + 2, 1);
        grid->addWidget(snFields[r], r + 2, 2);
        grid->addWidget(rowChecks[r], r + 2, 3);
    }
    column->addStretch(1);
    TabChain::link({pnFields[0], snFields[0], rowChecks[0], pnFields[1], snFields[1], rowChecks[1], pnFields[2],
                    snFields[2], rowChecks[2], pnFields[3], snFields[3], rowChecks[3]});
}

void u_UtilityPnSn::showPartSerialNums()
{
    const DromilConfig& config = getPrevConfig();
    const DromilFixedConfig& fixed = getPrevFixedConfig();
    const SerialMcDeviceInfo& loadBox = fixed.hasDornel5BoardConnected() ? fixed.dornel5DevInfo : fixed.dornel7DevInfo;
    const PartNumber pns[] = {config.mainBoardPN, fixed.gfciDevInfo.partNumber, loadBox.partNumber,
                              fixed.mitmDevInfo.partNumber};
    const SerialNumber sns[] = {config.mainBoardSN, fixed.gfciDevInfo.serialNumber, loadBox.serialNumber,
                                fixed.mitmDevInfo.serialNumber};
    for (int r = 0; r < numRows; ++r) {
        pnFields[r]->setText(pns[r].toString());
        snFields[r]->setText(sns[r].toString());
    }
}

void u_UtilityPnSn::setPartSerialNums()
{
    const bool dornel5 = getPrevFixedConfig().hasDornel5BoardConnected();
    struct Target
    {
        QString success;
        QString failure;
    };
    const Target targets[] = {
        {QStringLiteral("Main Board part & serial number successfully updated"),
         QStringLiteral("Failed to set Main Board part & serial number: ")},
        {QStringLiteral("GFCI part & serial number successfully updated"),
         QStringLiteral("Failed to set GFCI part & serial number: ")},
        dornel5 ? Target{QStringLiteral("Successfull in setting Dornel5 part & serial number"),
                         QStringLiteral("Failed to set Dornel5 part & serial number: ")}
                : Target{QStringLiteral("Successfull in setting Dornel7 part & serial number"),
                         QStringLiteral("Failed to set Dornel7 part & serial number: ")},
        {QStringLiteral("MITM part & serial number successfully updated"),
         QStringLiteral("Failed to set MITM part & serial number: ")},
    };
    const quint8 addresses[] = {0, PnSnRows::gfciAddress, dornel5 ? PnSnRows::dornel5Address : PnSnRows::dornel7Address, PnSnRows::mitmAddress};
    for (int r = 0; r < numRows; ++r) {
        if (!rowChecks[r]->isChecked())
            continue;
        const QString pnText = pnFields[r]->text().trimmed();
        const QString snText = snFields[r]->text().trimmed();
        const PartNumber pn(pnText);
        const SerialNumber sn(snText);
        // A number not in its form would be written as the empty number and
        // wipe the board's identity: refuse it instead.
        if (pn.toString().isEmpty() || sn.toString().isEmpty()) {
            showErrorMsg(targets[r].failure
                             + (pn.toString().isEmpty() ? QStringLiteral("part number must read ddd-dddd-dddd-XXXX")
                                                        : QStringLiteral("serial number must read ddddd-dd-dddd")),
                         0);
            continue;
        }
        if (r == MainBoard) {
            DromilConfig config = getPrevConfig();
            config.mainBoardPN = pn;
            config.mainBoardSN = sn;
            const Target t = targets[r];
            request(&u_MainWindow::setConfigurationReq, config, [this, t](ErrorCodeString error) {
                if (error.errorCode != 0)
                    showErrorMsg(t.failure + QString::number(error.errorCode) + QStringLiteral(": ")
                                     + error.errorString,
                                 0);
                else
                    showInfoMsg(t.success, 0);
            });
        } else {
            sendBoard(addresses[r], pn, sn, targets[r].success, targets[r].failure);
        }
    }
}

void u_UtilityPnSn::sendBoard(quint8 address, const PartNumber& pn, const SerialNumber& sn, const QString& success,
                              const QString& failure)
{
    request(&u_MainWindow::setMcDeviceSerialPartNumberReq, address, pn, sn,
            [this, success, failure](ErrorCodeString error) {
                if (error.errorCode != 0)
                    showErrorMsg(failure + QString::number(error.errorCode) + QStringLiteral(": ") + error.errorString,
                                 0);
                else
                    showInfoMsg(success, 0);
            });
}

void u_UtilityPnSn::processShowEvent()
{
    u_Page::processShowEvent();
    if (!refreshPage)
        return;
    for (qint32 key : {F1, F2, F3})
        setButton(key, QString(), false);
    setButton(F4, QStringLiteral("GET PN AND SN"), true);
    setButton(F5, QStringLiteral("SET PN AND SN"), true);
    showPartSerialNums();
}
