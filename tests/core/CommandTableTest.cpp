#include "core/CommandTable.h"

#include <gtest/gtest.h>

#include <string>

namespace core {
namespace {

struct IdCase {
    const char* name;
    const char* id;
};

class CommandTableIds : public ::testing::TestWithParam<IdCase> {};

TEST_P(CommandTableIds, GivesTheDecimalId) {
    EXPECT_EQ(CommandTable::Instance().IdForName(GetParam().name), GetParam().id);
}

INSTANTIATE_TEST_SUITE_P(
    Commands, CommandTableIds,
    ::testing::Values(IdCase{"PONG", "300"}, IdCase{"LOGIN", "302"}, IdCase{"APP.MAINTAIN", "1125"},
                      IdCase{"GET_CURRENT_PATH", "430"}, IdCase{"CHAT.LOAD", "333"},
                      IdCase{"GET_SC_RECHARGE_DATA_EX", "360"}, IdCase{"BALANCE_CHANGED", "431"},
                      IdCase{"BUY_GATE", "574"}, IdCase{"PHONE.ACTIVE", "608"},
                      IdCase{"PM.SUBS", "744"}, IdCase{"GAME.EXIT", "893"},
                      IdCase{"MINIGAME.POT_CHANGED", "991"}, IdCase{"ACTIVE_BUTTON.SHOW", "993"},
                      IdCase{"XENGFULL.START", "1001"}, IdCase{"69C.GET_HISTORY", "1118"},
                      IdCase{"XPOT.INFO", "1121"}));

TEST(CommandTable, UnknownOrMisspelledNamesFailTheLookup) {
    for (const char* name : {"login", "CHAT_SEND", "", "LOGIN ", "69C.HISTORY", "CHAT.send"}) {
        EXPECT_THROW(CommandTable::Instance().IdForName(name), UnknownCommandError) << name;
    }
}

TEST(CommandTable, HoldsEveryCommandOnceAndAnswersTheSameEveryTime) {
    EXPECT_EQ(CommandTable::Instance().Size(), 254u);
    EXPECT_EQ(&CommandTable::Instance(), &CommandTable::Instance());
    const std::string first = CommandTable::Instance().IdForName("TAIXIU.BET");
    EXPECT_EQ(first, "908");
    EXPECT_EQ(CommandTable::Instance().IdForName("TAIXIU.BET"), first);
}

TEST(CommandTable, NamesACommandByItsIdForLogLines) {
    EXPECT_EQ(CommandTable::Instance().NameOf(302), "LOGIN");
    EXPECT_EQ(CommandTable::Instance().NameOf(1125), "APP.MAINTAIN");
    EXPECT_EQ(CommandTable::Instance().NameOf(3588), "command 3588");
}

}  // namespace
}  // namespace core
