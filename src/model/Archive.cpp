/*
 * Implements the byte format of a diagram file. A storing archive appends integers, flag letters
 * and text lines to its own buffer. A loading archive walks a borrowed view by an offset. Every
 * read checks the bytes left first and throws ArchiveError rather than read past the end, so a
 * truncated file fails at its first short field.
 */
#include "Archive.h"

#include "platform/geometry.h"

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
    // The unsigned copy makes the shifts well defined for negative values, so -1 is written as
    // four 0xFF bytes.
    const auto bits = static_cast<uint32_t>(value);
    const char bytes[4] = {static_cast<char>(bits & 0xFFu),
                           static_cast<char>((bits >> 8) & 0xFFu),
                           static_cast<char>((bits >> 16) & 0xFFu),
                           static_cast<char>((bits >> 24) & 0xFFu)};
    output_.append(bytes, 4);
}

void Archive::WriteFlag(char letter, bool value)
{
    output_.push_back(value ? letter : '-');
}

void Archive::WriteLine(std::string_view text)
{
    const size_t start = output_.size();
    output_.append(text);
    // Only the bytes just appended are scanned, so the line feeds that end earlier lines stay as
    // they are.
    for (size_t i = start; i < output_.size(); ++i) {
        if (output_[i] == '\r')
            output_[i] = StoredCarriageReturn;
        else if (output_[i] == '\n')
            output_[i] = StoredLineFeed;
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

int32_t Archive::ReadCoordinate()
{
    return ClampCoordinate(ReadInt());
}

bool Archive::ReadFlag(char letter)
{
    Require(1);
    return input_[offset_++] == letter;
}

std::string Archive::ReadLine()
{
    // Either break byte ends a line, so lines ending in CR LF read the same as lines ending in a
    // bare line feed.
    const size_t end = input_.find_first_of("\r\n", offset_);
    if (end == std::string_view::npos)
        throw ArchiveError("unexpected end of file");
    std::string text(input_.substr(offset_, end - offset_));
    offset_ = end + 1;
    if (input_[end] == '\r') {
        // A carriage return ends the line and takes the byte after it along.
        Require(1);
        ++offset_;
    }
    for (char &c : text) {
        if (c == StoredCarriageReturn)
            c = '\r';
        else if (c == StoredLineFeed)
            c = '\n';
    }
    return text;
}

int32_t Archive::ReadCount(size_t bytesEach)
{
    const int32_t count = ReadInt();
    if (count < 0)
        throw ArchiveError("negative count");
    // Dividing instead of multiplying keeps the check from overflowing. With 10 bytes left and 4
    // bytes each, a count of 3 is refused because 3 > 10 / 4 = 2.
    if (bytesEach > 0 && static_cast<size_t>(count) > Remaining() / bytesEach)
        throw ArchiveError("count exceeds the file");
    return count;
}

} // namespace norvane
