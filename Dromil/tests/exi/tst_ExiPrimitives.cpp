/*
 * Checks the EXI bit, integer, string, binary, event code and header codecs, and the V2GTP header,
 * against fixed byte sequences. The encoding tests write a value, compare the bytes with the
 * expected hex, then read that hex back with a fresh reader and expect the same value, so a
 * mistake made alike in writer and reader still shows. The other tests feed malformed or short
 * input and expect a particular error code, with outputs inside their stated capacity. No state is
 * shared between tests, but order matters inside one: reader and writer keep a bit position, a
 * sticky error and a string table from call to call.
 */
#include "ExiBitString.h"
#include "drivers/exi/ExiBitReader.h"
#include "drivers/exi/ExiBitWidth.h"
#include "drivers/exi/ExiBitWriter.h"
#include "drivers/exi/ExiPrimitiveReader.h"
#include "drivers/exi/ExiPrimitiveWriter.h"
#include "drivers/exi/V2gtpHeader.h"
#include "helpers/TestRegistry.h"

#include <QByteArray>
#include <QTest>

#include <cstdint>
#include <iterator>
#include <limits>
#include <vector>

// QTest::addColumn and QFETCH move values through Qt's meta-type system, so the fixed-width types
// used as columns have to be known to it.
Q_DECLARE_METATYPE(int64_t)
Q_DECLARE_METATYPE(uint64_t)

namespace {
// Gives the text as whole code points, which is the unit the string codec counts in. A character
// outside the basic plane takes two QString units but becomes one element here. For an empty text
// the vector is empty and its data() may be null, so it goes with a size of zero.
std::vector<uint32_t> codePoints(const QString& text)
{
    const QVector<uint> ucs4 = text.toUcs4();
    return std::vector<uint32_t>(ucs4.begin(), ucs4.end());
}
}

// Qt Test runs the private slots as tests. A slot ending in _data runs before the slot with the
// same name and fills its table, and that slot then runs once per row, so the two names have to
// change together.
class tst_ExiPrimitives : public QObject
{
    Q_OBJECT

private slots:
    void bitsPackMostSignificantFirst();
    void writerStopsAtItsCapacity();
    void readerStopsAtTheInputsEnd();
    void bitWidths_data();
    void bitWidths();
    void unsignedIntegers_data();
    void unsignedIntegers();
    void unsignedOverflowIsRefused_data();
    void unsignedOverflowIsRefused();
    void integers_data();
    void integers();
    void rangedIntegers_data();
    void rangedIntegers();
    void strings_data();
    void strings();
    void stringReading_data();
    void stringReading();
    void stringTableHits();
    void stringTableHitsAreBounded_data();
    void stringTableHitsAreBounded();
    void binaryReading_data();
    void binaryReading();
    void eventCodes_data();
    void eventCodes();
    void header_data();
    void header();
    void v2gtpHeader();
    void v2gtpHeaderReading_data();
    void v2gtpHeaderReading();
};

void tst_ExiPrimitives::bitsPackMostSignificantFirst()
{
    uint8_t buffer[4] = {0xAA, 0xAA, 0xAA, 0xAA};
    // The last argument is the starting byte, so writing begins at buffer[1]. The eleven bits 101
    // 1010101 1 pack into 10110101 and 01100000, which is b5 60.
    ExiBitWriter writer(buffer, sizeof buffer, 1);
    writer.writeBits(3, 0x5);   // 101
    writer.writeBits(7, 0x55);  // 1010101
    writer.writeBits(1, 1);     // 1
    QVERIFY(writer.ok());
    // The position counts from the start of the buffer, not from the starting byte, and a partly
    // filled byte counts as a whole one: one skipped byte plus eleven bits gives 3.
    QCOMPARE(writer.bytePosition(), size_t(3));
    // The byte before the start stays; the padding of the last byte is zero.
    QCOMPARE(QByteArray(reinterpret_cast<char*>(buffer), 3).toHex(), QByteArray("aab560"));
    QCOMPARE(QByteArray(reinterpret_cast<char*>(buffer), 4).toHex(), QByteArray("aab560aa"));

    // The length is also measured from the start of the buffer: length 3 from byte 1 leaves 16
    // bits, used up exactly by the reads of 3, 7, 1 and 5 bits. The last five are the padding.
    ExiBitReader reader(buffer, 3, 1);
    QCOMPARE(reader.readBits(3), uint64_t(0x5));
    QCOMPARE(reader.readBits(7), uint64_t(0x55));
    QCOMPARE(reader.readBits(1), uint64_t(1));
    QCOMPARE(reader.readBits(5), uint64_t(0));
    QVERIFY(reader.ok());
}

void tst_ExiPrimitives::writerStopsAtItsCapacity()
{
    uint8_t buffer[3] = {0x11, 0x22, 0x33};
    ExiBitWriter writer(buffer, 2);
    // Twelve of the 16 available bits are used, leaving ab c0 in the buffer. The next write needs
    // five where four remain, and it is refused whole instead of being split, which is why
    // buffer[1] is still c0.
    writer.writeBits(12, 0xABC);
    writer.writeBits(5, 0x1F);  // one bit too many: nothing written
    QCOMPARE(writer.error(), int(EXI_BUFFER_FULL));
    // This single bit would fit in the four that remain, so the error it meets comes from the
    // earlier failure. Callers can therefore make a run of writes and check once at the end.
    writer.writeBits(1, 1);     // sticky
    QCOMPARE(writer.error(), int(EXI_BUFFER_FULL));
    QCOMPARE(buffer[1], uint8_t(0xC0));
    QCOMPARE(buffer[2], uint8_t(0x33));

    // A start beyond the capacity is reported by the constructor, before anything is written.
    ExiBitWriter pastEnd(buffer, 2, 3);
    QCOMPARE(pastEnd.error(), int(EXI_BUFFER_FULL));
}

void tst_ExiPrimitives::readerStopsAtTheInputsEnd()
{
    const uint8_t buffer[2] = {0xFF, 0xFF};
    // Only the first byte belongs to the input. The second is also all ones, so a read that
    // strayed into it would return something other than zero.
    ExiBitReader reader(buffer, 1);
    QCOMPARE(reader.readBits(6), uint64_t(0x3F));
    // Two bits are left and three are asked for. The read returns zero and consumes nothing, so
    // the position stays at 6, and the one-bit read after it also returns zero although a bit is
    // there.
    QCOMPARE(reader.readBits(3), uint64_t(0));
    QCOMPARE(reader.error(), int(EXI_END_OF_STREAM));
    QCOMPARE(reader.readBits(1), uint64_t(0));
    QCOMPARE(reader.bitPosition(), size_t(6));

    ExiBitReader pastEnd(buffer, 1, 2);
    QCOMPARE(pastEnd.error(), int(EXI_END_OF_STREAM));
}

// The width is the smallest number of bits that can tell count values apart, so it follows the
// largest index, count - 1. For 256 values that index is 255 and takes 8 bits; one value more
// takes 9.
void tst_ExiPrimitives::bitWidths_data()
{
    QTest::addColumn<uint64_t>("count");
    QTest::addColumn<unsigned>("width");
    QTest::newRow("one value needs no bit") << uint64_t(1) << 0u;
    QTest::newRow("two") << uint64_t(2) << 1u;
    QTest::newRow("three") << uint64_t(3) << 2u;
    QTest::newRow("four") << uint64_t(4) << 2u;
    QTest::newRow("five") << uint64_t(5) << 3u;
    QTest::newRow("byte") << uint64_t(256) << 8u;
    QTest::newRow("257") << uint64_t(257) << 9u;
}

void tst_ExiPrimitives::bitWidths()
{
    QFETCH(uint64_t, count);
    QFETCH(unsigned, width);
    QCOMPARE(exiBitWidth(count), width);
}

// Each octet carries seven bits, lowest group first, and its top bit says that another follows.
// 300 is 10 0101100 in binary: the low group 2c with the continuation bit gives ac, then 02. The
// largest value fills nine groups with 63 bits and needs a tenth octet for the last one.
void tst_ExiPrimitives::unsignedIntegers_data()
{
    QTest::addColumn<uint64_t>("value");
    QTest::addColumn<QByteArray>("hex");
    QTest::newRow("zero") << uint64_t(0) << QByteArray("00");
    QTest::newRow("one group") << uint64_t(127) << QByteArray("7f");
    QTest::newRow("second group") << uint64_t(128) << QByteArray("8001");
    QTest::newRow("low group first") << uint64_t(300) << QByteArray("ac02");
    QTest::newRow("two full groups") << uint64_t(0x3FFF) << QByteArray("ff7f");
    QTest::newRow("largest") << std::numeric_limits<uint64_t>::max() << QByteArray("ffffffffffffffffff01");
}

void tst_ExiPrimitives::unsignedIntegers()
{
    QFETCH(uint64_t, value);
    QFETCH(QByteArray, hex);
    uint8_t buffer[16];
    ExiPrimitiveWriter writer(buffer, sizeof buffer);
    writer.writeUnsigned(value);
    QVERIFY(writer.ok());
    // The buffer starts uninitialised, so only the bytes up to the writer's position are compared.
    QCOMPARE(QByteArray(reinterpret_cast<char*>(buffer), int(writer.bytePosition())).toHex(), hex);

    const QByteArray bytes = QByteArray::fromHex(hex);
    ExiPrimitiveReader reader(exiBytesOf(bytes), size_t(bytes.size()));
    QCOMPARE(reader.readUnsigned(), value);
    QVERIFY(reader.ok());
    // The reader must stop right after the last octet, or the next value in a stream would be read
    // from the wrong place.
    QCOMPARE(reader.bytePosition(), size_t(bytes.size()));
}

void tst_ExiPrimitives::unsignedOverflowIsRefused_data()
{
    QTest::addColumn<QByteArray>("hex");
    QTest::addColumn<int>("error");
    // Nine octets carry 63 bits, so the tenth may add only bit 63. Here it holds 02, which would
    // be bit 64.
    QTest::newRow("65 bits") << QByteArray("ffffffffffffffffff02") << int(EXI_VALUE_OUT_OF_RANGE);
    // The groups are all zero, so the value itself would fit. It is refused for its length, which
    // keeps a run of continuation octets from going on without limit.
    QTest::newRow("eleven octets") << QByteArray("8080808080808080808000") << int(EXI_VALUE_OUT_OF_RANGE);
    QTest::newRow("continued past the input") << QByteArray("ff") << int(EXI_END_OF_STREAM);
}

void tst_ExiPrimitives::unsignedOverflowIsRefused()
{
    QFETCH(QByteArray, hex);
    QFETCH(int, error);
    const QByteArray bytes = QByteArray::fromHex(hex);
    ExiPrimitiveReader reader(exiBytesOf(bytes), size_t(bytes.size()));
    reader.readUnsigned();
    QCOMPARE(reader.error(), error);
}

// Using -(v + 1) for negatives gives zero a single form and lets the smallest int64_t be written,
// since its plain negation would overflow. Its magnitude becomes 2^63 - 1, the same as for the
// largest value, so those two rows differ in the sign bit alone. The sign also shifts all later
// octets by one bit: for -2 the bits 1 00000001 become 80 80.
void tst_ExiPrimitives::integers_data()
{
    QTest::addColumn<int64_t>("value");
    QTest::addColumn<QByteArray>("hex");
    // A sign bit, then the magnitude (-(v + 1) when negative), bit-packed.
    QTest::newRow("zero") << int64_t(0) << QByteArray("0000");
    QTest::newRow("positive") << int64_t(400) << QByteArray("480180"); // 0 10010000 00000011
    QTest::newRow("minus one") << int64_t(-1) << QByteArray("8000");
    QTest::newRow("minus two") << int64_t(-2) << QByteArray("8080");
    QTest::newRow("smallest") << std::numeric_limits<int64_t>::min()
                              << QByteArray("ffffffffffffffffbf80");
    QTest::newRow("largest") << std::numeric_limits<int64_t>::max()
                             << QByteArray("7fffffffffffffffbf80");
}

void tst_ExiPrimitives::integers()
{
    QFETCH(int64_t, value);
    QFETCH(QByteArray, hex);
    uint8_t buffer[16];
    ExiPrimitiveWriter writer(buffer, sizeof buffer);
    writer.writeInteger(value);
    QVERIFY(writer.ok());
    QCOMPARE(QByteArray(reinterpret_cast<char*>(buffer), int(writer.bytePosition())).toHex(), hex);

    const QByteArray bytes = QByteArray::fromHex(hex);
    ExiPrimitiveReader reader(exiBytesOf(bytes), size_t(bytes.size()));
    QCOMPARE(reader.readInteger(), value);
    QVERIFY(reader.ok());
}

// A ranged value is written as its offset from the minimum, in just enough bits for the number of
// values in the range. From -3 to 3 there are seven values and so three bits: 3 has offset 6, or
// 110, giving c0. From 1 to 20 there are twenty values and five bits: 20 has offset 19, or 10011,
// giving 98.
void tst_ExiPrimitives::rangedIntegers_data()
{
    QTest::addColumn<int64_t>("value");
    QTest::addColumn<int64_t>("minimum");
    QTest::addColumn<int64_t>("maximum");
    QTest::addColumn<QByteArray>("hex");
    QTest::addColumn<int>("error");
    QTest::newRow("multiplier -3") << int64_t(-3) << int64_t(-3) << int64_t(3) << QByteArray("00") << 0;
    QTest::newRow("multiplier 3") << int64_t(3) << int64_t(-3) << int64_t(3) << QByteArray("c0") << 0;
    QTest::newRow("priority 20") << int64_t(20) << int64_t(1) << int64_t(20) << QByteArray("98") << 0;
    QTest::newRow("byte") << int64_t(200) << int64_t(0) << int64_t(255) << QByteArray("c8") << 0;
    QTest::newRow("below the range") << int64_t(-4) << int64_t(-3) << int64_t(3) << QByteArray() << int(EXI_VALUE_OUT_OF_RANGE);
    QTest::newRow("above the range") << int64_t(21) << int64_t(1) << int64_t(20) << QByteArray() << int(EXI_VALUE_OUT_OF_RANGE);
}

void tst_ExiPrimitives::rangedIntegers()
{
    QFETCH(int64_t, value);
    QFETCH(int64_t, minimum);
    QFETCH(int64_t, maximum);
    QFETCH(QByteArray, hex);
    QFETCH(int, error);
    uint8_t buffer[4];
    ExiPrimitiveWriter writer(buffer, sizeof buffer);
    writer.writeRanged(value, minimum, maximum);
    QCOMPARE(writer.error(), error);
    // A refused value has no encoding to compare or read back, so those rows end here.
    if (error != EXI_OK)
        return;
    QCOMPARE(QByteArray(reinterpret_cast<char*>(buffer), int(writer.bytePosition())).toHex(), hex);
    const QByteArray bytes = QByteArray::fromHex(hex);
    ExiPrimitiveReader reader(exiBytesOf(bytes), size_t(bytes.size()));
    QCOMPARE(reader.readRanged(minimum, maximum), value);
    QVERIFY(reader.ok());
}

// Adding 2 to the length keeps 0 and 1 free to mark table hits. The length counts code points, not
// UTF-8 bytes: the two-byte character in the last row has length 1, written 03, and its code point
// 233 takes two octets, e9 01.
void tst_ExiPrimitives::strings_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("hex");
    // A string-table miss: length + 2, then each code point as an unsigned integer.
    QTest::newRow("empty") << QString() << QByteArray("02");
    QTest::newRow("ascii") << QString("public") << QByteArray("087075626c6963");
    QTest::newRow("beyond one octet") << QString::fromUtf8("\xc3\xa9") << QByteArray("03e901");
}

void tst_ExiPrimitives::strings()
{
    QFETCH(QString, text);
    QFETCH(QByteArray, hex);
    const std::vector<uint32_t> characters = codePoints(text);
    uint8_t buffer[32];
    ExiPrimitiveWriter writer(buffer, sizeof buffer);
    // The last argument is the table partition. With a new writer the table is empty, so each row
    // is encoded as a miss.
    writer.writeString(characters.data(), characters.size(), 0);
    QVERIFY(writer.ok());
    QCOMPARE(QByteArray(reinterpret_cast<char*>(buffer), int(writer.bytePosition())).toHex(), hex);

    const QByteArray bytes = QByteArray::fromHex(hex);
    ExiPrimitiveReader reader(exiBytesOf(bytes), size_t(bytes.size()));
    uint32_t read[8];
    // Starting from 99 shows that the reader sets the count itself, even for an empty string.
    size_t count = 99;
    reader.readString(read, 8, &count, 0);
    // A failed QVERIFY leaves the function, so the count is used as a range only after a
    // successful read.
    QVERIFY(reader.ok());
    QCOMPARE(std::vector<uint32_t>(read, read + count), characters);
}

// The rows are read with room for four characters. 07 announces five, one too many. The huge
// length is followed by no characters at all, yet the expected error is the bounds one, so the
// length has to be checked before the first character is read. In the unicode row 80 80 44 decodes
// to 68 * 2^14 = 0x110000, the first value past the last code point.
void tst_ExiPrimitives::stringReading_data()
{
    QTest::addColumn<QByteArray>("hex");
    QTest::addColumn<int>("error");
    QTest::newRow("local hit on an empty table") << QByteArray("0000") << int(EXI_VALUE_OUT_OF_RANGE);
    QTest::newRow("global hit on an empty table") << QByteArray("0100") << int(EXI_VALUE_OUT_OF_RANGE);
    QTest::newRow("one more than the capacity") << QByteArray("0761616161616161") << int(EXI_OUT_OF_BOUNDS);
    QTest::newRow("huge length") << QByteArray("ffffffff0f") << int(EXI_OUT_OF_BOUNDS);
    QTest::newRow("past the input") << QByteArray("066161") << int(EXI_END_OF_STREAM);
    QTest::newRow("beyond unicode") << QByteArray("0380804400") << int(EXI_VALUE_OUT_OF_RANGE);
    QTest::newRow("as many as the capacity") << QByteArray("0661616161") << int(EXI_OK);
}

void tst_ExiPrimitives::stringReading()
{
    QFETCH(QByteArray, hex);
    QFETCH(int, error);
    const QByteArray bytes = QByteArray::fromHex(hex);
    ExiPrimitiveReader reader(exiBytesOf(bytes), size_t(bytes.size()));
    // The fifth element lies outside the capacity passed below and holds a marker that must
    // survive each row.
    uint32_t read[5] = {0, 0, 0, 0, 0xDEAD};
    size_t count = 99;
    reader.readString(read, 4, &count, 0);
    QCOMPARE(reader.error(), error);
    QCOMPARE(read[4], uint32_t(0xDEAD));
    // After an error the count is zero even if some characters had been read, as with 066161,
    // where two of four are present. A caller never sees a partial string.
    QCOMPARE(count, error == EXI_OK ? size_t(4) : size_t(0));
}

// A miss adds a non-empty string to the global table and to its own partition. A global hit adds
// it to no further partition, which is why partition 1 holds only cd by the sixth write, and its
// index needs no bits.
void tst_ExiPrimitives::stringTableHits()
{
    const std::vector<uint32_t> ab = codePoints("ab");
    const std::vector<uint32_t> cd = codePoints("cd");
    const std::vector<uint32_t> empty;
    struct Write { const std::vector<uint32_t>* text; unsigned partition; };
    const Write writes[] = {
        {&ab, 0},     // miss: 04 'a' 'b'
        {&ab, 0},     // local hit: 00, index in a partition of one: no bits
        {&ab, 1},     // global hit: 01, index in a table of one: no bits
        {&cd, 1},     // miss
        {&cd, 0},     // global hit: 01, index 1 of two: one bit
        {&cd, 1},     // local hit in partition 1 (ab is not in it): 00, no bits
        {&empty, 0},  // miss, never added: 02
        {&empty, 0},  // still a miss
    };
    uint8_t buffer[32];
    ExiPrimitiveWriter writer(buffer, sizeof buffer);
    // All writes go through one writer because the hits depend on the table built by the calls
    // before them.
    for (const Write& write : writes)
        writer.writeString(write.text->data(), write.text->size(), write.partition);
    QVERIFY(writer.ok());
    const QString expected = "00000100" "01100001" "01100010" "00000000" "00000001"
                             "00000100" "01100011" "01100100" "00000001" "1" "00000000" "00000010" "00000010";
    const QByteArray bytes(reinterpret_cast<char*>(buffer), int(writer.bytePosition()));
    // The expected text is 97 bits long, while the bytes are padded to 104, so only the leading
    // part is compared.
    QCOMPARE(ExiBitString::fromBytes(bytes).left(expected.size()), expected);

    ExiPrimitiveReader reader(exiBytesOf(bytes), size_t(bytes.size()));
    uint32_t read[8][4];
    // The reader builds its own table from what it decodes. It finds the same strings only if the
    // calls come in the order of the writes and with the same partitions.
    for (size_t i = 0; i < std::size(writes); ++i) {
        size_t count = 99;
        reader.readString(read[i], 4, &count, writes[i].partition);
        QVERIFY2(reader.ok(), qPrintable(QString::number(i)));
        QCOMPARE(std::vector<uint32_t>(read[i], read[i] + count), *writes[i].text);
    }
}

// Global indexes follow the order of addition: abc is 0, de is 1, f is 2. Two bits can also
// express 3, which names no entry and has to be refused. A hit is held to the caller's capacity
// like a miss: abc does not fit into two places, though no characters are read from the input.
void tst_ExiPrimitives::stringTableHitsAreBounded_data()
{
    QTest::addColumn<QString>("bits");
    QTest::addColumn<size_t>("capacity");
    QTest::addColumn<int>("error");
    // After "abc" in partition 0, "de" and "f" in partition 1: a table of
    // three, indexed with two bits; partition 0 holds one, indexed with none.
    const QString prefix = "00000101" "01100001" "01100010" "01100011"
                           "00000100" "01100100" "01100101" "00000011" "01100110";
    QTest::newRow("local hit read again") << prefix + "00000000" << size_t(3) << int(EXI_OK);
    QTest::newRow("global hit") << prefix + "00000001" "01" << size_t(3) << int(EXI_OK);
    QTest::newRow("hit into fewer places") << prefix + "00000000" << size_t(2) << int(EXI_OUT_OF_BOUNDS);
    QTest::newRow("global index past the table") << prefix + "00000001" "11" << size_t(3) << int(EXI_VALUE_OUT_OF_RANGE);
    QTest::newRow("index past the input") << prefix + "00000001" << size_t(3) << int(EXI_END_OF_STREAM);
}

void tst_ExiPrimitives::stringTableHitsAreBounded()
{
    QFETCH(QString, bits);
    QFETCH(size_t, capacity);
    QFETCH(int, error);
    // Whole bytes only where the bits end on one, so the index is really missing.
    const QByteArray bytes = ExiBitString::toBytes(bits);
    ExiPrimitiveReader reader(exiBytesOf(bytes), size_t(bytes.size()));
    uint32_t earlier[3][3];
    size_t count = 0;
    // These three reads consume the common prefix and fill the table. The check after them makes
    // sure that an error seen later belongs to the last read.
    reader.readString(earlier[0], 3, &count, 0);
    reader.readString(earlier[1], 3, &count, 1);
    reader.readString(earlier[2], 3, &count, 1);
    QVERIFY(reader.ok());
    // The largest capacity in the rows is 3, so the fourth element is a marker outside it.
    uint32_t last[4] = {0, 0, 0, 0xDEAD};
    reader.readString(last, capacity, &count, 0);
    QCOMPARE(reader.error(), error);
    QCOMPARE(last[3], uint32_t(0xDEAD));
}

// Binary data is a length, here without any offset, followed by that many raw bytes. The reads
// have room for eight: nine is refused by its length, and eight announced with three present runs
// off the input.
void tst_ExiPrimitives::binaryReading_data()
{
    QTest::addColumn<QByteArray>("hex");
    QTest::addColumn<int>("error");
    QTest::addColumn<QByteArray>("read");
    QTest::newRow("eight bytes") << QByteArray("083f9a01c4e2b75d60") << int(EXI_OK) << QByteArray("3f9a01c4e2b75d60");
    QTest::newRow("empty") << QByteArray("00") << int(EXI_OK) << QByteArray();
    QTest::newRow("nine bytes") << QByteArray("09000000000000000000") << int(EXI_OUT_OF_BOUNDS) << QByteArray();
    QTest::newRow("past the input") << QByteArray("083f9a01") << int(EXI_END_OF_STREAM) << QByteArray();
}

void tst_ExiPrimitives::binaryReading()
{
    QFETCH(QByteArray, hex);
    QFETCH(int, error);
    QFETCH(QByteArray, read);
    const QByteArray bytes = QByteArray::fromHex(hex);
    ExiPrimitiveReader reader(exiBytesOf(bytes), size_t(bytes.size()));
    uint8_t out[9] = {};
    size_t count = 99;
    reader.readBinary(out, 8, &count);
    QCOMPARE(reader.error(), error);
    // The failing rows expect empty output, so the count must come back as zero after an error,
    // including when part of the data was there.
    QCOMPARE(QByteArray(reinterpret_cast<char*>(out), int(count)).toHex(), read.toLower());
    QCOMPARE(out[8], uint8_t(0));

    // Writing the decoded bytes again has to reproduce the whole input, length octet included.
    if (error == EXI_OK) {
        uint8_t buffer[16];
        ExiPrimitiveWriter writer(buffer, sizeof buffer);
        writer.writeBinary(out, count);
        QCOMPARE(QByteArray(reinterpret_cast<char*>(buffer), int(writer.bytePosition())).toHex(), hex);
    }
}

// With n productions the codes 0 to n - 1 are events, n is the escape to the second level, and
// anything higher is unknown. For two productions in two bits, 40 starts with 01 and is valid, 80
// starts with 10 and is the escape, and c0 starts with 11. On each error the returned code is 0,
// which is also a valid event, so the error has to be checked before the code is used.
void tst_ExiPrimitives::eventCodes_data()
{
    QTest::addColumn<unsigned>("width");
    QTest::addColumn<unsigned>("productions");
    QTest::addColumn<QByteArray>("hex");
    QTest::addColumn<unsigned>("code");
    QTest::addColumn<int>("error");
    QTest::newRow("first of two") << 2u << 2u << QByteArray("00") << 0u << int(EXI_OK);
    QTest::newRow("last of two") << 2u << 2u << QByteArray("40") << 1u << int(EXI_OK);
    QTest::newRow("escape to the second level") << 2u << 2u << QByteArray("80") << 0u << int(EXI_UNSUPPORTED);
    QTest::newRow("no such event") << 2u << 2u << QByteArray("c0") << 0u << int(EXI_UNKNOWN_EVENT);
    QTest::newRow("end element") << 1u << 1u << QByteArray("00") << 0u << int(EXI_OK);
    QTest::newRow("past the input") << 2u << 2u << QByteArray() << 0u << int(EXI_END_OF_STREAM);
}

void tst_ExiPrimitives::eventCodes()
{
    QFETCH(unsigned, width);
    QFETCH(unsigned, productions);
    QFETCH(QByteArray, hex);
    QFETCH(unsigned, code);
    QFETCH(int, error);
    const QByteArray bytes = QByteArray::fromHex(hex);
    ExiPrimitiveReader reader(exiBytesOf(bytes), size_t(bytes.size()));
    QCOMPARE(reader.readEventCode(width, productions), code);
    QCOMPARE(reader.error(), error);
}

// The header is one byte: the bits 10, an options flag, then the version. 80 has the flag clear
// and a0 has it set. The cookie row begins with 0x24, whose top two bits are 00 instead of 10.
void tst_ExiPrimitives::header_data()
{
    QTest::addColumn<QByteArray>("hex");
    QTest::addColumn<int>("error");
    QTest::newRow("no options, final version") << QByteArray("80") << int(EXI_OK);
    QTest::newRow("options present") << QByteArray("a0") << int(EXI_BAD_HEADER);
    QTest::newRow("cookie") << QByteArray("24455849") << int(EXI_BAD_HEADER);
    QTest::newRow("empty") << QByteArray() << int(EXI_END_OF_STREAM);
}

void tst_ExiPrimitives::header()
{
    QFETCH(QByteArray, hex);
    QFETCH(int, error);
    const QByteArray bytes = QByteArray::fromHex(hex);
    ExiPrimitiveReader reader(exiBytesOf(bytes), size_t(bytes.size()));
    reader.readHeader();
    QCOMPARE(reader.error(), error);

    // Writing does not depend on the row. A buffer of one byte is enough for the whole header.
    uint8_t buffer[1];
    ExiPrimitiveWriter writer(buffer, 1);
    writer.writeHeader();
    QCOMPARE(buffer[0], uint8_t(0x80));
}

void tst_ExiPrimitives::v2gtpHeader()
{
    uint8_t buffer[12] = {};
    V2gtpHeader header;
    // The capacity has to cover the eight header bytes and the announced payload. With 12 bytes a
    // payload of 4 just fits and 5 does not. A payload of 0 still needs the eight, so 7 is too
    // few.
    header.payloadLength = 4;
    QCOMPARE(header.writeTo(buffer, sizeof buffer), int(EXI_OK));
    // The bytes are the version 01, its bitwise inverse fe, then the payload type and the length,
    // both big-endian. The type was not set here, so 8001 is the default of a new header.
    QCOMPARE(QByteArray(reinterpret_cast<char*>(buffer), 8).toHex(), QByteArray("01fe800100000004"));
    header.payloadLength = 5;
    QCOMPARE(header.writeTo(buffer, sizeof buffer), int(EXI_BUFFER_FULL));
    header.payloadLength = 0;
    QCOMPARE(header.writeTo(buffer, 7), int(EXI_BUFFER_FULL));
}

// The length is the one announced, not checked against the bytes present: the first row holds a
// header alone and still succeeds with 20, so comparing it with the input is left to the caller.
// The length column is 64 bits wide because 0xFFFFFFFF does not fit an int. In the fourth row 02
// and fd are true inverses, so it is the version alone that is refused.
void tst_ExiPrimitives::v2gtpHeaderReading_data()
{
    QTest::addColumn<QByteArray>("hex");
    QTest::addColumn<int>("error");
    QTest::addColumn<int>("type");
    QTest::addColumn<qint64>("length");
    QTest::newRow("sdp response") << QByteArray("01fe900100000014") << int(EXI_OK) << 0x9001 << qint64(20);
    QTest::newRow("largest length") << QByteArray("01fe8001ffffffff") << int(EXI_OK) << 0x8001 << qint64(0xFFFFFFFF);
    QTest::newRow("seven bytes") << QByteArray("01fe8001000000") << int(EXI_END_OF_STREAM) << 0 << qint64(0);
    QTest::newRow("wrong version") << QByteArray("02fd800100000004") << int(V2GTP_BAD_VERSION) << 0 << qint64(0);
    QTest::newRow("wrong inverse") << QByteArray("01ff800100000004") << int(V2GTP_BAD_VERSION) << 0 << qint64(0);
}

void tst_ExiPrimitives::v2gtpHeaderReading()
{
    QFETCH(QByteArray, hex);
    QFETCH(int, error);
    QFETCH(int, type);
    QFETCH(qint64, length);
    const QByteArray bytes = QByteArray::fromHex(hex);
    V2gtpHeader header;
    // Clears the default type, so that a row expecting 0x8001 passes only if the type was really
    // read from the bytes.
    header.payloadType = 0;
    QCOMPARE(header.readFrom(exiBytesOf(bytes), size_t(bytes.size())), error);
    if (error == EXI_OK) {
        QCOMPARE(int(header.payloadType), type);
        QCOMPARE(qint64(header.payloadLength), length);
    }
}

// The class has Q_OBJECT and is defined in this .cpp file, so the generated moc source is included
// at the end, where the full class is known.
ORVANE_TEST_GUILESS_MAIN(tst_ExiPrimitives)
#include "tst_ExiPrimitives.moc"
