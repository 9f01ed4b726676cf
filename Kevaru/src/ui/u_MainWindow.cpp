#include "ui/u_MainWindow.h"

#include "workers/KevaruVersion.h"

#include <QApplication>
#include <QDebug>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>

#include <cmath>

namespace {
constexpr int numSoftKeys = 5;

QString number(double value, int decimals)
{
    return QString::number(value, 'f', decimals);
}
}

u_MainWindow* u_MainWindow::getInstance()
{
    if (auto* existing = qobject_cast<u_MainWindow*>(Iu_MainWindow::getInstance()))
        return existing;
    return new u_MainWindow();
}

u_MainWindow::u_MainWindow()
{
    buildForm();
    prvPage = QStringLiteral("u_Live");
    seqReturnPage = QStringLiteral("u_Live");
    lblVersion->setText(QStringLiteral("v") + KevaruVersion::software().toString());
}

u_MainWindow::~u_MainWindow()
{
    qInfo() << Q_FUNC_INFO;
}

void u_MainWindow::buildForm()
{
    setFixedSize(screenWidth, screenHeight);
    setWindowModality(Qt::ApplicationModal);
    setFocusPolicy(Qt::NoFocus);
    setStyleSheet(QStringLiteral(
        "QWidget { font-family: \"Liberation Sans\"; }"
        "QLabel { font-size: 15pt; font-weight: bold; }"
        "QPushButton[styleSheet=\"mainButton\"], QPushButton { font-size: 16pt; font-weight: bold; color: white;"
        " background: #333; border: 3px solid red; border-radius: 8px; }"
        "QPushButton:disabled { color: lightgray; background: qlineargradient(x1:0, y1:0, x2:0, y2:1,"
        " stop:0 #a0a0a0, stop:1 #707070); border-color: #8f8f91; }"));

    auto* central = new QWidget(this);
    auto* grid = new QGridLayout(central);
    grid->setContentsMargins(4, 4, 4, 4);
    grid->setSpacing(4);

    auto* title = new QWidget(central);
    title->setFixedHeight(50);
    title->setStyleSheet(QStringLiteral("background: #ccc; border-radius: 20px;"));
    auto* titleRow = new QHBoxLayout(title);
    titleRow->setContentsMargins(8, 0, 8, 0);
    lblVersion = new QLabel(QStringLiteral("10.10.12r"), title);
    lblVersion->setStyleSheet(QStringLiteral("font-size: 12pt; font-weight: bold; color: white; background: #c33;"
                                             " border-radius: 8px; padding: 2px 6px;"));
    lblTitle = new QLabel(QStringLiteral("MAIN MENU"), title);
    lblTitle->setAlignment(Qt::AlignCenter);
    lblTitle->setStyleSheet(QStringLiteral("font-size: 32px; font-weight: bold; color: red;"));
    titleRow->addWidget(lblVersion);
    titleRow->addWidget(lblTitle, 1);
    grid->addWidget(title, 0, 0);

    stackedWidget = new QStackedWidget(central);
    stackedWidget->setStyleSheet(QStringLiteral("background: white; border: none;"));
    grid->addWidget(stackedWidget, 1, 0);

    auto* keys = new QWidget(central);
    keys->setFixedHeight(50);
    auto* keyRow = new QHBoxLayout(keys);
    keyRow->setContentsMargins(0, 0, 0, 0);
    for (int i = 0; i < numSoftKeys; ++i) {
        auto* button = new QPushButton(QStringLiteral("F%1").arg(i + 1), keys);
        button->setFocusPolicy(Qt::NoFocus);
        button->setMinimumWidth(180);
        const int key = Qt::Key_F1 + i;
        // A touch on a soft key is the keypad's function key.
        connect(button, &QPushButton::clicked, this, [this, key] {
            QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
            keyPressEvent(&press);
        });
        if (i > 0)
            keyRow->addStretch();
        keyRow->addWidget(button);
        btnF.append(button);
    }
    grid->addWidget(keys, 2, 0);
    setCentralWidget(central);
}

void u_MainWindow::_createMainPage()
{
    livePanel = new QLabel(stackedWidget);
    livePanel->setObjectName(QStringLiteral("u_Live"));
    livePanel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    livePanel->setStyleSheet(QStringLiteral("font-size: 15pt; font-weight: bold; padding: 12px;"));
    livePanel->setText(liveText());
    stackedWidget->addWidget(livePanel);
    stackedWidget->setCurrentWidget(livePanel);
    setPageTitle(QStringLiteral("LIVE"));
}

Iu_Page* u_MainWindow::_createPage(const QString& name)
{
    qWarning() << Q_FUNC_INFO << "Unknown Page:" << name;
    return nullptr;
}

QString u_MainWindow::liveText() const
{
    const KevaruStatus& s = prvSystemStatus;
    QStringList lines;
    lines << QStringLiteral("Mode: %1").arg(KevaruStatus::opModeToString(s.operatingMode));
    const QVector<MetFdChanStat>& chans = s.avgChanResults;
    const auto value = [&](int c, int decimals) { return c < chans.size() ? number(chans[c].acRms, decimals) : QStringLiteral("-"); };
    // Rounded to a tenth first, so that 359.97 reads 0.0, not 360.0.
    const auto angle = [&](int c) {
        if (c >= chans.size())
            return QStringLiteral("-");
        const double tenths = std::fmod(std::round(chans[c].phase * 10.0), 3600.0);
        return number((tenths < 0 ? tenths + 3600.0 : tenths) / 10.0, 1);
    };
    lines << QStringLiteral("Va %1 V %2\u00b0   Vb %3 V %4\u00b0   Vc %5 V %6\u00b0")
                 .arg(value(0, 2), angle(0), value(1, 2), angle(1), value(2, 2), angle(2));
    lines << QStringLiteral("Ia %1 A %2\u00b0   Ib %3 A %4\u00b0   Ic %5 A %6\u00b0")
                 .arg(value(3, 3), angle(3), value(4, 3), angle(4), value(5, 3), angle(5));
    double watts = 0;
    for (const MetFdPowerStat& p : s.avgPowerResults)
        watts += p.realPower;
    lines << QStringLiteral("Power %1 W").arg(number(watts, 1));
    if (s.operatingMode == KevaruStatus::ZV_MODE_SEQUENCE)
        lines << QStringLiteral("Test %1 of %2").arg(s.activeTestSetup.testIndex + 1).arg(s.sequence.setups.size());
    if (s.operatingMode == KevaruStatus::ZV_MODE_PULSE_ALIGN)
        lines << QStringLiteral("Pulses: %1").arg(s.pulseAlignModePulses);
    if (!s.userInputStateMsg.isEmpty())
        lines << s.userInputStateMsg.simplified();
    return lines.join(QLatin1Char('\n'));
}

void u_MainWindow::systemStatusUpdated(const KevaruStatus& status)
{
    prvSystemStatus = status;
    if (livePanel)
        livePanel->setText(liveText());
}

void u_MainWindow::userPrefUpdated(const KevaruPreferences1_0_1& prefs)
{
    myPrefs = prefs;
}

void u_MainWindow::configUpdated(const KevaruConfig_2_0_0& config, const KevaruFixedConfig& fixedConfig)
{
    myConfig = config;
    myFixedConfig = fixedConfig;
}

void u_MainWindow::executePopupKeyPress(int, int, QString) {}

void u_MainWindow::setPageTitle(const QString& title)
{
    lblTitle->setText(title);
}

QString u_MainWindow::getPageTitle()
{
    return lblTitle->text();
}

void u_MainWindow::setButton(quint32 btnNum, const QString& text, bool enable)
{
    if (btnNum >= quint32(btnF.size()))
        return;
    btnF[int(btnNum)]->setText(text);
    btnF[int(btnNum)]->setEnabled(enable);
}

bool u_MainWindow::isButtonEnabled(quint32 btnNum)
{
    return btnNum < quint32(btnF.size()) && btnF[int(btnNum)]->isEnabled();
}

QString u_MainWindow::getButtonText(quint32 btnNum)
{
    return btnNum < quint32(btnF.size()) ? btnF[int(btnNum)]->text() : QString();
}
