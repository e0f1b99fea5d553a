#pragma once

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

namespace norvane {

// Raised when a clipboard payload would be read past its end.
class PayloadError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// The item payload of the clipboard: 32-bit little-endian integers, booleans as 1 or 0, texts
// as a 32-bit length and their bytes. Writing fills a block sized exactly beforehand; reading
// never goes past the limit, which is the payload's own total or the block, whichever is less.
class ClipboardStream
{
public:
    // For writing: a block of exactly size bytes, every byte 0xFF.
    explicit ClipboardStream(size_t size);
    // For reading: the bytes must outlive the stream.
    explicit ClipboardStream(std::string_view payload);
    explicit ClipboardStream(std::string &&) = delete;
    // A writing stream reads through a view of its own block, which a copy or a move would
    // leave pointing at the old stream's memory.
    ClipboardStream(const ClipboardStream &) = delete;
    ClipboardStream &operator=(const ClipboardStream &) = delete;
    ClipboardStream(ClipboardStream &&) = delete;
    ClipboardStream &operator=(ClipboardStream &&) = delete;

    void PutInt(int32_t value);
    void PutBool(bool value);
    void PutText(std::string_view text);

    int32_t GetInt();
    // A position or size: values beyond the coordinate limit are brought back to it.
    int32_t GetCoordinate();
    // True only when the stored value is 1.
    bool GetBool();
    std::string GetText();
    // A count of things that follow, each taking at least bytesEach bytes (see Archive).
    int32_t GetCount(size_t bytesEach);

    size_t Offset() const { return offset_; }
    size_t Limit() const { return limit_; }
    void SetLimit(size_t limit);
    const std::string &Bytes() const { return block_; }

private:
    void Require(size_t bytes) const;

    std::string block_;
    std::string_view data_;
    size_t offset_ = 0;
    size_t limit_ = 0;
};

} // namespace norvane
