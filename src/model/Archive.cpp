#include "Archive.h"

namespace norvane {

Archive::Archive()
    : storing_(true)
{}

Archive::Archive(std::string_view bytes)
    : storing_(false)
    , input_(bytes)
{}

void Archive::WriteInt(int32_t value)
{
    const auto bits = static_cast<uint32_t>(value);
    for (int shift = 0; shift < 32; shift += 8)
        output_.push_back(static_cast<char>((bits >> shift) & 0xFFu));
}

void Archive::WriteFlag(char letter, bool value)
{
    output_.push_back(value ? letter : '-');
}

void Archive::WriteLine(std::string_view text)
{
    for (char c : text) {
        if (c == '\r')
            c = StoredCarriageReturn;
        else if (c == '\n')
            c = StoredLineFeed;
        output_.push_back(c);
    }
    output_.push_back('\n');
}

void Archive::Require(size_t bytes) const
{
    if (Remaining() < bytes)
        throw ArchiveError("unexpected end of file");
}

int32_t Archive::ReadInt()
{
    Require(4);
    uint32_t bits = 0;
    for (int i = 0; i < 4; ++i)
        bits |= static_cast<uint32_t>(static_cast<unsigned char>(input_[offset_ + i])) << (8 * i);
    offset_ += 4;
    return static_cast<int32_t>(bits);
}

bool Archive::ReadFlag(char letter)
{
    Require(1);
    return input_[offset_++] == letter;
}

std::string Archive::ReadLine()
{
    std::string text;
    for (;;) {
        Require(1);
        const char c = input_[offset_++];
        if (c == '\n')
            break;
        if (c == '\r') {
            // A carriage return ends the line and takes the byte after it along.
            Require(1);
            ++offset_;
            break;
        }
        text.push_back(c == StoredCarriageReturn ? '\r' : c == StoredLineFeed ? '\n' : c);
    }
    return text;
}

int32_t Archive::ReadCount(size_t bytesEach)
{
    const int32_t count = ReadInt();
    if (count < 0)
        throw ArchiveError("negative count");
    if (bytesEach > 0 && static_cast<size_t>(count) > Remaining() / bytesEach)
        throw ArchiveError("count exceeds the file");
    return count;
}

} // namespace norvane
