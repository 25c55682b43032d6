#include <QApplication>

#include <gtest/gtest.h>

// The dialog needs an application object; without a display the tests draw offscreen. The build
// also runs this program to list the tests, so it must not need a display for that either.
int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
