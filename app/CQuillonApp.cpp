/*
 * Installs a message sink for the whole run, loads the memory model, then builds the main window
 * from a Setup and runs the Qt event loop until the window emits Closed. The sink uses the dialog
 * as its parent window only while the loop runs, and is detached again before the dialog is
 * destroyed.
 */
#include "CQuillonApp.h"

#include "CQuillonDlg.h"
#include "CSpeicherManager.h"
#include "Folders.h"
#include "GuiMessageSink.h"
#include "MessageSink.h"
#include "ScreenRegistry.h"

#include <QApplication>

#include <mutex>

namespace quillon {

void CQuillonApp::LoadMemoryModel()
{
    // A second Run in the same process does not load the data files again.
    static std::once_flag once;
    // The manager reports every fault of the data files itself, in message boxes.
    std::call_once(once, [] { static_cast<void>(SpeicherManager().LoadAtStartup(GetFolder(FolderKind::Program))); });
}

int CQuillonApp::Run()
{
    GuiMessageSink sink;
    const ScopedMessageSink installed(sink);
    LoadMemoryModel();

    CQuillonDlg::Setup setup;
    setup.commandLine = commandLine_;
    setup.screens = CreateScreen;
    setup.memory = &SpeicherManager();
    CQuillonDlg dialog(std::move(setup));
    sink.SetParentWindow(&dialog);
    // Queued, so the loop quits only after the close event that emitted Closed has finished.
    QObject::connect(&dialog, &CQuillonDlg::Closed, qApp, &QCoreApplication::quit, Qt::QueuedConnection);
    dialog.show();
    const int result = QApplication::exec();
    sink.SetParentWindow(nullptr);
    return result;
}

} // namespace quillon
