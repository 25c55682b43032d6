/*
 * Keeps one process-wide listener pointer. The scoped object swaps its listener in and puts the
 * previous one back when it ends, so scopes can nest. Each noted write is stamped with the current
 * read position before the listener gets it.
 */
#include "TemplateWrites.h"

#include <atomic>
#include <utility>

namespace quillon {
namespace {

std::atomic<TemplateWriteListener*> listener{nullptr};

} // namespace

bool TemplateWritesObserved()
{
    return listener.load() != nullptr;
}

void NoteTemplateWrite(TemplateWrite write)
{
    if (TemplateWriteListener* target = listener.load()) {
        write.where = CurrentReadPosition();
        target->Stored(write);
    }
}

ScopedTemplateWriteListener::ScopedTemplateWriteListener(TemplateWriteListener& installed)
    : previous_(listener.exchange(&installed))
{
}

ScopedTemplateWriteListener::~ScopedTemplateWriteListener()
{
    listener.store(previous_);
}

} // namespace quillon
