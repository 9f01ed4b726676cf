/*
 * Calls SimMcBoardState directly, with no line or frames between, and checks the answer codes and
 * the state left behind. Flashing runs flashStart, one flashPage for each page, then flashEnd, or
 * all at once through flashOneStep. What gets flashed depends on what is running: the boot loader
 * writes the main application, and the main application writes the boot loader. A start erases its
 * target at once, and jump() ends any flashing under way, even when the jump itself fails.
 */
#include "Sim/SimMcBoardState.h"
#include "helpers/TestRegistry.h"

#include "Common/drivers/CRC16.h"
#include "Common/structs/ErrorCodes.h"

#include <QTest>

#include <functional>

namespace {
// Size and CRC are taken from the image itself, so the info fits that image and no other content.
// The version is the same for all, which leaves the name to tell two infos of one image apart.
McApplicationInfo infoFor(const char* name, const QByteArray& image)
{
    McApplicationInfo info;
    info.appRevName = McSwRevName(name, Version(1, 2, 3, 'r'));
    info.appSize = quint32(image.size());
    info.appCrc16 = CRC16(image.constData(), quint32(image.size()));
    return info;
}

// The two pages differ so that a swap changes the CRC. 1024 is the page size of a board at address
// 170, which the flashing tests use.
const QByteArray twoPages = QByteArray(1024, 'a') + QByteArray(1024, 'b');
// Must stay below twoPages: globals of one source file are initialized in the order they are
// written.
const McApplicationInfo appInfo = infoFor("App", twoPages);

using Steps = std::function<SimMcAnswer(SimMcBoardState&)>;
}

// Needed for a data row to hold its scenario as a function, which QFETCH later hands to the test.
Q_DECLARE_METATYPE(Steps)

class tst_SimMcBoardState : public QObject
{
    Q_OBJECT

private slots:
    void freshBoard();
    void flashing_data();
    void flashing();
    void startErasesTheTarget();
    void mainAppFlashesTheBootLoader();
    void jumpAndReset();
    void readBack();
    void lastError();
};

void tst_SimMcBoardState::freshBoard()
{
    const SimMcBoardState state(16);
    // The page size follows from the address: 2048 at 16, 1024 at 170.
    QCOMPARE(state.pageSize(), 2048u);
    QCOMPARE(state.running(), SimMcBoardState::Bootloader);
    QVERIFY(state.isValid(SimMcBoardState::Bootloader));
    QVERIFY(!state.isValid(SimMcBoardState::MainApp));
    QCOMPARE(state.runningIdentity().toString(), QString("SimBootLoader, 1.0.0r"));
    QVERIFY(state.deviceData().isStructValid());
    QCOMPARE(SimMcBoardState(170).pageSize(), 1024u);
}

void tst_SimMcBoardState::flashing_data()
{
    QTest::addColumn<Steps>("steps");
    QTest::addColumn<int>("code");
    QTest::addColumn<bool>("appValid");

    // Only the answer of the last call in a row is compared. The codes of the calls before it are
    // dropped, so a row shows where a sequence ends up and not which step went wrong first.
    QTest::newRow("start, pages, end") << Steps([](SimMcBoardState& s) {
        s.flashStart(appInfo);
        s.flashPage(twoPages.left(1024));
        s.flashPage(twoPages.mid(1024));
        return s.flashEnd(appInfo);
    }) << 0 << true;
    QTest::newRow("one step") << Steps([](SimMcBoardState& s) { return s.flashOneStep(appInfo, twoPages); }) << 0
                              << true;
    // The length is right, 2048 bytes, so the CRC alone gives the image away.
    QTest::newRow("one step, wrong CRC") << Steps([](SimMcBoardState& s) {
        return s.flashOneStep(appInfo, QByteArray(2048, 'x'));
    }) << int(ERR_MC_FLASH_FAILED) << false;
    QTest::newRow("a page missing") << Steps([](SimMcBoardState& s) {
        s.flashStart(appInfo);
        s.flashPage(twoPages.left(1024));
        return s.flashEnd(appInfo);
    }) << int(ERR_MC_FLASH_FAILED) << false;
    // Pages carry no number and are stored as they arrive. The swap therefore goes unnoticed until
    // flashEnd checks the CRC.
    QTest::newRow("pages swapped") << Steps([](SimMcBoardState& s) {
        s.flashStart(appInfo);
        s.flashPage(twoPages.mid(1024));
        s.flashPage(twoPages.left(1024));
        return s.flashEnd(appInfo);
    }) << int(ERR_MC_FLASH_FAILED) << false;
    QTest::newRow("page of the wrong size") << Steps([](SimMcBoardState& s) {
        s.flashStart(appInfo);
        return s.flashPage(twoPages.left(1000));
    }) << int(ERR_BPP_EXPECTED_LENGTH) << false;
    // 2048 announced bytes make two pages of 1024. The third is refused on arrival, without
    // waiting for flashEnd.
    QTest::newRow("more pages than announced") << Steps([](SimMcBoardState& s) {
        s.flashStart(appInfo);
        s.flashPage(twoPages.left(1024));
        s.flashPage(twoPages.mid(1024));
        return s.flashPage(twoPages.left(1024));
    }) << int(ERR_FILE_SIZE) << false;
    QTest::newRow("page without start") << Steps([](SimMcBoardState& s) { return s.flashPage(twoPages.left(1024)); })
                                        << int(ERR_WRONG_STATE) << false;
    // Size and CRC agree with the start and only the name differs: the end must repeat the whole
    // info given at the start.
    QTest::newRow("end with other info") << Steps([](SimMcBoardState& s) {
        s.flashStart(appInfo);
        s.flashPage(twoPages.left(1024));
        s.flashPage(twoPages.mid(1024));
        return s.flashEnd(infoFor("Other", twoPages));
    }) << int(ERR_BAD_DATA) << false;
    // Refused by flashStart, before a single page is sent.
    QTest::newRow("image larger than the flash") << Steps([](SimMcBoardState& s) {
        McApplicationInfo huge = appInfo;
        huge.appSize = 257 * 1024;
        return s.flashStart(huge);
    }) << int(ERR_FILE_SIZE) << false;
    // The jump fails here, as the start has erased the application, yet it still ends the
    // flashing. The second page and the end then find no flashing under way.
    QTest::newRow("a jump abandons the flashing") << Steps([](SimMcBoardState& s) {
        s.flashStart(appInfo);
        s.flashPage(twoPages.left(1024));
        s.jump();
        s.flashPage(twoPages.mid(1024));
        return s.flashEnd(appInfo);
    }) << int(ERR_WRONG_STATE) << false;
}

void tst_SimMcBoardState::flashing()
{
    QFETCH(Steps, steps);
    QFETCH(int, code);
    QFETCH(bool, appValid);
    SimMcBoardState state(170);
    QCOMPARE(steps(state).code, code);
    // Has to follow the check above, which is what runs the steps.
    QCOMPARE(state.isValid(SimMcBoardState::MainApp), appValid);
    if (appValid) {
        QCOMPARE(state.image(SimMcBoardState::MainApp), twoPages);
        QCOMPARE(state.deviceData().mainAppInfo, appInfo);
        QCOMPARE(state.flashStage(), SimMcBoardState::FlashIdle);
    }
}

void tst_SimMcBoardState::startErasesTheTarget()
{
    SimMcBoardState state(170);
    // install() puts a valid image in place without going through the flashing stages.
    state.install(SimMcBoardState::MainApp, appInfo.appRevName, twoPages);
    QVERIFY(state.isValid(SimMcBoardState::MainApp));
    QCOMPARE(state.flashStart(appInfo).code, 0);
    QCOMPARE(state.flashStage(), SimMcBoardState::FlashReceiving);
    // The old application is gone before the first page arrives, so a flashing that is broken off
    // leaves nothing to jump to.
    QVERIFY(!state.isValid(SimMcBoardState::MainApp));
    QCOMPARE(state.deviceData().mainAppInfo, McApplicationInfo());
    QCOMPARE(state.jump().code, qint32(ERR_MC_INVALID_APP));
    QCOMPARE(state.flashStage(), SimMcBoardState::FlashIdle);
}

void tst_SimMcBoardState::mainAppFlashesTheBootLoader()
{
    SimMcBoardState state(170);
    state.install(SimMcBoardState::MainApp, appInfo.appRevName, twoPages);
    // Makes the boot loader the target of the flashing below. The main application has to come
    // through untouched.
    state.setRunning(SimMcBoardState::MainApp);
    const QByteArray loader(1024, 'L');
    const McApplicationInfo loaderInfo = infoFor("Loader", loader);
    QCOMPARE(state.flashOneStep(loaderInfo, loader).code, 0);
    QCOMPARE(state.image(SimMcBoardState::Bootloader), loader);
    QCOMPARE(state.deviceData().bootLoaderInfo, loaderInfo);
    QCOMPARE(state.image(SimMcBoardState::MainApp), twoPages);
    // From the main application a jump leads to the boot loader, and the identity shown is that of
    // the image just flashed.
    QCOMPARE(state.jump().code, 0);
    QCOMPARE(state.runningIdentity().getSwName(), QString("Loader"));
}

void tst_SimMcBoardState::jumpAndReset()
{
    SimMcBoardState state(170);
    QCOMPARE(state.jump().message, QString("No valid main application"));
    state.install(SimMcBoardState::MainApp, appInfo.appRevName, twoPages);
    QCOMPARE(state.jump().code, 0);
    QCOMPARE(state.running(), SimMcBoardState::MainApp);
    QCOMPARE(state.runningIdentity(), appInfo.appRevName);
    // A reset goes back to the boot loader even though a valid application is installed.
    QCOMPARE(state.reset().code, 0);
    QCOMPARE(state.running(), SimMcBoardState::Bootloader);
}

void tst_SimMcBoardState::readBack()
{
    SimMcBoardState state(170);
    state.install(SimMcBoardState::MainApp, appInfo.appRevName, twoPages);
    // Pages count from 0: page 1 is bytes 1024 to 2047, and page 2 is the first one past the
    // image.
    QCOMPARE(state.readFlashPage(1).reply, twoPages.mid(1024));
    QCOMPARE(state.readFlashPage(2).code, qint32(ERR_BAD_DATA));
}

void tst_SimMcBoardState::lastError()
{
    SimMcBoardState state(170);
    QCOMPARE(state.lastError().reply, QByteArray(4, '\0'));
    state.noteError(9002, "No valid main application");
    // The code goes out as four bytes, lowest first: 9002 is 0x232a, hence 2a 23 00 00. The text
    // follows with a closing zero byte.
    QCOMPARE(state.lastError().reply, QByteArray::fromHex("2a230000") + "No valid main application" + '\0');
}

ORVANE_TEST_GUILESS_MAIN(tst_SimMcBoardState)
#include "tst_SimMcBoardState.moc"
