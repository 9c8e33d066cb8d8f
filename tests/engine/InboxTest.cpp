// The network inbox's two bounds: the bytes of frames waiting (a full inbox
// stops the reader until half of it is handled) and the frames handled per
// drain, with every event kept in the order it was posted.

#include "engine/Inbox.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine {
namespace {

class InboxTest : public ::testing::Test {
  protected:
    InboxTest() { inbox_.SetLimits({.max_queued_bytes = 100, .frames_per_drain = 3}); }

    // Posts frame `name` of `bytes` bytes; true while there is room.
    bool Frame(const std::string& name, std::size_t bytes) {
        return inbox_.PostFrame([this, name] { ran_.push_back(name); }, bytes,
                                [this] { ++resumes_; });
    }
    void Event(const std::string& name) {
        inbox_.Post([this, name] { ran_.push_back(name); });
    }

    Inbox inbox_;
    std::vector<std::string> ran_;
    int resumes_ = 0;
};

TEST_F(InboxTest, ADrainHandlesItsBudgetOfFramesAndKeepsTheRestInOrder) {
    Event("open");
    for (const char* name : {"f1", "f2", "f3", "f4"}) Frame(name, 1);
    Event("close");
    inbox_.Drain();
    EXPECT_EQ(ran_, (std::vector<std::string>{"open", "f1", "f2", "f3"}))
        << "the close waits behind the frame it follows";
    inbox_.Drain();
    EXPECT_EQ(ran_, (std::vector<std::string>{"open", "f1", "f2", "f3", "f4", "close"}));
    EXPECT_TRUE(inbox_.Empty());
    EXPECT_EQ(inbox_.QueuedBytes(), 0u);
}

TEST_F(InboxTest, AFullInboxStopsTheReaderUntilHalfOfItIsHandled) {
    EXPECT_TRUE(Frame("a", 40));
    EXPECT_TRUE(Frame("b", 40));
    EXPECT_FALSE(Frame("c", 40)) << "120 bytes wait: the reader stops";
    EXPECT_TRUE(inbox_.ReadingPaused());
    EXPECT_EQ(inbox_.QueuedBytes(), 120u);

    inbox_.SetLimits({.max_queued_bytes = 100, .frames_per_drain = 1});
    inbox_.Drain();  // 80 left: more than half the bound
    EXPECT_EQ(resumes_, 0);
    inbox_.Drain();  // 40 left
    EXPECT_EQ(resumes_, 1);
    EXPECT_FALSE(inbox_.ReadingPaused());
    inbox_.Drain();
    EXPECT_EQ(resumes_, 1) << "a reader is resumed once for each stop";
    EXPECT_EQ(ran_, (std::vector<std::string>{"a", "b", "c"}));
}

}  // namespace
}  // namespace engine
