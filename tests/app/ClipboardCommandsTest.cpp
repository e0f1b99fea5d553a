// Cut, Copy, Paste and Copy Diagram through the frame's commands and the system clipboard.
#include "AppFixture.h"
#include "SampleDiagram.h"
#include "app/ChildFrame.h"
#include "app/MainFrame.h"
#include "document/ClipboardPayload.h"
#include "document/DiagramFile.h"
#include "document/NorvaneDoc.h"
#include "model/Attribute.h"
#include "model/Entity.h"
#include "model/Label.h"
#include "view/ClipboardTransfer.h"
#include "view/DocumentSession.h"
#include "view/NorvaneView.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QMessageBox>
#include <QMimeData>
#include <QPushButton>
#include <QUndoStack>

namespace norvane::test {
namespace {

using enum CommandId;

// A new document window holding the sample diagram as if just opened: unmodified, drawn as a
// settled repaint draws it (items measure themselves while drawing, and the second drawing
// places the relationship ends at the measured boxes), and stored as it then is.
struct SampleWindow
{
    explicit SampleWindow(MainFrame &frame)
        : child(frame.NewDocument())
        , d(child->Doc())
    {
        // After marking the session saved, the two grabs paint the view twice, as a settled
        // repaint does.
        child->Session().Saved(QString());
        child->View().grab();
        child->View().grab();
        // This stored text is what later checks compare against to show that a command changed
        // nothing.
        stored = StoreDiagram(child->Doc());
    }

    // child is declared before d, so it is initialized first and d's constructor can fill
    // child->Doc().
    ChildFrame *child;
    SampleDiagram d;
    std::string stored;
};

class ClipboardCommandsTest : public AppFixture
{
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        // The clipboard is system-wide, so it is cleared before every test to keep one test's data
        // out of the next.
        QGuiApplication::clipboard()->clear();
    }

    static const QMimeData &Clipboard() { return *QGuiApplication::clipboard()->mimeData(); }

    static size_t ItemsOnClipboard()
    {
        // The item format is decoded with ClipboardPayload, and the count is how many items it
        // holds.
        const QByteArray bytes = Clipboard().data(ClipboardTransfer::ItemsMimeType);
        return ClipboardPayload::Read(
                   std::string_view(bytes.constData(), static_cast<size_t>(bytes.size())))
            .size();
    }

    void Answer(QMessageBox::StandardButton button)
    {
        // The click is armed before the command that shows the box, because that command blocks
        // until the box is answered.
        OnModal<QMessageBox>([button](QMessageBox *box) { box->button(button)->click(); });
    }
};

TEST_F(ClipboardCommandsTest, CopyInOneDocumentPasteInAnotherAndUndoThePaste)
{
    MainFrame frame;
    SampleWindow sample(frame);
    ChildFrame *from = sample.child;
    SampleDiagram &d = sample.d;
    const std::string &original = sample.stored;
    d.student->SetSelected(true);
    frame.Action(Copy)->trigger();

    // The copy takes the entity's attributes along and changes nothing stored.
    EXPECT_TRUE(d.studentId->IsSelected());
    EXPECT_TRUE(d.studentName->IsSelected());
    EXPECT_FALSE(from->Session().History().canUndo());
    EXPECT_EQ(StoreDiagram(from->Doc()), original);
    // Items, and pictures for other programs, but no text: Paste would take text first.
    EXPECT_EQ(ItemsOnClipboard(), 3u);
    // Besides the items, the clipboard carries an SVG and a decodable PNG, but no text.
    EXPECT_TRUE(Clipboard().hasFormat(QStringLiteral("image/svg+xml")));
    EXPECT_TRUE(Clipboard().data(QStringLiteral("image/svg+xml")).contains("<svg"));
    EXPECT_FALSE(QImage::fromData(Clipboard().data(QStringLiteral("image/png")), "PNG").isNull());
    EXPECT_FALSE(Clipboard().hasText());

    ChildFrame *to = frame.NewDocument();
    ASSERT_EQ(frame.ActiveChild(), to);
    // The target window is scrolled first, so the paste position is measured against a visible
    // rect that is not at the origin.
    to->View().ScrollTo(Qt::Horizontal, 10);
    to->View().ScrollTo(Qt::Vertical, 20);
    const Rect visible = to->View().VisibleDiagramRect();
    frame.Action(Paste)->trigger();

    NorvaneDoc &doc = to->Doc();
    ASSERT_EQ(doc.Objects().size(), 3u);
    Entity *student = doc.FindEntityByName("Student");
    ASSERT_NE(student, nullptr);
    // Pasted items land 10 units right of and below the visible top-left, and the entity gets a
    // new id.
    EXPECT_EQ(student->Position(), (Point{visible.left + 10, visible.top + 10}));
    EXPECT_EQ(student->Attributes().size(), 2u);
    EXPECT_NE(student->Id(), d.student->Id());
    for (const auto &item : doc.Objects())
        EXPECT_TRUE(item->IsSelected());
    EXPECT_TRUE(to->isWindowModified());
    EXPECT_EQ(frame.Action(Undo)->text(), QStringLiteral("&Undo Paste"));

    frame.Action(Undo)->trigger();
    EXPECT_TRUE(doc.Objects().empty());
    EXPECT_FALSE(to->isWindowModified());
    // Undoing the paste empties the target, clears its modified mark and leaves the source as
    // stored.
    EXPECT_EQ(StoreDiagram(from->Doc()), original);
}

TEST_F(ClipboardCommandsTest, CutAsksAsDeleteDoesAndIsOneStep)
{
    MainFrame frame;
    SampleWindow sample(frame);
    ChildFrame *child = sample.child;
    const std::string &original = sample.stored;
    // This text shows whether the refused Cut left the clipboard alone.
    QGuiApplication::clipboard()->setText(QStringLiteral("kept"));
    sample.d.course->SetSelected(true);

    Answer(QMessageBox::No);
    frame.Action(Cut)->trigger();
    EXPECT_EQ(StoreDiagram(child->Doc()), original);
    EXPECT_EQ(Clipboard().text(), QStringLiteral("kept"));

    Answer(QMessageBox::Yes);
    frame.Action(Cut)->trigger();
    EXPECT_EQ(child->Doc().FindEntityByName("Course"), nullptr);
    EXPECT_EQ(ItemsOnClipboard(), 2u); // Course and its attribute
    EXPECT_EQ(frame.Action(Undo)->text(), QStringLiteral("&Undo Cut"));
    frame.Action(Undo)->trigger();
    EXPECT_EQ(StoreDiagram(child->Doc()), original);
    // After one undo nothing is left to undo, so the Cut was a single step.
    EXPECT_FALSE(child->Session().History().canUndo());
}

TEST_F(ClipboardCommandsTest, TextWinsOverItemsAndBecomesOneNote)
{
    MainFrame frame;
    SampleWindow sample(frame);
    ChildFrame *child = sample.child;
    sample.d.student->SetSelected(true);
    auto data = ClipboardTransfer::SelectionMimeData(child->Doc(), tools);
    ASSERT_TRUE(data);
    // Text is added to a payload that also carries items, and the paste must take the text.
    data->setText(QStringLiteral("From elsewhere\nsecond line"));
    QGuiApplication::clipboard()->setMimeData(data.release());
    child->View().ScrollTo(Qt::Vertical, 30);
    const Rect visible = child->View().VisibleDiagramRect();
    const size_t count = child->Doc().Objects().size();
    const int32_t labels = child->Doc().LabelCount();

    frame.Action(Paste)->trigger();
    ASSERT_EQ(child->Doc().Objects().size(), count + 1);
    const DiagramObject &note = *child->Doc().Objects().back();
    ASSERT_EQ(note.GetType(), ObjectType::Label);
    EXPECT_EQ(note.Text(), "From elsewhere\nsecond line");
    // The note sits exactly at the visible top-left, without the 10-unit shift items get. The
    // label count is unchanged and nothing ends up selected.
    EXPECT_EQ(note.Position(), (Point{visible.left, visible.top}));
    EXPECT_EQ(child->Doc().LabelCount(), labels);
    for (const auto &item : child->Doc().Objects())
        EXPECT_FALSE(item->IsSelected());
    EXPECT_EQ(frame.Action(Undo)->text(), QStringLiteral("&Undo Paste"));
}

TEST_F(ClipboardCommandsTest, UnreadableItemsPasteNothingAndSaySo)
{
    MainFrame frame;
    SampleWindow sample(frame);
    ChildFrame *child = sample.child;
    const std::string &original = sample.stored;
    auto *data = new QMimeData;
    // These five bytes are not a payload ClipboardPayload can read.
    data->setData(ClipboardTransfer::ItemsMimeType, QByteArray("\x40\x00\x00\x00\x05", 5));
    QGuiApplication::clipboard()->setMimeData(data);
    QString said;
    OnModal<QMessageBox>([&said](QMessageBox *box) {
        said = box->text();
        // The box's text is captured before accepting, so the message can be checked after Paste
        // returns.
        box->accept();
    });
    frame.Action(Paste)->trigger();
    EXPECT_TRUE(said.contains(QStringLiteral("cannot be read")));
    EXPECT_EQ(StoreDiagram(child->Doc()), original);
    EXPECT_FALSE(child->Session().History().canUndo());
}

TEST_F(ClipboardCommandsTest, CopyDiagramCopiesEveryShownItemAndKeepsTheSelection)
{
    MainFrame frame;
    SampleWindow sample(frame);
    ChildFrame *child = sample.child;
    sample.d.student->SetSelected(true);
    // Selected positions are taken before and after, so any change in the selection shows.
    const std::vector<size_t> selection = child->Doc().SelectedPositions();
    frame.Action(CopyDiagram)->trigger();
    EXPECT_EQ(child->Doc().SelectedPositions(), selection);
    // Every item but the justification label.
    EXPECT_EQ(ItemsOnClipboard(), child->Doc().Objects().size() - 1);
    EXPECT_FALSE(child->Session().History().canUndo());
}

} // namespace
} // namespace norvane::test
