#pragma once

#include "DiagramObject.h"

namespace norvane {

// A numbered circle placed beside the part of the diagram it explains; its text is read in
// the editor and the report rather than on the canvas.
class DesignJustification : public DiagramObject
{
public:
    // With a document, takes the document's next justification number, otherwise the
    // program-wide one.
    explicit DesignJustification(ItemDocument *doc = nullptr);

    void Serialize(Archive &ar) override;
    void ResolveReferences() override {}
    void SelectIfInside(const Rect &r) override;
    bool HitTest(Point p) const override;
    Point GetCenter() const override { return {0, 0}; }
    void ExtendBounds(Rect &r) const override;
    void DrawConnectors(Surface &, const DrawingTools &) override {}
    void Draw(Surface &surface, const DrawingTools &tools) override;
    void Layout(Surface &surface, const DrawingTools &tools) override;
    Ink ItemInk() const override;
    Ink ConnectorInk() const override { return {}; }
    void DrawForExport(Surface &surface,
                       Rect &bounds,
                       bool connectorsPhase,
                       const DrawingTools &tools) override;
    int32_t GetClipboardSize() const override;
    void WriteClipboard(ClipboardStream &stream) const override;
    void ReadClipboard(ClipboardStream &stream) override;
    ObjectType GetType() const override { return ObjectType::DesignJustification; }

    std::string GetNumberText() const { return std::to_string(number); }
    int32_t Number() const { return number; }
    // Marks the document modified; numbers may repeat until the justifications are renumbered.
    void SetNumber(int32_t n);
    Rect Circle() const
    {
        return {x - JustificationRadius,
                y - JustificationRadius,
                x + JustificationRadius,
                y + JustificationRadius};
    }

protected:
    bool MoveBy(int32_t dx, int32_t dy) override;

private:
    int32_t number;
    // Where the number was last measured; a long one reaches beyond the circle.
    Rect textRect;
};

// Numbers justifications made without a document; starts at 1.
int32_t &NextJustificationNumber();

} // namespace norvane
