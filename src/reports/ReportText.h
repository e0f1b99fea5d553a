#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace norvane {

// A report as the report window shows it: text appended piece by piece, each piece bold or
// regular, and ranges of paragraphs indented. The window and the command line share it.
class ReportText
{
public:
    struct Piece
    {
        std::string text;
        bool bold = false;
    };
    // Paragraphs touching [start, end) of the text get a left indent in twips.
    struct Indent
    {
        size_t start = 0;
        size_t end = 0;
        int twips = 0;
    };

    void AppendPlain(std::string text) { Append(std::move(text), false); }
    void AppendBold(std::string text) { Append(std::move(text), true); }
    void IndentFrom(size_t start, int twips) { indents_.push_back({start, length_, twips}); }
    void Clear();

    // Where the next piece goes, in bytes from the start of the text.
    size_t InsertPos() const { return length_; }
    const std::vector<Piece> &Pieces() const { return pieces_; }
    const std::vector<Indent> &Indents() const { return indents_; }
    // The whole text, with every "\r\n" as it was appended.
    std::string Text() const;

private:
    void Append(std::string text, bool bold);

    std::vector<Piece> pieces_;
    std::vector<Indent> indents_;
    size_t length_ = 0;
};

} // namespace norvane
