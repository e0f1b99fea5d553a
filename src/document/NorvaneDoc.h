#pragma once

#include "ObjectIndex.h"
#include "model/ItemDocument.h"
#include "platform/geometry.h"

#include <memory>
#include <string>
#include <vector>

namespace norvane {

class Archive;
class DesignJustification;
class DiagramObject;
class Entity;
class Attribute;
class Label;
class Relationship;
class VisibleArea;

// The document of one diagram: owns every item in one ordered list (head = top-most), hands
// out lookups, keeps the counters behind default names and the generated justification label,
// and is the one place where items are added and destroyed.
class NorvaneDoc : public ItemDocument
{
public:
    using ObjectList = std::vector<std::unique_ptr<DiagramObject>>;

    NorvaneDoc();
    ~NorvaneDoc() override;
    NorvaneDoc(const NorvaneDoc &) = delete;
    NorvaneDoc &operator=(const NorvaneDoc &) = delete;

    // ItemDocument
    void SetModifiedFlag(bool modified) override { modified_ = modified; }
    int32_t NextEntityNumber() override { return ++entityCount; }
    int32_t NextRelationshipNumber() override { return ++relationshipCount; }
    int32_t NextLabelNumber() override { return ++labelCount; }
    // A file may carry the largest number; the next one then repeats it rather than overflow.
    int32_t NextJustificationNumber() override
    {
        if (lastJustificationNumber < INT32_MAX)
            ++lastJustificationNumber;
        return lastJustificationNumber;
    }
    DiagramObject *FindObject(int32_t id) const override;
    Entity *FindEntity(int32_t id) const override;
    Attribute *FindAttribute(int32_t id) const override;
    int32_t JustificationLabelId() const override { return justificationLabelId; }
    bool HasItemAt(int32_t x, int32_t y, const DiagramObject *except) const override;

    bool IsModified() const { return modified_; }

    // Appends at the tail (the bottom of the stack) and takes ownership.
    DiagramObject *AddObject(std::unique_ptr<DiagramObject> item);
    template<typename T>
    T *Add(std::unique_ptr<T> item)
    {
        return static_cast<T *>(AddObject(std::move(item)));
    }

    Relationship *FindRelationship(int32_t id) const;
    Label *FindLabel(int32_t id) const;
    DesignJustification *FindJustification(int32_t id) const;
    Entity *FindEntityByName(const std::string &name) const;

    std::vector<Entity *> GetEntities() const;
    std::vector<Relationship *> GetRelationships() const;
    std::vector<Label *> GetLabels() const;
    std::vector<DesignJustification *> GetJustifications() const;
    const ObjectList &Objects() const { return objects_; }

    void SelectAll(bool on);
    void SelectInRect(const Rect &rect);
    int MoveSelected(int32_t dx, int32_t dy);
    void BringToFront(const DiagramObject *item);
    // Gives an item of this document another identifier; lookups follow, and the justification
    // label stays the justification label. Refuses -1, which references use for "none", and an
    // identifier another item holds.
    bool Reidentify(DiagramObject &item, int32_t id);
    void SendToBack(const DiagramObject *item);

    void DeleteObject(int32_t id);
    void DeleteSelected();
    void ClearDeleteMarks();
    void PurgeMarked();

    void EnsureJustificationLabel(const VisibleArea &view);
    void UpdateJustificationLabel();

    // The whole diagram file: stores the document, or fills this empty document.
    void Serialize(Archive &ar);

    // Positions in the object list of the selected items, and selecting exactly those again.
    std::vector<size_t> SelectedPositions() const;
    void SelectPositions(const std::vector<size_t> &positions);
    // Takes over every item and the justification label of `loaded`, a document just loaded
    // from bytes this one stored, which is left empty. The name counters only ever grow, so
    // that a name handed out once is not handed out again after an undo.
    void TakeContentsOf(NorvaneDoc &loaded);

    // The counters behind default names, as far as they have gone.
    int32_t EntityCount() const { return entityCount; }
    int32_t RelationshipCount() const { return relationshipCount; }
    int32_t LabelCount() const { return labelCount; }
    int32_t LastJustificationNumber() const { return lastJustificationNumber; }
    // Numbers the justifications 1, 2, 3 ... in list order; the next new one follows the last.
    void RenumberJustifications();

private:
    void Store(Archive &ar);
    void Load(Archive &ar);
    void FinishLoad();
    void RepairIdentifiers();
    void DeleteItem(DiagramObject *item);
    void CascadeDelete(DiagramObject &item, bool &justificationDeleted);
    void DropReferencesToMarked();
    template<typename T>
    std::vector<T *> ItemsOfType(ObjectType type) const;
    template<typename T>
    T *FindTyped(ObjectType type, int32_t id) const;

    ObjectList objects_;
    ObjectIndex index_;
    bool modified_ = false;
    int32_t justificationLabelId = -1;
    int32_t entityCount = 0;
    int32_t relationshipCount = 0;
    int32_t labelCount = 0;
    int32_t lastJustificationNumber = 0;
};

} // namespace norvane
