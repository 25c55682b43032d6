#pragma once

#include <string>
#include <vector>

// Each command of quillon-cli is one function of its arguments (without the command's name)
// that returns the process's exit status.
namespace quillon::cli {

using Arguments = std::vector<std::string>;

struct Command {
    const char* name;
    const char* usage;   // arguments, as shown in the help text
    const char* summary; // one line
    int (*run)(const Arguments& arguments);
};

int CheckData(const Arguments& arguments);
int Port(const Arguments& arguments);
int Info(const Arguments& arguments);
int Dump(const Arguments& arguments);
int Diff(const Arguments& arguments);
int DeviceStatus(const Arguments& arguments);
int Read(const Arguments& arguments);
int Write(const Arguments& arguments);
int Firmware(const Arguments& arguments);
int SensorRead(const Arguments& arguments);
int SensorWrite(const Arguments& arguments);
int SensorOverview(const Arguments& arguments);

} // namespace quillon::cli
