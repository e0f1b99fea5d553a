/*
 * Keeps the text as a list of styled pieces plus a running byte length, so InsertPos and Text's
 * reservation need no rescan of the pieces.
 */
#include "ReportText.h"

namespace norvane {

void ReportText::Append(std::string text, bool bold)
{
    length_ += text.size();
    pieces_.push_back({std::move(text), bold});
}

void ReportText::Clear()
{
    pieces_.clear();
    indents_.clear();
    length_ = 0;
}

std::string ReportText::Text() const
{
    std::string text;
    text.reserve(length_);
    for (const Piece &piece : pieces_)
        text += piece.text;
    return text;
}

} // namespace norvane
