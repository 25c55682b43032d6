/*
 * Runs the reload on the worker and reports the outcome in a message box. Then it releases
 * BUSY_RELOAD and posts a state change to the owner, so the screens refresh.
 */
#include "SensorReloadThread.h"

#include "BarProgress.h"
#include "CSpeicherManager.h"
#include "LinkFlags.h"
#include "MessageSink.h"
#include "MessageTexts.h"
#include "ScreenMessages.h"
#include "Status.h"

namespace quillon {

int SensorReloadThread(LinkContext& context, CSpeicherManager& manager, const std::string& programFolder)
{
    // A missing link or owner, or a refused TryBeginJob, returns at once, with no box and no
    // posted message.
    if (context.link == nullptr || context.owner == nullptr || !context.TryBeginJob(BUSY_RELOAD))
        return kFailed;
    context.progress = 0;
    ContextProgress progress(context);
    const bool reloaded = Succeeded(manager.ReloadSensor(programFolder, CSpeicherManager::kCatalogueFile, &progress));
    if (reloaded)
        ShowMessage(MessageText(kTextReloaded), MessageText(kTextInfoCaption), MessageIcon::Information);
    else
        ShowMessage(MessageText(kTextReloadFailed), MessageText(kTextErrorCaption), MessageIcon::Error);
    context.EndJob(BUSY_RELOAD);
    context.owner->Post(MSG_STATE_CHANGED, 0, 0);
    return reloaded ? 1 : 0;
}

} // namespace quillon
