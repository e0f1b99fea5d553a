/*
 * A drawing surface for tests that writes each drawing call as one text line into calls, so that
 * tests can compare exact sequences. It keeps the selected font and the current pen position.
 * LineTo also records each "x1,y1-x2,y2" segment from that position. Text measurement uses the
 * font's cell height and CharWidth.
 */
#include "RecordingSurface.h"

#include <algorithm>

namespace norvane::test {

std::string ToString(const Rect &r)
{
    // Formatted as "left,top,right,bottom".
    return std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right)
           + "," + std::to_string(r.bottom);
}

std::string ToString(Point p)
{
    return std::to_string(p.x) + "," + std::to_string(p.y);
}

namespace {

const char *StockName(StockObject object)
{
    switch (object) {
    case StockObject::BlackPen:
        return "BlackPen";
    case StockObject::WhitePen:
        return "WhitePen";
    case StockObject::WhiteBrush:
        return "WhiteBrush";
    case StockObject::BlackBrush:
        return "BlackBrush";
    case StockObject::HollowBrush:
        return "HollowBrush";
    }
    // Any value not listed is recorded as "?".
    return "?";
}

} // namespace

int RecordingSurface::CellHeight() const
{
    // underlinedHeight replaces the cell height only while an underlined font is selected and the
    // value is positive.
    if (font_.underline && underlinedHeight > 0)
        return underlinedHeight;
    return font_.cellHeight;
}

void RecordingSurface::SelectStock(StockObject object)
{
    calls.push_back(std::string("Stock ") + StockName(object));
}

void RecordingSurface::SelectPen(const PenSpec &pen)
{
    calls.push_back(std::string("Pen ") + (pen.style == PenStyle::Dot ? "dot" : "solid") + " "
                    + std::to_string(pen.width));
}

void RecordingSurface::SelectFont(const FontSpec &font)
{
    // The font is kept so that later text heights use its cell height.
    font_ = font;
    calls.push_back("Font " + std::to_string(font.cellHeight) + " " + std::to_string(font.weight)
                    + (font.underline ? " u" : ""));
}

void RecordingSurface::Rectangle(const Rect &box)
{
    calls.push_back("Rect " + ToString(box));
}

void RecordingSurface::Ellipse(const Rect &box)
{
    calls.push_back("Ellipse " + ToString(box));
}

void RecordingSurface::Polygon(const std::vector<Point> &points)
{
    std::string s = "Polygon";
    for (Point p : points)
        s += " " + ToString(p);
    calls.push_back(s);
}

void RecordingSurface::MoveTo(Point p)
{
    // Only moves the current point; no segment is recorded.
    current_ = p;
    calls.push_back("MoveTo " + ToString(p));
}

void RecordingSurface::LineTo(Point p)
{
    calls.push_back("LineTo " + ToString(p));
    segments_.push_back(ToString(current_) + "-" + ToString(p));
    current_ = p;
}

int RecordingSurface::DrawText(std::string_view text, Rect &rect, unsigned format)
{
    // The line count is the number of newlines plus one, so "a\nb" counts as two lines.
    const int lines = 1 + static_cast<int>(std::count(text.begin(), text.end(), '\n'));
    const int height = (format & TextFormat::SingleLine ? 1 : lines) * CellHeight();
    // CalcRect only measures and records nothing. The width is the character count times
    // CharWidth, so 5 characters at width 8 give right = left + 40.
    if (format & TextFormat::CalcRect) {
        rect.right = rect.left + static_cast<int32_t>(text.size()) * CharWidth();
        rect.bottom = rect.top + height;
        return height;
    }
    calls.push_back("Text '" + std::string(text) + "' " + ToString(rect) + " "
                    + std::to_string(format));
    return height;
}

void RecordingSurface::TextOutClipped(Point origin, const Rect &clip, std::string_view text)
{
    calls.push_back("TextOut '" + std::string(text) + "' " + ToString(origin) + " clip "
                    + ToString(clip));
}

int RecordingSurface::TextHeight()
{
    return CellHeight();
}

void RecordingSurface::FillSolidRect(const Rect &box, uint32_t rgb)
{
    calls.push_back("Fill " + ToString(box) + " " + std::to_string(rgb));
}

void RecordingSurface::SetWindowOrigin(Point origin)
{
    calls.push_back("Origin " + ToString(origin));
}

bool RecordingSurface::SetWindowExtent(MappingExtent extent)
{
    calls.push_back("WindowExt " + std::to_string(extent.width) + ","
                    + std::to_string(extent.height));
    // The call is recorded even when it fails. It fails if either dimension is zero.
    return extent.width != 0 && extent.height != 0;
}

bool RecordingSurface::SetViewportExtent(MappingExtent extent)
{
    calls.push_back("ViewportExt " + std::to_string(extent.width) + ","
                    + std::to_string(extent.height));
    return extent.width != 0 && extent.height != 0;
}

std::vector<std::string>
RecordingSurface::Calls(std::initializer_list<std::string_view> prefixes) const
{
    std::vector<std::string> picked;
    for (const std::string &call : calls) {
        for (std::string_view prefix : prefixes) {
            // Stops at the first matching prefix, so each call is picked at most once, in recorded
            // order.
            if (call.starts_with(prefix)) {
                picked.push_back(call);
                break;
            }
        }
    }
    return picked;
}

std::vector<std::string> RecordingSurface::Segments() const
{
    return segments_;
}

} // namespace norvane::test
