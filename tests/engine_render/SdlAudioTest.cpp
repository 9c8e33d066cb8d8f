/*
 * Plays sounds through SdlAudioBackend from a scratch folder that holds one half-second silent WAV
 * and one file that is not a sound. The fixture selects SDL's dummy driver and writes both files
 * before each test, then removes the folder. Two tests go through a World, whose stepped time
 * decides when a voice ends; the third calls the backend directly with voice ids of its own.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include "engine/Audio.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "engine/render/SdlAudio.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Low byte first, as WAV files need, whatever the byte order of the machine.
void Put16(std::ofstream& out, std::uint16_t v) {
    out.put(char(v & 0xff)).put(char(v >> 8));
}
void Put32(std::ofstream& out, std::uint32_t v) {
    Put16(out, std::uint16_t(v & 0xffff));
    Put16(out, std::uint16_t(v >> 16));
}

// A mono 16-bit PCM file of silence.
void WriteWav(const fs::path& path, int rate, double seconds) {
    // 22050 Hz for 0.5 s gives 11025 samples, and so 22050 bytes of data at two bytes each.
    std::uint32_t samples = std::uint32_t(rate * seconds);
    std::ofstream out(path, std::ios::binary);
    out.write("RIFF", 4);
    // This size counts what follows it: 4 bytes for "WAVE", 24 for the format chunk and 8 for the
    // data chunk's header make 36, plus the samples.
    Put32(out, 36 + samples * 2);
    out.write("WAVEfmt ", 8);
    Put32(out, 16);
    Put16(out, 1);  // PCM
    Put16(out, 1);  // mono
    Put32(out, std::uint32_t(rate));
    // Bytes a second: the rate times the 2 bytes of a mono 16-bit sample.
    Put32(out, std::uint32_t(rate * 2));
    Put16(out, 2);
    Put16(out, 16);
    out.write("data", 4);
    Put32(out, samples * 2);
    std::vector<char> zeros(samples * 2, 0);
    out.write(zeros.data(), std::streamsize(zeros.size()));
}

class SdlAudioTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // No sound card is needed: the dummy driver consumes the output.
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        // The process id and the test's name keep tests that run at the same time from deleting
        // each other's files.
        folder = fs::temp_directory_path() /
                 ("velkora-sounds-" + std::to_string(getpid()) + "-" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(folder);
        WriteWav(folder / "card_drop.wav", 22050, 0.5);
        { std::ofstream(folder / "broken.wav") << "not a sound"; }
    }
    void TearDown() override { fs::remove_all(folder); }
    fs::path folder;
};

TEST_F(SdlAudioTest, PlaysFilesAndTimesThemByTheirLength) {
    World world;
    auto backend = std::make_unique<SdlAudioBackend>(folder);
    ASSERT_TRUE(backend->DeviceOpen());
    // The backend belongs to the world from here on and `backend` is null, so the device is
    // checked before the move.
    world.Audio().SetBackend(std::move(backend));

    VoiceId voice = world.Audio().PlayOneShot("card_drop");
    EXPECT_TRUE(world.Audio().Records().back().audible);
    EXPECT_NEAR(world.Audio().ClipLength("card_drop"), 0.5, 0.01);
    // 0.4 s is short of the clip's 0.5 s; the next step makes 0.6 s and passes its end.
    world.StepSeconds(0.4);
    EXPECT_TRUE(world.Audio().IsPlaying(voice));
    world.StepSeconds(0.2);
    EXPECT_FALSE(world.Audio().IsPlaying(voice));
}

TEST_F(SdlAudioTest, MissingAndBrokenFilesAreSilentButStillPlay) {
    World world;
    // Must exist before the clips are played, since the log lines checked below are written during
    // the loop.
    LogCapture log;
    world.Audio().SetBackend(std::make_unique<SdlAudioBackend>(folder));
    // "win" has no file and comes twice, so the second round shows whether the failed lookup is
    // remembered.
    for (const char* clip : {"win", "broken", "win"}) {
        VoiceId voice = world.Audio().PlayOneShot(clip);
        EXPECT_TRUE(world.Audio().IsPlaying(voice)) << clip;
        EXPECT_FALSE(world.Audio().Records().back().audible) << clip;
    }
    EXPECT_TRUE(log.Contains("could not be loaded"));
    // A missing file is looked for once.
    const std::string& text = log.Text();
    std::size_t first = text.find("No sound file for the clip \"win\"");
    ASSERT_NE(first, std::string::npos);
    EXPECT_EQ(text.find("No sound file for the clip \"win\"", first + 1), std::string::npos);
    // With no file to measure, the default length is what gives a silent clip its duration.
    EXPECT_DOUBLE_EQ(world.Audio().ClipLength("win"), world.Audio().DefaultClipLength());
}

TEST_F(SdlAudioTest, StoppingAndChangingEndedVoicesIsHarmless) {
    SdlAudioBackend backend(folder);
    ASSERT_TRUE(backend.DeviceOpen());
    VoiceStart start{1, "card_drop", 1.0f, true, 1.0f};
    ASSERT_TRUE(backend.Start(start));
    backend.Pause(1);
    backend.Resume(1);
    backend.SetVolume(1, 0.5f);
    backend.Stop(1);
    // The voice has already been stopped here, and 99 below was never started; calls with either
    // id must do nothing.
    backend.Stop(1);
    backend.SetVolume(1, 0.5f);
    backend.Stop(99);
    // Names that leave the folder are never opened.
    EXPECT_FALSE(backend.Start(VoiceStart{2, "../card_drop", 1.0f, false, 1.0f}));
}

}  // namespace
}  // namespace engine
