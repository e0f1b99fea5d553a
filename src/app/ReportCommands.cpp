#include "ReportCommands.h"

#include "ChildFrame.h"
#include "CommandSet.h"
#include "MainFrame.h"
#include "view/DocumentSession.h"

namespace norvane {

void ReportCommands::Bind(CommandSet &commands, MainFrame &frame)
{
    auto *reports = new ReportCommands(&frame);
    const struct
    {
        CommandId id;
        ReportKind kind;
    } bindings[] = {{CommandId::Summary, ReportKind::Summary},
                    {CommandId::SummaryTool, ReportKind::Summary},
                    {CommandId::Check, ReportKind::Checks},
                    {CommandId::CheckTool, ReportKind::Checks},
                    {CommandId::JustificationText, ReportKind::Justifications}};
    for (const auto &binding : bindings) {
        const ReportKind kind = binding.kind;
        commands.Bind(binding.id, [reports, &frame, kind] {
            if (ChildFrame *child = frame.ActiveChild())
                reports->Show(kind, child->Session());
        });
    }
}

ReportCommands::ReportCommands(QObject *parent)
    : QObject(parent)
{
    setObjectName(QStringLiteral("reportWindows"));
}

ReportCommands::~ReportCommands()
{
    // The windows have no parent, so that they stand beside the main window; they go with it.
    for (const QPointer<TextReportDialog> &window : windows_)
        delete window.data();
}

TextReportDialog *ReportCommands::Window(ReportKind kind) const
{
    TextReportDialog *window = windows_[static_cast<size_t>(kind)];
    // A window on its way out (closed, its document gone) no longer counts as open.
    if (window && (!window->Session() || window->isHidden()))
        return nullptr;
    return window;
}

TextReportDialog &ReportCommands::Show(ReportKind kind, DocumentSession &session)
{
    TextReportDialog *window = Window(kind);
    if (window) {
        window->raise();
        window->activateWindow();
    } else {
        window = new TextReportDialog(session, kind);
        window->setAttribute(Qt::WA_DeleteOnClose);
        // Left open, a report window does not keep the program running.
        window->setAttribute(Qt::WA_QuitOnClose, false);
        windows_[static_cast<size_t>(kind)] = window;
        window->show();
    }
    window->Fill();
    return *window;
}

} // namespace norvane
