/*
 * Checks that the call record keeps entries in order, matches them as whole strings, and stays
 * bounded by dropping old entries once it is full.
 */
#include "engine/ui/CallRecord.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <vector>

namespace engine {
namespace {

TEST(CallRecord, KeepsCallsInOrderAndFindsThem) {
    CallRecord record;
    record.Add("Play:Open");
    record.Add("Emit:5");
    EXPECT_EQ(record.All(), (std::vector<std::string>{"Play:Open", "Emit:5"}));
    EXPECT_TRUE(record.Contains("Emit:5"));
    EXPECT_FALSE(record.Contains("Emit"));
    record.Clear();
    EXPECT_TRUE(record.All().empty());
}

TEST(CallRecord, AFullRecordDropsItsOlderHalf) {
    CallRecord record;
    for (std::size_t i = 0; i < CallRecord::kMaxCalls; ++i) record.Add(std::to_string(i));
    ASSERT_EQ(record.All().size(), CallRecord::kMaxCalls);

    // The limit is passed only by this call. With a limit of 100, entries 0 to 49 would go, "50"
    // would be first and the size would be 51.
    record.Add("newest");
    EXPECT_EQ(record.All().size(), CallRecord::kMaxCalls / 2 + 1);
    EXPECT_FALSE(record.Contains(std::to_string(CallRecord::kMaxCalls / 2 - 1)));
    EXPECT_EQ(record.All().front(), std::to_string(CallRecord::kMaxCalls / 2));
    EXPECT_EQ(record.All().back(), "newest");
}

}  // namespace
}  // namespace engine
