#pragma once

#include <string>

// Reloads the sensor part of the data catalogue on a worker thread (the expert's reload button of
// the sensor load screen). It does not use the link, so it takes no lock; BUSY_RELOAD keeps the
// jobs from starting meanwhile. Its progress goes into the context as a percentage.
namespace quillon {

class CSpeicherManager;
class LinkContext;

// kOk after a reload that succeeded, kFailed otherwise; the box that says which is shown either way.
[[nodiscard]] int SensorReloadThread(LinkContext& context, CSpeicherManager& manager,
                                     const std::string& programFolder);

} // namespace quillon
