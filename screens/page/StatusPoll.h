#pragma once

#include "LinkRequests.h"
#include "StatusTelegram.h"
#include "Telegrams.h"

#include <functional>
#include <optional>

// Keeps a page informed about one radio device (or the sensor): every 30 s on timer 5, and when
// the page asks, the status request goes out through the link's request worker; the answers among
// the frames the central passes on are decoded and handed to the page.
namespace quillon {

class ScreenHost;
class ScreenServices;
class WidgetHost;

inline constexpr int kStatusTimer = 5;
inline constexpr int kStatusPeriodMs = 30000;

class StatusPoll {
public:
    // How the page asks the link; its answer handler runs on the window's thread.
    using Ask = std::function<void(uint32_t topic, LinkWork work, std::function<void(const LinkAnswer&)> then)>;
    using Accepts = std::function<bool(const LinkPacket& frame)>;

    // The poll runs on the window's timer 5 and reads the link's state from the services.
    StatusPoll(ScreenHost& host, Ask ask);
    // Kills the timer: a poll never outlives its page.
    ~StatusPoll();
    StatusPoll(const StatusPoll&) = delete;
    StatusPoll& operator=(const StatusPoll&) = delete;

    // Polls the device of `request` from now on, at once and then on the timer; its answers are
    // the frames `accepts` takes.
    void Watch(const TelegramRequest& request, Accepts accepts);
    void Stop();
    // Sends the request now, unless one is still out or a job holds the link.
    void RequestNow();

    // The page's timer ticks and queued frames pass through here; true when the poll took it.
    bool OnTimer(int timerId);
    bool OnFrame(const LinkPacket& frame);

    [[nodiscard]] bool Watching() const { return target.has_value(); }
    [[nodiscard]] bool RequestOut() const { return requestOut; }

    // A status answer of the watched device: its payload, and the frame for what else it holds.
    std::function<void(const StatusPayload& payload, const LinkPacket& frame)> onStatus;
    // The request was not acknowledged (by the central or, when asked for, the device).
    std::function<void(int status)> onNoAnswer;

private:
    struct Target {
        TelegramRequest request;
        Accepts accepts;
    };

    WidgetHost& timers;
    ScreenServices& services;
    Ask ask;
    std::optional<Target> target;
    bool requestOut = false;
};

} // namespace quillon
