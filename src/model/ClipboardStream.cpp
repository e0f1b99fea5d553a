/*
 * Reads and writes the clipboard payload through a single offset. A writing stream fills its own
 * block, which data_ also views, so it can be read back. A reading stream views borrowed bytes.
 * Every access is bounded by limit_ and throws PayloadError beyond it, so a payload with wrong
 * sizes fails instead of reading outside its bytes.
 */
#include "ClipboardStream.h"

#include "platform/geometry.h"

#include <algorithm>

namespace norvane {

ClipboardStream::ClipboardStream(size_t size)
    : block_(size, '\xff')
    , data_(block_)
    , limit_(size)
{}

ClipboardStream::ClipboardStream(std::string_view payload)
    : data_(payload)
    , limit_(payload.size())
{}

void ClipboardStream::SetLimit(size_t limit)
{
    // Clamping to the viewed bytes means Require can never allow an access past them.
    limit_ = std::min(limit, data_.size());
}

void ClipboardStream::Require(size_t bytes) const
{
    // The first test covers an offset beyond a limit lowered by SetLimit. Without it, limit_ -
    // offset_ would wrap to a huge value and pass.
    if (offset_ > limit_ || limit_ - offset_ < bytes)
        throw PayloadError("clipboard payload ends early");
}

void ClipboardStream::PutInt(int32_t value)
{
    Require(4);
    const auto bits = static_cast<uint32_t>(value);
    for (int i = 0; i < 4; ++i)
        block_[offset_ + i] = static_cast<char>((bits >> (8 * i)) & 0xFFu);
    offset_ += 4;
}

void ClipboardStream::PutBool(bool value)
{
    PutInt(value ? 1 : 0);
}

void ClipboardStream::PutText(std::string_view text)
{
    PutInt(static_cast<int32_t>(text.size()));
    // Checked before the copy, so a text longer than the block's remaining room throws instead of
    // overrunning it.
    Require(text.size());
    std::copy(text.begin(), text.end(), block_.begin() + static_cast<std::ptrdiff_t>(offset_));
    offset_ += text.size();
}

int32_t ClipboardStream::GetInt()
{
    Require(4);
    uint32_t bits = 0;
    for (int i = 0; i < 4; ++i)
        bits |= static_cast<uint32_t>(static_cast<unsigned char>(data_[offset_ + i])) << (8 * i);
    offset_ += 4;
    return static_cast<int32_t>(bits);
}

int32_t ClipboardStream::GetCoordinate()
{
    return ClampCoordinate(GetInt());
}

bool ClipboardStream::GetBool()
{
    return GetInt() == 1;
}

std::string ClipboardStream::GetText()
{
    const int32_t length = GetInt();
    if (length < 0)
        throw PayloadError("negative text length");
    Require(static_cast<size_t>(length));
    std::string text(data_.substr(offset_, static_cast<size_t>(length)));
    offset_ += static_cast<size_t>(length);
    return text;
}

int32_t ClipboardStream::GetCount(size_t bytesEach)
{
    const int32_t count = GetInt();
    if (count < 0)
        throw PayloadError("negative count");
    // GetInt's Require has just passed, so offset_ is at most limit_ and the subtraction cannot
    // wrap.
    if (bytesEach > 0 && static_cast<size_t>(count) > (limit_ - offset_) / bytesEach)
        throw PayloadError("count exceeds the payload");
    return count;
}

} // namespace norvane
