#include "helpers/ScriptedPazzikCore.h"
#include "helpers/TestRegistry.h"

#include "Common/drivers/RootPath.h"
#include "ui/system/Ui_u_Configuration.h"
#include "ui/system/u_Configuration.h"

#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QtTest>

class tst_PazzikConfiguration : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void secondaryBoardTabComesAndGoes();
    void socketRowsFollowSerials_data();
    void socketRowsFollowSerials();
    void thermalLimitsInPreferredUnit();
    void tabsCycleAndRefreshOpensFirst();

private:
    u_Configuration* show(const PazzikConfig& config, const PazzikFixedConfig& fixed)
    {
        window = ScriptedPazzikCore::startWindow(config, fixed);
        core = new ScriptedPazzikCore(window);
        window->gotoPage(QStringLiteral("u_SystemMenu"), true);
        window->gotoPage(QStringLiteral("u_Configuration"), true);
        return qobject_cast<u_Configuration*>(window->getPageWidget(QStringLiteral("u_Configuration")));
    }
    static QStringList tabTexts(const u_Configuration* page)
    {
        QStringList texts;
        for (int i = 0; i < page->form()->tabWidget->count(); ++i)
            texts << page->form()->tabWidget->tabText(i);
        return texts;
    }

    QTemporaryDir root;
    u_MainWindow* window = nullptr;
    ScriptedPazzikCore* core = nullptr;
};

void tst_PazzikConfiguration::initTestCase()
{
    RootPath::setRoot(root.path());
    QDir().mkpath(RootPath::resolve(QStringLiteral("/home/root/Pazzik")));
}

void tst_PazzikConfiguration::cleanup()
{
    delete core;
    core = nullptr;
    delete window;
    window = nullptr;
    QApplication::processEvents();
}

void tst_PazzikConfiguration::secondaryBoardTabComesAndGoes()
{
    PazzikFixedConfig fixed = ScriptedPazzikCore::defaultFixed();
    u_Configuration* page = show(PazzikConfig(), fixed);
    const QStringList four = {"SYS/MOD INFO", "MAIN BOARD", "MC DEVICES", "OTHERS"};
    QCOMPARE(tabTexts(page), four);
    fixed.hasLudran3Board = true;
    fixed.ludran3BoardFpgaName = QStringLiteral("Ludran3");
    core->config(PazzikConfig(), fixed);
    QCOMPARE(tabTexts(page), (QStringList{"SYS/MOD INFO", "MAIN BOARD", "SECONDARY BOARD", "MC DEVICES", "OTHERS"}));
    QCOMPARE(page->form()->txtSBoardName->text(), QStringLiteral("Ludran3"));
    fixed.hasLudran3Board = false;
    core->config(PazzikConfig(), fixed);
    QCOMPARE(tabTexts(page), four);
}

void tst_PazzikConfiguration::socketRowsFollowSerials_data()
{
    QTest::addColumn<QStringList>("serials");
    QTest::addColumn<bool>("transformer");
    QTest::addColumn<QVector<bool>>("shown");
    QTest::newRow("two sockets") << QStringList{"S1", "S2"} << false << QVector<bool>{true, true, false};
    QTest::newRow("none, transformer") << QStringList() << true << QVector<bool>{false, false, false};
    QTest::newRow("three") << QStringList{"S1", "S2", "S3"} << true << QVector<bool>{true, true, true};
}

void tst_PazzikConfiguration::socketRowsFollowSerials()
{
    QFETCH(QStringList, serials);
    QFETCH(bool, transformer);
    QFETCH(QVector<bool>, shown);
    PazzikConfig config;
    config.socketSerials = serials;
    PazzikFixedConfig fixed = ScriptedPazzikCore::defaultFixed();
    fixed.hasXfrmBoard = transformer;
    SerialMcDeviceInfo module;
    module.runningAppSwName = QStringLiteral("VRM");
    module.runningAppVersion = Version(1, 2, 3, 'r');
    fixed.vrmMcDeviceInfos = {module, module};
    u_Configuration* page = show(config, fixed);
    page->form()->tabWidget->setCurrentWidget(page->form()->tabMcDevices);
    const Ui_u_Configuration* form = page->form();
    for (int i = 0; i < 3; ++i) {
        QCOMPARE(form->lblSockLabel[i]->isVisible(), shown.at(i));
        QCOMPARE(form->txtSockPCBSN[i]->isVisible(), shown.at(i));
        QCOMPARE(form->txtSockSN[i]->text(), serials.value(i));
    }
    QCOMPARE(form->lblXfrm->isVisible(), transformer);
    if (serials.size() == 3) {
        QCOMPARE(form->txtSockSWRev[0]->text(), QStringLiteral("VRM,1.2.3r"));
        // Two module records for three sockets: the third has none.
        QCOMPARE(form->txtSockSWRev[2]->text(), QString());
        QCOMPARE(form->txtSockPCBPN[2]->text(), QString());
        QCOMPARE(form->txtSockPCBSN[2]->text(), QString());
    }
}

void tst_PazzikConfiguration::thermalLimitsInPreferredUnit()
{
    u_Configuration* page = show(PazzikConfig(), ScriptedPazzikCore::defaultFixed());
    PazzikPreferences celsius;
    celsius.useFahrenheit = false;
    core->prefs(celsius);
    QCOMPARE(page->form()->txtThermalCutoff->text(), QStringLiteral("70.00°C"));
    QCOMPARE(page->form()->txtThermalRestore->text(), QStringLiteral("50.00°C"));
    core->prefs(PazzikPreferences());
    QCOMPARE(page->form()->txtThermalCutoff->text(), QStringLiteral("158.00°F"));
    QCOMPARE(page->form()->txtThermalRestore->text(), QStringLiteral("122.00°F"));
}

void tst_PazzikConfiguration::tabsCycleAndRefreshOpensFirst()
{
    u_Configuration* page = show(PazzikConfig(), ScriptedPazzikCore::defaultFixed());
    QTabWidget* tabs = page->form()->tabWidget;
    QCOMPARE(tabs->currentIndex(), 0);
    QCOMPARE(window->getButtonText(0), QStringLiteral("PREV"));
    QCOMPARE(window->getButtonText(3), QStringLiteral("NEXT"));
    page->handleKey(Qt::Key_F1);
    QCOMPARE(tabs->currentIndex(), tabs->count() - 1);
    page->handleKey(Qt::Key_F4);
    QCOMPARE(tabs->currentIndex(), 0);
    page->handleKey(Qt::Key_F4);
    const QString folder = QCoreApplication::applicationDirPath() + QStringLiteral("/../artefacts/pazzik");
    QDir().mkpath(folder);
    window->grab().save(folder + QStringLiteral("/ui-800x480-u_Configuration.png"));
    for (QLabel* label : page->findChildren<QLabel*>()) {
        if (label->isVisible())
            QVERIFY2(label->width() >= label->fontMetrics().horizontalAdvance(label->text()), qPrintable(label->text()));
    }
    page->handleKey(Qt::Key_PageUp);
    QCOMPARE(window->getCurrentPage(), QStringLiteral("u_SystemMenu"));
    window->gotoPage(QStringLiteral("u_Configuration"), false);
    QCOMPARE(tabs->currentIndex(), 1);
    window->gotoPage(QStringLiteral("u_SystemMenu"), true);
    window->gotoPage(QStringLiteral("u_Configuration"), true);
    QCOMPARE(tabs->currentIndex(), 0);
}

ORVANE_TEST_MAIN(tst_PazzikConfiguration)
#include "tst_PazzikConfiguration.moc"
