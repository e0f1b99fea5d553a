#pragma once

#include "DiagramObject.h"

namespace norvane {

// The part of a label under the mouse.
enum class LabelHandle : int32_t {
    None = 0,
    Body,
    Top,
    Right,
    Bottom,
    Left,
    TopLeft,
    TopRight,
    BottomRight,
    BottomLeft,
};

// A diagram note: a resizable box whose text wraps inside it. One label per document is the
// generated justification label, which is never drawn, hit or picked.
class Label : public DiagramObject
{
public:
    // With a document, the label takes the next default note text of that document.
    explicit Label(ItemDocument *doc = nullptr);

    void Serialize(Archive &ar) override;
    void ResolveReferences() override {}
    void SelectIfInside(const Rect &r) override;
    bool HitTest(Point p) const override;
    Point GetCenter() const override { return {x + width / 2, y + height / 2}; }
    void ExtendBounds(Rect &r) const override;
    void DrawConnectors(Surface &, const DrawingTools &) override {}
    void Draw(Surface &surface, const DrawingTools &tools) override;
    Ink ItemInk() const override;
    Ink ConnectorInk() const override { return {}; }
    void DrawForExport(Surface &surface,
                       Rect &bounds,
                       bool connectorsPhase,
                       const DrawingTools &tools) override;
    int32_t GetClipboardSize() const override;
    void WriteClipboard(ClipboardStream &stream) const override;
    void ReadClipboard(ClipboardStream &stream) override;
    ObjectType GetType() const override { return ObjectType::Label; }

    // Finds the handle under p; true when the hover state changed and the view must repaint.
    bool HitTestHandles(Point p);
    bool IsJustificationLabel() const;
    // Moves the edges that handle h names; neither side gets shorter than 10 units.
    void Resize(LabelHandle h, int32_t dx, int32_t dy);
    Rect Box() const { return {x, y, x + width, y + height}; }
    LabelHandle Handle() const { return static_cast<LabelHandle>(grabbedHandle); }

    int32_t Width() const { return width; }
    int32_t Height() const { return height; }
    bool IsHovered() const { return hover; }

protected:
    bool MoveBy(int32_t dx, int32_t dy) override;

private:
    friend class NorvaneDoc;
    friend class DiagramEdits;

    int32_t width = DefaultLabelWidth;
    int32_t height = 150;
    bool hover = false;
    int32_t grabbedHandle = 0;
};

} // namespace norvane
