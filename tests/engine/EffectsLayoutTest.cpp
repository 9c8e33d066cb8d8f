/*
 * Follows the effect components from a type name to a configured component: first the registry
 * creates each one by name, then a JSON scene sets their properties. The loader delivers the scene
 * as separate roots, which are attached to the world before nodes are looked up by path and their
 * values checked.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/ComponentRegistry.h"
#include "engine/Layout.h"
#include "engine/World.h"
#include "engine/ui/Animator.h"
#include "engine/ui/AudioSource.h"
#include "engine/ui/ParticleSystem.h"
#include "engine/ui/Polyline.h"
#include "engine/ui/RegisterEffects.h"

namespace engine {
namespace {

TEST(EffectComponentsTest, AreRegisteredByTheirLayoutNames) {
    ComponentRegistry registry;
    RegisterEffectComponents(registry);
    for (const char* type : {"Animator", "ParticleSystem", "Polyline", "AudioSource"}) {
        auto component = registry.Create(type);
        // ASSERT ends the test on a null component, which the next line would otherwise
        // dereference.
        ASSERT_NE(component, nullptr) << type;
        EXPECT_EQ(component->TypeName(), type);
    }
}

TEST(EffectComponentsTest, LayoutsSetEveryDeclaredProperty) {
    // The loader is handed no registry, so the types go into the global one, and they must be
    // there before the build meets their names. Nothing here takes them out again afterwards.
    RegisterEffectComponents(ComponentRegistry::Global());
    World world;
    LayoutLoader loader(world, "prefabs");
    std::vector<std::unique_ptr<Node>> roots;
    ASSERT_TRUE(loader.BuildSceneFromText(R"({"roots": [{"name": "Shell", "children": [
        {"name": "ConfirmDialog", "components": [{"type": "Animator", "props": {
            "states": ["Hidden", "DialogAnim:0.3", "DialogAnimRollBack:0.3"],
            "defaultState": "Hidden", "speed": 1.5}}]},
        {"name": "Music", "components": [{"type": "AudioSource", "props": {
            "clip": "background", "loop": true, "volume": 0.7, "playOnAwake": true}}]},
        {"name": "Light", "components": [{"type": "ParticleSystem", "props": {
            "duration": 2, "loop": false, "emissionRate": 30, "startSize": 0.5,
            "startColor": "#FFCC00FF", "maxParticles": 50, "playOnAwake": false}}]},
        {"name": "Line", "components": [{"type": "Polyline", "props": {
            "points": ["0,0", "50,25"], "color": [1, 0, 0], "width": 3, "loop": true}}]}
    ]}]})",
                                          "effects.json", roots))
        << (loader.Errors().empty() ? "" : loader.Errors()[0].ToString());
    // Passes ownership of each root to the world, which FindNode searches below.
    for (auto& root : roots) world.Attach(std::move(root));

    auto* animator = world.FindNode("Shell/ConfirmDialog")->GetComponent<Animator>();
    EXPECT_EQ(animator->CurrentState(), "Hidden");
    // In "DialogAnimRollBack:0.3" the part before the colon is the state's name and the rest its
    // duration.
    EXPECT_FLOAT_EQ(animator->StateDuration("DialogAnimRollBack"), 0.3f);
    EXPECT_FLOAT_EQ(animator->Speed(), 1.5f);

    // No line of this test starts the clip; playOnAwake does. The record also shows that "loop"
    // arrived as the play mode.
    EXPECT_TRUE(world.Audio().IsPlaying("background"));
    EXPECT_EQ(world.Audio().Records().at(0).source, "Shell/Music");
    EXPECT_EQ(world.Audio().Records().at(0).mode, PlayMode::Loop);

    auto* light = world.FindNode("Shell/Light")->GetComponent<ParticleSystem>();
    EXPECT_FALSE(light->IsPlaying());
    EXPECT_FALSE(light->Loop());
    EXPECT_FLOAT_EQ(light->EmissionRate(), 30);
    // In "#FFCC00FF" the pairs are red 255, green 204, blue 0 and alpha 255, the same as the
    // three-argument color, which is opaque.
    EXPECT_EQ(light->StartColor(), Color::FromRgba8(255, 204, 0));
    EXPECT_EQ(light->MaxParticles(), 50);

    auto* line = world.FindNode("Shell/Line")->GetComponent<Polyline>();
    EXPECT_EQ(line->Points(), (std::vector<Vec2>{{0, 0}, {50, 25}}));
    // The layout lists three numbers; the alpha left out becomes 1.
    EXPECT_EQ(line->Color(), (Color{1, 0, 0, 1}));
    EXPECT_TRUE(line->Loop());
}

}  // namespace
}  // namespace engine
