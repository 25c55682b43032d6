/*
 * Runs the sensor-read command. It takes --port, --sensor, -o and the --uwscmd flag out of a copy
 * of the arguments, and anything left over is a usage error. It then loads the shipped data into
 * the manager, connects, runs the sensor read job with the sensor code set on the link context,
 * and saves the image that was read as a .uwshex file.
 */
#include "CliCommands.h"

#include "JobCommandSupport.h"
#include "LinkExchange.h"
#include "LinkJobs.h"
#include "Paths.h"
#include "Status.h"

#include <cstdio>

namespace quillon::cli {

int SensorRead(const Arguments& arguments)
{
    Arguments rest = arguments;
    std::string port;
    bool ok = TakePortOption(rest, port);
    const std::optional<std::string> sensor = TakeValueOption(rest, "--sensor", ok);
    const std::optional<std::string> out = TakeValueOption(rest, "-o", ok);
    const bool acknowledge = TakeFlag(rest, "--uwscmd");
    uint8_t code[3] = {};
    // ParseRadioCode is used here only to check the sensor code; the job receives the text form
    // through the context.
    if (!ok || !sensor || !out || !rest.empty() || !ParseRadioCode(*sensor, code)) {
        std::fprintf(stderr, "usage: quillon-cli sensor-read [--port PATH] --sensor \"69 0A 1B\" [--uwscmd] -o OUT.uwshex\n");
        return 2;
    }
    CSpeicherManager manager;
    if (!LoadShippedData(manager))
        return 1;
    CliLink link;
    if (!link.Connect(port))
        return 1;
    // This must be set before RunJob, because the job thread reads the sensor code from the
    // context.
    link.Context().sensorCode = *sensor;
    const SensorAcknowledge mode = acknowledge ? SensorAcknowledge::On : SensorAcknowledge::Off;
    if (!link.RunJob("sensor-read", JOB_SENSOR_READ, JOB_SENSOR_READ,
                     [&manager, mode](LinkContext& context) { return SensorReadThread(context, manager, mode); }))
        return 1;
    // The file is written only after the job has succeeded, so a failed read leaves no output
    // file.
    if (Failed(manager.SaveSensorHex(FromNativePath(*out), nullptr))) {
        std::fprintf(stderr, "quillon-cli: \"%s\" could not be written\n", out->c_str());
        return 1;
    }
    std::printf("sensor read: %s\n", out->c_str());
    return 0;
}

} // namespace quillon::cli
