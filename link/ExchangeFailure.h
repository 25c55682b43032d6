#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace quillon {

// The last exchange that went wrong, for a report in plain words: the "Code: NN" of a job's box
// says which step failed, this says what happened on the line.
struct ExchangeFailure {
    uint8_t command = 0;              // of the request
    std::optional<uint16_t> address;  // of a memory request
    int status = 0;                   // kLink... of the exchange
    int systemError = 0;              // errno of a failed port read or write, 0 if none
};

// "read of 0x0280: no answer in time (51 attempts)"; empty when nothing failed.
[[nodiscard]] std::string DescribeExchangeFailure(const ExchangeFailure& failure, uint32_t attempts);

} // namespace quillon
