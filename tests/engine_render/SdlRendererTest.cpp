/*
 * Runs the SDL renderer without a window and reads its output back, through saved PNG files or
 * straight from its pixels, and feeds hand-made SDL events to the pointer input. The cover tests
 * draw one scene twice, with cover that is fully opaque and with cover at alpha 0.99, and compare
 * the pixels around it. Wherever a renderer is attached to a world, it is detached again before it
 * is destroyed.
 */
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include <unistd.h>

#include "engine/ComponentRegistry.h"
#include "engine/Input.h"
#include "engine/Node.h"
#include "engine/SampleControl.h"
#include "engine/SceneLoader.h"
#include "engine/World.h"
#include "engine/render/SdlInput.h"
#include "engine/render/SdlRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RegisterEffects.h"
#include "engine/ui/RegisterWidgets.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Creates the folder but not the file. All tests of one process share the folder, so each needs
// its own file name.
fs::path ScratchFile(const std::string& name) {
    const fs::path folder =
        fs::temp_directory_path() / ("velkora-render-" + std::to_string(getpid()));
    fs::create_directories(folder);
    return folder / name;
}

// The colour of one pixel of a loaded picture, as 0xRRGGBB.
std::uint32_t PixelAt(SDL_Surface* picture, int x, int y) {
    // The loaded PNG may have another pixel layout, so a converted copy is read and then freed;
    // the picture itself stays the caller's.
    SDL_Surface* rgb = SDL_ConvertSurfaceFormat(picture, SDL_PIXELFORMAT_ARGB8888, 0);
    // The pitch is in bytes, so the row is found on a byte pointer before the cast to 32-bit
    // pixels.
    const auto* row = static_cast<const std::uint8_t*>(rgb->pixels) + y * rgb->pitch;
    const std::uint32_t pixel = reinterpret_cast<const std::uint32_t*>(row)[x] & 0xFFFFFF;
    SDL_FreeSurface(rgb);
    return pixel;
}

std::size_t DistinctColours(SDL_Surface* picture) {
    SDL_Surface* rgb = SDL_ConvertSurfaceFormat(picture, SDL_PIXELFORMAT_ARGB8888, 0);
    std::set<std::uint32_t> colours;
    // Looks at each third pixel of each third row, so the result is a lower bound: a thin line or
    // a small glyph may be missed.
    for (int y = 0; y < rgb->h; y += 3) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(
            static_cast<const std::uint8_t*>(rgb->pixels) + y * rgb->pitch);
        for (int x = 0; x < rgb->w; x += 3) colours.insert(row[x] & 0xFFFFFF);
    }
    SDL_FreeSurface(rgb);
    return colours.size();
}

TEST(SdlRendererTest, HeadlessScreenshotOfTheSampleSceneIsTheReferenceSizeAndNotFlat) {
    // The scene's components are created through this registry, so all three sets are registered
    // before LoadScene.
    ComponentRegistry& registry = ComponentRegistry::Global();
    RegisterEngineComponents(registry);
    RegisterEffectComponents(registry);
    RegisterSampleComponents(registry);
    World world;
    SceneLoader().Install(world);
    SdlRenderer renderer({.headless = true});
    ASSERT_TRUE(renderer.Open()) << renderer.Problem();
    renderer.Attach(world);
    world.LoadScene("Sample");
    world.StepFrames(3);
    ASSERT_EQ(world.ActiveSceneName(), "Sample");
    EXPECT_NE(renderer.LastFrame().FindText("Sample"), nullptr);

    const fs::path file = ScratchFile("sample.png");
    ASSERT_TRUE(renderer.SaveScreenshot(file)) << renderer.Problem();
    SDL_Surface* picture = IMG_Load(file.c_str());
    ASSERT_NE(picture, nullptr) << IMG_GetError();
    EXPECT_EQ(picture->w, 1706);
    EXPECT_EQ(picture->h, 960);
    // Background, panel, field, button and glyph edges at the least.
    EXPECT_GT(DistinctColours(picture), 5u);
    SDL_FreeSurface(picture);
    // The renderer is declared after the world and so destroyed first; without this the world
    // would be left holding a dead renderer.
    world.SetRenderer(nullptr);
}

TEST(SdlRendererTest, CanvasIsFittedIntoTheOutputWithYUpAndMasksClipPixels) {
    World world;
    // A square output: the canvas is scaled to 400 / 1706 and centred vertically.
    SdlRenderer renderer({.headless = true, .width = 400, .height = 400});
    ASSERT_TRUE(renderer.Open()) << renderer.Problem();
    renderer.Attach(world);

    // Red in the canvas's bottom-left quarter.
    Node* red = world.CreateNode("Red");
    // With a size delta of zero the node is exactly its anchor area, here the lower left quarter
    // of the canvas.
    red->SetAnchors({0, 0}, {0.5f, 0.5f});
    red->SetPivot({0, 0});
    red->SetSizeDelta({0, 0});
    red->AddComponent<Image>()->SetColor({1, 0, 0, 1});
    // A masked green square whose child would cover the whole canvas.
    Node* window = world.CreateNode("Window");
    window->SetAnchors({1, 1}, {1, 1});
    window->SetPivot({1, 1});
    window->SetSizeDelta({400, 400});
    window->AddComponent<Image>()->SetColor({0, 0, 1, 1});
    // The blue image still gives the mask its shape but is not drawn itself, so only the child's
    // green can appear there.
    window->AddComponent<Mask>()->SetShowMaskGraphic(false);
    Node* flood = world.CreateNode("Flood", window);
    flood->SetSizeDelta({5000, 5000});
    flood->AddComponent<Image>()->SetColor({0, 1, 0, 1});
    world.StepFrames(1);

    const fs::path file = ScratchFile("fit.png");
    ASSERT_TRUE(renderer.SaveScreenshot(file)) << renderer.Problem();
    SDL_Surface* picture = IMG_Load(file.c_str());
    ASSERT_NE(picture, nullptr) << IMG_GetError();
    const float scale = 400.0f / 1706.0f;
    // 960 * 400 / 1706 is about 225 pixels, which leaves bars of 87 above and below; the canvas
    // takes up rows 87 to 313. The 400-unit window becomes about 94 pixels wide, so x = 395 lies
    // inside it and (200, 200) outside.
    const int canvas_top = static_cast<int>((400 - 960 * scale) / 2);
    const int canvas_bottom = 400 - canvas_top;
    // SDL rows grow downwards: the canvas's bottom-left is near the picture's bottom-left.
    EXPECT_EQ(PixelAt(picture, 5, canvas_bottom - 5), 0xFF0000u);
    EXPECT_NE(PixelAt(picture, 5, canvas_top + 5), 0xFF0000u);
    // Inside the mask the child shows; outside it is clipped away.
    EXPECT_EQ(PixelAt(picture, 395, canvas_top + 5), 0x00FF00u);
    EXPECT_NE(PixelAt(picture, 200, 200), 0x00FF00u);
    // The letterbox bars stay black.
    EXPECT_EQ(PixelAt(picture, 200, 2), 0x000000u);
    SDL_FreeSurface(picture);
    world.SetRenderer(nullptr);
}

TEST(SdlRendererTest, FillsPartlyUnderOpaquePanelsShowTheSameAroundThemAsWhenDrawnWhole) {
    // A shade over the whole canvas, two opaque panels that overlap, and a
    // translucent square across the first panel's left edge. The panels
    // hide most of the shade, which is then drawn only around them; a
    // reference whose panels are not quite opaque draws everything whole.
    struct Screen {
        // The renderer is destroyed before the world, being declared after it; the destructor
        // below detaches it first.
        World world;
        SdlRenderer renderer{{.headless = true}};
        void Fill(const char* name, Vec2 pos, Vec2 size, Color color) {
            Node* node = world.CreateNode(name);
            node->SetAnchoredPosition(pos);
            node->SetSizeDelta(size);
            node->AddComponent<Image>()->SetColor(color);
        }
        explicit Screen(float panel_alpha) {
            // The result isn't checked here, as ASSERT can't be used in a constructor; the test
            // asks IsOpen() afterwards.
            renderer.Open();
            renderer.Attach(world);
            // Later nodes are drawn over earlier ones, so the shade comes first and the
            // translucent square last. Positions are offsets from the canvas centre with y up: the
            // second panel at (150, 100) is centred on output pixel (1003, 380).
            Fill("Shade", {0, 0}, {1706, 960}, {0.8f, 0.1f, 0.1f, 0.5f});
            Fill("Panel", {0, 0}, {400, 300}, {0, 0, 1, panel_alpha});
            Fill("Second", {150, 100}, {300, 200}, {0, 1, 0, panel_alpha});
            Fill("Edge", {-200, 0}, {60, 60}, {1, 1, 1, 0.5f});
            world.StepFrames(1);
        }
        ~Screen() { world.SetRenderer(nullptr); }
    };
    Screen cut(1.0f), reference(0.99f);
    ASSERT_TRUE(cut.renderer.IsOpen()) << cut.renderer.Problem();
    const std::vector<std::uint32_t> pixels = cut.renderer.Pixels(),
                                     expected = reference.renderer.Pixels();
    ASSERT_EQ(pixels.size(), expected.size());
    // Output pixels (y down) of the panels and the square.
    const PixelRect panel{653, 330, 1053, 630}, second{853, 280, 1153, 480},
        edge{623, 450, 683, 510};
    int differences = 0;
    for (int y = 0; y < 960; ++y) {
        for (int x = 0; x < 1706; ++x) {
            const PixelRect at{x, y, x + 1, y + 1};
            const std::uint32_t pixel = pixels[static_cast<std::size_t>(y) * 1706 + x];
            // Tested before the first panel because it is drawn over it, so the part they share
            // must be green.
            if (second.Contains(at)) {
                differences += pixel != 0xFF00FF00u;
            } else if (panel.Contains(at)) {
                // Where the translucent square lies over the panel, the colour is a blend that
                // matches neither plain blue nor the reference's not quite opaque panel, so those
                // pixels are left out.
                if (!edge.Contains(at)) differences += pixel != 0xFF0000FFu;
            } else {
                differences += pixel != expected[static_cast<std::size_t>(y) * 1706 + x];
            }
        }
    }
    EXPECT_EQ(differences, 0);
}

TEST(SdlRendererTest, WhatLiesUnderAnOpaquePictureShowsTheSameAroundItAsWhenDrawnWhole) {
    // A picture with clear corners (a table felt) over a translucent shade
    // and a translucent square across its left edge: the felt's opaque
    // middle hides them, and they are drawn only around it. A reference
    // whose picture is not quite opaque draws everything whole.
    const fs::path folder = ScratchFile("cover-sprites");
    fs::create_directories(folder);
    constexpr int kW = 200, kH = 100, kCorner = 12;
    constexpr std::uint32_t kFelt = 0xFF3060C0u;
    auto clear = [&](int x, int y) {
        // The distances to the nearest side edges are added, which cuts each corner along a
        // diagonal: 12 + 11 + ... + 1 = 78 clear pixels in each, 312 of 20000 in all.
        const int cx = std::min(x, kW - 1 - x), cy = std::min(y, kH - 1 - y);
        return cx + cy < kCorner;
    };
    {
        SDL_Surface* felt = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_ARGB8888);
        ASSERT_NE(felt, nullptr);
        for (int y = 0; y < kH; ++y) {
            auto* row = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(felt->pixels) +
                                                         y * felt->pitch);
            for (int x = 0; x < kW; ++x) row[x] = clear(x, y) ? 0u : kFelt;
        }
        // Must be on disk before either Screen is built, since their renderers load "felt" from
        // this folder by name.
        ASSERT_EQ(IMG_SavePNG(felt, (folder / "felt.png").c_str()), 0) << IMG_GetError();
        SDL_FreeSurface(felt);
    }
    struct Screen {
        World world;
        SdlRenderer renderer;
        void Add(const char* name, Vec2 pos, Vec2 size, Color color, const char* sprite = "") {
            Node* node = world.CreateNode(name);
            node->SetAnchoredPosition(pos);
            node->SetSizeDelta(size);
            Image* image = node->AddComponent<Image>();
            image->SetColor(color);
            // An empty name leaves the image a plain filled rectangle.
            if (*sprite) image->SetSprite(sprite);
        }
        Screen(const fs::path& sprites, float felt_alpha)
            : renderer({.headless = true, .sprites_folder = sprites}) {
            renderer.Open();
            renderer.Attach(world);
            Add("Shade", {0, 0}, {1706, 960}, {0.8f, 0.1f, 0.1f, 0.5f});
            // Added before the felt, so it is underneath. It spans output x 723 to 783 and the
            // felt starts at 753, so half of it must show and half be hidden.
            Add("Edge", {-100, 0}, {60, 60}, {1, 1, 1, 0.5f});
            Add("Felt", {0, 0}, {kW, kH}, {1, 1, 1, felt_alpha}, "felt");
            world.StepFrames(1);
        }
        ~Screen() { world.SetRenderer(nullptr); }
    };
    Screen cut(folder, 1.0f), reference(folder, 0.99f);
    ASSERT_TRUE(cut.renderer.IsOpen()) << cut.renderer.Problem();
    const std::vector<std::uint32_t> pixels = cut.renderer.Pixels(),
                                     expected = reference.renderer.Pixels();
    ASSERT_EQ(pixels.size(), expected.size());
    // The felt's output pixels (y down): centred on the canvas.
    const int left = (1706 - kW) / 2, top = (960 - kH) / 2;
    int differences = 0, felt = 0;
    for (int y = 0; y < 960; ++y) {
        for (int x = 0; x < 1706; ++x) {
            const std::size_t at = static_cast<std::size_t>(y) * 1706 + x;
            const bool inside = x >= left && x < left + kW && y >= top && y < top + kH;
            if (inside && !clear(x - left, y - top)) {
                // Output and canvas are both 1706 x 960 and the felt is drawn at its own size, so
                // each picture pixel lands on one output pixel with its colour unchanged.
                differences += pixels[at] != kFelt;
                ++felt;
            } else {
                differences += pixels[at] != expected[at];
            }
        }
    }
    EXPECT_EQ(differences, 0);
    // Guards the test itself: if `clear` marked too much, few pixels would be held to the felt's
    // colour. 19688 are expected against a limit of 18000.
    EXPECT_GT(felt, kW * kH * 9 / 10);
    fs::remove_all(folder);
}

// Records where pointer presses land.
class PressProbe : public Component, public PointerDownHandler {
    ENGINE_COMPONENT(PressProbe)
  public:
    void OnPointerDown(const PointerEvent& event) override {
        presses.push_back({event.pointer_id, event.canvas_position});
    }
    struct Press {
        int pointer;
        Vec2 canvas;
    };
    std::vector<Press> presses;
};

TEST(SdlPointerInputTest, MouseAndTouchBecomePointerEventsOnTheCanvas) {
    World world;
    world.SetScreenSize({1706, 960});
    Node* target = world.CreateNode("Target");
    // Stretched over the whole canvas, so a press at whatever position reaches the probe.
    target->SetAnchors({0, 0}, {1, 1});
    target->SetSizeDelta({0, 0});
    target->AddComponent<Image>();
    auto* probe = target->AddComponent<PressProbe>();
    SdlPointerInput input;
    // A window of half the output's size, as on a HiDPI screen.
    const Vec2 window{853, 480}, output{1706, 960};

    // Zeroed first, so fields that are not set below, such as `which`, start from 0 and not from a
    // touch.
    SDL_Event event{};
    event.type = SDL_MOUSEBUTTONDOWN;
    event.button.button = SDL_BUTTON_LEFT;
    // Window points are scaled to output pixels and y is turned over: (100, 40) becomes (200, 80)
    // from the top, which is (200, 880) on a canvas with y up.
    event.button.x = 100;
    event.button.y = 40;  // 40 points below the top
    input.Handle(event, world, window, output);
    event.button.which = SDL_TOUCH_MOUSEID;  // the copy SDL makes of a touch: ignored
    input.Handle(event, world, window, output);

    SDL_Event finger{};
    finger.type = SDL_FINGERDOWN;
    finger.tfinger.fingerId = 77;
    // SDL gives touches as fractions of the window: 0.5 * 1706 = 853 across and 0.25 * 960 = 240
    // down, so 720 from the bottom.
    finger.tfinger.x = 0.5f;
    finger.tfinger.y = 0.25f;
    input.Handle(finger, world, window, output);
    world.StepFrames(1);

    // Exactly two from three events, as the touch's mouse copy must add nothing. It is an ASSERT
    // because the lines below index the list.
    ASSERT_EQ(probe->presses.size(), 2u);
    EXPECT_EQ(probe->presses[0].pointer, kMousePointerId);
    EXPECT_EQ(probe->presses[0].canvas, (Vec2{200, 960 - 80}));
    // The first finger gets pointer id 0, not SDL's own 77.
    EXPECT_EQ(probe->presses[1].pointer, 0);
    EXPECT_EQ(probe->presses[1].canvas, (Vec2{853, 720}));
    EXPECT_EQ(input.FingersDown(), 1);

    // Reuses the event with its fingerId of 77, by which the release is matched to the finger that
    // went down.
    finger.type = SDL_FINGERUP;
    input.Handle(finger, world, window, output);
    EXPECT_EQ(input.FingersDown(), 0);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    EXPECT_TRUE(input.Handle(quit, world, window, output));
}

}  // namespace
}  // namespace engine
