/*
 * Writes the header's state into the widgets handed over by bind(), testing each optional part for
 * null first. The clock and the client count remember what they last showed, so repeated ticks and
 * broadcasts leave the labels alone. The soft-key methods find their button by its index in the
 * bound list. bind() has to come before setTitle(), since a title set without a label is not kept.
 */
#include "WindowHeader.h"

#include "Linux/ui/theme/ThemeRole.h"

#include <QDebug>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

WindowHeader::WindowHeader(QObject* parent) : QObject(parent)
{
    connect(&clockTimer, &QTimer::timeout, this, &WindowHeader::tickClock);
}

void WindowHeader::bind(const Parts& parts)
{
    bound = parts;
    // Forgets what former labels showed, so the next count and tick are written to the new ones.
    shownClients = -1;
    shownMinute = -1;
    for (int i = 0; i < bound.keys.size(); ++i)
        connect(bound.keys.at(i), &QPushButton::clicked, this, [this, i] { emit keyClicked(i); });
}

void WindowHeader::setTitle(const QString& text)
{
    if (bound.title)
        bound.title->setText(text);
}

QString WindowHeader::title() const
{
    return bound.title ? bound.title->text() : QString();
}

bool WindowHeader::isKey(quint32 btnNum, const char* caller) const
{
    // The number is unsigned: a -1 passed in arrives as 4294967295 and is refused by this one
    // test.
    if (btnNum < quint32(bound.keys.size()))
        return true;
    if (!bound.quietPastLastKey)
        qWarning() << caller << "Wrong button number index!";
    return false;
}

QPushButton* WindowHeader::key(quint32 btnNum) const
{
    // Past the last key this gives null without a warning, so callers must test the result.
    return btnNum < quint32(bound.keys.size()) ? bound.keys.at(int(btnNum)) : nullptr;
}

bool WindowHeader::setButton(quint32 btnNum, const QString& text, bool enable)
{
    if (!isKey(btnNum, Q_FUNC_INFO))
        return false;
    QPushButton* button = bound.keys.at(int(btnNum));
    button->setText(text);
    button->setEnabled(enable);
    return true;
}

bool WindowHeader::isButtonEnabled(quint32 btnNum) const
{
    // The range test comes first and keeps at() from an index outside the list.
    return isKey(btnNum, Q_FUNC_INFO) && bound.keys.at(int(btnNum))->isEnabled();
}

QString WindowHeader::getButtonText(quint32 btnNum) const
{
    return isKey(btnNum, Q_FUNC_INFO) ? bound.keys.at(int(btnNum))->text() : QString();
}

QString WindowHeader::clockText(const QDateTime& when)
{
    return when.toString(QStringLiteral("h:mm AP\nMM/dd/yyyy"));
}

void WindowHeader::startClock(bool showNow)
{
    clockTimer.start(clockTickMs);
    // Forgotten so that the next tick writes the text even within the minute already shown.
    shownMinute = -1;
    if (showNow)
        tickClock();
}

// The text shows minutes: the local time, whose zone the C library looks up
// in a file on every call, is asked only once the minute has turned.
void WindowHeader::tickClock()
{
    if (!bound.clock)
        return;
    // Whole minutes since the epoch: 119999 ms gives 1 and 120000 ms gives 2, so the text changes
    // at the first tick after the turn.
    const qint64 minute = QDateTime::currentMSecsSinceEpoch() / 60000;
    if (minute == shownMinute)
        return;
    shownMinute = minute;
    bound.clock->setText(clockText(QDateTime::currentDateTime()));
}

// Asked on every status broadcast.
void WindowHeader::showRemoteClients(int count)
{
    if (!bound.remoteClients || count == shownClients)
        return;
    shownClients = count;
    // The icon is hidden at zero clients.
    bound.remoteClients->setVisible(count != 0);
    bound.remoteClients->setText(QString::number(count));
}

void WindowHeader::showTooHot(bool tooHot)
{
    if (bound.tooHot)
        bound.tooHot->setVisible(tooHot);
}

void WindowHeader::showFlashDrive(bool present)
{
    if (bound.flashDrive)
        bound.flashDrive->setVisible(present);
}

void WindowHeader::setAlert(bool on)
{
    // The alert starts off, so a first setAlert(false) changes no role.
    if (on == alert)
        return;
    alert = on;
    if (bound.titleBar)
        ThemeRole::setRole(bound.titleBar, on ? QStringLiteral("grpTitleAlert") : QStringLiteral("grpTitle"));
    if (bound.title)
        ThemeRole::setRole(bound.title, on ? QStringLiteral("titleAlert") : QString());
}
