// A small design drawn as a user draws it: entities from the entity editor, a relationship
// dragged in Connect mode, its ends, a note and justifications from their editors; then stored
// and reported from the command line.
#include "HeadlessRun.h"
#include "ProgramFixture.h"
#include "dialogs/DesignJustificationDialog.h"
#include "dialogs/EntityDialog.h"
#include "dialogs/LabelDialog.h"
#include "dialogs/RelationshipDialog.h"
#include "model/DesignJustification.h"
#include "model/Label.h"
#include "platform/qt/DiagramFileIO.h"

#include <QAction>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QUndoStack>

namespace norvane::test {
namespace {

// An empty document, two entities from the entity editor, a relationship dragged between them
// in Connect mode, its ends set in the relationship editor, a note and two justifications: the
// file and the reports hold what the user made.
TEST_F(EditorsInProgram, ADesignDrawnWithTheMouseAndTheEditorsIsStoredAndReported)
{
    ASSERT_TRUE(Doc().Objects().empty());
    auto ran = OnNextModal<EntityDialog>([](EntityDialog &d) {
        for (const char *name : {"Customer", "Order"}) {
            Click(d, "new");
            auto &edit = Find<QLineEdit>(d, "name");
            edit.selectAll();
            QTest::keyClicks(&edit, QLatin1String(name));
        }
        Click(d, "close");
    });
    Shortcut(Qt::Key_E);
    ASSERT_TRUE(*ran);
    QTest::qWait(100);
    const Entity *customer = Doc().FindEntityByName("Customer");
    const Entity *order = Doc().FindEntityByName("Order");
    ASSERT_TRUE(customer && order);

    // The drag, in Connect mode, with the real mouse: from Customer to Order.
    // Order is dragged aside in Select mode, to leave room for the relationship between.
    QWidget *canvas = View().viewport();
    const QPoint grab = ViewPoint(order->GetCenter());
    QTest::mousePress(canvas, Qt::LeftButton, {}, grab);
    const QPoint aside = grab + QPoint(220, 120);
    QMouseEvent drag(QEvent::MouseMove,
                     QPointF(aside),
                     canvas->mapToGlobal(QPointF(aside)),
                     Qt::NoButton,
                     Qt::LeftButton,
                     Qt::NoModifier);
    QApplication::sendEvent(canvas, &drag);
    QTest::mouseRelease(canvas, Qt::LeftButton, {}, aside);
    QTest::qWait(50);

    // After a modal editor the keys go where the window system puts the focus: the mode and the
    // editors are chosen from the menu from here on.
    frame.Action(CommandId::ConnectMode)->trigger();
    const QPoint from = ViewPoint(customer->GetCenter());
    const QPoint to = ViewPoint(order->GetCenter());
    QTest::mousePress(canvas, Qt::LeftButton, {}, from);
    for (int step = 1; step <= 4; ++step) {
        const QPointF at = from + (to - from) * step / 4.0;
        QMouseEvent move(QEvent::MouseMove,
                         at,
                         canvas->mapToGlobal(at),
                         Qt::NoButton,
                         Qt::LeftButton,
                         Qt::NoModifier);
        QApplication::sendEvent(canvas, &move);
    }
    QTest::mouseRelease(canvas, Qt::LeftButton, {}, to);
    frame.Action(CommandId::SelectMode)->trigger();
    ASSERT_EQ(Doc().GetRelationships().size(), 1u);
    const Relationship *places = Doc().GetRelationships().front();
    EXPECT_EQ(places->End1().entity, customer);
    EXPECT_EQ(places->End2().entity, order);

    ran = OnNextModal<RelationshipDialog>([](RelationshipDialog &d) {
        Find<QListWidget>(d, "relationships").setCurrentRow(0);
        for (const char *mark : {"end1.one", "end1.mandatory", "end2.many", "end2.optional"})
            Click(d, mark);
        SaveScreenshot(d, "relationship-editor.png");
        Click(d, "close");
    });
    frame.Action(CommandId::InsertRelationship)->trigger();
    ASSERT_TRUE(*ran);

    ran = OnNextModal<LabelDialog>([](LabelDialog &d) {
        Click(d, "new");
        auto &text = Find<QPlainTextEdit>(d, "text");
        text.selectAll();
        QTest::keyClicks(&text, QStringLiteral("Orders come from customers."));
        SaveScreenshot(d, "notes-editor.png");
        Click(d, "close");
    });
    frame.Action(CommandId::InsertNote)->trigger();
    ASSERT_TRUE(*ran);

    ran = OnNextModal<DesignJustificationDialog>([](DesignJustificationDialog &d) {
        for (const char *reason : {"Every order has one customer.", "A customer may not order."}) {
            Click(d, "new");
            // The new justification's text is selected: typing replaces it.
            QTest::keyClicks(&Find<QPlainTextEdit>(d, "text"), QLatin1String(reason));
        }
        SaveScreenshot(d, "justifications-editor.png");
        Click(d, "close");
    });
    frame.Action(CommandId::JustificationTool)->trigger();
    ASSERT_TRUE(*ran);
    EXPECT_EQ(child->Session().History().count(), 6);
    QTest::qWait(100);
    SaveScreenshot(View(), "design.png");

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("design.erd"));
    QString error;
    ASSERT_TRUE(SaveDiagramFile(Doc(), path, &error)) << error.toStdString();
    child->Session().Saved(path);

    // The file: header, the justification label's identifier, seven items; the label's
    // generated text is not stored.
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    const QByteArray header("Norvane Document File 10001\n");
    ASSERT_TRUE(bytes.startsWith(header));
    const auto i32 = [&bytes](qsizetype at) {
        int32_t value = 0;
        for (int i = 3; i >= 0; --i)
            value = value * 256 + static_cast<unsigned char>(bytes[at + i]);
        return value;
    };
    EXPECT_EQ(i32(header.size()), Doc().JustificationLabelId());
    EXPECT_NE(Doc().JustificationLabelId(), -1);
    EXPECT_EQ(i32(header.size() + 4), 7);
    EXPECT_TRUE(bytes.contains("Orders come from customers.\n"));
    EXPECT_TRUE(bytes.contains("Every order has one customer.\n"));
    EXPECT_FALSE(bytes.contains("1\tEvery order"));

    const auto loaded = LoadDiagramFile(path, &error);
    ASSERT_NE(loaded, nullptr) << error.toStdString();
    ASSERT_EQ(loaded->GetRelationships().size(), 1u);
    const Relationship &r = *loaded->GetRelationships().front();
    EXPECT_EQ(r.Name(), "Relationship1");
    ASSERT_TRUE(r.End1().entity && r.End2().entity);
    EXPECT_EQ(r.End1().entity->Name(), "Customer");
    EXPECT_EQ(r.End2().entity->Name(), "Order");
    EXPECT_EQ(r.End1().cardinality, static_cast<int32_t>(Cardinality::One));
    EXPECT_EQ(r.End1().participation, static_cast<int32_t>(Participation::Mandatory));
    EXPECT_EQ(r.End2().cardinality, static_cast<int32_t>(Cardinality::Many));
    EXPECT_EQ(r.End2().participation, static_cast<int32_t>(Participation::Optional));
    const auto justifications = loaded->GetJustifications();
    ASSERT_EQ(justifications.size(), 2u);
    EXPECT_EQ(justifications[0]->Number(), 1);
    EXPECT_EQ(justifications[1]->Number(), 2);
    ASSERT_EQ(loaded->GetLabels().size(), 2u);
    EXPECT_EQ(loaded->FindLabel(loaded->JustificationLabelId())->Text(),
              "1\tEvery order has one customer.\r\n2\tA customer may not order.\r\n");

    const auto run = [&](const char *option) { return RunHeadless(option, path); };
    // Both ends are specified and both entities take part: only the keys are missing.
    const auto [checkStatus, checks] = run("--check");
    EXPECT_EQ(checkStatus, HeadlessCommand::FindingsReported);
    EXPECT_EQ(checks,
              "\t0\t Consistency Errors\n\n"
              "\tCompleteness Errors:\n\n"
              "[  1] Entity 'Customer' does not have a primary key.\n"
              "[  2] Entity 'Order' does not have a primary key.\n\n"
              "\t2\t Completeness Errors\n\n\n");
    const auto [summaryStatus, summary] = run("--summary");
    EXPECT_EQ(summaryStatus, HeadlessCommand::Success);
    EXPECT_EQ(summary,
              "Entities\n"
              "Customer : REGULAR ENTITY\n\n"
              "Order : REGULAR ENTITY\n\n"
              "Relationships\n"
              "Relationship1 : REGULAR RELATIONSHIP Customer ONE MANDATORY to Order MANY "
              "OPTIONAL\n\n"
              "Design Justifications\n"
              "1\tEvery order has one customer.\n\n"
              "2\tA customer may not order.\n\n"
              "Diagram Notes\n"
              "Orders come from customers.\n\n");
    const auto [justificationStatus, text] = run("--justifications");
    EXPECT_EQ(justificationStatus, HeadlessCommand::Success);
    EXPECT_EQ(text, "1\tEvery order has one customer.\n\n2\tA customer may not order.\n\n");
}

} // namespace
} // namespace norvane::test
