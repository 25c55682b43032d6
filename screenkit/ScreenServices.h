#pragma once

#include "DeviceCatalogue.h"
#include "DeviceDescription.h"
#include "LinkRequests.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <span>
#include <string>

// What the screens work on, handed to them by the window: the memory model and where the
// configuration came from, the link, the user's choices of files and parts, the device catalogue
// and the names of devices, and what the user chose on one page for the next.
namespace quillon {

class CSpeicherManager;
class ConfigurationRecord;
class LinkContext;
class SensorNameList;
class UserChoices;

class ScreenServices {
public:
    virtual ~ScreenServices() = default;

    // The memory model the screens show and edit; null for a host without one.
    [[nodiscard]] virtual CSpeicherManager* Memory() { return nullptr; }
    // Where the configuration came from and what of it was kept; null for a host without one.
    [[nodiscard]] virtual ConfigurationRecord* Configuration() { return nullptr; }

    // The link's state block and the port in use (empty while none is open); null without a link.
    [[nodiscard]] virtual LinkContext* Link() { return nullptr; }
    [[nodiscard]] virtual std::string PortName() const { return {}; }
    // Queues an exchange for the link's request worker, which runs it with the job lock held; its
    // answer reaches the active screen's OnLinkAnswer when that screen is `asker`. Returns the
    // ticket, 0 for a host without a link.
    [[nodiscard]] virtual uint32_t AskLink(int /*asker*/, uint32_t /*topic*/, LinkWork /*work*/) { return 0; }
    // Runs a job or other worker on a thread the host owns, and returns once it has set
    // `busyBit`, has ended, or `settle` has passed. False when the host cannot run workers.
    virtual bool StartWorker(std::function<void()> /*work*/, uint32_t /*busyBit*/,
                             std::chrono::milliseconds /*settle*/ = std::chrono::milliseconds(100))
    {
        return false;
    }

    // How the user chooses files, write parts and sensors; null for a host that cannot ask.
    [[nodiscard]] virtual UserChoices* Choices() { return nullptr; }
    // The sensor's threshold group 0..4 (A..E) that the sensor pages work on; it outlives the
    // pages and is 0 (A) at the start.
    [[nodiscard]] virtual int CurrentThresholdGroup() const { return 0; }
    virtual void SetCurrentThresholdGroup(int /*group*/) {}
    // The names given to sensor groups and receivers; null for a host without them.
    [[nodiscard]] virtual SensorNameList* SensorNames() { return nullptr; }
    // Writes them to "UWSName.cfg" in the shared data folder; negative when nothing was written.
    [[nodiscard]] virtual int SaveSensorNames() { return -1; }
    // Names a radio code (type code, two address bytes, channel 1..8 or 0) from the central's
    // device list, the saved names and the device catalogue, or (NameSource::SavedNameOnly) only from the
    // saved names. A host without a catalogue knows nothing.
    [[nodiscard]] virtual DeviceDescription DescribeDevice(uint32_t /*code*/, NameSource /*source*/) { return {}; }
    // The device catalogue read at start-up; empty when there is none (it then finds nothing).
    [[nodiscard]] virtual const DeviceCatalogue& Catalogue() const
    {
        static const DeviceCatalogue kNone;
        return kNone;
    }
    // The value text of a function of a device of the type on channel 1..8 (0: any), read from
    // a status payload (payload byte 0 = telegram byte 4), in the active language; empty when
    // there is none.
    [[nodiscard]] virtual std::string FormatFunctionValue(uint8_t /*typeCode*/, int /*channel*/, int /*function*/,
                                                          std::span<const uint8_t> /*payload*/)
    {
        return {};
    }
    // The row of the device list that the device screens select, kept while the user moves
    // between them (0 until one is chosen).
    [[nodiscard]] virtual int SelectedDeviceRow() const { return 0; }
    virtual void SetSelectedDeviceRow(int /*row*/) {}
};

} // namespace quillon
