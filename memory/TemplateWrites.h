#pragma once

#include "DataFaults.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// Every element the data files store into the template, as it is stored: which element, where,
// its bytes, and the file line it came from. Nobody listens while the program runs; the command
// line's data check listens to find elements that lie over each other and gaps in the city list.
namespace quillon {

struct TemplateWrite {
    uint32_t infoId = 0;
    uint64_t element = 0; // the element's number within its InfoId (a language's elements follow each other)
    uint32_t address = 0;
    std::vector<uint8_t> bytes;
    std::string what; // the element in words (Windows-1252): "Stadt 0043"
    std::optional<ReadPosition> where;

    [[nodiscard]] uint32_t End() const { return address + static_cast<uint32_t>(bytes.size()); }
    // The same element stored again replaces it; any other element over its bytes is a fault.
    [[nodiscard]] bool SameElement(const TemplateWrite& other) const
    {
        return infoId == other.infoId && element == other.element && address == other.address;
    }
};

class TemplateWriteListener {
public:
    virtual ~TemplateWriteListener() = default;
    virtual void Stored(const TemplateWrite& write) = 0;
};

// Whether anyone listens; the storing operations name their element only then.
[[nodiscard]] bool TemplateWritesObserved();
void NoteTemplateWrite(TemplateWrite write);

// Installs a listener for the process for the lifetime of this object.
class ScopedTemplateWriteListener {
public:
    explicit ScopedTemplateWriteListener(TemplateWriteListener& listener);
    ~ScopedTemplateWriteListener();
    ScopedTemplateWriteListener(const ScopedTemplateWriteListener&) = delete;
    ScopedTemplateWriteListener& operator=(const ScopedTemplateWriteListener&) = delete;

private:
    TemplateWriteListener* previous_;
};

} // namespace quillon
