#pragma once

#include "Ink.h"
#include "ObjectType.h"
#include "platform/geometry.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace norvane {

class Archive;
class ClipboardStream;
class ItemDocument;
class PasteMap;
class Surface;
class VisibleArea;
struct DrawingTools;

constexpr int32_t EntityWidth = 90;
constexpr int32_t JustificationRadius = 12;
constexpr int32_t SelectionMarkRadius = 2;
constexpr int32_t DefaultLabelWidth = 150;

// Everything that stands on a diagram. The document owns every item; items refer to each
// other by plain pointers in memory and by identifier in files and on the clipboard.
class DiagramObject
{
public:
    DiagramObject();
    virtual ~DiagramObject() = default;
    DiagramObject(const DiagramObject &) = delete;
    DiagramObject &operator=(const DiagramObject &) = delete;

    // Loading reads everything after the type code, which the document consumed to pick the
    // class; storing writes the whole record.
    virtual void Serialize(Archive &ar);
    virtual void ResolveReferences() = 0;
    virtual void SelectIfInside(const Rect &r) = 0;
    // Moves the item and whatever moves with it. Every move that applies to the item marks its
    // document modified, whatever the item's kind, so that no drag or nudge goes unsaved.
    void Move(int32_t dx, int32_t dy);
    virtual bool HitTest(Point p) const = 0;
    virtual Point GetCenter() const = 0;
    virtual void ExtendBounds(Rect &r) const = 0;
    virtual void DrawConnectors(Surface &surface, const DrawingTools &tools) = 0;
    virtual void Draw(Surface &surface, const DrawingTools &tools) = 0;
    // Brings the sizes and positions that drawing measures (and hit tests read) up to date
    // without painting; surface is only asked to measure. Entities, whose sizes others measure
    // from, have their LayoutSize run over all of them first.
    virtual void LayoutSize(Surface &, const DrawingTools &) {}
    virtual void Layout(Surface &, const DrawingTools &) {}
    // After layout: where Draw, or DrawConnectors, may paint, as the options stand. Either may
    // claim pixels the item leaves alone, never leave out one it paints.
    virtual Ink ItemInk() const { return Ink::Everywhere(); }
    virtual Ink ConnectorInk() const { return Ink::Everywhere(); }
    bool DrawMeets(const Rect &area) const { return ItemInk().Meets(area); }
    bool ConnectorsMeet(const Rect &area) const { return ConnectorInk().Meets(area); }
    virtual void
    DrawForExport(Surface &surface, Rect &bounds, bool connectorsPhase, const DrawingTools &tools)
        = 0;
    virtual int32_t GetClipboardSize() const;
    virtual void WriteClipboard(ClipboardStream &stream) const;
    // Reads everything after the type code, which the paster consumed.
    virtual void ReadClipboard(ClipboardStream &stream);
    virtual void RelinkAfterPaste(const PasteMap &map);
    virtual ObjectType GetType() const;

    void MarkModified();
    void PlaceAtFreeSpot(const VisibleArea &view);

    // The identifier belongs to the document that owns the item: only it gives an item another
    // one, so that its lookups and every reference by identifier stay right.
    int32_t Id() const { return id; }
    // The document that adopted the item; set when it is added and never by anyone else.
    ItemDocument *Document() const { return document; }
    bool IsMarkedForDeletion() const { return markedForDeletion; }
    // True only while the item draws itself for a picture of the selection.
    bool IsExporting() const { return exporting; }

    // Position, text and selection are read here; stored fields change only through the
    // document's edits. Selection is view state, not stored, so anyone may set it.
    int32_t X() const { return x; }
    int32_t Y() const { return y; }
    Point Position() const { return {x, y}; }
    const std::string &Text() const { return text; }
    bool IsSelected() const { return selected; }
    void SetSelected(bool flag) { selected = flag; }

protected:
    bool selected = false;
    int32_t x = 0;
    int32_t y = 0;
    std::string text;
    ItemDocument *document = nullptr;
    bool exporting = false;

    // The item's own part of Move; false when the item does not move by itself.
    virtual bool MoveBy(int32_t dx, int32_t dy) = 0;
    // The item phase of an export drawing, shared by every item type.
    void DrawItemForExport(Surface &surface, Rect &bounds, const DrawingTools &tools);
    void DrawSelectionMarks(Surface &surface, const Rect &box) const;
    // Measures text on one line and centres it on anchor; returns where it was drawn.
    static Rect DrawCenteredText(Surface &surface, std::string_view text, Point anchor);
    // Where DrawCenteredText would draw, measured only.
    static Rect CenteredTextRect(Surface &surface, std::string_view text, Point anchor);
    // How far glyphs, an opaque text background or selection marks may reach beyond the box
    // they are placed by.
    static constexpr int32_t InkMargin = 8;
    static int32_t TextSize(const std::string &s) { return static_cast<int32_t>(s.size()); }

private:
    friend class NorvaneDoc;
    friend class DiagramEdits;

    int32_t id;
    // Set and cleared only by the deletion pass of the document.
    bool markedForDeletion = false;
};

} // namespace norvane
