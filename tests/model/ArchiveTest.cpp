/*
 * Tests the two byte formats. Archive reads and writes lines, little-endian 32-bit integers,
 * single-letter flags and counts checked against the bytes left. ClipboardStream writes into a
 * block of fixed size and reads back with bounds checks, throwing PayloadError. Each test writes
 * with one object and reads the result back through a second object built from those bytes.
 */
#include "model/Archive.h"
#include "model/ClipboardStream.h"

#include <gtest/gtest.h>

#include <type_traits>

namespace norvane::test {
namespace {

using namespace std::string_literals;

TEST(ArchiveTest, LinesEndAtLineFeedOrCarriageReturnPlusOneByte)
{
    // A line ends at a line feed, or at a carriage return plus whatever single byte follows it, so
    // both "\r\n" and "\rX" end a line. The final "\n\n" gives "jk" and then an empty line.
    const std::string bytes = "abc\ndef\r\nghi\rXjk\n\n"s;
    Archive ar(bytes);
    EXPECT_EQ(ar.ReadLine(), "abc");
    EXPECT_EQ(ar.ReadLine(), "def");
    EXPECT_EQ(ar.ReadLine(), "ghi"); // the X after the carriage return goes with it
    EXPECT_EQ(ar.ReadLine(), "jk");
    EXPECT_EQ(ar.ReadLine(), "");
    // Once every byte is consumed, ReadLine throws instead of returning an empty line.
    EXPECT_THROW(ar.ReadLine(), ArchiveError);
}

TEST(ArchiveTest, LineBreaksInsideTextsSurviveAndPlainTextsStayByteForByte)
{
    const std::string texts[] = {"plain text, tabs\tand \\ backslashes"s,
                                 "two\r\nlines"s,
                                 "\nleading and trailing\n"s,
                                 "lone\rreturn"s,
                                 ""s};
    Archive out;
    for (const auto &t : texts)
        out.WriteLine(t);
    // A text with no line breaks is written exactly as given, followed by one line feed.
    EXPECT_TRUE(out.Bytes().starts_with(texts[0] + "\n"));
    // The embedded "\r\n" is stored as these two other bytes, so the terminator is the only line
    // feed written for this text.
    EXPECT_NE(out.Bytes().find("two\x1d\x1elines\n"), std::string::npos);
    Archive in(out.Bytes());
    for (const auto &t : texts)
        EXPECT_EQ(in.ReadLine(), t);
    // Nothing is left over, so the empty text took exactly its terminator.
    EXPECT_EQ(in.Remaining(), 0u);
}

TEST(ArchiveTest, IntegersAreLittleEndianAndFlagsExactLetters)
{
    Archive out;
    out.WriteInt(-2);
    out.WriteInt(0x01020304);
    out.WriteFlag('S', true);
    out.WriteFlag('S', false);
    // -2 in two's complement is stored lowest byte first as fe ff ff ff. A true flag writes its
    // letter and a false flag writes '-'.
    EXPECT_EQ(out.Bytes(), "\xfe\xff\xff\xff\x04\x03\x02\x01S-"s);
    const std::string withLowercase = out.Bytes() + "s";
    Archive in(withLowercase);
    EXPECT_EQ(in.ReadInt(), -2);
    EXPECT_EQ(in.ReadInt(), 0x01020304);
    EXPECT_TRUE(in.ReadFlag('S'));
    EXPECT_FALSE(in.ReadFlag('S'));
    // Any byte other than the exact letter, '-' or lowercase, reads as false.
    EXPECT_FALSE(in.ReadFlag('S')); // lowercase is false
    EXPECT_THROW(in.ReadFlag('S'), ArchiveError);
}

TEST(ArchiveTest, CountsAreCheckedAgainstTheRemainingBytes)
{
    struct Case
    {
        std::string bytes;
        bool ok;
    };
    // ReadCount(4) with a count of 2 needs 2 * 4 = 8 more bytes, so 7 fails. 0x7fffffff entries
    // far exceed 64 bytes. 0xffffffff is -1. Two bytes cannot even hold the count.
    const Case cases[] = {
        {"\x02\x00\x00\x00"s + std::string(8, 'x'), true},
        {"\x02\x00\x00\x00"s + std::string(7, 'x'), false},
        {"\xff\xff\xff\x7f"s + std::string(64, 'x'), false},
        {"\xff\xff\xff\xff"s, false},
        {"\x02\x00"s, false},
    };
    for (const Case &c : cases) {
        Archive ar(c.bytes);
        if (c.ok)
            EXPECT_EQ(ar.ReadCount(4), 2);
        else
            EXPECT_THROW(ar.ReadCount(4), ArchiveError);
    }
}

// A writing stream reads back through a view of its own block: a copied or moved stream would
// read the memory of the one it came from.
static_assert(!std::is_copy_constructible_v<ClipboardStream>);
static_assert(!std::is_move_constructible_v<ClipboardStream>);
static_assert(!std::is_copy_assignable_v<ClipboardStream>);
static_assert(!std::is_move_assignable_v<ClipboardStream>);

TEST(ClipboardStreamTest, WritesExactlyAndNeverReadsPastItsLimit)
{
    // The capacity is 15 bytes: 4 for the int, 4 for the text's length plus its 3 bytes, and 4 for
    // the bool.
    ClipboardStream out(4 + 4 + 3 + 4);
    out.PutInt(7);
    out.PutText("abc");
    out.PutBool(true);
    // The block is exactly full, so any further write throws.
    EXPECT_EQ(out.Offset(), out.Bytes().size());
    EXPECT_THROW(out.PutInt(1), PayloadError);

    ClipboardStream in(out.Bytes());
    EXPECT_EQ(in.GetInt(), 7);
    EXPECT_EQ(in.GetText(), "abc");
    EXPECT_TRUE(in.GetBool());
    EXPECT_THROW(in.GetInt(), PayloadError);

    // The length prefix says 16, but only two bytes follow it.
    const std::string lying = "\x10\x00\x00\x00"
                              "ab"s; // a text claiming 16 bytes
    ClipboardStream short_(lying);
    EXPECT_THROW(short_.GetText(), PayloadError);
    ClipboardStream limited(out.Bytes());
    // With a limit of 6, the text's 4-byte length after the 4-byte int would end at offset 8. The
    // read therefore fails even though the bytes are there.
    limited.SetLimit(6);
    limited.GetInt();
    EXPECT_THROW(limited.GetText(), PayloadError);
    const std::string twos = "\x02\x00\x00\x00"s;
    ClipboardStream two(twos);
    // A bool occupies four bytes, and a stored 2 reads as false.
    EXPECT_FALSE(two.GetBool()); // only 1 reads as true
}

} // namespace
} // namespace norvane::test
