/*
 * Checks the byte records items write and read: file records through Archive and Serialize,
 * clipboard records through ClipboardStream with GetClipboardSize, WriteClipboard and
 * ReadClipboard, and pasted references resolved through a PasteMap by RelinkAfterPaste. Layout
 * tests build one item with a fixed identifier and compare its bytes exactly; the others use a
 * fixture diagram holding every item type. The last tests cover how reading an identifier moves
 * the shared identifier counter and where that counter stops.
 */
#include "HexBytes.h"
#include "ModelFixture.h"
#include "TestLayout.h"
#include "document/DiagramEdits.h"
#include "document/NorvaneDoc.h"
#include "model/Archive.h"
#include "model/Attribute.h"
#include "model/ClipboardStream.h"
#include "model/DesignJustification.h"
#include "model/Entity.h"
#include "model/Label.h"
#include "model/PasteMap.h"
#include "model/Relationship.h"

namespace norvane::test {
namespace {

using namespace std::string_literals;

class RecordsTest : public ModelFixture
{
protected:
    // A small diagram with every item type and every kind of reference, some selected.
    void SetUp() override
    {
        ModelFixture::SetUp();
        super = doc.Add(std::make_unique<Entity>(&doc));
        DiagramEdits(doc).SetText(*super, "comment");
        sub1 = doc.Add(std::make_unique<Entity>(&doc));
        sub2 = doc.Add(std::make_unique<Entity>(&doc));
        // Both are subtypes but only sub2 is selected below, so the clipboard record of super
        // names sub2 alone.
        super->AdoptSubtype(sub1);
        super->AdoptSubtype(sub2);
        super->SetSupertype(true);
        super->SetComplete(true);
        super->PlaceBar(77);
        sub2->SetSelected(true);
        // The key belongs to super; its flags, codes and length are read back one by one in the
        // paste test.
        key = doc.Add(std::make_unique<Attribute>(super));
        key->SetPrimaryKey(true);
        key->SetDataType(25);
        key->SetElementType(9);
        DiagramEdits(doc).SetLength(*key, "12");
        DiagramEdits(doc).SetAttributeOwner(*key, *super);
        rel = doc.Add(std::make_unique<Relationship>(&doc));
        rel->SetEnd1(super);
        rel->SetCardinality(1, Cardinality::One);
        rel->SetParticipation(1, Participation::Optional);
        rel->SetAttachPoint(1, {10, 20}, AttachSide::Bottom);
        rel->SetFixed(1, true);
        rel->SetKind(RelationshipKind::Identifying);
        relAttr = doc.Add(std::make_unique<Attribute>(rel));
        relAttr->SetAllowNull(true);
        DiagramEdits(doc).SetWidth(*relAttr, "5");
        relAttr->SetSelected(true);
        DiagramEdits(doc).SetAttributeOwner(*relAttr, *rel);
        // Only the selected attributes of a relationship go into its clipboard record.
        DiagramEdits(doc).SetAttributeOwner(*doc.Add(std::make_unique<Attribute>(rel)), *rel);
        note = doc.Add(std::make_unique<Label>(&doc));
        SizeLabel(*note, 90, note->Height());
        justification = doc.Add(std::make_unique<DesignJustification>(&doc));
    }

    NorvaneDoc doc;
    Entity *super, *sub1, *sub2;
    Attribute *key, *relAttr;
    Relationship *rel;
    Label *note;
    DesignJustification *justification;
};

TEST_F(RecordsTest, LabelFileRecordMatchesTheWorkedExample)
{
    NorvaneDoc fresh;
    // Fixes the identifier the label takes, so the expected bytes do not depend on items made by
    // earlier tests.
    ResetNextObjectId(7);
    Label &label = *fresh.Add(std::make_unique<Label>());
    MoveTo(label, {100, 50});
    DiagramEdits(fresh).SetText(label, "abc");
    SizeLabel(label, 160, 40);
    Archive ar;
    label.Serialize(ar);
    EXPECT_EQ(
        Hex(ar.Bytes()),
        "05 00 00 00 64 00 00 00 32 00 00 00 07 00 00 00 61 62 63 0A 28 00 00 00 A0 00 00 00");
}

TEST_F(RecordsTest, JustificationClipboardRecordMatchesTheWorkedExample)
{
    NorvaneDoc fresh;
    ResetNextObjectId(7);
    DesignJustification &j = *fresh.Add(std::make_unique<DesignJustification>());
    MoveTo(j, {100, 50});
    DiagramEdits(fresh).SetText(j, "abc");
    j.SetNumber(3);
    // The stream is sized exactly for a leading total length plus the record, and that length is
    // written first.
    ClipboardStream stream(static_cast<size_t>(4 + j.GetClipboardSize()));
    stream.PutInt(4 + j.GetClipboardSize());
    j.WriteClipboard(stream);
    EXPECT_EQ(Hex(stream.Bytes()),
              "1F 00 00 00 06 00 00 00 07 00 00 00 64 00 00 00 32 00 00 00 03 00 00 00 61 62 63 "
              "03 00 00 00");
}

TEST_F(RecordsTest, EntityFileRecordLayout)
{
    NorvaneDoc fresh;
    ResetNextObjectId(3);
    Entity &e = *fresh.Add(std::make_unique<Entity>());
    DiagramEdits(fresh).SetName(e, "E");
    e.SetSupertype(true);
    e.PlaceBar(0);
    e.SetDisjoint(true);
    e.SetKind(EntityKind::Weak);
    Archive ar;
    e.Serialize(ar);
    EXPECT_EQ(Hex(ar.Bytes()),
              "02 00 00 00 00 00 00 00 00 00 00 00 03 00 00 00 0A 53 2D 44 28 00 00 00 00 00 00 00 "
              "45 0A 00 00 00 00 00 00 00 00 00 00 00 00");
}

// For every item of the fixture, the stream is allocated at the size the item reports, and the
// offset after writing must reach exactly that size.
TEST_F(RecordsTest, ClipboardSizeIsWhatEachRecordWrites)
{
    for (const auto &item : doc.Objects()) {
        const int32_t size = item->GetClipboardSize();
        ClipboardStream stream(static_cast<size_t>(size));
        item->WriteClipboard(stream);
        EXPECT_EQ(stream.Offset(), static_cast<size_t>(size))
            << "type " << static_cast<int>(item->GetType());
    }
}

TEST_F(RecordsTest, ClipboardRecordsReadBackIntoPendingReferences)
{
    // Three records go back to back into one stream, in the order super, rel, key.
    ClipboardStream out(static_cast<size_t>(super->GetClipboardSize() + rel->GetClipboardSize()
                                            + key->GetClipboardSize()));
    super->WriteClipboard(out);
    rel->WriteClipboard(out);
    key->WriteClipboard(out);

    // The references read back resolve through the identifiers stored: stand-ins for the
    // pasted items show which ones the records named.
    Entity superCopy, sub1Copy, sub2Copy;
    Attribute keyCopy, relAttrCopy, otherAttrCopy;
    PasteMap map;
    map.Add(super->Id(), &superCopy);
    map.Add(sub1->Id(), &sub1Copy);
    map.Add(sub2->Id(), &sub2Copy);
    map.Add(key->Id(), &keyCopy);
    map.Add(relAttr->Id(), &relAttrCopy);
    ASSERT_EQ(rel->Attributes().size(), 2u);
    // The second attribute is the unselected one from SetUp; mapping it too shows it is left out
    // of the record, not merely unresolved.
    map.Add(rel->Attributes()[1]->Id(), &otherAttrCopy);

    ClipboardStream in(out.Bytes());
    // Each record starts with a type code that the caller reads before ReadClipboard: 2 for the
    // entity, 3 for the relationship, 4 for the attribute.
    ASSERT_EQ(in.GetInt(), 2);
    Entity e;
    // The copy takes the original's identifier and holds its references as identifiers until
    // RelinkAfterPaste swaps them for the mapped objects.
    e.ReadClipboard(in);
    EXPECT_EQ(e.Id(), super->Id());
    EXPECT_EQ(e.Text(), "comment");
    EXPECT_TRUE(e.IsSupertype());
    EXPECT_TRUE(e.IsComplete());
    EXPECT_FALSE(e.IsDisjoint());
    EXPECT_EQ(e.BarY(), 77);
    EXPECT_EQ(e.Height(), 40); // not carried
    e.RelinkAfterPaste(map);
    EXPECT_EQ(e.Attributes(), std::vector<Attribute *>{&keyCopy});
    EXPECT_EQ(e.Subtypes(), std::vector<Entity *>{&sub2Copy}); // selected subtypes only

    ASSERT_EQ(in.GetInt(), 3);
    Relationship r;
    r.ReadClipboard(in);
    // Raw values of Participation::Optional and AttachSide::Bottom as set in SetUp.
    EXPECT_EQ(r.End1().participation, 2);
    EXPECT_EQ(r.End1().side, 3);
    EXPECT_TRUE(r.End1().fixed);
    EXPECT_EQ(r.Kind(), RelationshipKind::Identifying);
    r.RelinkAfterPaste(map);
    EXPECT_EQ(r.End1().entity, &superCopy);
    // End 2 was never set and stays null after relinking.
    EXPECT_EQ(r.End2().entity, nullptr);
    EXPECT_EQ(r.Attributes(), std::vector<Attribute *>{&relAttrCopy}); // selected ones only

    ASSERT_EQ(in.GetInt(), 4);
    Attribute a;
    a.ReadClipboard(in);
    a.RelinkAfterPaste(map);
    EXPECT_EQ(a.Owner(), &superCopy);
    EXPECT_TRUE(a.IsPrimaryKey());
    EXPECT_FALSE(a.AllowsNull());
    EXPECT_EQ(a.DataTypeCode(), 25);
    EXPECT_EQ(a.ElementType(), 9);
    EXPECT_EQ(a.Length(), "12");
    // The three reads consumed the whole stream, so each read took exactly as many bytes as its
    // record wrote.
    EXPECT_EQ(in.Offset(), out.Bytes().size());
}

TEST_F(RecordsTest, ReadingAnIdentifierRaisesTheCounter)
{
    ResetNextObjectId(41);
    Label label;
    Archive ar;
    label.Serialize(ar);
    struct Case
    {
        int32_t before; // the counter when the record is read, after the item took its own
        int32_t after;
    };
    // The label was made while the counter was 41, so its identifier is 41. Reading it leaves the
    // counter at the larger of its value and 42: 0 and 41 rise to 42, while 42 and 100 stay.
    const Case cases[] = {{0, 42}, {41, 42}, {42, 42}, {100, 100}};
    for (const Case &c : cases) {
        Archive in(ar.Bytes());
        // The leading 5 is read by the caller; Serialize on a loading archive reads the rest of
        // the record.
        ASSERT_EQ(in.ReadInt(), 5);
        Label loaded;
        ResetNextObjectId(c.before);
        loaded.Serialize(in);
        EXPECT_EQ(loaded.Id(), 41);
        EXPECT_EQ(NextObjectId(), c.after) << "counter at " << c.before;
    }
}

TEST_F(RecordsTest, TheCounterStopsAtTheLargestIdentifier)
{
    // At INT32_MAX the counter hands out that value and then stays there instead of overflowing.
    RaiseNextObjectId(INT32_MAX);
    EXPECT_EQ(NextObjectId(), INT32_MAX);
    EXPECT_EQ(TakeObjectId(), INT32_MAX);
    EXPECT_EQ(NextObjectId(), INT32_MAX);
}

} // namespace
} // namespace norvane::test
