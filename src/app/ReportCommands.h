#pragma once

#include "dialogs/TextReportDialog.h"

#include <QObject>
#include <QPointer>

#include <array>

namespace norvane {

class CommandSet;
class DocumentSession;
class MainFrame;

// The report windows of the program: at most one of each kind, whatever the number of open
// documents. A report command raises and refills the open window of its kind, which keeps the
// document it was opened for, or opens one for the active document.
class ReportCommands : public QObject
{
    Q_OBJECT

public:
    // Binds the report commands of frame's menus and toolbar; the windows go with frame.
    static void Bind(CommandSet &commands, MainFrame &frame);

    explicit ReportCommands(QObject *parent = nullptr);
    ~ReportCommands() override;

    // Opens or raises the window of kind, then fills it.
    TextReportDialog &Show(ReportKind kind, DocumentSession &session);
    // The open window of kind, or null.
    TextReportDialog *Window(ReportKind kind) const;

private:
    std::array<QPointer<TextReportDialog>, 3> windows_;
};

} // namespace norvane
