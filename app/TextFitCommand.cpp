/*
 * Runs the text-fit check in its own offscreen Qt application. A temporary folder becomes the data
 * home and, if none is set, the runtime folder, both before QApplication is built. Messages and
 * data faults print through one printer, and the loaded folder's misfit count picks the exit code.
 */
#include "TextFitCommand.h"

#include "CSpeicherManager.h"
#include "DataFaultPrinter.h"
#include "MessageSink.h"
#include "Paths.h"
#include "Status.h"
#include "TextFitCheck.h"

#include <QApplication>
#include <QTemporaryDir>

namespace quillon {

int RunTextFitCheck(int argc, char** argv, const std::string& programFolder)
{
    const QTemporaryDir shared;
    // Without the private folder the run cannot be kept apart from the user's data, so it ends
    // with 2, as a failed load does.
    if (!shared.isValid())
        return 2;
    qputenv("XDG_DATA_HOME", shared.path().toLocal8Bit());
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Qt warns on stderr without a runtime folder; the private folder serves.
    if (qgetenv("XDG_RUNTIME_DIR").isEmpty())
        qputenv("XDG_RUNTIME_DIR", shared.path().toLocal8Bit());
    const QApplication application(argc, argv);

    DataFaultPrinter printer;
    const ScopedMessageSink scopedSink(printer);
    const ScopedDataFaultListener scopedListener(printer);
    const std::string folder = NormalizePath(FromNativePath(programFolder));
    CSpeicherManager manager;
    if (Failed(manager.LoadAtStartup(folder)))
        return 2;
    return CheckTextFit(folder, manager) > 0 ? 1 : 0;
}

} // namespace quillon
