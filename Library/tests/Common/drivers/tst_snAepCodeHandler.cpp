/*
 * Tests the decoding of a meter code through two CSV tables, and the loading of those tables. The
 * first two characters of a code pick a row of meter data, the third picks a manufacturer, and
 * getMeterInfoByCode() returns the input meter with the matches filled in. A new handler is
 * already loaded from the built-in resources and a filled table is not read again, so the loading
 * tests first clear the tables they want read. They then load changed copies of the resources from
 * a temporary folder.
 */
#include "Common/drivers/CsvLine.h"
#include "helpers/TestRegistry.h"
#include "Common/drivers/snAepCodeHandler.h"
#include "Common/structs/staticStructs/MeterFormInfo.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

namespace {
// resourcesLoaded() expects the resource to begin with exactly this line; loading finds the
// columns by these names.
const QString char12Header = QStringLiteral("TEST CODE,FORM,BASE,VOLTS,TA,Kh (Watthours per disk revolution),RR,Phase,"
                                            "Wire,Kt (electronic test pulse value)");
const QString char3Header = QStringLiteral("Barcode Character,AEP Internal  Meter Data System Code,Manufacturer Name,"
                                           "LAST UPDATE 1/10/2018");
const QString landisGyr = QStringLiteral("Landis+Gyr (Originally Duncan, then Siemens)");

// The meter a code is decoded into: nothing in it matches a table row.
Meter inputMeter()
{
    Meter meter;
    meter.recordKey = 42;
    meter.meterSerial = QStringLiteral("IN");
    meter.meterManufacturer = QStringLiteral("Input Maker");
    meter.meterImage = QByteArray("picture");
    meter.wire = 2;
    return meter;
}

// Gives an empty array when the file cannot be opened, which brokenTables() would take for a
// missing file.
QByteArray resource(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Must be called before the load that warns. The text is escaped because its full stops would
// otherwise match any character, and it may stand anywhere in the logged line. The test fails if
// the warning does not come.
void ignoreLoadWarning(const QString& message)
{
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QRegularExpression::escape(message)));
}
}

class tst_snAepCodeHandler : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void splitLine_data();
    void splitLine();
    void resourcesLoaded();
    void char12Rows();
    void char3Rows();
    void decode_data();
    void decode();
    void brokenTables_data();
    void brokenTables();
    void reorderedHeader();
    void emptyFirstFile();
    void loadedTablesKept();

private:
    // Writes a file into the temporary folder and gives its path.
    QString write(const QString& name, const QByteArray& content);

    QTemporaryDir m_dir;
};

void tst_snAepCodeHandler::init()
{
    QVERIFY(m_dir.isValid());
}

QString tst_snAepCodeHandler::write(const QString& name, const QByteArray& content)
{
    const QString path = m_dir.filePath(name);
    QFile file(path);
    // Truncate matters because data rows reuse the same file names in one folder. A short write
    // ends the whole run, so no test goes on with half a table.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(content) != content.size())
        qFatal("cannot write %s", qPrintable(path));
    return path;
}

void tst_snAepCodeHandler::splitLine_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QStringList>("fields");
    QTest::newRow("plain") << "a,b,c" << QStringList{"a", "b", "c"};
    // One empty field and not an empty list, which is why a blank line counts as a short row when
    // a table is loaded.
    QTest::newRow("empty line") << "" << QStringList{""};
    QTest::newRow("empty fields") << ",," << QStringList{"", "", ""};
    QTest::newRow("white space kept") << " a , " << QStringList{" a ", " "};
    QTest::newRow("quoted comma") << R"(x,"a, b",y)" << QStringList{"x", "a, b", "y"};
    // The Char 3 table has a comma as a key: char3Rows() looks it up and finds 39.
    QTest::newRow("quoted key") << R"(",",39)" << QStringList{",", "39"};
    QTest::newRow("doubled quote") << R"("say ""hi""",z)" << QStringList{R"(say "hi")", "z"};
    // A quote opens a quoted field just at the field's start; here it is ordinary text.
    QTest::newRow("quote inside unquoted") << R"(5" meter,b)" << QStringList{R"(5" meter)", "b"};
    // The open quote takes in everything up to the end of the line, the later comma included.
    QTest::newRow("unterminated quote") << R"(a,"b,c)" << QStringList{"a", "b,c"};
}

void tst_snAepCodeHandler::splitLine()
{
    QFETCH(QString, line);
    QFETCH(QStringList, fields);
    QCOMPARE(CsvLine::split(line), fields);
}

void tst_snAepCodeHandler::resourcesLoaded()
{
    const snAepCodeHandler handler;
    // Construction alone has filled both tables.
    QCOMPARE(handler.metersCode.size(), 7);
    QCOMPARE(handler.metersCode3.size(), 4);
    QVERIFY(resource(snAepCodeHandler::char12ResourcePath).startsWith(char12Header.toUtf8() + "\n"));
    QVERIFY(resource(snAepCodeHandler::char3ResourcePath).startsWith(char3Header.toUtf8() + "\n"));
}

// Zeros in a row take the value of the form's default meter.
void tst_snAepCodeHandler::char12Rows()
{
    const snAepCodeHandler handler;
    // value() gives a default entry for an unknown code and inserts nothing, so it works on the
    // const handler.
    const auto row = [&handler](const char* code) { return handler.metersCode.value(QString::fromLatin1(code)); };
    QCOMPARE(row("0A").meterKt, 21.6);
    QCOMPARE(row("0A").rr, 4.62962963f);
    QCOMPARE(row("0A").meterClass, 0);
    QVERIFY(row("0A").meterSerial.isEmpty());
    QCOMPARE(row("0C").meterVoltage, MeterFormInfo(35).voltage());
    // The row begins 0F,6,S,120,10,0, so its Kh is 0 and form 6 supplies the value. Kt then ends
    // up as that same Kh.
    QCOMPARE(row("0F").meterKh, MeterFormInfo(6).kh());
    QCOMPARE(row("0F").meterKt, MeterFormInfo(6).kh());
    QCOMPARE(row("6F").meterVoltage, MeterFormInfo(12).voltage());
    QCOMPARE(row("6Y").meterVoltage, 277.0);
    // A Kt given in the row stands and is not replaced by Kh, which is 1.8 for this code.
    QCOMPARE(row("6Y").meterKt, 0.15);
    QCOMPARE(row("6Y").wire, 4);

    // Form 0 has no values to lend, so Kh and Kt stay 0. Decoding still copies the row's base, and
    // it is isValid() that rejects the meter.
    const snAepCodeHandler::MeterInfoChar2 ha = row("HA");
    QCOMPARE(ha.meterForm, 0);
    QCOMPARE(ha.meterBase, QStringLiteral("T"));
    QCOMPARE(ha.meterVoltage, 69.0);
    QCOMPARE(ha.meterKh, 0.0);
    QCOMPARE(ha.meterKt, 0.0);
    QCOMPARE(ha.rr, 0.0f);
    QCOMPARE(ha.phase, 1);
    QCOMPARE(ha.wire, 2);
    const Meter decoded = handler.getMeterInfoByCode(Meter(), QStringLiteral("HA123"));
    QCOMPARE(decoded.meterBase, QStringLiteral("T"));
    QCOMPARE(decoded.isValid(false).errorString,
             QStringLiteral("Invalid Meter entry - Invalid Meter - Unknown meter form!"));

    const snAepCodeHandler::MeterInfoChar2 zw = row("ZW");
    const Meter form5(uint8_t(5));
    QCOMPARE(zw.meterVoltage, form5.meterVoltage);
    QCOMPARE(zw.meterTA, form5.meterTA);
    QCOMPARE(zw.meterKh, form5.meterKh);
    // Compared with the form's Kh and not its Kt: as in row 0F, a Kt that is not given follows Kh.
    QCOMPARE(zw.meterKt, form5.meterKh);
}

void tst_snAepCodeHandler::char3Rows()
{
    const snAepCodeHandler handler;
    QCOMPARE(handler.metersCode3.value("A").meterManufacturer, landisGyr);
    QCOMPARE(handler.metersCode3.value("A").MeterDataSystemCode, 1.0f);
    QVERIFY(!handler.metersCode3.value("A").Obsolete);
    // Obsolete is a mark and does not stop decoding: decode_data() expects 0AI1234567 to name its
    // maker.
    QVERIFY(handler.metersCode3.value("I").Obsolete);
    // The row holds 2C here, which is not a number and is stored as 0.
    QCOMPARE(handler.metersCode3.value("X").MeterDataSystemCode, 0.0f);
    QCOMPARE(handler.metersCode3.value("X").meterManufacturer, QStringLiteral("Comverge"));
    QCOMPARE(handler.metersCode3.value(",").MeterDataSystemCode, 39.0f);
}

void tst_snAepCodeHandler::decode_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<bool>("typed");
    QTest::addColumn<QString>("serial");
    QTest::addColumn<QString>("manufacturer");
    // With fewer than two characters there is no type to look up, and the code itself becomes the
    // serial, even when it is empty.
    QTest::newRow("empty") << "" << false << "" << "Input Maker";
    QTest::newRow("one character") << "7" << false << "7" << "Input Maker";
    QTest::newRow("type only") << "0A" << true << "0A" << "Input Maker";
    // The serial is the whole code, with the type and maker characters still in it.
    QTest::newRow("type and maker") << "0AA1234567" << true << "0AA1234567" << landisGyr;
    QTest::newRow("obsolete maker") << "0AI1234567" << true << "0AI1234567" << "Superior Switchboard & Devices";
    // Lookup is case-sensitive: 0a is no type, so the serial stays IN. The third character, 1,
    // names no maker either.
    QTest::newRow("lower case") << "0a12345" << false << "IN" << "Input Maker";
    QTest::newRow("no such type") << "SB12345" << false << "IN" << "Input Maker";
    // Type and maker are looked up independently. SB is unknown, so the serial stays IN, while A
    // still sets the manufacturer.
    QTest::newRow("no such type, known maker") << "SBA2345" << false << "IN" << landisGyr;
    QTest::newRow("comma maker") << "1Z,12345" << false << "IN" << "Electro Industries/GaugeTech";
}

void tst_snAepCodeHandler::decode()
{
    QFETCH(QString, code);
    QFETCH(bool, typed);
    QFETCH(QString, serial);
    QFETCH(QString, manufacturer);
    const snAepCodeHandler handler;
    const Meter input = inputMeter();
    const Meter decoded = handler.getMeterInfoByCode(input, code);

    // Built from the input, so the comparison expects whatever is not set below to come back
    // unchanged.
    Meter expected = input;
    expected.meterSerial = serial;
    expected.meterManufacturer = manufacturer;
    if (typed) {
        expected.meterForm = 14;
        expected.meterBase = QStringLiteral("B");
        expected.meterVoltage = 120;
        expected.meterKh = 21.6;
        expected.meterKt = 21.6;
        expected.meterTA = 30;
        // The 0A row itself holds class 0, as char12Rows() checks, yet the decoded meter must have
        // 200.
        expected.meterClass = 200;
    }
    QVERIFY(decoded == expected);
    // The 0A row has 4 wires, but decoding keeps the input's 2.
    QCOMPARE(decoded.wire, 2);
}

// Every failure is returned and logged, and leaves no table behind: the meter comes back as it went in.
void tst_snAepCodeHandler::brokenTables_data()
{
    QTest::addColumn<QByteArray>("char12");
    QTest::addColumn<QByteArray>("char3");
    QTest::addColumn<QString>("message");
    const QByteArray char12 = resource(snAepCodeHandler::char12ResourcePath);
    const QByteArray char3 = resource(snAepCodeHandler::char3ResourcePath);
    const QString shortRow = QStringLiteral("CSV file does not match expected format. A row column size is less than "
                                            "the header column size for ");
    // An empty array stands for a missing file; brokenTables() turns it into a path that cannot be
    // opened.
    QTest::newRow("first file missing") << QByteArray() << char3
                                        << "File could not be opened or may not exist for Char 1-2.";
    QTest::newRow("second file missing") << char12 << QByteArray()
                                         << "File could not be opened or may not exist for Char 3.";
    // The added blank line splits into one empty field, against ten columns in the header.
    QTest::newRow("empty line in first") << QByteArray(char12).replace("0F,", "\n0F,") << char3
                                         << shortRow + "Char 1-2.";
    // Leaves three fields of ten.
    QTest::newRow("short row in first") << QByteArray(char12).replace("0F,6,S,120,10,0,,3,4,", "0F,6,S") << char3
                                        << shortRow + "Char 1-2.";
    QTest::newRow("short row in second") << char12 << QByteArray(char3).replace("X,2C,Comverge,", "X,2C")
                                         << shortRow + "Char 3.";
    // A blank line is not skipped even at the very end of the file.
    QTest::newRow("blank last line in second") << char12 << char3 + "\n" << shortRow + "Char 3.";
    // Renaming a column keeps the field count right, so the rows fit and it is the lookup by name
    // that fails.
    QTest::newRow("column missing") << QByteArray(char12).replace(",RR,", ",R,") << char3
                                    << "CSV file does not match expected format. Column 'RR' is missing for Char 1-2.";
}

void tst_snAepCodeHandler::brokenTables()
{
    QFETCH(QByteArray, char12);
    QFETCH(QByteArray, char3);
    QFETCH(QString, message);
    // No test writes none.csv. For the second table the folder itself serves as the path, which
    // cannot be opened for reading as a file.
    const QString path12 = char12.isEmpty() ? m_dir.filePath("none.csv") : write("codes12.csv", char12);
    const QString path3 = char3.isEmpty() ? m_dir.path() : write("codes3.csv", char3);

    snAepCodeHandler handler;
    // The constructor has filled both tables. Without clearing them the broken files would not be
    // read and no error would come.
    handler.metersCode.clear();
    handler.metersCode3.clear();
    // Registered ahead of the load, since the warning is logged during the call.
    ignoreLoadWarning(message);
    const ErrorCodeString result = handler.initializeMetersCodeFromCsv(path12, path3);
    QCOMPARE(result.errorCode, qint32(ERR_BAD_DATA));
    QCOMPARE(result.errorString, message);
    // This holds for a good first file too: a fault in the second discards both tables.
    QVERIFY(handler.metersCode.isEmpty());
    QVERIFY(handler.metersCode3.isEmpty());
    const Meter input = inputMeter();
    // With loaded tables this code changes the meter, as decode() shows, so equality here means
    // that nothing was found.
    QVERIFY(handler.getMeterInfoByCode(input, QStringLiteral("0AA1234567")) == input);

    // Mended files load on the next call.
    const ErrorCodeString retry = handler.initializeMetersCodeFromCsv(snAepCodeHandler::char12ResourcePath,
                                                                      snAepCodeHandler::char3ResourcePath);
    QCOMPARE(retry.errorCode, qint32(ERR_NONE));
    QCOMPARE(handler.metersCode.size(), 7);
}

void tst_snAepCodeHandler::reorderedHeader()
{
    // Columns are found by header name: Kt moves to the front and an unknown Extra is added. Lines
    // end in CRLF, and the first row has 12 fields for 11 columns, as surplus fields are allowed
    // while missing ones are an error.
    const QByteArray content = "Kt (electronic test pulse value),TEST CODE,FORM,BASE,VOLTS,TA,"
                               "Kh (Watthours per disk revolution),RR,Phase,Wire,Extra\r\n"
                               ",0A,14,B,120,30,21.6,4.62962963,3,4,x,more\r\n"
                               "0.15,6Y,9,S,277,5,1.8,,3,4,\r\n";
    snAepCodeHandler handler;
    handler.metersCode.clear();
    // The empty second path causes no error because metersCode3 is still filled and is not read
    // again.
    const ErrorCodeString result = handler.initializeMetersCodeFromCsv(write("reordered.csv", content), QString());
    QCOMPARE(result.errorCode, qint32(ERR_NONE));
    const snAepCodeHandler reference;
    QCOMPARE(QStringList(handler.metersCode.keys()), QStringList({"0A", "6Y"}));
    for (const QString& code : handler.metersCode.keys()) {
        // Compared field by field with the row from the resource, so a value taken from the wrong
        // column shows up.
        const snAepCodeHandler::MeterInfoChar2 a = handler.metersCode.value(code);
        const snAepCodeHandler::MeterInfoChar2 b = reference.metersCode.value(code);
        QCOMPARE(a.code, b.code);
        QCOMPARE(a.meterForm, b.meterForm);
        QCOMPARE(a.meterBase, b.meterBase);
        QCOMPARE(a.meterVoltage, b.meterVoltage);
        QCOMPARE(a.meterTA, b.meterTA);
        QCOMPARE(a.meterKh, b.meterKh);
        QCOMPARE(a.meterKt, b.meterKt);
        QCOMPARE(a.rr, b.rr);
        QCOMPARE(a.phase, b.phase);
        QCOMPARE(a.wire, b.wire);
    }
}

void tst_snAepCodeHandler::emptyFirstFile()
{
    snAepCodeHandler handler;
    handler.metersCode.clear();
    handler.metersCode3.clear();
    // A file without content counts as a table without rows and is no error, unlike a file that
    // cannot be opened.
    const ErrorCodeString result = handler.initializeMetersCodeFromCsv(
        write("empty.csv", QByteArray()), write("codes3.csv", resource(snAepCodeHandler::char3ResourcePath)));
    QCOMPARE(result.errorCode, qint32(ERR_NONE));
    QVERIFY(handler.metersCode.isEmpty());
    QCOMPARE(handler.metersCode3.size(), 4);
    // 0A is unknown with the first table empty, but the third character still finds its maker.
    QCOMPARE(handler.getMeterInfoByCode(inputMeter(), QStringLiteral("0AA12")).meterManufacturer, landisGyr);
}

void tst_snAepCodeHandler::loadedTablesKept()
{
    snAepCodeHandler handler;
    // Neither path exists, so ERR_NONE shows that no file is needed while both tables hold
    // entries.
    const ErrorCodeString result =
        handler.initializeMetersCodeFromCsv(m_dir.filePath("none.csv"), m_dir.filePath("none.csv"));
    QCOMPARE(result.errorCode, qint32(ERR_NONE));
    QCOMPARE(handler.metersCode.size(), 7);
    QCOMPARE(handler.metersCode3.size(), 4);
}

ORVANE_TEST_GUILESS_MAIN(tst_snAepCodeHandler)
#include "tst_snAepCodeHandler.moc"
