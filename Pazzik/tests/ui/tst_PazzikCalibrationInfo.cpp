#include "helpers/ScriptedPazzikCore.h"
#include "helpers/TestRegistry.h"

#include "Common/drivers/RootPath.h"
#include "ui/system/Ui_u_CalibrationInfo.h"
#include "ui/system/Ui_u_ResetCalibrationDate.h"
#include "ui/system/u_CalibrationInfo.h"
#include "ui/system/u_ResetCalibrationDate.h"

#include <QDateEdit>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QtTest>

class tst_PazzikCalibrationInfo : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void dueDateOneYearOn_data();
    void dueDateOneYearOn();
    void popupDateColourAndDueDate();
    void resetAnswers_data();
    void resetAnswers();
    void resetRefusedShowsOwnText();
    void quickF2EntersGeneratorCalibrationOnce();
    void pageUpToSystemMenu();

private:
    u_CalibrationInfo* show(const QDateTime& calibrated = QDateTime(QDate(2024, 2, 29), QTime(0, 0)))
    {
        PazzikFixedConfig fixed = ScriptedPazzikCore::defaultFixed();
        fixed.deviceCalDate = calibrated;
        fixed.deviceModel = QStringLiteral("PZ-3");
        fixed.deviceSerial = QStringLiteral("SN0042");
        PazzikPreferences prefs;
        prefs.userName = QStringLiteral("tech");
        window = ScriptedPazzikCore::startWindow(PazzikConfig(), fixed, prefs);
        core = new ScriptedPazzikCore(window);
        window->gotoPage(QStringLiteral("u_SettingsMenu"), true);
        window->gotoPage(QStringLiteral("u_CalibrationInfo"), true);
        return qobject_cast<u_CalibrationInfo*>(window->getPageWidget(QStringLiteral("u_CalibrationInfo")));
    }
    // Acts on the next modal popup once it is up.
    void onNextPopup(std::function<void(QDialog*)> act)
    {
        auto* poll = new QTimer(this);
        connect(poll, &QTimer::timeout, this, [poll, act] {
            auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (!dialog || !dialog->isVisible())
                return;
            poll->stop();
            poll->deleteLater();
            act(dialog);
        });
        poll->start(5);
    }
    void save(QWidget* popup, const QString& name)
    {
        const QString folder = QCoreApplication::applicationDirPath() + QStringLiteral("/../artefacts/pazzik");
        QDir().mkpath(folder);
        QImage screen(window->size(), QImage::Format_RGB32);
        QPainter painter(&screen);
        painter.drawImage(QPoint(), window->grab().toImage());
        if (popup)
            painter.drawImage(popup->mapToGlobal(QPoint()) - window->mapToGlobal(QPoint()), popup->grab().toImage());
        painter.end();
        screen.save(folder + QStringLiteral("/ui-800x480-") + name + QStringLiteral(".png"));
    }

    QTemporaryDir root;
    u_MainWindow* window = nullptr;
    ScriptedPazzikCore* core = nullptr;
};

void tst_PazzikCalibrationInfo::initTestCase()
{
    RootPath::setRoot(root.path());
    QDir().mkpath(RootPath::resolve(QStringLiteral("/home/root/Pazzik")));
    u_ResetCalibrationDate::setToday(QDate(2025, 3, 15));
}

void tst_PazzikCalibrationInfo::cleanup()
{
    delete core;
    core = nullptr;
    delete window;
    window = nullptr;
    QApplication::processEvents();
}

void tst_PazzikCalibrationInfo::dueDateOneYearOn_data()
{
    QTest::addColumn<QDateTime>("calibrated");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("due");
    QTest::newRow("leap day") << QDateTime(QDate(2024, 2, 29), QTime(0, 0)) << "02/29/2024" << "02/28/2025";
    QTest::newRow("plain") << QDateTime(QDate(2023, 7, 4), QTime(0, 0)) << "07/04/2023" << "07/04/2024";
    QTest::newRow("unset") << QDateTime() << "" << "";
}

void tst_PazzikCalibrationInfo::dueDateOneYearOn()
{
    QFETCH(QDateTime, calibrated);
    QFETCH(QString, shown);
    QFETCH(QString, due);
    u_CalibrationInfo* page = show(calibrated);
    QCOMPARE(page->form()->txtMetCalibrated->text(), shown);
    QCOMPARE(page->form()->txtMetDueDate->text(), due);
    QCOMPARE(page->form()->txtModel->text(), QStringLiteral("PZ-3"));
    QCOMPARE(page->form()->txtSerialNumber->text(), QStringLiteral("SN0042"));
    QCOMPARE(window->getButtonText(0), QStringLiteral("RESET DATE"));
    QVERIFY(!window->isButtonEnabled(1));
    // Every caption is shown whole.
    QApplication::processEvents();
    for (QLabel* label : page->findChildren<QLabel*>()) {
        if (label->isVisible())
            QVERIFY2(label->width() >= label->fontMetrics().horizontalAdvance(label->text()), qPrintable(label->text()));
    }
    if (calibrated.isValid() && calibrated.date().day() == 29)
        save(nullptr, QStringLiteral("u_CalibrationInfo"));
}

void tst_PazzikCalibrationInfo::popupDateColourAndDueDate()
{
    show();
    PazzikPreferences prefs;
    prefs.userName = QStringLiteral("tech");
    u_ResetCalibrationDate popup(prefs, window);
    const Ui_u_ResetCalibrationDate* form = popup.form();
    QCOMPARE(form->dateMetCalibrated->date(), QDate(2025, 3, 15));
    QCOMPARE(form->txtMetDueDate->text(), QStringLiteral("03/15/2026"));
    QCOMPARE(form->txtMetCalUser->text(), QStringLiteral("tech"));
    form->dateMetCalibrated->setDate(QDate(2025, 3, 16));
    QCOMPARE(form->dateMetCalibrated->styleSheet(), QStringLiteral("color: red;"));
    // The due date follows the chosen date.
    QCOMPARE(form->txtMetDueDate->text(), QStringLiteral("03/16/2026"));
    popup.show();
    QApplication::processEvents();
    save(&popup, QStringLiteral("popup-resetCalibrationDate"));
    form->dateMetCalibrated->setDate(QDate(2025, 3, 15));
    QCOMPARE(form->dateMetCalibrated->styleSheet(), QStringLiteral("color: black;"));
    form->txtMetCalUser->clear();
    QCOMPARE(popup.getCertUser(), QString());
    QCOMPARE(form->txtMetCalUser->placeholderText(), QStringLiteral("tech"));
    form->btnSave->click();
    QCOMPARE(form->stackedWidget->currentIndex(), 1);
    QApplication::processEvents();
    save(&popup, QStringLiteral("popup-resetCalibrationDate-confirm"));
}

void tst_PazzikCalibrationInfo::resetAnswers_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<bool>("sent");
    QTest::newRow("save then yes") << "yes" << true;
    QTest::newRow("save then no") << "no" << false;
    QTest::newRow("cancel") << "cancel" << false;
    QTest::newRow("page up") << "pageup" << false;
}

void tst_PazzikCalibrationInfo::resetAnswers()
{
    QFETCH(QString, answer);
    QFETCH(bool, sent);
    u_CalibrationInfo* page = show();
    QString success;
    onNextPopup([&](QDialog* dialog) {
        auto* popup = qobject_cast<u_ResetCalibrationDate*>(dialog);
        QVERIFY(popup);
        const Ui_u_ResetCalibrationDate* form = popup->form();
        form->dateMetCalibrated->setDate(QDate(2025, 1, 2));
        if (answer == QLatin1String("cancel"))
            return form->btnCancel->click();
        if (answer == QLatin1String("pageup"))
            return QTest::keyClick(popup, Qt::Key_PageUp);
        form->btnSave->click();
        if (answer == QLatin1String("no"))
            return form->btnNo->click();
        onNextPopup([&](QDialog* box) {
            success = box->findChild<QLabel*>(QStringLiteral("lblMsg"))->text();
            box->accept();
        });
        form->btnYes->click();
    });
    page->handleKey(Qt::Key_F1);
    if (sent) {
        QCOMPARE(core->requests, QStringList{QStringLiteral("resetCalDate 2025-01-02 tech")});
        QTRY_VERIFY(success.contains(QStringLiteral("Success Reset Calibration Date!")));
    } else {
        ScriptedPazzikCore::settle();
        QVERIFY(core->requests.isEmpty());
    }
}

void tst_PazzikCalibrationInfo::resetRefusedShowsOwnText()
{
    u_CalibrationInfo* page = show();
    core->results.insert(QStringLiteral("resetCalDate"),
                         ErrorCodeString(4, QStringLiteral("Please fix: Calibration date can't be set to a future date")));
    QString shown;
    onNextPopup([&](QDialog* dialog) {
        auto* popup = qobject_cast<u_ResetCalibrationDate*>(dialog);
        popup->form()->btnSave->click();
        onNextPopup([&](QDialog* box) {
            shown = box->findChild<QLabel*>(QStringLiteral("lblMsg"))->text();
            box->accept();
        });
        popup->form()->btnYes->click();
    });
    page->handleKey(Qt::Key_F1);
    QTRY_VERIFY(!shown.isEmpty());
    QVERIFY(shown.contains(QStringLiteral("Calibration Date Reset Unsuccessful!")));
}

void tst_PazzikCalibrationInfo::quickF2EntersGeneratorCalibrationOnce()
{
    u_CalibrationInfo* page = show();
    qint64 now = 0;
    u_CalibrationInfo::calModeCounter().setClock([&now] { return now; });
    for (int i = 0; i < u_CalibrationInfo::calModePresses; ++i) {
        now += u_CalibrationInfo::calModeMaxGapMs + 1;
        page->handleKey(Qt::Key_F2);
    }
    QCOMPARE(core->count(QStringLiteral("gotoWfgCalMode")), 0);
    for (int i = 0; i < u_CalibrationInfo::calModePresses + 1; ++i) {
        now += 100;
        page->handleKey(Qt::Key_F2);
    }
    QCOMPARE(core->count(QStringLiteral("gotoWfgCalMode")), 1);
    u_CalibrationInfo::calModeCounter().setClock(PressCounter::Clock());
}

void tst_PazzikCalibrationInfo::pageUpToSystemMenu()
{
    u_CalibrationInfo* page = show();
    QVERIFY(page->handleKey(Qt::Key_PageUp));
    QCOMPARE(window->getCurrentPage(), QStringLiteral("u_SystemMenu"));
}

ORVANE_TEST_MAIN(tst_PazzikCalibrationInfo)
#include "tst_PazzikCalibrationInfo.moc"
