/*
 * Records what a right-click hit, either an item or a relationship end, by identifier, and applies
 * the context menu's commands to it through DiagramEdits. Each command looks its target up again.
 * If the target vanished after Pick, the command returns false and makes no edit.
 */
#include "ContextTarget.h"

#include "NorvaneDoc.h"
#include "model/Relationship.h"

namespace norvane {

ContextTarget::ContextTarget(NorvaneDoc &doc)
    : doc_(doc)
    , edits_(doc)
{}

ContextTarget::Menu ContextTarget::Pick(Point p)
{
    // Clearing both identifiers and the end first means a click on empty canvas leaves nothing
    // chosen from an earlier pick.
    itemId_ = relationshipId_ = -1;
    end_ = 0;
    // Items are scanned in list order. For a relationship, its ends are tested before its own
    // body, and the first hit of either kind ends the scan, so at most one of the two identifiers
    // gets set.
    for (const auto &item : doc_.Objects()) {
        if (item->GetType() == ObjectType::Relationship) {
            // A result of 0 means no end was hit; End() accepts only ends 1 and 2.
            if (const int end = static_cast<Relationship &>(*item).HitTestEnds(p); end > 0) {
                relationshipId_ = item->Id();
                end_ = end;
                break;
            }
        }
        if (item->HitTest(p)) {
            itemId_ = item->Id();
            break;
        }
    }
    return Chosen();
}

ContextTarget::Menu ContextTarget::Chosen() const
{
    // An item wins over an end; when neither can be found the menu is None.
    if (doc_.FindObject(itemId_))
        return Menu::Item;
    if (End())
        return Menu::End;
    return Menu::None;
}

bool ContextTarget::BringToFront()
{
    const DiagramObject *item = doc_.FindObject(itemId_);
    if (!item)
        return false;
    edits_.BringToFront(*item);
    return true;
}

bool ContextTarget::SendToBack()
{
    const DiagramObject *item = doc_.FindObject(itemId_);
    if (!item)
        return false;
    edits_.SendToBack(*item);
    return true;
}

bool ContextTarget::SetEndMarks(Cardinality cardinality, Participation participation)
{
    Relationship *relationship = doc_.FindRelationship(relationshipId_);
    if (!relationship || !End())
        return false;
    edits_.SetEndMarks(*relationship, end_, cardinality, participation);
    return true;
}

bool ContextTarget::ToggleAutoPosition()
{
    Relationship *relationship = doc_.FindRelationship(relationshipId_);
    const RelationshipEnd *end = End();
    if (!relationship || !end)
        return false;
    // The end's fixed flag is flipped, so an automatic end becomes fixed and a fixed end becomes
    // automatic.
    edits_.SetEndFixed(*relationship, end_, !end->fixed);
    return true;
}

bool ContextTarget::EndIsAutomatic() const
{
    const RelationshipEnd *end = End();
    return end && !end->fixed;
}

const RelationshipEnd *ContextTarget::End() const
{
    const Relationship *relationship = doc_.FindRelationship(relationshipId_);
    if (!relationship || (end_ != 1 && end_ != 2))
        return nullptr;
    return &relationship->End(end_);
}

} // namespace norvane
