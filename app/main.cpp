#include "CQuillonApp.h"
#include "CommandLineHelp.h"
#include "ProgramVersion.h"
#include "TextFitCommand.h"

#include <QApplication>

#include <cstdio>
#include <cstring>
#include <string>

int main(int argc, char** argv)
{
    // Answered before any window exists, so they also work without a display.
    if (argc == 2 && std::strcmp(argv[1], "--version") == 0) {
        std::printf("%s\n", quillon::ProgramVersionLine("quillon").c_str());
        return 0;
    }
    if (argc == 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
        std::fputs(quillon::CommandLineHelp().c_str(), stdout);
        return 0;
    }
    if (argc == 3 && std::strcmp(argv[1], quillon::kCheckTextFitOption) == 0)
        return quillon::RunTextFitCheck(argc, argv, argv[2]);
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
