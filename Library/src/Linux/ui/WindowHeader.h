#pragma once

#include <QDateTime>
#include <QObject>
#include <QString>
#include <QTimer>
#include <QVector>

class QGroupBox;
class QLabel;
class QPushButton;

// The header and soft keys of a program's window as its pages see them: the
// page title, the soft keys' labels and states, the clock, the icons every
// program shows (remote clients, too hot, flash drive) and the alert state of
// the title bar. The program's form makes the widgets; a part it does not
// have is left null and never touched.
class WindowHeader : public QObject
{
    Q_OBJECT

public:
    struct Parts
    {
        QGroupBox* titleBar = nullptr;
        QLabel* title = nullptr;
        QLabel* clock = nullptr;
        QLabel* remoteClients = nullptr;
        QLabel* tooHot = nullptr;
        QLabel* flashDrive = nullptr;
        QVector<QPushButton*> keys;
        // The console has four keys where pages address five: a key past the
        // last is no fault there.
        bool quietPastLastKey = false;
    };

    static constexpr int clockTickMs = 500;

    explicit WindowHeader(QObject* parent = nullptr);

    // Binds the form's widgets; a click on soft key i is reported as keyClicked(i).
    void bind(const Parts& parts);
    const Parts& parts() const { return bound; }

    void setTitle(const QString& text);
    QString title() const;

    // Out-of-range keys are refused with a warning (a page asked for a key
    // this window lacks).
    QPushButton* key(quint32 btnNum) const;
    bool setButton(quint32 btnNum, const QString& text, bool enable);
    bool isButtonEnabled(quint32 btnNum) const;
    QString getButtonText(quint32 btnNum) const;

    // The clock follows the wall clock from now on; showNow writes it at
    // once instead of at the first tick.
    void startClock(bool showNow);
    static QString clockText(const QDateTime& when);

    void showRemoteClients(int count);
    void showTooHot(bool tooHot);
    void showFlashDrive(bool present);

    // The title bar in its alert look (roles "grpTitleAlert" and "titleAlert")
    // or its plain one.
    void setAlert(bool alert);
    bool isAlert() const { return alert; }

signals:
    void keyClicked(int index);

private:
    bool isKey(quint32 btnNum, const char* caller) const;
    void tickClock();

    Parts bound;
    QTimer clockTimer;
    bool alert = false;
    qint64 shownMinute = -1; // of the clock's text, in minutes since the epoch
    int shownClients = -1;
};
