#pragma once

#include "CSpeicherManager.h"
#include "CSpeicherUWS.h"
#include "RecordingMessageSink.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quillon::test {

// A small central design (and a sensor design) in a scratch folder, loaded through the catalogue
// so that the template exists and the design bits are set, as after a real start.
inline const std::string kTestCentralDesign =
    "00 02\n01 0006\n02 0006\n03 01\n04 0001\n07 Byte 6\n08 \n"
    "00 08\n01 0010\n02 0012\n03 03\n04 0001\n07 Eigene Adresse\n08 \n"
    "00 0A\n01 0040\n02 0054\n03 07\n04 0003\n07 Geraete\n08 \n"
    "00 0E\n01 0020\n02 002A\n03 01\n04 000B\n07 Infobytes\n08 \n"
    "00 25\n01 3D40\n02 473F\n03 02\n04 0500\n07 Stadtindex\n08 \n"
    "00 26\n01 4740\n02 47DF\n03 20\n04 0005\n07 Sprachen\n08 \n"
    "00 27\n01 4800\n02 489F\n03 20\n04 0005\n07 PLZ\n08 \n"
    "00 29\n01 4040\n02 473F\n03 20\n04 0038\n07 Staedte\n08 \n"
    "00 2A\n01 7D80\n02 84FF\n03 20\n04 003C\n07 Namen\n08 \n"
    "00 2B\n01 8500\n02 94FF\n03 20\n04 0080\n07 Texte\n08 \n"
    // Texts of a second block right below the end of memory: a language offset leaves the image.
    "00 2C\n01 F000\n02 FFFF\n03 20\n04 0080\n07 Texte oben\n08 \n";

inline const std::string kTestSensorDesign =
    "00 01\n01 0031\n02 0031\n03 01\n04 0001\n07 Revision\n08 \n"
    "00 04\n01 0106\n02 01A3\n03 16\n04 0005\n07 Grenzwerte\n08 \n"
    "00 C0\n01 0500\n02 0509\n03 02\n04 0005\n07 Gruppen\n08 \n";

class TemplateManagerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        folder_.Write("central.txt", kTestCentralDesign);
        folder_.Write("sensor.txt", kTestSensorDesign);
        folder_.Write("Load.cfg", "[EE-710]\ncentral.txt\n[EE-730]\nsensor.txt\n");
        ScopedMessageSink scoped(sink_);
        ASSERT_EQ(manager_.Load(folder_.ProgramPath(), "Load.cfg",
                                CSpeicherManager::kCentralPart | CSpeicherManager::kSensorPart, nullptr),
                  0);
        ASSERT_TRUE(sink_.Texts().empty());
        ASSERT_NE(manager_.templateImage(), nullptr);
    }

    // A file in the scratch folder and its path in the program's form.
    std::string File(const std::string& name, const std::string& contents)
    {
        folder_.Write(name, contents);
        return Path(name);
    }
    std::string Path(const std::string& name) const { return folder_.ProgramPath() + "\\" + name; }

    std::vector<uint8_t> Template(uint32_t address, uint32_t length)
    {
        const uint8_t* bytes = manager_.templateImage()->GetPointer(address, length);
        return bytes != nullptr ? std::vector<uint8_t>(bytes, bytes + length) : std::vector<uint8_t>();
    }
    std::vector<uint8_t> TemplateSnapshot() { return Template(0, CSpeicher::kSize); }
    void PokeTemplate(uint32_t address, const std::vector<uint8_t>& bytes)
    {
        ASSERT_EQ(manager_.templateImage()->Write(bytes.data(), address, static_cast<uint32_t>(bytes.size())), 0);
    }
    std::vector<uint8_t> SensorSnapshot()
    {
        const uint8_t* bytes = manager_.sensorImage()->GetPointer(0, CSpeicherUWS::kSize);
        return {bytes, bytes + CSpeicherUWS::kSize};
    }
    int LanguageCount()
    {
        uint8_t count = 0xEE;
        EXPECT_EQ(manager_.GetInfo(4, count, CSpeicherManager::InfoDirection::Read), 0);
        return count;
    }

    ScratchFolder folder_;
    RecordingMessageSink sink_;
    CSpeicherManager manager_;
};

} // namespace quillon::test
