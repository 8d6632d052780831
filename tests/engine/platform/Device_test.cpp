/*
 * Checks that the device id is 32 lowercase hex digits kept in the data folder's device_id file:
 * it survives a reset, differs in another folder, and is replaced with one warning when the file
 * is malformed.
 */
#include "engine/platform/Device.h"

#include <gtest/gtest.h>

#include <fstream>

#include "engine/platform/Application.h"
#include "testkit/LogCapture.h"
#include "testkit/TempDir.h"

using eng::Device;

TEST(Device, UniqueIdIsStableAcrossRestartsAndRepairedWhenMalformed) {
    testkit::ScopedDataPath data;
    Device::resetForTests();
    const std::string id = Device::uniqueId();
    ASSERT_EQ(id.size(), 32u);
    EXPECT_EQ(id.find_first_not_of("0123456789abcdef"), std::string::npos);
    Device::resetForTests();  // a restart: read back from the file
    EXPECT_EQ(Device::uniqueId(), id);

    {
        testkit::ScopedDataPath other;
        EXPECT_NE(Device::uniqueId(), id) << "the id belongs to its data folder";
    }
    EXPECT_EQ(Device::uniqueId(), id);

    std::ofstream(data.file("device_id")) << "not-an-id\n";
    Device::resetForTests();
    testkit::LogCapture log;
    const std::string fresh = Device::uniqueId();
    EXPECT_NE(fresh, id);
    EXPECT_EQ(fresh.size(), 32u);
    EXPECT_EQ(log.count(eng::LogLevel::Warning), 1);
    // Resetting again shows that the new id was written to the file, not just held in memory.
    Device::resetForTests();
    EXPECT_EQ(Device::uniqueId(), fresh);
}
