#include "CQuillonDlg.h"

#include "DescribeDeviceCode.h"
#include "DeviceCatalogueFile.h"
#include "Paths.h"

// The device catalogue the window owns: read once at start-up, used by the screens to name radio
// codes and to read the status answers of devices.
namespace quillon {

int CQuillonDlg::LoadDeviceCatalogue(std::string_view fileName)
{
    return quillon::LoadDeviceCatalogue(JoinPath(JoinPath(programFolder, kDeviceCatalogueFolder), fileName),
                                        catalogue);
}

DeviceDescription CQuillonDlg::DescribeDevice(uint32_t code, NameSource source)
{
    return DescribeDeviceCode({&catalogue, memory, &sensorNames, &commonTexts}, code, source);
}

std::string CQuillonDlg::FormatFunctionValue(uint8_t typeCode, int channel, int function,
                                             std::span<const uint8_t> payload)
{
    return catalogue.FormatFunctionValue(typeCode, channel, function, payload, commonTexts);
}

} // namespace quillon
