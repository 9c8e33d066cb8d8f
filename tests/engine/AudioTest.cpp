/*
 * Checks the audio system and the audio source component against a fake backend that writes down
 * what it is told. Three views are compared: the history of plays and stops, the list of voices
 * now playing, and the calls that reached the backend. The world's clock ends voices, so tests
 * step time to just before and just after an expected end. A clip without a file, or a muted one,
 * must still be recorded and timed like any other.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/Audio.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "engine/ui/AudioSource.h"

namespace engine {
namespace {

using Strings = std::vector<std::string>;

// What the backend was told, kept outside it because the system owns it.
struct BackendLog {
    std::vector<VoiceStart> starts;
    std::vector<VoiceId> stops;
    std::vector<std::pair<VoiceId, float>> volumes;
};

class FakeBackend : public AudioBackend {
  public:
    FakeBackend(BackendLog& log, Strings files) : log_(log), files_(std::move(files)) {}
    // Every start is logged, even for a clip that is not in the file list. The false result is
    // what makes the record inaudible.
    bool Start(const VoiceStart& voice) override {
        log_.starts.push_back(voice);
        return std::find(files_.begin(), files_.end(), voice.clip) != files_.end();
    }
    void Stop(VoiceId id) override { log_.stops.push_back(id); }
    void Pause(VoiceId) override {}
    void Resume(VoiceId) override {}
    void SetVolume(VoiceId id, float volume) override { log_.volumes.emplace_back(id, volume); }
    // Only "win" has a known length; for other clips the audio system falls back on its default.
    std::optional<double> ClipLength(std::string_view clip) override {
        if (clip == "win") return 3.0;
        return std::nullopt;
    }

  private:
    BackendLog& log_;
    Strings files_;
};

class AudioTest : public ::testing::Test {
  protected:
    AudioTest() {
        world.Audio().SetBackend(
            std::make_unique<FakeBackend>(backend, Strings{"button_click", "win"}));
        source = world.CreateNode("Shell")->CreateChild("UISound")->AddComponent<AudioSource>();
    }
    AudioSystem& audio() { return world.Audio(); }

    // Declared before the world, so it is destroyed after it: the backend owned by the world's
    // audio system holds a reference to this log.
    BackendLog backend;
    World world;
    AudioSource* source = nullptr;
};

TEST_F(AudioTest, PlayRecordsTheClipAndEndsAfterItsLength) {
    source->SetClip("button_click");
    source->SetVolume(0.5f);
    source->Play();
    ASSERT_EQ(audio().Records().size(), 1u);
    const AudioRecord& record = audio().Records()[0];
    EXPECT_EQ(record.action, AudioAction::Play);
    EXPECT_EQ(record.clip, "button_click");
    // The source is named by its node's path, here the "UISound" child of "Shell" created in the
    // fixture.
    EXPECT_EQ(record.source, "Shell/UISound");
    EXPECT_FLOAT_EQ(record.volume, 0.5f);
    EXPECT_EQ(record.mode, PlayMode::Once);
    EXPECT_TRUE(record.audible);
    EXPECT_TRUE(source->IsPlaying());

    // The default length is 1 s; the backend knows "win" lasts 3 s.
    world.StepSeconds(0.9);
    EXPECT_TRUE(audio().IsPlaying("button_click"));
    // This brings the total to 1.1 s, just past the default length.
    world.StepSeconds(0.2);
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_TRUE(audio().Playing().empty());

    source->SetClip("win");
    source->Play();
    world.StepSeconds(2.9);
    EXPECT_TRUE(source->IsPlaying());
    world.StepSeconds(0.2);
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_EQ(audio().PlayedClips(), (Strings{"button_click", "win"}));
}

TEST_F(AudioTest, LoopPlaysUntilStoppedAndPlayAgainRestarts) {
    // The fake backend has no file for "background", so this also shows that a silent clip loops.
    source->SetClip("background");
    source->SetLoop(true);
    source->Play();
    world.StepSeconds(30);
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_EQ(audio().Playing().at(0).mode, PlayMode::Loop);

    source->Play();  // restarts: the old voice is stopped first
    ASSERT_EQ(audio().Playing().size(), 1u);
    source->Stop();
    EXPECT_FALSE(source->IsPlaying());
    std::vector<AudioAction> actions;
    for (const AudioRecord& r : audio().Records()) actions.push_back(r.action);
    // The second Play adds a Stop for the old voice before its own entry, which gives two pairs.
    EXPECT_EQ(actions, (std::vector<AudioAction>{AudioAction::Play, AudioAction::Stop,
                                                 AudioAction::Play, AudioAction::Stop}));
    // Stopping what is no longer playing records nothing.
    source->Stop();
    EXPECT_EQ(audio().Records().size(), 4u);
}

TEST_F(AudioTest, ClipWithoutFileIsSilentButRecordedAndTimed) {
    source->SetClip("no_such_file");
    source->Play();
    ASSERT_EQ(audio().Records().size(), 1u);
    EXPECT_FALSE(audio().Records()[0].audible);
    EXPECT_TRUE(audio().WasPlayed("no_such_file"));
    EXPECT_TRUE(source->IsPlaying());
    audio().SetClipLength("no_such_file", 0.25);  // takes effect on the next play
    // Playing again starts a new voice with the 0.25 s length, so 0.3 s is enough to end it.
    source->Play();
    world.StepSeconds(0.3);
    EXPECT_FALSE(source->IsPlaying());
}

TEST_F(AudioTest, OneShotsOverlayAndKeepTheHeldClip) {
    source->SetClip("background");
    source->SetLoop(true);
    source->SetVolume(0.8f);
    source->Play();
    source->PlayOneShot("bet", 0.5f);
    source->PlayOneShot("bet", 0.5f);
    EXPECT_EQ(source->Clip(), "background");
    EXPECT_EQ(audio().PlayCount("bet"), 2);
    EXPECT_EQ(audio().Records()[1].mode, PlayMode::OneShot);
    // The one-shot's own volume is scaled by the source's: 0.8 * 0.5 = 0.4.
    EXPECT_FLOAT_EQ(audio().Records()[1].volume, 0.4f);
    // The loop and both one-shots run together, as the second "bet" does not replace the first.
    EXPECT_EQ(audio().Playing().size(), 3u);
    // Both one-shots pass their 1 s length and end, leaving the loop.
    world.StepSeconds(1.1);
    EXPECT_EQ(audio().Playing().size(), 1u);

    // Stop ends everything the source plays; a direct one-shot has no source.
    source->PlayOneShot("bet");
    audio().PlayOneShot("spin");
    source->Stop();
    ASSERT_EQ(audio().Playing().size(), 1u);
    EXPECT_EQ(audio().Playing()[0].clip, "spin");
    EXPECT_EQ(audio().Playing()[0].source, "");
}

TEST_F(AudioTest, PauseKeepsTheRemainingTime) {
    source->SetClip("button_click");
    source->Play();
    world.StepSeconds(0.5);
    source->Pause();
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_TRUE(source->IsPaused());
    world.StepSeconds(5);
    // A paused voice stays in the list although IsPlaying is false, and the 5 s do not use up its
    // time.
    ASSERT_EQ(audio().Playing().size(), 1u);
    EXPECT_TRUE(audio().Playing()[0].paused);
    source->UnPause();
    EXPECT_TRUE(source->IsPlaying());
    // 0.5 s ran before the pause, so this reaches 0.9 s of 1 s; the next step reaches 1.1 s and
    // ends the clip.
    world.StepSeconds(0.4);
    EXPECT_TRUE(source->IsPlaying());
    world.StepSeconds(0.2);
    EXPECT_FALSE(source->IsPlaying());
}

TEST_F(AudioTest, MutesSilenceTheBackendButNotTheBookkeeping) {
    source->SetClip("background");
    source->SetLoop(true);
    source->SetVolume(0.6f);
    source->Play();
    VoiceId voice = audio().Playing().at(0).id;
    // Finds the newest volume sent for the looping voice. It gives -1 if none was sent, which no
    // expected value matches.
    auto last_volume = [&] {
        float volume = -1;
        for (auto [id, v] : backend.volumes) {
            if (id == voice) volume = v;
        }
        return volume;
    };

    audio().SetMuted(true);
    audio().PlayOneShot("bet");
    EXPECT_TRUE(audio().IsMuted());
    // A voice started while muted reaches the backend with volume 0 instead of being held back.
    EXPECT_FLOAT_EQ(backend.starts.back().volume, 0.0f);
    EXPECT_TRUE(audio().Records().back().muted);
    EXPECT_FALSE(audio().Records().back().audible);
    EXPECT_TRUE(audio().WasPlayed("bet"));
    audio().SetMuted(false);
    // Unmuting sends the source's own volume again, so the mute must not overwrite it.
    EXPECT_FLOAT_EQ(last_volume(), 0.6f);

    source->SetMute(true);
    EXPECT_FLOAT_EQ(last_volume(), 0.0f);
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_TRUE(audio().Playing().at(0).muted);
    source->SetMute(false);
    EXPECT_FLOAT_EQ(last_volume(), 0.6f);
}

TEST_F(AudioTest, DisabledSourcesStopAndCannotPlay) {
    source->SetClip("background");
    source->SetLoop(true);
    source->Play();
    source->GetNode().SetActive(false);
    EXPECT_TRUE(audio().Playing().empty());
    EXPECT_EQ(audio().Records().back().action, AudioAction::Stop);

    LogCapture log;
    source->Play();
    EXPECT_TRUE(log.Contains("cannot play \"background\""));
    // Still 1 from the first Play: the refused one logs a message but adds no play record.
    EXPECT_EQ(audio().PlayCount("background"), 1);

    source->GetNode().SetActive(true);
    source->SetClip("");
    source->Play();  // no clip: nothing plays, nothing is recorded
    EXPECT_EQ(audio().PlayCount(""), 0);
    EXPECT_TRUE(audio().Playing().empty());

    // playOnAwake plays each time the source is enabled.
    source->SetClip("spin");
    source->SetPlayOnAwake(true);
    // The source is already enabled, so it must go off and on again for playOnAwake to act.
    source->SetEnabled(false);
    source->SetEnabled(true);
    EXPECT_TRUE(source->IsPlaying());
}

TEST_F(AudioTest, ClipNamesThatAreNotPlainFileNamesNeverReachTheBackend) {
    struct Case {
        const char* clip;
        bool safe;
    };
    // Spaces, hyphens and single inner dots are accepted. Separators, colons, control characters,
    // a leading dot and a double dot are refused.
    const Case cases[] = {
        {"big_win_1", true}, {"win line-2.v1", true}, {"../secret", false}, {"a/b", false},
        {".hidden", false},  {"a..b", false},         {"c:\\x", false},     {"x\n", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(AudioSystem::IsSafeClipName(c.clip), c.safe) << c.clip;
    }
    LogCapture log;
    // Taken before the call, so the comparison shows that the refused clip caused no Start.
    std::size_t starts = backend.starts.size();
    audio().PlayOneShot("../../etc/passwd");
    EXPECT_EQ(backend.starts.size(), starts);
    EXPECT_TRUE(audio().WasPlayed("../../etc/passwd"));
    EXPECT_TRUE(log.Contains("not a plain file name"));
    // Every character is allowed here; the name is refused for its length of 129.
    EXPECT_FALSE(AudioSystem::IsSafeClipName(std::string(129, 'a')));
}

TEST_F(AudioTest, RecordsKeepOnlyTheNewest) {
    for (std::size_t i = 0; i < AudioSystem::kMaxRecords; ++i)
        audio().Stop(audio().PlayOneShot("bet"));
    // The two bounds do not fix how many old records go at once, only that more than half the
    // limit remains.
    EXPECT_LE(audio().Records().size(), AudioSystem::kMaxRecords);
    EXPECT_GT(audio().Records().size(), AudioSystem::kMaxRecords / 2);
}

}  // namespace
}  // namespace engine
