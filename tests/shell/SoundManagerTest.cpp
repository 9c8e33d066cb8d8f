/*
 * Checks how the sound manager picks a clip, which audio source takes it and which switch lets it
 * sound. The fixture builds one manager with five sources and short clip lists; tests then call it
 * by clip name or number and read the audio records. Choosing a clip and playing it are separate
 * steps, so several checks look at both the source's clip and the list of played sounds.
 */
#include <gtest/gtest.h>

#include "engine/Audio.h"
#include "engine/ui/AudioSource.h"
#include "shell/SoundManager.h"
#include "tests/shell/ShellFixture.h"

namespace shell {
namespace {

// An entry such as "win=win_a" files the clip win_a under the name win, while a plain entry serves
// as both name and clip. The repeated win and the lost found in two lists are there for the lookup
// tests. SpinButton stands 300 to the side so that clicks on the two buttons hit different
// targets.
constexpr const char* kSoundLayout = R"({"roots": [
  {"name": "Sound", "components": [{"type": "SoundManager",
     "props": {"listUISnd": ["button_click", "spin"],
               "listBackgroundSnd": ["background_1"],
               "listEffectSnd": ["win=win_a", "win=win_b", "lost"],
               "listSuggestionSnd": ["suggest_0", "lost=lost_voice"],
               "listParralaxEffect": ["wind"]},
     "refs": {"UISoundSource": "Sound/UI", "BackgroundSoundSource": "Sound/Music",
              "EffectSoundSource": "Sound/Effect", "GameplaySoundSource": "Sound/Gameplay",
              "ParralaxEffect": "Sound/Parallax"}}],
   "children": [
     {"name": "UI", "components": [{"type": "AudioSource"}]},
     {"name": "Music", "components": [{"type": "AudioSource", "props": {"loop": true}}]},
     {"name": "Effect", "components": [{"type": "AudioSource"}]},
     {"name": "Gameplay", "components": [{"type": "AudioSource"}]},
     {"name": "Parallax", "components": [{"type": "AudioSource"}]}]},
  {"name": "Button", "components": [{"type": "Image"}, {"type": "Button"}, {"type": "SoundButton"}]},
  {"name": "SpinButton", "rect": {"pos": [300, 0]},
   "components": [{"type": "Image"}, {"type": "Button"},
                  {"type": "SoundButton", "props": {"kindButton": 1}}]}]})";

class SoundManagerTest : public ShellTest {
  protected:
    void SetUp() override {
        Build(kSoundLayout);
        sound = SoundManager::instance.Get();
        ASSERT_NE(sound, nullptr);
    }

    SoundManager* sound = nullptr;
};

TEST_F(SoundManagerTest, WithSoundsOffAnEffectIsLoadedButNotPlayed) {
    // Despite its name, isEnableMusic switches the short sounds; isEnableBGM is the switch for the
    // music.
    sound->isEnableMusic(false);
    sound->PlayEffectSound("lost");
    EXPECT_EQ(sound->EffectSoundSource()->Clip(), "lost");
    EXPECT_FALSE(t.WasPlayed("lost"));

    sound->isEnableMusic(true);
    sound->PlayEffectSound("lost");
    EXPECT_TRUE(t.WasPlayed("lost"));
}

TEST_F(SoundManagerTest, TheFirstClipOfANamePlaysAndAnUnknownNameClearsTheOutput) {
    sound->PlayEffectSound("win");
    EXPECT_EQ(t.PlayedSounds(), std::vector<std::string>{"win_a"});

    sound->PlayUISound("spin");
    EXPECT_EQ(sound->UISoundSource()->Clip(), "spin");
    sound->PlayUISound("no_such_clip");
    // The old clip is dropped, so an unknown name does not replay spin; its play count stays 1.
    EXPECT_EQ(sound->UISoundSource()->Clip(), "");
    EXPECT_EQ(t.Audio().PlayCount("spin"), 1);
}

TEST_F(SoundManagerTest, MusicObeysItsOwnSwitchAndOutlivesTheSoundSwitch) {
    sound->PlayBackgroundSound("background_1");
    ASSERT_TRUE(t.Audio().IsPlaying("background_1"));

    sound->isEnableMusic(false);
    EXPECT_TRUE(t.Audio().IsPlaying("background_1")) << "only the music switch stops the music";
    sound->isEnableBGM(false);
    EXPECT_FALSE(t.Audio().IsPlaying("background_1"));

    // Chosen while the music is off, it starts when the music is turned on.
    sound->isEnableMusic(true);
    // Forget the earlier play, or WasPlayed below would still find it.
    t.Audio().ClearRecords();
    sound->PlayBackgroundSound("background_1");
    EXPECT_FALSE(t.WasPlayed("background_1"));
    EXPECT_EQ(sound->BackgroundSoundSource()->Clip(), "background_1");
    sound->isEnableBGM(true);
    EXPECT_TRUE(t.Audio().IsPlaying("background_1"));
}

TEST_F(SoundManagerTest, TurningSoundsOffStopsTheShortSoundsOnly) {
    sound->PlayUISound("spin");
    sound->PlayEffectSound("lost");
    sound->playParralaxEffect("wind");
    sound->PlayBackgroundSound("background_1");
    sound->isEnableMusic(false);
    EXPECT_FALSE(t.Audio().IsPlaying("spin"));
    EXPECT_FALSE(t.Audio().IsPlaying("lost"));
    EXPECT_FALSE(t.Audio().IsPlaying("wind"));
    EXPECT_TRUE(t.Audio().IsPlaying("background_1"));
    sound->isEnableMusic(true);
    EXPECT_FALSE(t.Audio().IsPlaying("spin")) << "turning sounds on starts nothing";
}

TEST_F(SoundManagerTest, GameplaySoundPrefersTheSpokenClipOverTheEffect) {
    sound->PlayGameplaySound("lost");
    // lost has a voice clip among the suggestions and an effect too; both are loaded, one is
    // heard.
    EXPECT_EQ(t.PlayedSounds(), std::vector<std::string>{"lost_voice"});
    EXPECT_EQ(sound->EffectSoundSource()->Clip(), "lost") << "both outputs take their clip";

    t.Audio().ClearRecords();
    sound->PlayGameplaySound("win");
    // win has no voice clip, so the effect plays and the gameplay source is left empty.
    EXPECT_EQ(t.PlayedSounds(), std::vector<std::string>{"win_a"});
    EXPECT_EQ(sound->GameplaySoundSource()->Clip(), "");
}

TEST_F(SoundManagerTest, ClipsByNumberOutsideTheirListPlayNothing) {
    sound->playSuggestion(-1);
    EXPECT_TRUE(t.Logs().Contains("Out of list suggestion"));
    // Both lists hold two clips, so 2 is the first number past the end and -1 the one before the
    // start.
    sound->playSuggestion(2);
    sound->PlayUISound(5);
    sound->PlayUISound(-1);
    EXPECT_TRUE(t.PlayedSounds().empty());

    sound->playSuggestion(0);
    sound->PlayUISound(1);
    EXPECT_EQ(t.PlayedSounds(), (std::vector<std::string>{"suggest_0", "spin"}));
}

TEST_F(SoundManagerTest, PausingTheMusicNeedsSoundsOn) {
    sound->PlayBackgroundSound("background_1");
    sound->PauseBackgroundSound(true);
    EXPECT_FALSE(t.Audio().IsPlaying("background_1"));
    sound->PauseBackgroundSound(false);
    EXPECT_TRUE(t.Audio().IsPlaying("background_1"));
    sound->isEnableMusic(false);
    // With sounds off the pause request is ignored, and the music plays on.
    sound->PauseBackgroundSound(true);
    EXPECT_TRUE(t.Audio().IsPlaying("background_1"));
}

TEST_F(SoundManagerTest, ASecondManagerRemovesItselfAndTheFirstStays) {
    Build(R"({"roots": [{"name": "Other", "components": [{"type": "SoundManager"}]}]})");
    t.Step();
    // The newcomer must not take over instance; it destroys its own node, Other.
    EXPECT_EQ(SoundManager::instance.Get(), sound);
    EXPECT_FALSE(t.Exists("Other"));
    EXPECT_EQ(t->PersistentScene().FindRoot("Sound"), &sound->GetNode())
        << "the manager survives scene loads";
}

TEST_F(SoundManagerTest, SoundButtonsPlayTheClickOfTheirKind) {
    t.Click("Button");
    // kindButton 1 selects spin, the second UI clip; the button without the prop plays the first.
    t.Click("SpinButton");
    EXPECT_EQ(t.PlayedSounds(), (std::vector<std::string>{"button_click", "spin"}));
}

}  // namespace
}  // namespace shell
