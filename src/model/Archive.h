#pragma once

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

namespace norvane {

// Raised when a stored diagram cannot be read: wrong header, truncated or damaged contents.
class ArchiveError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// The byte stream of a diagram file, either being written or being read. Integers are 32-bit
// little-endian, flags one letter byte, texts one line ended by a line feed.
//
// A text line cannot hold a line break, so line breaks inside a text are stored as the
// otherwise unused control bytes 0x1D (carriage return) and 0x1E (line feed). Texts without
// line breaks are stored byte for byte.
class Archive
{
public:
    static constexpr char StoredCarriageReturn = '\x1d';
    static constexpr char StoredLineFeed = '\x1e';

    // An archive that stores into an internal buffer.
    Archive();
    // An archive that loads from bytes; the bytes must outlive it.
    explicit Archive(std::string_view bytes);
    explicit Archive(std::string &&) = delete;

    bool IsStoring() const { return storing_; }
    bool IsLoading() const { return !storing_; }

    void WriteInt(int32_t value);
    void WriteFlag(char letter, bool value);
    void WriteLine(std::string_view text);

    int32_t ReadInt();
    // A position or size: values beyond the coordinate limit are brought back to it.
    int32_t ReadCoordinate();
    // True exactly when the byte equals the letter.
    bool ReadFlag(char letter);
    std::string ReadLine();
    // A count of things that follow, each taking at least bytesEach bytes: rejected when negative
    // or when the remaining bytes cannot hold that many, before anyone allocates for them.
    int32_t ReadCount(size_t bytesEach);

    size_t Remaining() const { return input_.size() - offset_; }
    const std::string &Bytes() const { return output_; }

private:
    void Require(size_t bytes) const;

    bool storing_;
    std::string output_;
    std::string_view input_;
    size_t offset_ = 0;
};

} // namespace norvane
