/*
 * Hands frames built in memory to SimMcCommonCommands::execute and checks both the answer and the
 * change it makes to a SimMcBoardState. The command object picks the action by cmd0, refuses a
 * body of the wrong length and leaves the lasting effects in the state passed to it. Several
 * commands run against one state therefore build on each other, as in flashing, reading back and
 * jumping.
 */
#include "Sim/SimMcCommonCommands.h"
#include "helpers/TestRegistry.h"

#include "Common/drivers/CRC16.h"
#include "Common/structs/ErrorCodes.h"
#include "Common/structs/mcStructs/McCommands.h"
#include "Common/structs/mcStructs/McRawBytes.h"

#include <QTest>

namespace {
// The address is 170, the same as that of the states in the tests below.
BppFrame request(quint8 cmd0, const QByteArray& body = QByteArray(), quint8 cmd1 = 0)
{
    BppFrame frame;
    frame.address = 170;
    frame.cmd0 = cmd0;
    frame.cmd1 = cmd1;
    frame.body = body;
    // Comes after the body is set, since the CRC is worked out from it.
    frame.crc = frame.bodyCrc();
    return frame;
}
}

class tst_SimMcCommonCommands : public QObject
{
    Q_OBJECT

private slots:
    void bodyLengths_data();
    void bodyLengths();
    void replies();
    void numbersGoToTheRecord();
    void flashingFromTheWire();
    void unknownCommand();
};

void tst_SimMcCommonCommands::bodyLengths_data()
{
    QTest::addColumn<int>("command");
    QTest::addColumn<int>("length");
    QTest::addColumn<int>("code");
    // Part number bodies must have the exact length: 40 bytes pass, 39 do not. The bodies are all
    // zeros, so these rows say nothing about content.
    QTest::newRow("part number of 40") << int(MC_CMN_SET_PART_NUM) << 40 << 0;
    QTest::newRow("part number of 39") << int(MC_CMN_SET_PART_NUM) << 39 << int(ERR_BPP_EXPECTED_LENGTH);
    QTest::newRow("serial number of 41") << int(MC_CMN_SET_SERIAL_NUM) << 41 << int(ERR_BPP_EXPECTED_LENGTH);
    QTest::newRow("start info of 75") << int(MC_CMN_FLASH_APP_START) << 75 << int(ERR_BPP_EXPECTED_LENGTH);
    QTest::newRow("end info of 77") << int(MC_CMN_FLASH_APP_END) << 77 << int(ERR_BPP_EXPECTED_LENGTH);
    // This command has no single fixed length, as an image follows the info. 20 bytes cannot even
    // hold the info.
    QTest::newRow("one step shorter than its info") << int(MC_CMN_FLASH_APP_ONE_STEP) << 20
                                                    << int(ERR_BPP_EXPECTED_LENGTH);
}

void tst_SimMcCommonCommands::bodyLengths()
{
    QFETCH(int, command);
    QFETCH(int, length);
    QFETCH(int, code);
    SimMcBoardState state(170);
    SimMcCommonCommands commands;
    QCOMPARE(commands.execute(request(quint8(command), QByteArray(length, '\0')), state).code, code);
}

void tst_SimMcCommonCommands::replies()
{
    SimMcBoardState state(170);
    SimMcCommonCommands commands;
    QCOMPARE(commands.execute(request(MC_CMN_ECHO, "hello"), state).reply, QByteArray("hello"));
    // The check is answered by its code alone, with hasReply left false, whereas an echo brings
    // its body back.
    QVERIFY(!commands.execute(request(MC_CMN_COM_CHECK), state).hasReply);
    QCOMPARE(commands.execute(request(MC_CMN_GET_SW_REV_INFO), state).reply, McRawBytes::of(state.runningIdentity()));
    const SimMcAnswer record = commands.execute(request(MC_CMN_GET_DEVICE_DATA), state);
    // The record has a fixed size of 1024 bytes and travels as the raw bytes of the structure.
    QCOMPARE(record.reply.size(), 1024);
    QCOMPARE(record.reply, McRawBytes::of(state.deviceData()));
}

void tst_SimMcCommonCommands::numbersGoToTheRecord()
{
    SimMcBoardState state(170);
    SimMcCommonCommands commands;
    // The bodies are the raw bytes of the number types, not their text. The answers are dropped
    // here, and the record is read to see that the numbers arrived.
    commands.execute(request(MC_CMN_SET_PART_NUM, McRawBytes::of(PartNumber("123-4567-8901-ABCD"))), state);
    commands.execute(request(MC_CMN_SET_SERIAL_NUM, McRawBytes::of(SerialNumber("12345-67-8901"))), state);
    QCOMPARE(state.deviceData().partNumber.toString(), QString("123-4567-8901-ABCD"));
    QCOMPARE(state.deviceData().serialNumber.toString(), QString("12345-67-8901"));
}

void tst_SimMcCommonCommands::flashingFromTheWire()
{
    SimMcBoardState state(170);
    SimMcCommonCommands commands;
    const QByteArray image(1024, 'i');
    McApplicationInfo info;
    info.appRevName = McSwRevName("App", Version(1, 0, 0, 'r'));
    info.appSize = 1024;
    info.appCrc16 = CRC16(image.constData(), 1024);
    // The body is the info with the image right behind it. Size and CRC in the info must match
    // those 1024 bytes, which fill one page at address 170.
    QCOMPARE(commands.execute(request(MC_CMN_FLASH_APP_ONE_STEP, McRawBytes::of(info) + image), state).code, 0);
    QCOMPARE(state.image(SimMcBoardState::MainApp), image);
    QCOMPARE(commands.execute(request(MC_CMN_READ_FLASH_DATA, QByteArray(), 0), state).reply, image);
    // Succeeds only because the flashing above left a valid application.
    QCOMPARE(commands.execute(request(MC_CMN_JUMP_TO_APP), state).code, 0);
    QCOMPARE(state.running(), SimMcBoardState::MainApp);
}

void tst_SimMcCommonCommands::unknownCommand()
{
    SimMcBoardState state(170);
    SimMcCommonCommands commands;
    // The count is one past the last common command, so it is no command itself.
    QVERIFY(!commands.handles(MC_CMN_COMMAND_COUNT));
    QVERIFY(!commands.handles(100));
    // execute() may be called even where handles() says no: it answers with an error code and a
    // text.
    const SimMcAnswer answer = commands.execute(request(100), state);
    QCOMPARE(answer.code, qint32(ERR_BPP_UNKNOWN_CMD));
    QCOMPARE(answer.message, QString("Unknown command"));
}

ORVANE_TEST_GUILESS_MAIN(tst_SimMcCommonCommands)
#include "tst_SimMcCommonCommands.moc"
