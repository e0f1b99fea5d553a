/*
 * Checks that the reports built from a document match exact strings: the summary, the check
 * report, the justification text and the data-type text of an attribute. Each test builds its
 * diagram through DiagramBuilder into the fixture's doc and fills the shared ReportText. The
 * helpers then read back from that same report object which pieces are bold and which character
 * ranges are indented. Lines end in "\r\n", and blank lines separate the blocks.
 */
#include "reports/Reports.h"
#include "DiagramBuilder.h"
#include "FixedArea.h"
#include "ModelFixture.h"
#include "document/DiagramEdits.h"
#include "model/DesignJustification.h"
#include "model/Label.h"
#include "reports/ReportText.h"

namespace norvane::test {
namespace {

using C = Cardinality;
using P = Participation;

class ReportsTest : public ModelFixture
{
protected:
    // Fills the fixture's report from doc and returns its plain text. BoldPieces and Indented read
    // the same report, so they describe whatever this call filled last.
    std::string Summary(SummarySwitches switches = {})
    {
        FillSummary(doc, switches, report);
        return report.Text();
    }
    // Collects the text of each bold piece in report order. In these tests those pieces are only
    // the section headings and the count lines.
    std::vector<std::string> BoldPieces() const
    {
        std::vector<std::string> bold;
        for (const auto &piece : report.Pieces()) {
            if (piece.bold)
                bold.push_back(piece.text);
        }
        return bold;
    }
    // The indented parts of the text.
    std::vector<std::string> Indented() const
    {
        const std::string text = report.Text();
        std::vector<std::string> parts;
        for (const auto &indent : report.Indents()) {
            // Each indent must be 350 twips wide. A different width fails the test at the indent
            // that has it.
            EXPECT_EQ(indent.twips, 350);
            // Indents are half-open [start, end) character offsets into Text().
            parts.push_back(text.substr(indent.start, indent.end - indent.start));
        }
        return parts;
    }

    NorvaneDoc doc;
    // Declared after doc, so it is constructed after the document it writes into.
    DiagramBuilder b{doc};
    ReportText report;
};

TEST_F(ReportsTest, EmptyDiagramGivesEmptySummary)
{
    // A diagram with no items gives no headings at all.
    EXPECT_EQ(Summary(), "");
}

TEST_F(ReportsTest, SummaryLayoutOfOneEntity)
{
    Entity *customer = b.AddEntity("Customer");
    DiagramEdits(doc).SetText(*customer, "Buys things");
    b.AddAttribute(customer, "CustNo", true, DataType::Integer);
    // The entity's own text follows its name line. The attribute block, including its trailing
    // blank line, is the indented range.
    EXPECT_EQ(Summary(),
              "Entities\r\n"
              "Customer : REGULAR ENTITY\r\nBuys things\r\n\r\n"
              "CustNo : [PK] ATTRIBUTE Type:INTEGER\r\n\r\n");
    EXPECT_EQ(BoldPieces(), std::vector<std::string>{"Entities\r\n"});
    EXPECT_EQ(Indented(), std::vector<std::string>{"CustNo : [PK] ATTRIBUTE Type:INTEGER\r\n\r\n"});
}

TEST_F(ReportsTest, WeakEntityListsBorrowedKeys)
{
    Entity *order = b.AddEntity("Order");
    b.AddAttribute(order, "OrderNo", true, DataType::Integer);
    Entity *item = b.AddEntity("Item", EntityKind::Weak);
    b.AddAttribute(item, "LineNo", true, DataType::SmallInt);
    Relationship *contains
        = b.AddRelationship("Contains", order, item, RelationshipKind::Identifying);
    b.SetEnd(contains, 1, C::One, P::Mandatory);
    b.SetEnd(contains, 2, C::Many, P::Mandatory);
    // The weak entity lists its own key first, then the key taken from its identifying owner,
    // tagged "(from Order)". That borrowed line ends with a single "\r\n", and it shares one
    // indented range with LineNo.
    EXPECT_EQ(Summary(),
              "Entities\r\n"
              "Order : REGULAR ENTITY\r\n\r\n"
              "OrderNo : [PK] ATTRIBUTE Type:INTEGER\r\n\r\n"
              "Item : WEAK ENTITY\r\n\r\n"
              "LineNo : [PK] ATTRIBUTE Type:SMALLINT\r\n\r\n"
              "OrderNo : [PK] ATTRIBUTE (from Order) Type:INTEGER\r\n"
              "Relationships\r\n"
              "Contains : IDENTIFYING RELATIONSHIP Order ONE MANDATORY to Item MANY MANDATORY\r\n"
              "\r\n");
    EXPECT_EQ(BoldPieces(), (std::vector<std::string>{"Entities\r\n", "Relationships\r\n"}));
    EXPECT_EQ(Indented(),
              (std::vector<std::string>{"OrderNo : [PK] ATTRIBUTE Type:INTEGER\r\n\r\n",
                                        "LineNo : [PK] ATTRIBUTE Type:SMALLINT\r\n\r\n"
                                        "OrderNo : [PK] ATTRIBUTE (from Order) Type:INTEGER\r\n"}));

    // Without own attributes, not even the borrowed keys.
    for (Attribute *a : std::vector<Attribute *>(item->Attributes()))
        DiagramEdits(doc).Delete(*a);
    // Once Item has no attributes of its own, the borrowed key line is gone as well.
    EXPECT_EQ(Summary().find("(from Order)"), std::string::npos);
}

TEST_F(ReportsTest, HierarchyAndRelationshipLines)
{
    Entity *person = b.AddEntity("Person");
    Entity *student = b.AddEntity("Student");
    Entity *staff = b.AddEntity("Staff");
    Entity *other = b.AddEntity("Other");
    b.AddSubtype(person, student);
    b.AddSubtype(person, staff);
    b.AddSubtype(other, staff);
    // Disjoint adds "(D)" after SUPERTYPE. Subtypes are listed in the order they were added, and
    // Staff, with two supertypes, names both.
    person->SetDisjoint(true);
    Relationship *places = b.AddRelationship("Places", student, staff);
    b.SetEnd(places, 1, C::One, P::Mandatory);
    b.SetEnd(places, 2, C::Many, P::Optional);
    // A missing end leaves its name empty, so "Half" has two spaces before "to". An end whose
    // cardinality was never set shows no ONE/MANY text.
    b.AddRelationship("Half", nullptr, staff);
    // With neither end, only the trailing space after the kind is left.
    b.AddRelationship("None", nullptr, nullptr, RelationshipKind::Identifying);
    const std::string text = Summary();
    for (const char *line : {"Person : REGULAR ENTITY SUPERTYPE(D) of Student,Staff\r\n",
                             "Student : REGULAR ENTITY SUBTYPE of Person\r\n",
                             "Staff : REGULAR ENTITY SUBTYPE of Person,Other\r\n",
                             "Other : REGULAR ENTITY SUPERTYPE of Staff\r\n",
                             "Places : REGULAR RELATIONSHIP Student ONE MANDATORY to Staff MANY "
                             "OPTIONAL\r\n",
                             "Half : REGULAR RELATIONSHIP  to Staff\r\n",
                             "None : IDENTIFYING RELATIONSHIP \r\n"}) {
        EXPECT_NE(text.find(line), std::string::npos) << line;
    }
}

TEST_F(ReportsTest, EmptyNamesStillTakeTheirPlaceInNameLists)
{
    struct Case
    {
        std::vector<std::string> names;
        std::string joined;
    };
    // Each name takes one slot in the comma list even when it is empty, e.g. {"", "", "C"} gives
    // ",,C". A single empty name gives an empty list.
    const Case cases[] = {
        {{"", "B"}, ",B"},
        {{"A", ""}, "A,"},
        {{"", ""}, ","},
        {{"", "", "C"}, ",,C"},
        {{""}, ""},
    };
    for (const Case &c : cases) {
        // E is the supertype of entities with these names, and S a subtype of all of them.
        NorvaneDoc d;
        DiagramBuilder db(d);
        Entity *e = db.AddEntity("E");
        Entity *s = db.AddEntity("S");
        for (const std::string &name : c.names) {
            Entity *middle = db.AddEntity(name);
            db.AddSubtype(e, middle);
            db.AddSubtype(middle, s);
        }
        FillSummary(d, SummarySwitches{}, report);
        const std::string text = report.Text();
        // The leading "\r\n" makes each line match only from its start.
        for (const std::string &line : {"\r\nE : REGULAR ENTITY SUPERTYPE of " + c.joined + "\r\n",
                                        "\r\nS : REGULAR ENTITY SUBTYPE of " + c.joined + "\r\n"}) {
            EXPECT_NE(text.find(line), std::string::npos) << line;
        }
    }
}

TEST_F(ReportsTest, DataTypeTexts)
{
    Entity *e = b.AddEntity("E");
    struct Case
    {
        DataType type;
        const char *length, *width;
        DataType element;
        const char *text;
    };
    // Decimal and Numeric show both Length and Width, even when they are empty. Varchar and Blob
    // show only Length. Array shows its element type with the length in brackets. Real shows
    // neither, whatever is set.
    const Case cases[] = {
        {DataType::NoDataType, "", "", DataType::NoDataType, "Type:NO DATATYPE"},
        {DataType::Decimal, "2", "10", DataType::NoDataType, "Type:DECIMAL Length=2 Width=10"},
        {DataType::Numeric, "", "", DataType::NoDataType, "Type:NUMERIC Length= Width="},
        {DataType::Varchar, "30", "", DataType::NoDataType, "Type:VARCHAR Length=30"},
        {DataType::Blob, "9", "", DataType::NoDataType, "Type:BLOB Length=9"},
        {DataType::Array, "10", "", DataType::Integer, "Type:ARRAY INTEGER[10]"},
        {DataType::Real, "5", "6", DataType::NoDataType, "Type:REAL"},
    };
    for (const Case &c : cases) {
        // Each case adds another attribute to the same entity, and only that attribute's text is
        // checked.
        Attribute *a = b.AddAttribute(e, "a", false, c.type);
        DiagramEdits(doc).SetLength(*a, c.length);
        DiagramEdits(doc).SetWidth(*a, c.width);
        a->SetElementType(static_cast<int32_t>(c.element));
        EXPECT_EQ(DataTypeText(*a), c.text);
    }
}

TEST_F(ReportsTest, SwitchesLeaveOutWholeSections)
{
    Entity *order = b.AddEntity("Order");
    // Allowing null adds "[ALLOW NULL]" after "[PK]".
    b.AddAttribute(order, "OrderNo", true, DataType::Integer)->SetAllowNull(true);
    b.AddRelationship("R", order, order);
    auto *j1 = doc.Add(std::make_unique<DesignJustification>(&doc));
    DiagramEdits(doc).SetText(*j1, "a");
    auto *j3 = doc.Add(std::make_unique<DesignJustification>(&doc));
    // The second justification is numbered 3 explicitly. Each justification line is its number, a
    // tab and its text.
    j3->SetNumber(3);
    DiagramEdits(doc).SetText(*j3, "b");
    auto *note = doc.Add(std::make_unique<Label>(&doc));
    DiagramEdits(doc).SetText(*note, "A note");
    // Puts the justification label into the document for an 800 by 600 view.
    doc.EnsureJustificationLabel(FixedArea(doc, {0, 0, 800, 600}));

    const std::string all = Summary();
    EXPECT_NE(all.find("OrderNo : [PK] [ALLOW NULL] ATTRIBUTE"), std::string::npos);
    EXPECT_NE(all.find("Design Justifications\r\n1\ta\r\n\r\n3\tb\r\n\r\n"), std::string::npos);
    // Diagram Notes is the last section, and each note's text is followed by a blank line.
    EXPECT_TRUE(all.ends_with("Diagram Notes\r\nA note\r\n\r\n"));

    SummarySwitches noAttributes;
    noAttributes.attributes = false;
    EXPECT_EQ(Summary(noAttributes).find("OrderNo"), std::string::npos);
    SummarySwitches noEntities;
    noEntities.entities = false;
    // With entities switched off, the report opens with the Relationships heading.
    EXPECT_TRUE(Summary(noEntities).starts_with("Relationships\r\nR : REGULAR RELATIONSHIP"));

    doc.DeleteObject(note->Id());
    EXPECT_TRUE(Summary().ends_with("Diagram Notes\r\n")); // only the justification label left
}

// Numbers run on from the consistency section into the completeness section (1–2, then 3–8). The
// two entities named 'A' give one duplicate-name error. Completeness errors are grouped by check,
// each group in the order the entities were added, and each section ends with a bold count line.
TEST_F(ReportsTest, CheckReportNumbersAcrossBothSections)
{
    b.AddEntity("A");
    b.AddEntity("A");
    b.AddEntity("W", EntityKind::Weak);
    FillCheckReport(doc, report);
    EXPECT_EQ(report.Text(),
              "\tConsistency Errors:\r\n\r\n"
              "[  1] Duplicate entity name 'A'. Entity names must be unique among all entitys.\r\n"
              "[  2] Entity 'W' cannot be a weak entity without at least one identifying "
              "relationship.\r\n"
              "\r\n"
              "\t2\t Consistency Errors\r\n\r\n"
              "\tCompleteness Errors:\r\n\r\n"
              "[  3] Entity 'A' does not have a primary key.\r\n"
              "[  4] Entity 'A' does not have a primary key.\r\n"
              "[  5] Entity 'W' does not have a primary key.\r\n"
              "[  6] Entity 'A' is not involved in any relationshps\r\n"
              "[  7] Entity 'A' is not involved in any relationshps\r\n"
              "[  8] Entity 'W' is not involved in any relationshps\r\n"
              "\r\n"
              "\t6\t Completeness Errors\r\n\r\n"
              "\r\n");
    EXPECT_EQ(BoldPieces(),
              (std::vector<std::string>{"\tConsistency Errors:\r\n\r\n",
                                        "\t2\t Consistency Errors\r\n\r\n",
                                        "\tCompleteness Errors:\r\n\r\n",
                                        "\t6\t Completeness Errors\r\n\r\n"}));
}

TEST_F(ReportsTest, CleanDiagramCheckReport)
{
    FillCheckReport(doc, report);
    // An empty diagram keeps only the two zero count lines and the final blank line.
    EXPECT_EQ(report.Text(),
              "\t0\t Consistency Errors\r\n\r\n\t0\t Completeness Errors\r\n\r\n\r\n");
}

TEST_F(ReportsTest, JustificationText)
{
    auto *j = doc.Add(std::make_unique<DesignJustification>(&doc));
    DiagramEdits(doc).SetText(*j, "Because.");
    doc.Add(std::make_unique<DesignJustification>(&doc));
    FillJustificationText(doc, report);
    // A justification with no text is listed by its number, e.g. "Design Justification2" for the
    // second one.
    EXPECT_EQ(report.Text(), "1\tBecause.\r\n\r\n2\tDesign Justification2\r\n\r\n");
    EXPECT_TRUE(BoldPieces().empty());
}

} // namespace
} // namespace norvane::test
