#include "TextFitSupport.h"

#ifdef QUILLON_WITH_WINDOW
#include "TextFitCheck.h"

#include <QApplication>
#include <QTemporaryDir>
#endif

namespace quillon::cli {

#ifdef QUILLON_WITH_WINDOW
int CheckTextFitOffscreen(const std::string& programFolder, CSpeicherManager& manager)
{
    const QTemporaryDir shared;
    if (!shared.isValid())
        return 0;
    const QByteArray keptDataHome = qgetenv("XDG_DATA_HOME");
    qputenv("XDG_DATA_HOME", shared.path().toLocal8Bit());
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Qt warns on stderr without a runtime folder; the private folder serves.
    if (qgetenv("XDG_RUNTIME_DIR").isEmpty())
        qputenv("XDG_RUNTIME_DIR", shared.path().toLocal8Bit());
    int argc = 1;
    char name[] = "quillon-cli";
    char* argv[] = {name, nullptr};
    int found = 0;
    {
        const QApplication application(argc, argv);
        found = CheckTextFit(programFolder, manager);
    }
    if (keptDataHome.isNull())
        qunsetenv("XDG_DATA_HOME");
    else
        qputenv("XDG_DATA_HOME", keptDataHome);
    return found;
}
#else
int CheckTextFitOffscreen(const std::string& /*programFolder*/, CSpeicherManager& /*manager*/)
{
    return 0;
}
#endif

} // namespace quillon::cli
