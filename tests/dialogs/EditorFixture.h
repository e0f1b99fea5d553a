#pragma once

#include "ModelFixture.h"
#include "app/NorvaneApp.h"
#include "document/EditStep.h"
#include "document/NorvaneDoc.h"
#include "view/DocumentSession.h"
#include "view/NorvaneView.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>

namespace norvane::test {

// The control of dialog called name.
template<typename Control>
Control &Find(const QWidget &dialog, const char *name)
{
    auto *control = dialog.findChild<Control *>(QLatin1String(name));
    if (!control)
        throw std::runtime_error(std::string("no control ") + name);
    return *control;
}

// A document with its session and an unshown canvas, for editors driven through their controls.
class EditorFixture : public ModelFixture
{
protected:
    std::string Stored() { return DocumentState::Capture(doc).bytes; }
    // The diagram as a user meets it before an edit: shown, and laid out by its first rendering.
    void ShowCanvas()
    {
        view.show();
        ASSERT_TRUE(QTest::qWaitFor([&] { return view.PresentedFrames() > 0; }));
    }

    // The next question box the program shows is answered with button; returns its text, empty
    // while no box was shown.
    std::shared_ptr<QString> AnswerNextQuestion(QMessageBox::StandardButton button)
    {
        auto asked = std::make_shared<QString>();
        auto *poll = new QTimer(&view);
        QObject::connect(poll, &QTimer::timeout, poll, [poll, asked, button] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            if (!box)
                return;
            *asked = box->text();
            box->button(button)->click();
            poll->deleteLater();
        });
        poll->start(10);
        return asked;
    }

    // Runs script on the modal dialog of type Dialog that the next action opens; true once it
    // ran.
    // A watch that never saw its dialog ends with the test.
    template<typename Dialog>
    std::shared_ptr<bool> OnNextModal(std::function<void(Dialog &)> script)
    {
        auto ran = std::make_shared<bool>(false);
        auto *poll = new QTimer(&watches);
        QObject::connect(poll, &QTimer::timeout, poll, [poll, ran, script] {
            auto *dialog = qobject_cast<Dialog *>(QApplication::activeModalWidget());
            if (!dialog || !dialog->isVisible())
                return;
            poll->stop();
            poll->deleteLater();
            *ran = true;
            script(*dialog);
        });
        poll->start(10);
        return ran;
    }

    QObject watches;
    DocumentSession session{std::make_unique<NorvaneDoc>(), QString(), QStringLiteral("Editors")};
    NorvaneDoc &doc = session.Doc();
    NorvaneView view{session, NorvaneApp::Instance().Canvas()};
};

} // namespace norvane::test
