// The frame clock two processes share through a file: what one side
// publishes the other reads (the time, the next wait due, the frames the peer
// has read), and a fresh file says that no wait is due.

#include "engine/SharedClock.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/DataFolder.h"

namespace engine {
namespace {

TEST(SharedClockTest, WhatOneSidePublishesTheOtherReads) {
    ScratchFolder folder;
    const auto file = folder.Path() / "frame-clock";
    std::string error;
    SharedClock client, peer;
    ASSERT_TRUE(client.Open(file, error)) << error;
    ASSERT_TRUE(peer.Open(file, error)) << error;
    EXPECT_EQ(peer.Time(), 0);
    EXPECT_EQ(client.NextDue(), SharedClock::kNever) << "a fresh file: no wait is due";

    client.PublishTime(12.5);
    EXPECT_DOUBLE_EQ(peer.Time(), 12.5);
    peer.PublishNextDue(14.25);
    EXPECT_DOUBLE_EQ(client.NextDue(), 14.25);
    peer.PublishNextDue(SharedClock::kNever);
    EXPECT_EQ(client.NextDue(), SharedClock::kNever);
    EXPECT_EQ(client.Handled(), 0u);
    peer.PublishHandled(7);
    EXPECT_EQ(client.Handled(), 7u);

    SharedClock later;  // opened once both have written: keeps what is there
    ASSERT_TRUE(later.Open(file, error)) << error;
    EXPECT_DOUBLE_EQ(later.Time(), 12.5);
}

TEST(SharedClockTest, AFileThatCannotBeMadeIsRefusedWithTheReason) {
    SharedClock clock;
    std::string error;
    EXPECT_FALSE(clock.Open("/nonexistent-folder/frame-clock", error));
    EXPECT_NE(error.find("/nonexistent-folder/frame-clock"), std::string::npos) << error;
    EXPECT_FALSE(clock.IsOpen());
    clock.PublishTime(3);  // a closed clock does nothing
    EXPECT_EQ(clock.Time(), 0);
}

}  // namespace
}  // namespace engine
