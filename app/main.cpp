#include "CQuillonApp.h"

#include <QApplication>

#include <string>

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    // The window never quits by itself: only its closing sequence ends the program.
    QApplication::setQuitOnLastWindowClosed(false);
    std::string commandLine;
    for (int i = 1; i < argc; ++i) {
        if (i > 1)
            commandLine += ' ';
        commandLine += argv[i];
    }
    return quillon::CQuillonApp(std::move(commandLine)).Run();
}
