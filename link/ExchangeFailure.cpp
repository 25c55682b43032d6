/*
 * Turns an ExchangeFailure into one line of text: the request's name, the memory address when
 * there is one, what went wrong, the attempt count and the system's error text. Command and status
 * codes outside the known sets fall back to "exchange" and "failed", so any value still yields a
 * readable line.
 */
#include "ExchangeFailure.h"

#include "LinkExchange.h"

#include <cstdio>
#include <cstring>

namespace quillon {
namespace {

const char* ExchangeName(uint8_t command)
{
    switch (command) {
    case CMD_PROBE: return "probe";
    case CMD_READ_MEM: return "read";
    case CMD_WRITE_MEM: return "write";
    case CMD_BEGIN: return "begin";
    case CMD_FIRMWARE_END: return "firmware end";
    case CMD_RESTART: return "restart";
    case CMD_TELEGRAM: return "radio telegram";
    case CMD_KEY: return "key";
    default: return "exchange";
    }
}

const char* WhatHappened(int status)
{
    switch (status) {
    case kLinkNoPort: return "the port is closed";
    case kLinkPortError: return "the port failed (the adapter was unplugged or the line hung up)";
    case kLinkWriteFailed: return "the request could not be sent";
    case kLinkTimeout: return "no answer in time";
    case kLinkBadFrame: return "the answer was damaged (wrong checksum or length)";
    case kLinkWrongAnswer: return "only frames that were not its answer came";
    case kLinkCancelled: return "interrupted";
    default: return "failed";
    }
}

} // namespace

std::string DescribeExchangeFailure(const ExchangeFailure& failure, uint32_t attempts)
{
    // Only status 0 counts as no failure; any nonzero code, known or not, produces a line.
    if (failure.status == 0)
        return {};
    std::string text = ExchangeName(failure.command);
    char buffer[64];
    if (failure.address) {
        // At least four hex digits: address 0x280 prints as " of 0x0280", and a uint16_t never
        // needs more than four, so the buffer has room.
        std::snprintf(buffer, sizeof buffer, " of 0x%04X", static_cast<unsigned>(*failure.address));
        text += buffer;
    }
    text += ": ";
    text += WhatHappened(failure.status);
    if (attempts > 0) {
        // Example: 1 gives " (1 attempt)" and 51 gives " (51 attempts)"; zero attempts leaves the
        // count out.
        std::snprintf(buffer, sizeof buffer, " (%u attempt%s)", static_cast<unsigned>(attempts), attempts == 1 ? "" : "s");
        text += buffer;
    }
    if (failure.systemError != 0) {
        text += "; system: ";
        text += std::strerror(failure.systemError);
    }
    return text;
}

} // namespace quillon
