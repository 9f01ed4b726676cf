/*
 * Gives pages their common services: the database handle, meter setup requests, the voltage a
 * meter element sees, and the network popup. Requests go out as signals of the main window, and
 * status and configuration are read from the window's records. Errors in replies are shown through
 * one shared handler.
 */
#include "u_Page.h"

#include "Common/database/DatabaseHandle.h"
#include "Common/drivers/RootPath.h"
#include "u_MainWindow.h"
#include "ui/settings/u_NetworksMsgBox.h"

#include <QDebug>
#include <QTextDocument>
#include <QTimer>

#include <cmath>

namespace {
constexpr double pi = 3.141592653589793;
}

// mWindow must not be null: it is dereferenced for the base, which takes it both as window and as
// records.
u_Page::u_Page(u_MainWindow* mWindow) : Iu_PageOf(mWindow, *mWindow), myWindow(mWindow)
{
    // Stays silent on code 0. It captures the page, so it must not be called after the page is
    // gone.
    showErrLambda = [this](ErrorCodeString err) {
        if (err.errorCode != 0)
            showErrorMsg(asPlainMessage(err.toString()), 0);
    };
}

u_Page::~u_Page()
{
    qInfo() << "virtual u_Page::~u_Page()" << objectName();
}

DatabaseHandle& u_Page::myDB()
{
    // Created on the first call and then shared by all pages.
    static DatabaseHandle handle(RootPath::resolve(QStringLiteral("/home/root/Pazzik/Pazzik.db")), false);
    return handle;
}

const QVector<Meter>& u_Page::getMeterInfos() const
{
    // A reference into the window's status, which each broadcast replaces. Copy it to keep it
    // longer.
    return myWindow->getPrevSystemStatus().meterInfos;
}

void u_Page::setUserPreferences(const PazzikPreferences& nPrefs, eLambda retLambda)
{
    emit myWindow->setUserPreferencesReq(nPrefs, retLambda);
}

QVector<Meter> u_Page::metersForForm(uint8_t form) const
{
    const qint32 sockets = getPrevFixedConfig().numExpectedSockets;
    // A socket count of 0 still gives one meter; a count of 3 gives three equal meters of the
    // form.
    return QVector<Meter>(sockets != 0 ? sockets : 1, Meter(form));
}

void u_Page::setMeterInfoByForm(uint8_t form)
{
    request(&u_MainWindow::setMeterInfoReq, metersForForm(form), QStringLiteral("Universal"), showErrLambda);
}

// Adds the channels as vectors. A negative v2 is added, another is subtracted, and NA leaves v1
// alone. With 120 V at 0° for v1 and 120 V at 120° for v2, the difference is (180, -103.9), so
// 207.8 V at 330°.
u_Page::MtrChan u_Page::deriveMeterViewVoltage(const MetPowerPair& mPair, const WfgSetup& cdefs)
{
    const auto phasor = [&cdefs](int channel, double sign, double& x, double& y) {
        const WChanSetup_const chan = cdefs.chan(channel);
        x += sign * chan.rms * std::cos(chan.phase * pi / 180);
        y += sign * chan.rms * std::sin(chan.phase * pi / 180);
    };
    double x = 0.0;
    double y = 0.0;
    phasor(mPair.v1, 1.0, x, y);
    if (mPair.v2 != NA) {
        if (mPair.v2 < 0)
            phasor(-mPair.v2, 1.0, x, y);
        else
            phasor(mPair.v2, -1.0, x, y);
    }
    const double angle = std::atan2(y, x) * 180 / pi;
    // atan2 gives -180 to 180; the double fmod brings that into 0 up to but not including 360, so
    // -30 becomes 330.
    return MtrChan{std::sqrt(x * x + y * y), std::fmod(std::fmod(angle, 360) + 360, 360)};
}

// A second channel of 0 is subtracted, as the voltage seen says; a channel
// outside A to C shows as "?".
QString u_Page::getVoltagePhaseString(const MetPowerPair& powPair)
{
    static const QStringList letters = {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")};
    const auto letter = [](int channel) {
        return channel >= 0 && channel < letters.size() ? letters.at(channel) : QStringLiteral("?");
    };
    if (powPair.v1 == NA)
        return QStringLiteral("NA");
    // NA is tested before the sign, so that it is never read as a channel. After that, 0 and -1
    // give "A+B", while 0 and 2 give "A-C".
    if (powPair.v2 == NA)
        return letter(powPair.v1) + QStringLiteral("-N");
    if (powPair.v2 < 0)
        return letter(powPair.v1) + QStringLiteral("+") + letter(-powPair.v2);
    return letter(powPair.v1) + QStringLiteral("-") + letter(powPair.v2);
}

void u_Page::userPrefUpdated(const PazzikPreferences&)
{
    retranslateUI();
}

// Default for pages without texts of their own; userPrefUpdated() calls it on every change.
void u_Page::retranslateUI() {}

void u_Page::showNetworksPopup()
{
    QTimer feed;
    const PazzikStatus& status = getPrevSystemStatus();
    auto* popup = getPrevFixedConfig().hasLudran3Board ? new u_NetworksMsgBox(status.ethernet, status.ethernet2, this)
                                                       : new u_NetworksMsgBox(status.ethernet, this);
    connect(popup, &u_NetworksMsgBox::newNetworksReq, this, [this](const Network& primary, const Network& secondary) {
        request(&u_MainWindow::setNetworkInfoReq, primary, secondary, eLambda());
    });
    // The window's copy is replaced by every broadcast: read it at each tick.
    connect(&feed, &QTimer::timeout, myWindow, [this, popup] {
        const PazzikStatus& now = getPrevSystemStatus();
        popup->setNetworksInfo(now.ethernet, now.ethernet2);
    });
    feed.start(300);
    // exec() runs its own event loop, so the timer keeps feeding the popup every 300 ms while this
    // function waits.
    popup->exec();
    feed.stop();
    popup->deleteLater();
}

QString u_Page::asPlainMessage(const QString& text)
{
    // Escapes the text for rich-text display, so a less-than sign in an error message is shown
    // instead of being read as markup.
    return Qt::convertFromPlainText(text, Qt::WhiteSpaceNormal);
}
