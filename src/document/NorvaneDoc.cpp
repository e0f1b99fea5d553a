#include "NorvaneDoc.h"

#include "DiagramFile.h"
#include "model/Archive.h"
#include "model/Attribute.h"
#include "model/DesignJustification.h"
#include "model/Entity.h"
#include "model/ItemFactory.h"
#include "model/Label.h"
#include "model/ListUtil.h"
#include "model/ObjectId.h"
#include "model/Options.h"
#include "model/Relationship.h"
#include "model/VisibleArea.h"

#include <algorithm>
#include <unordered_map>
#include <unordered_set>

namespace norvane {

NorvaneDoc::NorvaneDoc() = default;

NorvaneDoc::~NorvaneDoc() = default;

DiagramObject *NorvaneDoc::AddObject(std::unique_ptr<DiagramObject> item)
{
    DiagramObject *raw = item.get();
    raw->document = this;
    objects_.push_back(std::move(item));
    index_.Append(raw);
    SetModifiedFlag(true);
    return raw;
}

DiagramObject *NorvaneDoc::FindObject(int32_t id) const
{
    return index_.Find(id);
}

template<typename T>
T *NorvaneDoc::FindTyped(ObjectType type, int32_t id) const
{
    return static_cast<T *>(index_.Find(type, id));
}

Entity *NorvaneDoc::FindEntity(int32_t id) const
{
    return FindTyped<Entity>(ObjectType::Entity, id);
}

Attribute *NorvaneDoc::FindAttribute(int32_t id) const
{
    return FindTyped<Attribute>(ObjectType::Attribute, id);
}

Relationship *NorvaneDoc::FindRelationship(int32_t id) const
{
    return FindTyped<Relationship>(ObjectType::Relationship, id);
}

Label *NorvaneDoc::FindLabel(int32_t id) const
{
    return FindTyped<Label>(ObjectType::Label, id);
}

DesignJustification *NorvaneDoc::FindJustification(int32_t id) const
{
    return FindTyped<DesignJustification>(ObjectType::DesignJustification, id);
}

Entity *NorvaneDoc::FindEntityByName(const std::string &name) const
{
    for (const auto &item : objects_) {
        if (item->GetType() == ObjectType::Entity && static_cast<Entity &>(*item).name == name)
            return static_cast<Entity *>(item.get());
    }
    return nullptr;
}

bool NorvaneDoc::HasItemAt(int32_t x, int32_t y, const DiagramObject *except) const
{
    return std::any_of(objects_.begin(), objects_.end(), [&](const auto &item) {
        return item.get() != except && item->x == x && item->y == y;
    });
}

template<typename T>
std::vector<T *> NorvaneDoc::ItemsOfType(ObjectType type) const
{
    std::vector<T *> items;
    for (const auto &item : objects_) {
        if (item->GetType() == type)
            items.push_back(static_cast<T *>(item.get()));
    }
    return items;
}

std::vector<Entity *> NorvaneDoc::GetEntities() const
{
    return ItemsOfType<Entity>(ObjectType::Entity);
}

std::vector<Relationship *> NorvaneDoc::GetRelationships() const
{
    return ItemsOfType<Relationship>(ObjectType::Relationship);
}

std::vector<Label *> NorvaneDoc::GetLabels() const
{
    return ItemsOfType<Label>(ObjectType::Label);
}

std::vector<DesignJustification *> NorvaneDoc::GetJustifications() const
{
    return ItemsOfType<DesignJustification>(ObjectType::DesignJustification);
}

void NorvaneDoc::SelectAll(bool on)
{
    const Options &options = AppOptions();
    for (const auto &item : objects_) {
        if (!on) {
            item->selected = false;
            continue;
        }
        bool shown = false;
        switch (item->GetType()) {
        case ObjectType::Entity:
            shown = options.ShowEntities;
            break;
        case ObjectType::Relationship:
            shown = options.ShowRelationships;
            break;
        case ObjectType::Attribute:
            shown = options.ShowAttributes;
            break;
        case ObjectType::Label:
            shown = options.ShowLabels;
            break;
        case ObjectType::DesignJustification:
            shown = options.ShowDJs;
            break;
        default:
            break;
        }
        if (shown)
            item->selected = true;
    }
}

void NorvaneDoc::SelectInRect(const Rect &rect)
{
    SelectAll(false);
    for (const auto &item : objects_)
        item->SelectIfInside(rect);
}

int NorvaneDoc::MoveSelected(int32_t dx, int32_t dy)
{
    int moved = 0;
    for (const auto &item : objects_) {
        if (item->selected) {
            item->Move(dx, dy);
            ++moved;
        }
    }
    return moved;
}

void NorvaneDoc::BringToFront(const DiagramObject *item)
{
    SetModifiedFlag(true);
    const auto found = std::find_if(
        objects_.begin(), objects_.end(), [&](const auto &o) { return o->Id() == item->Id(); });
    if (found == objects_.end())
        return;
    std::rotate(objects_.begin(), found, found + 1);
    if (index_.HasDuplicates())
        index_.Rebuild(objects_);
}

void NorvaneDoc::SendToBack(const DiagramObject *item)
{
    SetModifiedFlag(true);
    const auto found = std::find_if(
        objects_.begin(), objects_.end(), [&](const auto &o) { return o->Id() == item->Id(); });
    if (found == objects_.end())
        return;
    std::rotate(found, found + 1, objects_.end());
    if (index_.HasDuplicates())
        index_.Rebuild(objects_);
}

bool NorvaneDoc::Reidentify(DiagramObject &item, int32_t id)
{
    if (id == -1 || item.document != this)
        return false;
    if (const DiagramObject *holder = FindObject(id))
        return holder == &item;
    const Label *justificationLabel
        = justificationLabelId == -1 ? nullptr : FindLabel(justificationLabelId);
    item.id = id;
    RaiseNextObjectId(id);
    if (justificationLabel)
        justificationLabelId = justificationLabel->Id();
    index_.Rebuild(objects_);
    SetModifiedFlag(true);
    return true;
}

void NorvaneDoc::ClearDeleteMarks()
{
    for (const auto &item : objects_)
        item->markedForDeletion = false;
}

void NorvaneDoc::CascadeDelete(DiagramObject &item, bool &justificationDeleted)
{
    item.markedForDeletion = true;
    switch (item.GetType()) {
    case ObjectType::Entity: {
        auto &entity = static_cast<Entity &>(item);
        for (Attribute *a : entity.attributes)
            a->markedForDeletion = true;
        // Relationships attached to it but no longer listed by it are let go of in the purge.
        for (Relationship *r : std::vector<Relationship *>(entity.relationships)) {
            if (r->end1.entity == &entity)
                r->SetEnd1(nullptr);
            if (r->end2.entity == &entity)
                r->SetEnd2(nullptr);
        }
        for (Entity *sub : std::vector<Entity *>(entity.subtypes)) {
            sub->RemoveSupertype(entity.Id());
            entity.RemoveSubtype(sub->Id());
        }
        for (Entity *super : std::vector<Entity *>(entity.supertypes)) {
            super->RemoveSubtype(entity.Id());
            entity.RemoveSupertype(super->Id());
        }
        break;
    }
    case ObjectType::Relationship: {
        auto &relationship = static_cast<Relationship &>(item);
        for (Attribute *a : relationship.attributes)
            a->markedForDeletion = true;
        for (RelationshipEnd *end : {&relationship.end1, &relationship.end2}) {
            if (end->entity) {
                end->entity->RemoveRelationship(relationship.Id());
                end->entity->MarkModified();
            }
        }
        break;
    }
    case ObjectType::Attribute: {
        auto &attribute = static_cast<Attribute &>(item);
        if (attribute.IsEntityAttribute())
            static_cast<Entity *>(attribute.owner)->RemoveAttribute(attribute.Id());
        else if (attribute.IsRelationshipAttribute())
            static_cast<Relationship *>(attribute.owner)->RemoveAttribute(attribute.Id());
        break;
    }
    case ObjectType::Label:
        if (item.Id() == justificationLabelId)
            justificationLabelId = -1;
        break;
    case ObjectType::DesignJustification:
        justificationDeleted = true;
        break;
    default:
        break;
    }
}

void NorvaneDoc::DeleteObject(int32_t id)
{
    DeleteItem(FindObject(id));
}

void NorvaneDoc::DeleteItem(DiagramObject *item)
{
    ClearDeleteMarks();
    bool justificationDeleted = false;
    if (item)
        CascadeDelete(*item, justificationDeleted);
    PurgeMarked();
    if (justificationDeleted)
        UpdateJustificationLabel();
}

// Deleting the selected items one by one, each with its own pass over the list, would take
// time growing with the square of the diagram. The cascades are marked for every selected item
// in list order instead, and purged in one pass: the same items go and the same references are
// dropped. An item the cascade of an earlier one already took is not visited again.
void NorvaneDoc::DeleteSelected()
{
    ClearDeleteMarks();
    bool anyDeleted = false;
    bool justificationDeleted = false;
    const Label *justificationLabel
        = justificationLabelId == -1 ? nullptr : FindLabel(justificationLabelId);
    for (const auto &item : objects_) {
        if (item.get() == justificationLabel)
            item->selected = false;
        if (item->selected && !item->markedForDeletion) {
            CascadeDelete(*item, justificationDeleted);
            anyDeleted = true;
        }
    }
    if (!anyDeleted)
        return;
    PurgeMarked();
    if (justificationDeleted)
        UpdateJustificationLabel();
}

// Items read from a damaged or hand-made file may point at an item that does not list them
// back (an attribute naming an owner that does not list it, a relationship still attached to
// an entity that no longer lists it). The cascade cannot see those pointers, so before marked
// items are destroyed every surviving item lets go of them.
void NorvaneDoc::DropReferencesToMarked()
{
    auto marked = [](const DiagramObject *o) { return o && o->markedForDeletion; };
    for (const auto &item : objects_) {
        if (item->markedForDeletion)
            continue;
        switch (item->GetType()) {
        case ObjectType::Entity: {
            auto &e = static_cast<Entity &>(*item);
            std::erase_if(e.attributes, marked);
            std::erase_if(e.subtypes, marked);
            std::erase_if(e.supertypes, marked);
            std::erase_if(e.relationships, marked);
            break;
        }
        case ObjectType::Relationship: {
            auto &r = static_cast<Relationship &>(*item);
            if (marked(r.end1.entity))
                r.SetEnd1(nullptr);
            if (marked(r.end2.entity))
                r.SetEnd2(nullptr);
            std::erase_if(r.attributes, marked);
            break;
        }
        case ObjectType::Attribute: {
            auto &a = static_cast<Attribute &>(*item);
            if (marked(a.owner))
                a.owner = nullptr;
            break;
        }
        default:
            break;
        }
    }
}

void NorvaneDoc::PurgeMarked()
{
    SetModifiedFlag(true);
    if (std::none_of(
            objects_.begin(), objects_.end(), [](const auto &o) { return o->markedForDeletion; }))
        return;
    DropReferencesToMarked();
    std::erase_if(objects_, [](const auto &o) { return o->markedForDeletion; });
    index_.Rebuild(objects_);
}

void NorvaneDoc::RenumberJustifications()
{
    int32_t number = 0;
    for (DesignJustification *j : GetJustifications())
        j->SetNumber(++number);
    lastJustificationNumber = number;
    SetModifiedFlag(true);
}

void NorvaneDoc::EnsureJustificationLabel(const VisibleArea &view)
{
    if (justificationLabelId == -1) {
        auto label = std::make_unique<Label>();
        const Rect visible = view.VisibleDiagramRect();
        label->x = visible.left;
        label->y = visible.top;
        justificationLabelId = AddObject(std::move(label))->Id();
    }
    UpdateJustificationLabel();
}

void NorvaneDoc::UpdateJustificationLabel()
{
    if (justificationLabelId == -1)
        return;
    Label *label = FindLabel(justificationLabelId);
    if (!label)
        return;
    const auto justifications = GetJustifications();
    std::string summary;
    for (const DesignJustification *j : justifications)
        summary += j->GetNumberText() + "\t" + j->text + "\r\n";
    label->text = std::move(summary);
    label->MarkModified();
    if (justifications.empty()) {
        // By the label itself, not by its identifier: while a file is being loaded, an item
        // listed before the label may still carry the same identifier.
        DeleteItem(label);
        justificationLabelId = -1;
    }
}

std::vector<size_t> NorvaneDoc::SelectedPositions() const
{
    std::vector<size_t> positions;
    for (size_t i = 0; i < objects_.size(); ++i) {
        if (objects_[i]->selected)
            positions.push_back(i);
    }
    return positions;
}

void NorvaneDoc::SelectPositions(const std::vector<size_t> &positions)
{
    for (const auto &item : objects_)
        item->selected = false;
    for (const size_t i : positions) {
        if (i < objects_.size())
            objects_[i]->selected = true;
    }
}

void NorvaneDoc::TakeContentsOf(NorvaneDoc &loaded)
{
    objects_ = std::move(loaded.objects_);
    loaded.objects_.clear();
    for (const auto &item : objects_)
        item->document = this;
    index_.Rebuild(objects_);
    loaded.index_.Rebuild(loaded.objects_);
    justificationLabelId = loaded.justificationLabelId;
    loaded.justificationLabelId = -1;
    entityCount = std::max(entityCount, loaded.entityCount);
    relationshipCount = std::max(relationshipCount, loaded.relationshipCount);
    labelCount = std::max(labelCount, loaded.labelCount);
    lastJustificationNumber = std::max(lastJustificationNumber, loaded.lastJustificationNumber);
}

void NorvaneDoc::Serialize(Archive &ar)
{
    if (ar.IsStoring())
        Store(ar);
    else
        Load(ar);
}

void NorvaneDoc::Store(Archive &ar)
{
    ar.WriteLine(FileHeader);
    ar.WriteInt(justificationLabelId);
    ar.WriteInt(static_cast<int32_t>(objects_.size()));
    for (const auto &item : objects_)
        item->Serialize(ar);
}

namespace {

// The shortest record that makes an item: a design justification with an empty text, that is
// the type code, x, y and identifier, the text's line feed and the number.
constexpr size_t SmallestItemRecord = 4 * 4 + 1 + 4;

} // namespace

void NorvaneDoc::Load(Archive &ar)
{
    if (ar.ReadLine() != FileHeader)
        throw ArchiveError("not a diagram file");
    justificationLabelId = ar.ReadInt();
    // Every record takes at least its four-byte type code.
    const int32_t count = ar.ReadCount(4);
    // Room for no more items than the rest of the file can hold, whatever the count says: a
    // record of an unknown type takes four bytes but makes no item.
    const size_t room = std::min(static_cast<size_t>(count), ar.Remaining() / SmallestItemRecord);
    objects_.reserve(room);
    index_.Reserve(room);
    for (int32_t i = 0; i < count; ++i) {
        auto item = NewItemOfType(ar.ReadInt());
        if (!item)
            continue;
        item->Serialize(ar);
        AddObject(std::move(item));
    }
    FinishLoad();
}

void NorvaneDoc::FinishLoad()
{
    // A label identifier that names no label would keep an unrelated item from ever being
    // deleted by selection; it refers to nothing, so it is dropped.
    if (justificationLabelId != -1 && !FindLabel(justificationLabelId))
        justificationLabelId = -1;
    UpdateJustificationLabel();
    for (const auto &item : objects_)
        item->ResolveReferences();
    for (const DesignJustification *j : GetJustifications())
        lastJustificationNumber = std::max(lastJustificationNumber, j->Number());
    entityCount = static_cast<int32_t>(GetEntities().size());
    relationshipCount = static_cast<int32_t>(GetRelationships().size());
    labelCount = static_cast<int32_t>(GetLabels().size());
    RepairIdentifiers();
}

namespace {

// The next identifier from the counter; only once the counter has stopped at the largest
// identifier (a file carrying identifiers that large) the lowest unused one instead.
int32_t FreshId(std::unordered_set<int32_t> &used, int32_t &probe)
{
    int32_t id = TakeObjectId();
    if (used.contains(id)) {
        while (used.contains(probe))
            ++probe;
        id = probe;
    }
    used.insert(id);
    return id;
}

} // namespace

// The first-listed item of a repeated identifier keeps it; each later one gets a fresh
// identifier, handed out group by group in the list order of the items that keep theirs. Items
// stored with -1, which every reference uses for "none", get fresh ones too: nothing can refer
// to them, and whatever compares an identifier with an empty reference would take them for it.
void NorvaneDoc::RepairIdentifiers()
{
    if (!index_.HasDuplicates() && !FindObject(-1))
        return;
    const Label *justificationLabel
        = justificationLabelId == -1 ? nullptr : FindLabel(justificationLabelId);
    std::unordered_map<int32_t, std::vector<DiagramObject *>> sharing;
    std::unordered_set<int32_t> used{-1};
    for (const auto &item : objects_) {
        sharing[item->Id()].push_back(item.get());
        used.insert(item->Id());
    }
    int32_t probe = 0;
    for (const auto &item : objects_) {
        const auto group = sharing.find(item->Id());
        if (group == sharing.end() || group->second.front() != item.get())
            continue;
        for (size_t i = item->Id() == -1 ? 0 : 1; i < group->second.size(); ++i)
            group->second[i]->id = FreshId(used, probe);
        sharing.erase(group);
    }
    // The label the identifier named keeps being the justification label.
    if (justificationLabel)
        justificationLabelId = justificationLabel->Id();
    index_.Rebuild(objects_);
}

} // namespace norvane
