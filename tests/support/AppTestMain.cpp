// The main of the Qt test programs: the application objects come first, as in the program.
#include "app/NorvaneApp.h"

#include <QApplication>
#include <QStandardPaths>

#include <gtest/gtest.h>

int main(int argc, char **argv)
{
    QStandardPaths::setTestModeEnabled(true);
    QApplication app(argc, argv);
    norvane::NorvaneApp norvaneApp;
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
