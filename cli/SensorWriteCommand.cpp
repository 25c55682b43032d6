/*
 * Runs the sensor-write command. It loads one sensor image file and refuses it unless it is of the
 * known revision and passes CheckSensorImage. Only then does it connect, set the sensor code on
 * the link context and run the sensor write job with the loaded manager.
 */
#include "CliCommands.h"

#include "ImageFileSupport.h"
#include "JobCommandSupport.h"
#include "LinkExchange.h"
#include "LinkJobs.h"
#include "Status.h"

#include <cstdio>

namespace quillon::cli {
namespace {

// This is compared with GetSensorVersion before the image is sent.
constexpr int kSensorRevision = 1; // the one sensor design the program knows

} // namespace

int SensorWrite(const Arguments& arguments)
{
    Arguments rest = arguments;
    std::string port;
    bool ok = TakePortOption(rest, port);
    const std::optional<std::string> sensor = TakeValueOption(rest, "--sensor", ok);
    uint8_t code[3] = {};
    // Exactly one positional argument, a sensor image file, must remain after the options have
    // been taken out.
    if (!ok || !sensor || rest.size() != 1 || !ParseRadioCode(*sensor, code) ||
        KindOfImageFile(rest[0]) != ImageKind::Sensor) {
        std::fprintf(stderr, "usage: quillon-cli sensor-write [--port PATH] --sensor \"69 0A 1B\" IN.uwshex\n");
        return 2;
    }
    CSpeicherManager manager;
    if (Failed(LoadImageFile(manager, rest[0], ImageKind::Sensor)))
        return 1;
    // The same checks as the sensor load screen's file button, before anything goes on the air.
    if (manager.GetSensorVersion() != kSensorRevision || Failed(manager.CheckSensorImage())) {
        std::fprintf(stderr, "quillon-cli: \"%s\" is no sensor image of revision %d (own code or revision wrong)\n",
                     rest[0].c_str(), kSensorRevision);
        return 1;
    }
    // The link is opened only after every check on the file has passed, so a rejected file never
    // leads to a connection.
    CliLink link;
    if (!link.Connect(port))
        return 1;
    link.Context().sensorCode = *sensor;
    if (!link.RunJob("sensor-write", JOB_SENSOR_WRITE, JOB_SENSOR_WRITE,
                     [&manager](LinkContext& context) { return SensorWriteThread(context, manager); }))
        return 1;
    std::printf("sensor written: %s\n", rest[0].c_str());
    return 0;
}

} // namespace quillon::cli
