/*
 * Checks that run against a loaded diagram document, each returning an empty string when it finds
 * nothing wrong or one sentence describing the first fault found. One compares what a load kept
 * with the items the file's records describe when read one by one; others check the links between
 * items, that storing a loaded document and loading it again stores the same bytes, and that
 * deletion, extreme moves and resizes, clipboard round trips, checks, reports and drawing leave
 * the document whole. The deletion, edit and use checks change the document they are given, so
 * what a later check sees depends on the order of calls. Program-wide identifier counters and
 * options they disturb are saved by scope guards and put back when each guard goes out of scope.
 */
#include "DiagramExercise.h"

#include "MeasuringSurface.h"
#include "checker/DiagramChecker.h"
#include "document/DiagramDrawing.h"
#include "document/DiagramEdits.h"
#include "document/DiagramFile.h"
#include "document/NorvaneDoc.h"
#include "model/Archive.h"
#include "model/Attribute.h"
#include "model/ClipboardStream.h"
#include "model/DesignJustification.h"
#include "model/DrawingTools.h"
#include "model/Entity.h"
#include "model/ItemFactory.h"
#include "model/Label.h"
#include "model/ObjectId.h"
#include "model/Options.h"
#include "model/Relationship.h"
#include "reports/ReportText.h"
#include "reports/Reports.h"

#include <algorithm>
#include <memory>
#include <unordered_set>
#include <vector>

namespace norvane::fuzz {

namespace {

// What identifies an item apart from its identifier, which loading may repair. The
// justification label's text is not stored but generated.
std::string Signature(const DiagramObject &item, bool justificationLabel)
{
    // Type code, position and text: an item at (10, 20) with text T begins with its type code and
    // then " at 10,20 \"T\""; for the justification label the text is left out on both sides of
    // the comparison.
    std::string s = std::to_string(static_cast<int>(item.GetType())) + " at "
                    + std::to_string(item.X()) + "," + std::to_string(item.Y()) + " \""
                    + (justificationLabel ? "" : item.Text()) + "\"";
    switch (item.GetType()) {
    case ObjectType::Entity:
        return s + " entity " + static_cast<const Entity &>(item).Name();
    case ObjectType::Relationship:
        return s + " relationship " + static_cast<const Relationship &>(item).Name();
    case ObjectType::Attribute:
        return s + " attribute " + static_cast<const Attribute &>(item).Name();
    case ObjectType::Label: {
        const auto &label = static_cast<const Label &>(item);
        return s + " label " + std::to_string(label.Width()) + "x" + std::to_string(label.Height());
    }
    case ObjectType::DesignJustification:
        return s + " justification "
               + static_cast<const DesignJustification &>(item).GetNumberText();
    // Types with no fields of their own are identified by the common part alone.
    default:
        return s;
    }
}

// The program-wide counters that reading records moves, put back when the reading is done.
class CountersKept
{
public:
    // Captures both counters at construction; the destructor writes them back, so items created
    // while a guard lives do not shift the identifiers and numbers handed out after it.
    CountersKept()
        : nextId_(NextObjectId())
        , nextNumber_(NextJustificationNumber())
    {}
    ~CountersKept()
    {
        ResetNextObjectId(nextId_);
        NextJustificationNumber() = nextNumber_;
    }
    // Copying is disabled so that only one guard restores a given capture.
    CountersKept(const CountersKept &) = delete;
    CountersKept &operator=(const CountersKept &) = delete;

private:
    int32_t nextId_;
    int32_t nextNumber_;
};

// Options as a fresh program run has them, restored whatever the checks changed.
class OptionsKept
{
public:
    // Saves the options as they stand when the guard is made; callers then set defaults, and
    // whatever they or the checks change is overwritten by the saved copy on leaving scope.
    OptionsKept()
        : saved_(AppOptions())
    {}
    ~OptionsKept() { AppOptions() = saved_; }
    OptionsKept(const OptionsKept &) = delete;
    OptionsKept &operator=(const OptionsKept &) = delete;

private:
    Options saved_;
};

// Linear search for the pointer itself; element equality is pointer identity, not item content.
template<typename T>
bool Lists(const std::vector<T *> &list, const T *item)
{
    return std::find(list.begin(), list.end(), item) != list.end();
}

} // namespace

// Reads the header, the named label's identifier and the records straight from the bytes, builds
// the list of signatures a faithful load would keep, and compares it in order with the signatures
// of the document's items, so a reordering also counts as a fault.
std::string LostRecords(std::string_view bytes, const NorvaneDoc &doc)
{
    // The records read one by one by the items themselves, outside any document.
    std::vector<std::unique_ptr<DiagramObject>> records;
    bool anyJustification = false;
    int32_t labelId = -1;
    {
        // The counters are kept only for this block, as creating and reading the records may move
        // them.
        const CountersKept counters;
        Archive ar(bytes);
        ar.ReadLine();
        labelId = ar.ReadInt();
        const int32_t count = ar.ReadCount(4);
        for (int32_t i = 0; i < count; ++i) {
            // Type codes NewItemOfType does not know give no item, and such records add nothing to
            // the expected list.
            auto item = NewItemOfType(ar.ReadInt());
            if (!item)
                continue;
            item->Serialize(ar);
            anyJustification |= item->GetType() == ObjectType::DesignJustification;
            records.push_back(std::move(item));
        }
    }
    // The label the file names, if any: the first one with that identifier.
    const auto named = std::find_if(records.begin(), records.end(), [&](const auto &r) {
        // With labelId -1, or no label of that identifier, `named` is records.end() and no record
        // is treated as the named label.
        return labelId != -1 && r->GetType() == ObjectType::Label && r->Id() == labelId;
    });
    std::vector<std::string> expected;
    for (auto r = records.begin(); r != records.end(); ++r) {
        // The named label is expected only when some justification was read: a file naming label 7
        // but holding no justification expects that label to be gone, while with a justification
        // its signature is made with the text left out.
        if (r == named && !anyJustification)
            continue;
        expected.push_back(Signature(**r, r == named));
    }
    // With no justification label identifier, no item in the document has its text left out of its
    // signature.
    const Label *justificationLabel
        = doc.JustificationLabelId() == -1 ? nullptr : doc.FindLabel(doc.JustificationLabelId());
    std::vector<std::string> loaded;
    for (const auto &item : doc.Objects())
        loaded.push_back(Signature(*item, item.get() == justificationLabel));
    if (loaded == expected)
        return {};
    std::string fault = "the file holds " + std::to_string(expected.size())
                        + " items to keep, the document " + std::to_string(loaded.size());
    // Walks both lists to the longer length, writing "nothing" past the end of the shorter; with
    // three expected and two loaded that match, the fault names item 2 as should be the third
    // signature, is nothing.
    for (size_t i = 0; i < std::max(expected.size(), loaded.size()); ++i) {
        const std::string e = i < expected.size() ? expected[i] : "nothing";
        const std::string l = i < loaded.size() ? loaded[i] : "nothing";
        if (e != l)
            return fault + "; item " + std::to_string(i) + " should be " + e + ", is " + l;
    }
    return fault;
}

// Collects the document's own item pointers first, so every link can be tested for membership
// before it is dereferenced: `live` checks the set before calling GetType, and pointers to items
// not in the document are never followed.
std::string BrokenReferences(const NorvaneDoc &doc)
{
    std::unordered_set<const DiagramObject *> items;
    for (const auto &item : doc.Objects())
        items.insert(item.get());
    auto live = [&](const DiagramObject *o, ObjectType type) {
        return items.contains(o) && o->GetType() == type;
    };
    for (const auto &item : doc.Objects()) {
        const std::string which = "item " + std::to_string(item->Id());
        switch (item->GetType()) {
        case ObjectType::Entity: {
            const auto &e = static_cast<const Entity &>(*item);
            for (const Attribute *a : e.Attributes()) {
                if (!live(a, ObjectType::Attribute))
                    return which + " lists an attribute that is not in the document";
            }
            for (const Entity *s : e.Subtypes()) {
                // Subtype and supertype links are two-way: a subtype must still be in the document
                // and list this entity among its supertypes.
                if (!live(s, ObjectType::Entity) || !Lists(s->Supertypes(), &e))
                    return which + " lists a subtype that is gone or does not list it back";
            }
            for (const Entity *s : e.Supertypes()) {
                if (!live(s, ObjectType::Entity) || !Lists(s->Subtypes(), &e))
                    return which + " lists a supertype that is gone or does not list it back";
            }
            // A relationship an entity lists must be in the document and have this entity at one
            // of its two ends.
            for (const Relationship *r : e.Relationships()) {
                if (!live(r, ObjectType::Relationship)
                    || (r->End1().entity != &e && r->End2().entity != &e))
                    return which + " lists a relationship that is gone or does not end at it";
            }
            break;
        }
        case ObjectType::Relationship: {
            const auto &r = static_cast<const Relationship &>(*item);
            // An end without an entity passes; an end with one needs that entity in the document
            // and listing the relationship back.
            for (const RelationshipEnd *end : {&r.End1(), &r.End2()}) {
                if (end->entity
                    && (!live(end->entity, ObjectType::Entity)
                        || !Lists(end->entity->Relationships(), &r)))
                    return which + " ends at an entity that is gone or does not list it";
            }
            for (const Attribute *a : r.Attributes()) {
                if (!live(a, ObjectType::Attribute))
                    return which + " lists an attribute that is not in the document";
            }
            break;
        }
        case ObjectType::Attribute: {
            const auto &a = static_cast<const Attribute &>(*item);
            // Only membership is tested for an owner, not its type.
            if (a.Owner() && !items.contains(a.Owner()))
                return which + " has an owner that is not in the document";
            break;
        }
        default:
            break;
        }
    }
    // -1 means no justification label; any other identifier must resolve to a label in the
    // document.
    if (doc.JustificationLabelId() != -1 && !doc.FindLabel(doc.JustificationLabelId()))
        return "the justification label identifier names no label";
    return {};
}

// Stores the document, loads the result and stores again; the two stored strings must be equal
// byte for byte. Load failures are reported through ArchiveError; the second store is outside the
// try.
std::string UnstableStore(NorvaneDoc &doc)
{
    const std::string stored = StoreDiagram(doc);
    std::unique_ptr<NorvaneDoc> again;
    try {
        again = LoadDiagram(stored);
    } catch (const ArchiveError &e) {
        return std::string("what was stored does not load: ") + e.what();
    }
    if (StoreDiagram(*again) != stored)
        return "what was stored loads to something else";
    return {};
}

std::string DeletionFaults(NorvaneDoc &doc)
{
    // Identifiers are collected before deleting, because each deletion changes the positions in
    // Objects(); with five items the ones first at positions 0, 2 and 4 are deleted.
    std::vector<int32_t> everyOther;
    for (size_t i = 0; i < doc.Objects().size(); i += 2)
        everyOther.push_back(doc.Objects()[i]->Id());
    for (const int32_t id : everyOther)
        doc.DeleteObject(id);
    if (std::string fault = BrokenReferences(doc); !fault.empty())
        return "after deleting every other item: " + fault;

    // Default options for the deletion, put back when the function returns.
    const OptionsKept options;
    AppOptions() = Options{};
    doc.SelectAll(true);
    doc.DeleteSelected();
    if (std::string fault = BrokenReferences(doc); !fault.empty())
        return "after deleting everything: " + fault;
    // Emptying must also clear the justification label identifier, not only the items.
    if (!doc.Objects().empty() || doc.JustificationLabelId() != -1)
        return "deleting everything left " + std::to_string(doc.Objects().size()) + " items";
    // An emptied document must store the same bytes as a freshly made one.
    NorvaneDoc empty;
    if (StoreDiagram(doc) != StoreDiagram(empty))
        return "the emptied document does not store as an empty one";
    return {};
}

// Gathers every stored coordinate and size of each item by its type and reports the first that
// ClampCoordinate would change, that is, one outside the allowed range.
std::string OffThePlane(const NorvaneDoc &doc)
{
    for (const auto &item : doc.Objects()) {
        std::vector<int32_t> values{item->X(), item->Y()};
        switch (item->GetType()) {
        case ObjectType::Entity: {
            const auto &e = static_cast<const Entity &>(*item);
            values.insert(values.end(), {e.Height(), e.BarY()});
            break;
        }
        case ObjectType::Relationship: {
            const auto &r = static_cast<const Relationship &>(*item);
            for (const RelationshipEnd *end : {&r.End1(), &r.End2()})
                values.insert(values.end(), {end->attachX, end->attachY});
            break;
        }
        case ObjectType::Label: {
            const auto &l = static_cast<const Label &>(*item);
            values.insert(values.end(), {l.Width(), l.Height()});
            break;
        }
        default:
            break;
        }
        for (const int32_t v : values) {
            if (v != ClampCoordinate(v))
                return "item " + std::to_string(item->Id()) + " holds " + std::to_string(v)
                       + ", beyond the coordinate limit";
        }
    }
    return {};
}

// First round-trips each item through the clipboard: the item writes into a stream of exactly the
// size it claims, must fill it exactly, then a copy made from the leading type code must be of the
// same type and read back exactly those bytes. Then everything is moved, stretched and its bars
// moved by the extreme int32 values, and positions and links are checked again.
std::string EditFaults(NorvaneDoc &doc)
{
    {
        // Making the copies may move the identifier counters, so they are kept for this block
        // only.
        const CountersKept counters;
        for (const auto &item : doc.Objects()) {
            const std::string which = "item " + std::to_string(item->Id());
            const auto size = static_cast<size_t>(item->GetClipboardSize());
            ClipboardStream out(size);
            try {
                item->WriteClipboard(out);
            } catch (const PayloadError &) {
                return which + " writes more than the " + std::to_string(size)
                       + " clipboard bytes it claims";
            }
            if (out.Offset() != size)
                return which + " writes " + std::to_string(out.Offset()) + " clipboard bytes, "
                       + std::to_string(size) + " claimed";
            ClipboardStream in(out.Bytes());
            auto copy = NewItemOfType(in.GetInt());
            if (!copy || copy->GetType() != item->GetType())
                return which + " writes another type code on the clipboard";
            try {
                copy->ReadClipboard(in);
            } catch (const PayloadError &) {
                return which + " cannot read back its own clipboard record";
            }
            if (in.Offset() != size)
                return which + " reads back " + std::to_string(in.Offset())
                       + " bytes of its clipboard record of " + std::to_string(size);
        }
    }

    const OptionsKept options;
    AppOptions() = Options{};
    DiagramEdits edits(doc);
    doc.SelectAll(true);
    // The largest displacements int32 holds; adding them to any position would overflow unless the
    // edit limits the result, which OffThePlane then checks.
    edits.MoveSelected(INT32_MAX, INT32_MIN);
    if (std::string fault = OffThePlane(doc); !fault.empty())
        return "after moving everything to a corner: " + fault;
    // Back by the opposite extremes and a small odd step, so later checks start from limited
    // positions rather than exact corners.
    edits.MoveSelected(INT32_MIN, INT32_MAX);
    edits.MoveSelected(-3, 7);
    doc.SelectAll(false);
    // Every handle from Top to BottomLeft is dragged both ways by the extremes.
    for (Label *label : doc.GetLabels()) {
        for (int h = static_cast<int>(LabelHandle::Top);
             h <= static_cast<int>(LabelHandle::BottomLeft);
             ++h) {
            edits.ResizeLabel(*label, static_cast<LabelHandle>(h), INT32_MIN, INT32_MAX);
            edits.ResizeLabel(*label, static_cast<LabelHandle>(h), INT32_MAX, INT32_MIN);
        }
    }
    for (Entity *entity : doc.GetEntities()) {
        edits.MoveBar(*entity, INT32_MAX);
        edits.MoveBar(*entity, INT32_MIN);
    }
    if (std::string fault = OffThePlane(doc); !fault.empty())
        return "after moving and stretching: " + fault;
    if (std::string fault = BrokenReferences(doc); !fault.empty())
        return "after moving and stretching: " + fault;
    return {};
}

std::string UseFaults(NorvaneDoc &doc)
{
    // The checker and the three reports run only to exercise them; their results are not
    // inspected.
    DiagramChecker checker(doc);
    checker.RunAllChecks();
    ReportText summary;
    FillSummary(doc, SummarySwitches{}, summary);
    ReportText checks;
    FillCheckReport(doc, checks);
    ReportText justifications;
    FillJustificationText(doc, justifications);

    const OptionsKept options;
    const DrawingTools tools;
    MeasuringSurface surface;
    // Options are reset to defaults for the drawing, and the guard above puts the caller's options
    // back on return.
    AppOptions() = Options{};
    DrawDiagram(surface, doc, tools);
    DrawDiagram(surface, doc, tools);

    // The picture of the whole diagram: everything but the justification label.
    doc.SelectAll(true);
    // Deselected so the justification label is left out of the exported picture.
    if (DiagramObject *label = doc.FindLabel(doc.JustificationLabelId()))
        label->SetSelected(false);
    const Rect frame = DrawSelectionForExport(surface, doc, tools);
    // Extending a copy of the frame by a selected item's bounds must leave it unchanged, meaning
    // the frame already covers that item; unselected items leave the copy equal to the frame and
    // pass.
    for (const auto &item : doc.Objects()) {
        Rect covered = frame;
        if (item->IsSelected())
            item->ExtendBounds(covered);
        if (covered != frame)
            return "the picture's frame does not cover item " + std::to_string(item->Id());
    }
    doc.SelectAll(false);

    // Printing draws regular relationship lines as dashes five units long, as many as the
    // lines are long; across a diagram of ordinary size only, so that the run stays quick.
    constexpr int32_t ordinarySize = 20000;
    // A frame of 30000 by 100, for instance, skips the printing pass, while one of 20000 by 20000
    // still takes it.
    if (frame.Width() <= ordinarySize && frame.Height() <= ordinarySize) {
        // Set under the options guard, so the printing flag is undone on return.
        AppOptions().PrintingFlag = true;
        DrawDiagram(surface, doc, tools);
    }
    return {};
}

} // namespace norvane::fuzz
