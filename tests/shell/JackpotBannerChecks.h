#pragma once

// What the shell's jackpot banner covers once it has dropped over a screen.
//
//   EXPECT_EQ(CoveredByJackpotBanner(t, "Bird"), std::vector<std::string>{});

#include <optional>
#include <string>
#include <vector>

#include "engine/Node.h"
#include "engine/TestWorld.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/Text.h"
#include "shell/ShellAnnouncements.h"
#include "tests/engine/Footprints.h"

namespace shell::test {

// A jackpot win is announced over the screen under `root`; once the banner
// has dropped, the names of what it covers: shown buttons, shown labels with
// text, pictures seen through a mask (the reels' cells) and the nodes of
// `also` (a board), and its own text when that runs out of the strip.
inline std::vector<std::string> CoveredByJackpotBanner(engine::TestWorld& t, const std::string& root,
                                                       const std::vector<std::string>& also = {}) {
    using engine::testing::Overlap;
    // A winner's name far longer than the banner shows.
    shell::ShellAnnouncements::JackpotWon.Call("Người chơi may mắn nhất của tháng mười hai năm nay", "12 Con Giáp",
                                               "10,000", "118,250,000");
    t.StepSeconds(1.0);
    std::vector<std::string> covered;
    engine::Node* banner = t.Find("Shell/BannerPlace/JackpotBanner");
    if (!banner->ActiveInHierarchy()) return {"(no banner shown)"};
    const engine::Rect strip = engine::testing::Footprint(*banner);
    const engine::Rect words = engine::testing::TextFootprint(*t.Find(
        "Shell/BannerPlace/JackpotBanner/TextBlock/Text"));
    if (words.min.y < strip.min.y || words.Max().y > strip.Max().y) covered.push_back("(its own text)");

    std::vector<const engine::Node*> shown;
    engine::Node* screen = t.Find(root);
    for (const auto* button : screen->GetComponentsInChildren<engine::Button>()) shown.push_back(&button->GetNode());
    for (const auto* text : screen->GetComponentsInChildren<engine::Text>()) {
        if (!text->VisibleText().empty()) shown.push_back(&text->GetNode());
    }
    for (const auto* image : screen->GetComponentsInChildren<engine::Image>()) {
        if (engine::Mask::ClipFor(image->GetNode())) shown.push_back(&image->GetNode());
    }
    for (const std::string& path : also) shown.push_back(t.Find(path));
    for (const engine::Node* node : shown) {
        const std::optional<engine::Rect> seen = engine::testing::SeenFootprint(*node);
        if (seen && Overlap(strip, *seen)) {
            const engine::Node* parent = node->Parent();
            covered.push_back((parent ? parent->Name() + "/" : std::string()) + node->Name());
        }
    }
    return covered;
}

}  // namespace shell::test
