/*
 * Checks EditStep, which is built from DocumentState captures taken before and after an edit and
 * moves a NorvaneDoc between them. Eight edits of a SampleDiagram must come back exactly, bytes
 * and selection, through undo, redo and a second undo. Other tests require a step to refuse a
 * document changed since its after capture, to stay small for a small move, and to leave entity
 * numbering as the undone edit left it.
 */
#include "document/EditStep.h"
#include "ModelFixture.h"
#include "SampleDiagram.h"
#include "document/DiagramEdits.h"
#include "document/DiagramFile.h"
#include "model/Entity.h"
#include "model/Label.h"
#include "model/Relationship.h"

#include <functional>

namespace norvane::test {
namespace {

// One row of the parameterised suite: the name becomes the test's suffix, and the edit runs on a
// freshly built sample.
struct EditCase
{
    const char *name;
    std::function<void(NorvaneDoc &, SampleDiagram &)> edit;
};

class EditStepTest : public ModelFixture, public ::testing::WithParamInterface<EditCase>
{};

// Each edit, undone, gives back the stored bytes and the selection of before, byte for byte;
// redone, the bytes and selection of after.
TEST_P(EditStepTest, UndoAndRedoRestoreExactly)
{
    NorvaneDoc doc;
    SampleDiagram d(doc);
    // The course is selected before the first capture, so the selection-driven edits act on it and
    // the selection is part of what must come back.
    d.course->SetSelected(true);
    const DocumentState before = DocumentState::Capture(doc);
    GetParam().edit(doc, d);
    const DocumentState after = DocumentState::Capture(doc);
    // An edit that left the bytes unchanged would let the undo and redo checks pass without
    // testing anything.
    ASSERT_NE(before.bytes, after.bytes);
    const EditStep step(before, after);

    ASSERT_TRUE(step.Undo(doc));
    EXPECT_EQ(DocumentState::Capture(doc), before);
    ASSERT_TRUE(step.Redo(doc));
    EXPECT_EQ(DocumentState::Capture(doc), after);
    // A second undo after a redo shows the same step can be applied again in either direction.
    ASSERT_TRUE(step.Undo(doc));
    EXPECT_EQ(DocumentState::Capture(doc), before);
    // Items found after a restore belong to this document and know each other.
    for (const Entity *entity : doc.GetEntities())
        EXPECT_EQ(doc.FindEntity(entity->Id()), entity);
}

INSTANTIATE_TEST_SUITE_P(
    Edits,
    EditStepTest,
    ::testing::Values(
        EditCase{"DeleteSelection", [](NorvaneDoc &doc, SampleDiagram &) { doc.DeleteSelected(); }},
        EditCase{"DeleteEverything",
                 [](NorvaneDoc &doc, SampleDiagram &) {
                     doc.SelectAll(true);
                     doc.DeleteSelected();
                 }},
        EditCase{"MoveSelection",
                 [](NorvaneDoc &doc, SampleDiagram &) { doc.MoveSelected(7, -3); }},
        EditCase{"BringToFront",
                 [](NorvaneDoc &doc, SampleDiagram &d) { doc.BringToFront(d.note); }},
        EditCase{"SendToBack",
                 [](NorvaneDoc &doc, SampleDiagram &d) { doc.SendToBack(d.student); }},
        EditCase{"Rename",
                 [](NorvaneDoc &doc, SampleDiagram &d) {
                     DiagramEdits(doc).SetName(*d.student, "Pupil");
                 }},
        EditCase{"AddEntity",
                 [](NorvaneDoc &doc, SampleDiagram &) {
                     auto *e = doc.Add(std::make_unique<Entity>());
                     DiagramEdits(doc).SetName(*e, "Room");
                     e->SetSelected(true);
                 }},
        EditCase{"DeleteRelationship",
                 [](NorvaneDoc &doc, SampleDiagram &d) { doc.DeleteObject(d.offers->Id()); }}),
    [](const ::testing::TestParamInfo<EditCase> &row) { return std::string(row.param.name); });

TEST(EditStepRefusal, AStepDoesNotApplyToADiagramChangedBehindItsBack)
{
    NorvaneDoc doc;
    SampleDiagram d(doc);
    const DocumentState before = DocumentState::Capture(doc);
    DiagramEdits(doc).SetName(*d.student, "Pupil");
    const EditStep step(before, DocumentState::Capture(doc));
    // This change makes the document differ from the step's after state, so Undo must return false
    // and leave the unrecorded bytes untouched.
    DiagramEdits(doc).SetName(*d.course, "Module"); // not recorded
    const std::string unrecorded = StoreDiagram(doc);
    EXPECT_FALSE(step.Undo(doc));
    EXPECT_EQ(StoreDiagram(doc), unrecorded);
}

TEST(EditStepMemory, AStepKeepsOnlyWhatChanged)
{
    NorvaneDoc doc;
    SampleDiagram d(doc);
    d.student->SetSelected(true);
    const DocumentState before = DocumentState::Capture(doc);
    doc.MoveSelected(1, 0);
    const EditStep step(before, DocumentState::Capture(doc));
    // Moving one entity by one unit changes little, so a step holding full copies of both states
    // would far exceed a quarter of the stored size.
    EXPECT_LT(step.MemoryUsed(), before.bytes.size() / 4);
}

TEST(EditStepNames, RestoringNeverHandsOutANameAgain)
{
    NorvaneDoc doc;
    const DocumentState before = DocumentState::Capture(doc);
    Entity *entity = doc.Add(std::make_unique<Entity>());
    DiagramEdits(doc).SetName(*entity, "Entity" + std::to_string(doc.NextEntityNumber()));
    const EditStep step(before, DocumentState::Capture(doc));
    ASSERT_TRUE(step.Undo(doc));
    // The counter is expected at 2 after undoing back to the empty diagram, so the number used in
    // the new entity's name is not handed out again.
    EXPECT_EQ(doc.NextEntityNumber(), 2);
}

} // namespace
} // namespace norvane::test
