/*
 * Tests the diagram file format by storing and loading documents and by loading hand-built byte
 * strings. The Bytes builder writes the record layout the loader reads. A file is a header line,
 * the justification label identifier and an item count. Then each item has a type code, a
 * position, an identifier, a text line and fields for its type, with every integer as four
 * little-endian bytes. The tests cover exact round trips, refusal of unreadable files, clamping of
 * coordinates, dropping of dangling references and repair of repeated or -1 identifiers. Several
 * tests reset or read the shared identifier counter, so their expected identifiers depend on it.
 */
#include "document/DiagramFile.h"
#include "ModelFixture.h"
#include "RecordingSurface.h"
#include "SampleDiagram.h"
#include "document/DiagramDrawing.h"
#include "document/DiagramEdits.h"
#include "document/NorvaneDoc.h"
#include "model/Archive.h"
#include "model/Attribute.h"
#include "model/DesignJustification.h"
#include "model/Entity.h"
#include "model/Label.h"
#include "model/Relationship.h"

#include <fstream>
#include <sstream>

namespace norvane::test {
namespace {

using namespace std::string_literals;

// Hand-made file bytes.
class Bytes
{
public:
    // Appends the text and a newline terminator, the form the header and every text field take.
    Bytes &Line(std::string_view s)
    {
        bytes_ += s;
        bytes_ += '\n';
        return *this;
    }
    // Writes the low byte first, so 1 becomes 01 00 00 00 and -1 becomes four 0xFF bytes, as in
    // the empty-diagram layout.
    Bytes &Int(int32_t v)
    {
        for (int i = 0; i < 4; ++i)
            bytes_ += static_cast<char>((static_cast<uint32_t>(v) >> (8 * i)) & 0xFF);
        return *this;
    }
    // Writes bytes with no terminator; used for one-byte flag fields such as an entity's three
    // flag letters.
    Bytes &Raw(std::string_view s)
    {
        bytes_ += s;
        return *this;
    }
    // Header line, then the justification label identifier (-1 for none) and the number of item
    // records that follow.
    Bytes &Header(int32_t labelId, int32_t count)
    {
        return Line(FileHeader).Int(labelId).Int(count);
    }
    // Fields every item starts with: type code, X and Y (zero here; the coordinate test writes
    // them directly), identifier and a text line.
    Bytes &Common(int32_t type, int32_t id, std::string_view text = "")
    {
        return Int(type).Int(0).Int(0).Int(id).Line(text);
    }
    // Entity record, type 2: three flag bytes, a size field, a kind code, the name E<id>, the
    // attribute identifiers and the subtype identifiers each led by a count, and a closing field
    // that the coordinate test shows is the bar position.
    Bytes &Entity(int32_t id, std::vector<int32_t> attributes = {}, std::vector<int32_t> subs = {})
    {
        Common(2, id).Raw("---").Int(40).Int(1).Line("E" + std::to_string(id));
        Int(static_cast<int32_t>(attributes.size()));
        for (int32_t a : attributes)
            Int(a);
        Int(static_cast<int32_t>(subs.size()));
        for (int32_t s : subs)
            Int(s);
        return Int(0);
    }
    // Relationship record, type 3. Each end is an entity identifier, two mark codes, two attach
    // coordinates, one more field and a one-byte flag, followed by the name R and two zeros. The
    // dangling-reference test reads the two mark codes as cardinality and participation.
    Bytes &Relationship(int32_t id, int32_t end1, int32_t end2)
    {
        Common(3, id).Int(end1).Int(1).Int(2).Int(0).Int(0).Int(0).Raw("-");
        return Int(end2).Int(2).Int(1).Int(0).Int(0).Int(0).Raw("-").Line("R").Int(0).Int(0);
    }
    // Attribute record, type 4: two flag bytes, one field, the name A, the owner's identifier, one
    // more field and two empty text lines.
    Bytes &Attribute(int32_t id, int32_t owner)
    {
        return Common(4, id).Raw("--").Int(1).Line("A").Int(owner).Int(0).Line("").Line("");
    }
    // Label record, type 5: its text is the common text line, followed by two size fields.
    Bytes &Label(int32_t id, std::string_view text = "")
    {
        return Common(5, id, text).Int(40).Int(160);
    }
    // Justification record, type 6: the number follows the text and, as the coordinate test
    // checks, is never clamped like a position.
    Bytes &Justification(int32_t id, int32_t number, std::string_view text)
    {
        return Common(6, id, text).Int(number);
    }
    const std::string &str() const { return bytes_; }

private:
    std::string bytes_;
};

class DiagramFileTest : public ModelFixture
{
protected:
    // Parses bytes into a new document; anything unreadable throws ArchiveError, which the refusal
    // tests rely on.
    static std::unique_ptr<NorvaneDoc> Load(const std::string &bytes) { return LoadDiagram(bytes); }
};

TEST_F(DiagramFileTest, EmptyDiagramLayout)
{
    NorvaneDoc doc;
    // An empty document is the header line, then -1 as four 0xFF bytes for no justification label
    // and a zero item count.
    EXPECT_EQ(StoreDiagram(doc), "Norvane Document File 10001\n\xff\xff\xff\xff\0\0\0\0"s);
}

TEST_F(DiagramFileTest, StoreThenLoadReproducesEveryFieldOrderAndReference)
{
    NorvaneDoc doc;
    SampleDiagram d(doc);
    // An embedded newline, a CR LF pair and a tab check that text survives storing even though
    // records end text fields with a newline.
    DiagramEdits(doc).SetText(*d.studentName, "Two\nlines");
    DiagramEdits(doc).SetText(*d.why2, "First line\r\nsecond\tline");
    const std::string stored = StoreDiagram(doc);

    auto loaded = Load(stored);
    // A freshly loaded document starts unmodified.
    EXPECT_FALSE(loaded->IsModified());
    // Storing again writes the same bytes: every stored field, the order and every
    // reference (as identifiers) came back.
    EXPECT_EQ(StoreDiagram(*loaded), stored);

    // Lookups use the identifiers from the original document, so loading has to keep identifiers
    // as stored.
    const auto *student = loaded->FindEntity(d.student->Id());
    const auto *person = loaded->FindEntity(d.person->Id());
    const auto *enrols = loaded->FindRelationship(d.enrols->Id());
    ASSERT_TRUE(student && person && enrols);
    EXPECT_EQ(student->Attributes().size(), 2u);
    EXPECT_EQ(student->Attributes()[1]->Text(), "Two\nlines");
    EXPECT_EQ(student->Attributes()[0]->Owner(), student);
    EXPECT_EQ(student->Supertypes(), std::vector<Entity *>{const_cast<Entity *>(person)});
    EXPECT_EQ(person->Subtypes().size(), 2u);
    EXPECT_EQ(student->Relationships(),
              std::vector<Relationship *>{const_cast<Relationship *>(enrols)});
    EXPECT_EQ(enrols->End1().entity, student);
    EXPECT_EQ(enrols->Attributes().front()->Owner(), enrols);
    // The next default attribute name follows the ones loaded.
    EXPECT_EQ(Attribute(const_cast<Relationship *>(enrols)).Name(), "Attribute2");
    EXPECT_EQ(loaded->FindJustification(d.why2->Id())->Text(), "First line\r\nsecond\tline");
    // The label text is rebuilt from the justifications: number, tab, text and CR LF for each one.
    EXPECT_EQ(loaded->FindLabel(loaded->JustificationLabelId())->Text(),
              "1\tStudents and teachers are people.\r\n2\tFirst line\r\nsecond\tline\r\n");
    // The empty-file layout holds no per-kind counts, so these come from the loaded items
    // themselves.
    EXPECT_EQ(loaded->EntityCount(), 5);
    EXPECT_EQ(loaded->RelationshipCount(), 2);
    EXPECT_EQ(loaded->LabelCount(), 2);
    EXPECT_EQ(loaded->LastJustificationNumber(), 2);
}

TEST_F(DiagramFileTest, JustificationLabelIsStoredBlankAndRegenerated)
{
    NorvaneDoc doc;
    SampleDiagram d(doc);
    const Label *label = doc.FindLabel(doc.JustificationLabelId());
    const std::string generated = label->Text();
    const std::string stored = StoreDiagram(doc);
    // Storing leaves the label's text in the document alone; only the stored bytes hold it blank.
    EXPECT_EQ(label->Text(), generated);
    // The generated text appears nowhere in the stored bytes.
    EXPECT_EQ(stored.find(generated), std::string::npos);
    auto loaded = Load(stored);
    // Loading regenerates the same text from the loaded justifications.
    EXPECT_EQ(loaded->FindLabel(doc.JustificationLabelId())->Text(), generated);

    // The header names label 9 as the justification label, but the file holds no justifications,
    // so label 9 is dropped and the identifier becomes -1 while label 3 stays.
    const auto orphan = Load(Bytes().Header(9, 2).Label(9, "stale").Label(3, "kept").str());
    EXPECT_EQ(orphan->JustificationLabelId(), -1);
    ASSERT_EQ(orphan->Objects().size(), 1u);
    EXPECT_EQ(orphan->Objects().front()->Id(), 3);
}

// The unused justification label goes, and only it: not an item listed before it that shares
// its identifier until the repeated identifiers are repaired.
TEST_F(DiagramFileTest, DroppingAnUnusedJustificationLabelTakesNothingElse)
{
    // Entity 5 and label 5 share an identifier and the header names 5 as the justification label;
    // both orders are tried so that the removal cannot depend on which holder comes first.
    const std::string entityFirst
        = Bytes().Header(5, 3).Entity(5, {6}).Attribute(6, 5).Label(5).str();
    const std::string labelFirst
        = Bytes().Header(5, 3).Label(5).Entity(5, {6}).Attribute(6, 5).str();
    for (const std::string &bytes : {entityFirst, labelFirst}) {
        const auto doc = Load(bytes);
        EXPECT_EQ(doc->JustificationLabelId(), -1);
        // Only the entity and its attribute 6 remain, still linked both ways.
        ASSERT_EQ(doc->Objects().size(), 2u);
        const Entity *e = doc->FindEntity(5);
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(e->Name(), "E5");
        ASSERT_EQ(e->Attributes().size(), 1u);
        EXPECT_EQ(e->Attributes().front(), doc->FindAttribute(6));
        EXPECT_EQ(doc->FindAttribute(6)->Owner(), e);
        EXPECT_TRUE(doc->GetLabels().empty());
    }
}

TEST_F(DiagramFileTest, EveryUnreadableFileIsRejected)
{
    NorvaneDoc doc;
    SampleDiagram d(doc);
    const std::string good = StoreDiagram(doc);
    // Cut anywhere, the file is incomplete.
    for (size_t cut = 0; cut < good.size(); ++cut)
        EXPECT_THROW(Load(good.substr(0, cut)), ArchiveError) << "cut at " << cut;

    struct Case
    {
        const char *name;
        std::string bytes;
    };
    // good.substr(28) is everything after the 28-byte header line. The first two cases change only
    // the header; the others claim more items or attribute identifiers than the bytes hold, or a
    // negative count.
    const Case cases[] = {
        {"trailing blank in header", "Norvane Document File 10001 \n" + good.substr(28)},
        {"other version", "Norvane Document File 10002\n" + good.substr(28)},
        {"two billion items", Bytes().Header(-1, 2000000000).Label(1).str()},
        {"negative item count", Bytes().Header(-1, -1).str()},
        {"huge attribute count",
         Bytes()
             .Header(-1, 1)
             .Common(2, 1)
             .Raw("---")
             .Int(40)
             .Int(1)
             .Line("E")
             .Int(0x7fffffff)
             .str()},
    };
    for (const Case &c : cases)
        EXPECT_THROW(Load(c.bytes), ArchiveError) << c.name;
}

// A count can claim more records than the file holds items: records of unknown types take four
// bytes each, the shortest item twenty-one. Loading makes room for what the bytes can hold.
TEST_F(DiagramFileTest, LoadingReservesOnlyWhatTheBytesCanHold)
{
    Bytes b;
    // Claims 1001 records: one label of 25 bytes, then 1000 bare type codes of 0, which load as
    // empty records.
    b.Header(-1, 1001).Label(1);
    for (int i = 0; i < 1000; ++i)
        b.Int(0);
    const auto doc = Load(b.str());
    EXPECT_EQ(doc->Objects().size(), 1u);
    // The bytes are 36 of header, 25 of label and 4000 of type codes, 4061 in all; divided by 21
    // that allows at most 193 slots, far below the 1001 the count claims.
    EXPECT_LE(doc->Objects().capacity(), b.str().size() / 21);
}

TEST_F(DiagramFileTest, HeaderCheckAcceptsWhatTheLoaderAccepts)
{
    NorvaneDoc doc;
    const std::string empty = StoreDiagram(doc);
    // rest is what follows the header line: the -1 label identifier and the zero count.
    const std::string rest = empty.substr(FileHeader.size() + 1);
    struct Case
    {
        std::string bytes;
        bool diagram;
    };
    // Each case pairs a file with whether both the header check and the loader accept it; the
    // exact letters, no trailing blank and a line end after the header decide.
    const Case cases[] = {
        {empty, true},
        {std::string(FileHeader) + "\r\n" + rest, true},
        {std::string(FileHeader) + "\rX" + rest, true}, // the byte after a CR goes with it
        {std::string(FileHeader) + " \n" + rest, false},
        {"Norvane Document File 10002\n" + rest, false},
        {"norvane Document File 10001\n" + rest, false},
        {std::string(FileHeader), false},
        {"", false},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(HasDiagramHeader(c.bytes), c.diagram) << c.bytes;
        // Only the first line matters: a header followed by anything passes the check.
        EXPECT_EQ(HasDiagramHeader(c.bytes.substr(0, FileHeader.size() + 1)), c.diagram);
        // Any ArchiveError counts as refusal, and the loader must refuse exactly the files the
        // header check refuses.
        bool loads = true;
        try {
            Load(c.bytes);
        } catch (const ArchiveError &) {
            loads = false;
        }
        EXPECT_EQ(loads, c.diagram) << c.bytes;
    }
}

// Whatever identifiers a file carries, what the program then stores it can load again.
TEST_F(DiagramFileTest, TheLargestIdentifiersStillRoundTrip)
{
    // Two labels at 0x7ffffffe: the second repeats the first and is given 0x7fffffff, after which
    // the counter cannot advance.
    const std::string bytes = Bytes().Header(-1, 2).Label(0x7ffffffe).Label(0x7ffffffe).str();
    const auto doc = Load(bytes);
    EXPECT_EQ(doc->Objects().back()->Id(), 0x7fffffff);
    EXPECT_EQ(NextObjectId(), 0x7fffffff);
    // The counter stays put instead of overflowing, so a new item repeats the identifier...
    EXPECT_EQ(doc->Add(std::make_unique<Label>(doc.get()))->Id(), 0x7fffffff);
    // ...which the next load repairs with an unused one.
    const auto reloaded = Load(StoreDiagram(*doc));
    // The repeated identifier is replaced by 0, an unused one, rather than by advancing the
    // counter.
    EXPECT_EQ(reloaded->Objects().back()->Id(), 0);
    const std::string stored = StoreDiagram(*reloaded);
    // From then on storing and loading agree byte for byte.
    EXPECT_EQ(StoreDiagram(*Load(stored)), stored);
}

// Positions and sizes beyond the coordinate limit load as the limit; the rest of the item is
// kept as stored.
TEST_F(DiagramFileTest, PositionsAndSizesLoadWithinTheCoordinateLimit)
{
    struct Case
    {
        int32_t stored;
        int32_t loaded;
    };
    // Values inside the limit are kept; values beyond it, up to INT32_MIN and INT32_MAX, load as
    // the nearer limit.
    const Case cases[] = {
        {INT32_MIN, -CoordinateLimit},
        {-CoordinateLimit - 1, -CoordinateLimit},
        {-CoordinateLimit, -CoordinateLimit},
        {-7, -7},
        {CoordinateLimit, CoordinateLimit},
        {CoordinateLimit + 1, CoordinateLimit},
        {2147483600, CoordinateLimit},
        {INT32_MAX, CoordinateLimit},
    };
    for (const Case &c : cases) {
        const int32_t v = c.stored;
        Bytes b;
        // Five records: entity 1, relationship 2 with both ends on entity 1 flagged F and listing
        // attribute 3, attribute 3 owned by 2, label 4 and justification 5.
        b.Header(-1, 5);
        // Every position and size field holds v.
        b.Int(2).Int(v).Int(v).Int(1).Line("").Raw("S--").Int(v).Int(1).Line("E");
        // Attribute count 0, subtype count 0, then the bar position v.
        b.Int(0).Int(0).Int(v);
        // Relationship 2: end 1 names entity 1, two mark codes of 1, attach point v, v, one field
        // of 0 and flag F.
        b.Int(3).Int(v).Int(v).Int(2).Line("").Int(1).Int(1).Int(1).Int(v).Int(v).Int(0).Raw("F");
        // End 2 matches end 1; after the name come a 0 field, an attribute count of 1 and
        // attribute 3.
        b.Int(1).Int(1).Int(1).Int(v).Int(v).Int(0).Raw("F").Line("R").Int(0).Int(1).Int(3);
        b.Int(4).Int(v).Int(v).Int(3).Line("").Raw("--").Int(1).Line("A").Int(2).Int(0);
        b.Line("").Line("");
        b.Int(5).Int(v).Int(v).Int(4).Line("note").Int(v).Int(v);
        b.Int(6).Int(v).Int(v).Int(5).Line("why").Int(v);
        const auto doc = Load(b.str());
        SCOPED_TRACE(v);
        const int32_t w = c.loaded;
        const Entity *e = doc->FindEntity(1);
        EXPECT_EQ((std::vector<int32_t>{e->X(), e->Y(), e->Height(), e->BarY()}),
                  (std::vector<int32_t>{w, w, w, w}));
        const Relationship *r = doc->FindRelationship(2);
        EXPECT_EQ((std::vector<int32_t>{r->X(),
                                        r->Y(),
                                        r->End1().attachX,
                                        r->End1().attachY,
                                        r->End2().attachX,
                                        r->End2().attachY}),
                  (std::vector<int32_t>{w, w, w, w, w, w}));
        const Attribute *a = doc->FindAttribute(3);
        EXPECT_EQ(a->X(), w);
        EXPECT_EQ(a->Y(), w);
        EXPECT_EQ(a->Owner(), r);
        const Label *l = doc->FindLabel(4);
        EXPECT_EQ((std::vector<int32_t>{l->X(), l->Y(), l->Width(), l->Height()}),
                  (std::vector<int32_t>{w, w, w, w}));
        const DesignJustification *j = doc->FindJustification(5);
        EXPECT_EQ(j->X(), w);
        EXPECT_EQ(j->Y(), w);
        EXPECT_EQ(j->Number(), v); // a number, not a position
        // What loaded stores and loads again unchanged.
        const std::string stored = StoreDiagram(*doc);
        EXPECT_EQ(StoreDiagram(*Load(stored)), stored);
    }
}

TEST_F(DiagramFileTest, ANoteFarOutIsFramedWhenExported)
{
    // One label at x 2147483600, which loads clamped to CoordinateLimit, with the text far and two
    // size fields.
    const auto doc = Load(Bytes()
                              .Header(-1, 1)
                              .Int(5)
                              .Int(2147483600)
                              .Int(20)
                              .Int(1)
                              .Line("far")
                              .Int(40)
                              .Int(160)
                              .str());
    doc->SelectAll(true);
    RecordingSurface surface;
    // Exporting the selection frames it; the frame must enclose the clamped note and be less than
    // 20 wider than it.
    const Rect frame = DrawSelectionForExport(surface, *doc, tools);
    const Label *note = doc->FindLabel(1);
    EXPECT_LT(frame.left, note->X());
    // X plus Width is summed in 64 bits so that the check cannot itself overflow near the limit.
    EXPECT_GT(int64_t{frame.right}, int64_t{note->X()} + note->Width());
    EXPECT_GT(frame.Width(), note->Width());
    EXPECT_LT(frame.Width(), note->Width() + 20);
}

TEST_F(DiagramFileTest, FlagsAreTrueOnlyForTheirUppercaseLetter)
{
    // Flag bytes s, C and D: lowercase s leaves supertype false, uppercase C and D set complete
    // and disjoint; kind code 0 loads as Weak.
    const auto doc = Load(Bytes()
                              .Header(-1, 1)
                              .Common(2, 1)
                              .Raw("sCD")
                              .Int(40)
                              .Int(0)
                              .Line("E")
                              .Int(0)
                              .Int(0)
                              .Int(0)
                              .str());
    const Entity *e = doc->FindEntity(1);
    EXPECT_FALSE(e->IsSupertype());
    EXPECT_TRUE(e->IsComplete());
    EXPECT_TRUE(e->IsDisjoint());
    EXPECT_EQ(e->Kind(), EntityKind::Weak);
}

TEST_F(DiagramFileTest, DanglingReferencesAreDropped)
{
    // Entity 1 lists attributes 50 and 3 and subtypes 60 and 2, where 50 and 60 do not exist.
    // Relationship 4 names the absent entity 70 at end 1 and -1 at end 2, and attribute 5 names
    // the absent owner 80.
    const auto doc = Load(Bytes()
                              .Header(-1, 5)
                              .Entity(1, {50, 3}, {60, 2})
                              .Entity(2)
                              .Attribute(3, 1)
                              .Relationship(4, 70, -1)
                              .Attribute(5, 80)
                              .str());
    const Entity *e = doc->FindEntity(1);
    EXPECT_EQ(e->Attributes().size(), 1u);
    // With the dangling reference gone, the next default name follows the one attribute kept.
    EXPECT_EQ(Attribute(const_cast<Entity *>(e)).Name(), "Attribute2");
    EXPECT_EQ(e->Subtypes().size(), 1u);
    const Relationship *r = doc->FindRelationship(4);
    EXPECT_EQ(r->End1().entity, nullptr);
    EXPECT_EQ(r->End1().cardinality, 0); // named a missing entity: reset
    EXPECT_EQ(r->End1().participation, 0);
    EXPECT_EQ(r->End2().entity, nullptr);
    EXPECT_EQ(r->End2().cardinality, 2); // stored as none: kept
    EXPECT_EQ(r->End2().participation, 1);
    EXPECT_EQ(doc->FindAttribute(5)->Owner(), nullptr);
}

TEST_F(DiagramFileTest, UnknownTypeCodesCountAsEmptyRecords)
{
    // Count 3: type code 9, a label, then type code 1; codes 9 and 1 take only their four bytes
    // and yield no item.
    const auto doc = Load(Bytes().Header(-1, 3).Int(9).Label(4).Int(1).str());
    ASSERT_EQ(doc->Objects().size(), 1u);
    EXPECT_EQ(doc->Objects().front()->Id(), 4);
}

TEST_F(DiagramFileTest, DuplicateIdentifiersAreRepairedInListOrder)
{
    // Resetting the counter to 0 shows that loading moves it past the largest loaded identifier,
    // 6.
    ResetNextObjectId(0);
    // Items a(5) b(6) c(6) d(5): d shares a's identifier and c shares b's.
    const auto doc
        = Load(Bytes().Header(-1, 4).Label(5, "a").Label(6, "b").Label(6, "c").Label(5, "d").str());
    std::vector<std::pair<std::string, int32_t>> ids;
    for (const auto &item : doc->Objects())
        ids.emplace_back(item->Text(), item->Id());
    // Two fresh identifiers were taken; d, repeating the earlier-listed 5, gets the first one
    // before c, repeating 6, gets the second.
    const int32_t fresh = NextObjectId() - 2;
    EXPECT_GT(fresh, 6);
    EXPECT_EQ(ids,
              (std::vector<std::pair<std::string, int32_t>>{
                  {"a", 5}, {"b", 6}, {"c", fresh + 1}, {"d", fresh}}));
    const auto again = Load(StoreDiagram(*doc));
    // The replaced identifiers are stored, so d keeps its new one on reload.
    EXPECT_EQ(again->FindLabel(fresh)->Text(), "d");
}

// -1 stands for "no item" in every reference, so an item stored with it could be taken for the
// missing justification label: kept from deletion, its text dropped when stored.
TEST_F(DiagramFileTest, ItemsStoredWithIdentifierMinusOneGetFreshOnes)
{
    ResetNextObjectId(0);
    const auto doc
        = Load(Bytes().Header(-1, 3).Attribute(-1, -1).Label(-1, "kept").Label(4, "four").str());
    // No item keeps -1; with 4 the largest loaded identifier, the attribute and the label get 5
    // and 6 in list order.
    EXPECT_EQ(doc->FindObject(-1), nullptr);
    EXPECT_EQ(doc->Objects()[0]->Id(), 5);
    EXPECT_EQ(doc->Objects()[1]->Id(), 6);
    const auto again = Load(StoreDiagram(*doc));
    EXPECT_EQ(again->FindLabel(6)->Text(), "kept");
    // Deleting everything leaves nothing, so neither former -1 item is held back as the
    // justification label.
    doc->SelectAll(true);
    doc->DeleteSelected();
    EXPECT_TRUE(doc->Objects().empty());
}

TEST_F(DiagramFileTest, RelationshipsSharingAnIdentifierAreEachListedByTheirEntity)
{
    // Both relationships use identifier 6, and the second has -1 at end 1 and entity 1 at end 2.
    // The entity must list each of them in file order, even though a lookup by identifier finds
    // only one.
    const auto doc
        = Load(Bytes().Header(-1, 3).Entity(1).Relationship(6, 1, 1).Relationship(6, -1, 1).str());
    const Entity *e = doc->FindEntity(1);
    ASSERT_EQ(e->Relationships().size(), 2u);
    EXPECT_EQ(e->Relationships()[0], doc->Objects()[1].get());
    EXPECT_EQ(e->Relationships()[1], doc->Objects()[2].get());
}

TEST_F(DiagramFileTest, DuplicateIdentifiersResolveToTheFirstListedItem)
{
    // Attribute 7 appears before and after the entity that lists it; the reference binds to the
    // first one listed.
    const auto doc
        = Load(Bytes().Header(-1, 3).Attribute(7, 1).Entity(1, {7}).Attribute(7, 1).str());
    const Entity *e = doc->FindEntity(1);
    ASSERT_EQ(e->Attributes().size(), 1u);
    EXPECT_EQ(e->Attributes().front(), doc->Objects().front().get());
    EXPECT_EQ(e->Attributes().front()->Id(), 7);
}

// The bundled example is the sample diagram of the tests, so it stays a file this version writes.
TEST_F(DiagramFileTest, BundledExampleIsTheSampleDiagram)
{
    // Read in binary mode so that the bytes are compared with no line-end translation.
    std::ifstream in(NORVANE_EXAMPLES "/university.erd", std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    NorvaneDoc doc;
    SampleDiagram d(doc);
    EXPECT_EQ(bytes.str(), StoreDiagram(doc));
}

} // namespace
} // namespace norvane::test
