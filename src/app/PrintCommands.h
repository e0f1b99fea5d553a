#pragma once

#include <QObject>

#include <memory>

class QPrinter;

namespace norvane {

class CommandSet;
class MainFrame;

// Print, Print Preview and Print Setup of the active diagram. One printer set-up serves the
// whole program run, so that the paper and printer chosen once stay chosen.
class PrintCommands : public QObject
{
    Q_OBJECT

public:
    static void Bind(CommandSet &commands, MainFrame &frame);

    explicit PrintCommands(MainFrame &frame);
    ~PrintCommands() override;

    QPrinter &Printer() const { return *printer_; }

    void Print();
    void Preview();
    void Setup();

private:
    MainFrame &frame_;
    std::unique_ptr<QPrinter> printer_;
};

} // namespace norvane
