#include "app/HeadlessCommand.h"

#include <gtest/gtest.h>

namespace norvane::test {
namespace {

QStringList Arguments(std::initializer_list<const char *> words)
{
    QStringList arguments{QStringLiteral("norvane")};
    for (const char *word : words)
        arguments << QString::fromUtf8(word);
    return arguments;
}

// Which arguments need no window. The window takes any number of files and leaves options
// after one dash to Qt, which takes its own out before the files are read.
TEST(CommandLineTest, ReportsAndMistakesStayOnTheTerminal)
{
    const struct
    {
        std::initializer_list<const char *> words;
        bool headless;
    } cases[] = {
        {{}, false},
        {{"a.erd"}, false},
        {{"a.erd", "b.erd", "c.erd"}, false},
        {{"-platform", "offscreen", "a.erd"}, false},
        {{"-stylesheet", "dark.qss"}, false},
        {{"-reverse"}, false},
        {{"-platformtheme", "gtk3"}, false},
        {{"--check", "a.erd"}, true},
        {{"--export", "a.erd", "a.png"}, true},
        {{"--help"}, true},
        {{"-h"}, true},
        {{"--version"}, true},
        {{"--frobnicate"}, true},
        {{"--frobnicate=1", "a.erd"}, true},
    };
    for (const auto &c : cases) {
        const QStringList arguments = Arguments(c.words);
        EXPECT_EQ(HeadlessCommand::IsHeadless(arguments), c.headless)
            << arguments.join(QLatin1Char(' ')).toStdString();
    }
}

TEST(CommandLineTest, TheWindowOpensEveryFileNamed)
{
    EXPECT_EQ(HeadlessCommand::FilesToOpen(Arguments({})), QStringList{});
    EXPECT_EQ(
        HeadlessCommand::FilesToOpen(Arguments({"a.erd", "b.erd", "--", "-c.erd"})),
        (QStringList{QStringLiteral("a.erd"), QStringLiteral("b.erd"), QStringLiteral("-c.erd")}));
    // Whatever Qt did not take is not ours either.
    EXPECT_FALSE(HeadlessCommand::FilesToOpen(Arguments({"-frobnicate", "a.erd"})));
}

} // namespace
} // namespace norvane::test
