// The date picker's arrows: each field steps round its own range and the
// day always stays within the month it ends in.

#include "shell/DatePicker.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/ComponentRegistry.h"
#include "engine/Layout.h"
#include "engine/TestWorld.h"
#include "engine/ui/InputField.h"
#include "shell/RegisterShell.h"

namespace shell {
namespace {

class DatePickerTest : public ::testing::Test {
  protected:
    DatePickerTest() {
        // The component types have to be registered before the loader meets "DatePicker" and
        // "InputField" by name in the layout.
        RegisterShellComponents(engine::ComponentRegistry::Global());
        std::vector<std::unique_ptr<engine::Node>> roots;
        engine::LayoutLoader loader(t.GetWorld(), "");
        EXPECT_TRUE(loader.BuildSceneFromText(R"({"roots": [{"name": "Picker",
            "components": [{"type": "DatePicker", "refs": {"day": "Picker/Day",
                "month": "Picker/Month", "year": "Picker/Year"}}],
            "children": [{"name": "Day", "components": [{"type": "InputField"}]},
                         {"name": "Month", "components": [{"type": "InputField"}]},
                         {"name": "Year", "components": [{"type": "InputField"}]}]}]})",
                                              "test", roots));
        // The vector owns the new node until Attach takes it over; picker is a borrowed pointer
        // into the world held by t.
        picker = t->Attach(std::move(roots.front()))->GetComponent<DatePicker>();
    }
    // Joins the three fields as they stand, without padding, so 1 December 2024 reads "1-12-2024".
    std::string Fields() {
        return t.GetInputText("Picker/Day") + "-" + t.GetInputText("Picker/Month") + "-" +
               t.GetInputText("Picker/Year");
    }

    engine::TestWorld t;
    DatePicker* picker = nullptr;
};

struct StepCase {
    HistoryDate from;
    char field;  // 'd', 'm' or 'y'
    int by;
    // Null when the expected text depends on the current year and has to be built in the loop.
    const char* shown;
};

TEST_F(DatePickerTest, EachArrowStepsRoundItsRangeAndKeepsTheDayInItsMonth) {
    const int year = HistoryDate::Today().year;
    // A day step wraps inside its month and leaves the month alone: 28 February 2023 plus one is 1
    // February. A month or year step cuts the day to the new month's length: 31 January 2023 plus
    // one month is 28 February, and 29 February 2024 minus one year is 28 February 2023.
    const std::vector<StepCase> cases = {
        {{31, 12, 2024}, 'd', +1, "1-12-2024"},
        {{1, 3, 2024}, 'd', -1, "31-3-2024"},
        {{28, 2, 2023}, 'd', +1, "1-2-2023"},
        {{28, 2, 2024}, 'd', +1, "29-2-2024"},
        {{12, 12, 2024}, 'm', +1, "12-1-2024"},
        {{31, 1, 2023}, 'm', +1, "28-2-2023"},
        {{31, 5, 2024}, 'm', -1, "30-4-2024"},
        {{29, 2, 2024}, 'y', -1, "28-2-2023"},
        {{1, 1, HistoryDate::kFirstYear}, 'y', -1, nullptr},  // round to this year
    };
    for (const StepCase& c : cases) {
        picker->SetDate(c.from);
        if (c.field == 'd') picker->StepDay(c.by);
        if (c.field == 'm') picker->StepMonth(c.by);
        if (c.field == 'y') picker->StepYear(c.by);
        // Going back from kFirstYear wraps to the present year, with day and month kept at 1-1.
        const std::string expected = c.shown ? c.shown : "1-1-" + std::to_string(year);
        EXPECT_EQ(Fields(), expected) << c.from.Text() << " " << c.field << c.by;
        EXPECT_TRUE(picker->Chosen().has_value()) << expected;
    }

    // Fields that hold no number start from today.
    picker->Clear();
    EXPECT_FALSE(picker->Chosen().has_value());
    // A step of 0 adds nothing, so the fields show the bare starting date.
    picker->StepDay(0);
    EXPECT_EQ(picker->Chosen(), HistoryDate::Today());
}

}  // namespace
}  // namespace shell
