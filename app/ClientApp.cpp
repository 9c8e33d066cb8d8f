#include "app/ClientApp.h"

#include <algorithm>
#include <chrono>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "app/DemoSignIn.h"
#include "app/FrameReport.h"
#include "app/Script.h"
#include "app/ServerCheck.h"
#include "app/Settings.h"
#include "app/StartupReport.h"
#include "app/TreeDump.h"
#include "cashier/RegisterCashier.h"
#include "chess/ChessTable.h"
#include "core/AppUtils.h"
#include "core/ServerConnection.h"
#include "core/SocketClient.h"
#include "engine/AssetPaths.h"
#include "engine/Audio.h"
#include "engine/ComponentRegistry.h"
#include "engine/Log.h"
#include "engine/SampleControl.h"
#include "engine/SceneLoader.h"
#include "engine/SharedClock.h"
#include "engine/World.h"
#include "engine/net/HttpClient.h"
#include "engine/net/Net.h"
#include "engine/render/FullScreenCopy.h"
#include "engine/render/SdlAudio.h"
#include "engine/render/SdlRenderer.h"
#include "engine/ui/RegisterEffects.h"
#include "engine/ui/RegisterWidgets.h"
#include "lobby/LobbyControl.h"
#include "minigames/RegisterMiniGames.h"
#include "shell/RegisterShell.h"
#include "slots/RegisterSlots.h"
#include "tables/RegisterTables.h"
#include "xocdia/XocDiaControler.h"

namespace velkora {
namespace {

using Clock = std::chrono::steady_clock;

// Headless runs without --frames: enough for the first scene to load (frame
// 1), start (frame 2) and show what its Start set up (frame 3).
constexpr int kDefaultHeadlessFrames = 3;
// How long a headless run waits past its frames for --check-server to end.
constexpr double kCheckGraceSeconds = 30.0;
// On a shared frame clock: how much frame time a wait-until runs in real time
// once one of the peer's timed pushes is due, so the push has time to come.
constexpr double kPushArrivalSeconds = 0.25;

}  // namespace

void RegisterClientComponents() {
    engine::ComponentRegistry& registry = engine::ComponentRegistry::Global();
    engine::RegisterEngineComponents(registry);
    engine::RegisterEffectComponents(registry);
    engine::RegisterSampleComponents(registry);
    shell::RegisterShellComponents(registry);
    lobby::RegisterLobbyComponents(registry);
    tables::RegisterTableComponents(registry);
    cashier::RegisterCashierComponents(registry);
    chess::RegisterChessComponents(registry);
    xocdia::RegisterXocDiaComponents(registry);
    minigames::RegisterMiniGameComponents(registry);
    slots::RegisterSlotComponents(registry);
}

int RunClient(const AppOptions& options) {
    std::optional<StartupReport> startup;
    if (options.startup_report) startup.emplace(Clock::now());
    LoadedSettings loaded;
    std::string error;
    if (!LoadDeploymentSettings(options.settings_file, loaded, error)) {
        engine::Log::Error(error);
        return 2;
    }
    for (const std::string& warning : loaded.warnings) {
        engine::Log::Warning("Settings file " + loaded.source.string() + ": " + warning);
    }
    engine::Log::Info(loaded.source.empty() ? "Deployment settings: the defaults (no settings file)"
                                            : "Deployment settings from " + loaded.source.string());
    const DeploymentSettings& settings = loaded.settings;
    ApplyDeploymentSettings(settings);

    Script script;
    if (options.script && !LoadScript(*options.script, script, error)) {
        engine::Log::Error(error);
        return 2;
    }

    if (options.assets_dir) engine::SetAssetsDirectory(*options.assets_dir);
    RegisterClientComponents();

    int exit_code = 0;
    {
        engine::World world;
        world.GetTime().SetTargetFrameRate(options.fps);
        engine::SceneLoader().Install(world);
        DemoSignIn::Install(world, settings.demo_account, settings.demo_password);

        engine::SdlRendererOptions render_options;
        render_options.headless = options.headless;
        render_options.width = options.width;
        render_options.height = options.height;
        engine::SdlRenderer renderer(render_options);
        if (!renderer.Open()) {
            engine::Log::Error(renderer.Problem());
            engine::Net::Shutdown();
            return options.headless ? 1 : 4;
        }
        renderer.Attach(world);
        if (options.full_redraw) renderer.SetPartialRedraw(false);
        std::optional<FrameReport> frame_report;
        if (options.frame_report) frame_report.emplace();
        // A window plays sound; a headless run stays silent (the audio system
        // still records every clip).
        if (!options.headless) {
            world.Audio().SetBackend(std::make_unique<engine::SdlAudioBackend>());
        }

        std::unique_ptr<ServerCheck> check;
        if (options.check_server) {
            check = std::make_unique<ServerCheck>(settings);
            check->Start();
        }

        // A later scene that cannot be built leaves the previous one on screen
        // (the shell shows its error dialog); a headless run ends there with
        // an error status, so scripts and CI notice.
        std::optional<std::string> failed_scene;
        world.SceneLoadFailed.Add([&failed_scene](const std::string& name) {
            if (!failed_scene) failed_scene = name;
        });

        std::unique_ptr<ScriptRunner> runner;
        if (options.script) {
            runner = std::make_unique<ScriptRunner>(
                std::move(script), world,
                ScriptRunner::Outputs{[&renderer](const std::filesystem::path& file) {
                                          return renderer.SaveScreenshot(file);
                                      },
                                      &std::cout,
                                      [] {
                                          const auto& link = core::AppUtils::Connection;
                                          return link && link->GetSocket().AwaitsReply();
                                      }});
        }
        // A headless script runs on the fixed frame clock, so it replays the same way.
        const bool fixed_step = options.fixed_step || (runner && renderer.IsHeadless());
        // Its pixels are seen only in its screenshots: a frame is drawn when
        // one is taken (unless every frame is measured).
        if (runner && renderer.IsHeadless() && !frame_report) renderer.SetDrawOnDemand(true);
        // --frame-clock: the local peer's timed pushes follow this run's frame
        // clock, so a wait-until needs real time only while the network is
        // busy (a download, the connection opening, an answer owed to a frame
        // the peer has not read yet) or a push has just fallen due. The peer
        // answers on receipt or not at all: an answer still owed once it has
        // read every frame sent is not worth waiting for in real time.
        engine::SharedClock shared_clock;
        if (options.frame_clock && runner && fixed_step && renderer.IsHeadless()) {
            if (!shared_clock.Open(*options.frame_clock, error)) {
                engine::Log::Error(error);
                world.SetRenderer(nullptr);
                engine::Net::Shutdown();
                return 1;
            }
        } else if (options.frame_clock) {
            engine::Log::Warning("--frame-clock is for a headless --script run; it is ignored");
        }
        double push_wait_until = -1;  // frame time up to which a due push is waited for
        const core::SocketClient* last_socket = nullptr;
        std::uint64_t last_sent = 0;   // frames last_socket had sent by the last frame
        std::uint64_t frames_out = 0;  // frames sent on every connection so far
        const auto network_busy = [&] {
            const auto& link = core::AppUtils::Connection;
            if (engine::HttpTransfer::RunningCount() > 0) return true;
            if (!link) return false;
            const core::SocketClient& socket = link->GetSocket();
            return !socket.IsConnected() || (socket.AwaitsReply() && shared_clock.Handled() < frames_out);
        };

        world.LoadScene(options.scene);
        // 0: no limit (a window runs until it is closed, a script until it ends).
        const int frame_limit = options.frames
                                    ? *options.frames
                                    : (options.headless && !runner ? kDefaultHeadlessFrames : 0);
        const auto frame_time = std::chrono::duration_cast<Clock::duration>(
            std::chrono::duration<double>(1.0 / options.fps));
        auto previous = Clock::now();
        auto next_frame = previous;
        int frames = 0;
        std::optional<Clock::time_point> grace_end;
        while (true) {
            if (!renderer.PumpEvents(world)) break;
            const bool last_of_limit = frame_limit > 0 && frames + 1 == frame_limit;
            if (last_of_limit && options.screenshot && !renderer.IsHeadless()) {
                renderer.SaveScreenshot(*options.screenshot);
            }
            const auto now = Clock::now();
            const float delta = fixed_step ? 1.0f / static_cast<float>(options.fps)
                                           : std::chrono::duration<float>(now - previous).count();
            previous = now;
            std::string phase;
            if (frame_report) phase = runner && !runner->ReportName().empty() ? runner->ReportName()
                                                                              : world.ActiveSceneName();
            world.Step(delta);
            ++frames;
            if (shared_clock.IsOpen()) {
                const double now_seconds = world.GetTime().RealTime();
                shared_clock.PublishTime(now_seconds);
                if (shared_clock.NextDue() <= now_seconds) {
                    push_wait_until = now_seconds + kPushArrivalSeconds;
                }
                // The peer times the pushes that answer a frame only once that
                // frame reaches it: after a frame goes out, wait in real time as
                // for a due push, so that the answer's timing is known before
                // frame time runs on.
                if (const auto& link = core::AppUtils::Connection) {
                    const core::SocketClient& socket = link->GetSocket();
                    const std::uint64_t sent = socket.SentCount();
                    // A new connection counts from zero.
                    const std::uint64_t before = &socket == last_socket && sent >= last_sent ? last_sent : 0;
                    if (sent != before) push_wait_until = now_seconds + kPushArrivalSeconds;
                    frames_out += sent - before;
                    last_socket = &socket;
                    last_sent = sent;
                }
            }
            if (frame_report) {
                const double step_ms =
                    std::chrono::duration<double, std::milli>(Clock::now() - now).count();
                const engine::Vec2 output = renderer.OutputSize();
                frame_report->Add({std::move(phase), std::max(0.0, step_ms - renderer.LastRenderMilliseconds()),
                                   renderer.LastRenderMilliseconds(),
                                   renderer.LastRenderProcessorMilliseconds(), renderer.LastRedrawnPixels(),
                                   static_cast<long long>(output.x) * static_cast<long long>(output.y),
                                   renderer.LastFrame().Size()});
            }
            if (frames == 1 && world.ActiveSceneName() != options.scene) {
                engine::Log::Error("The first scene \"" + options.scene +
                                   "\" did not load; see the lines above, and check "
                                   "--scene and the assets folder (" +
                                   engine::AssetsDirectory().string() + ")");
                exit_code = 1;
                break;
            }
            if (failed_scene && renderer.IsHeadless()) {
                engine::Log::Error("The scene \"" + *failed_scene +
                                   "\" did not load; see the lines above. The headless run "
                                   "ends here");
                exit_code = 1;
                break;
            }
            // A failed server check ends the run at once: there is nothing to
            // wait for, and its reason has been logged.
            if (check && check->Done() && !check->Succeeded()) {
                engine::Log::Error("The run ends: the server check failed (exit status 3)");
                exit_code = 3;
                break;
            }
            if (runner) runner->Advance(delta);
            if (startup) {
                startup->Check(frames);
                if (startup->Done()) break;
            }
            const bool limit_reached = frame_limit > 0 && frames >= frame_limit;
            if (runner && runner->Done() && runner->Failed()) break;
            if (limit_reached || (runner && runner->Done())) {
                // A start-up check still running gets a little more time.
                if (!check || check->Done()) break;
                if (!grace_end) {
                    grace_end =
                        Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                           std::chrono::duration<double>(kCheckGraceSeconds));
                }
                if (Clock::now() >= *grace_end) break;
            }
            const bool waiting_outside = runner && runner->WaitingForOutside() &&
                                         (!shared_clock.IsOpen() || network_busy() ||
                                          world.GetTime().RealTime() < push_wait_until);
            const bool paced = !fixed_step || !renderer.IsHeadless() || waiting_outside ||
                               (check && !check->Done() && grace_end);
            if (paced) {
                next_frame += frame_time;
                const auto after = Clock::now();
                if (next_frame < after - frame_time)
                    next_frame = after;  // fell behind: no catch-up burst
                std::this_thread::sleep_until(next_frame);
            } else {
                next_frame = Clock::now();
            }
        }

        if (exit_code == 0 && runner && !runner->Done() && frame_limit > 0 &&
            frames >= frame_limit) {
            engine::Log::Error("Script " + options.script->string() + " did not end within " +
                               std::to_string(frame_limit) + " frames (--frames)");
            exit_code = 5;
        }
        if (runner && runner->Failed()) {
            std::string lines;
            for (const std::string& failure : runner->Failures()) lines += "\n  " + failure;
            engine::Log::Error("Script " + options.script->string() + " failed:" + lines);
            if (exit_code == 0) exit_code = 5;
        }
        if (exit_code == 0 && options.screenshot && !renderer.IsHeadless() &&
            !(frame_limit > 0 && frames >= frame_limit)) {
            // The window was closed before the frame limit: capture what it showed last.
            renderer.SaveScreenshot(*options.screenshot);
            renderer.Render(world);
        }
        if (exit_code == 0 && options.screenshot && renderer.IsHeadless()) {
            if (renderer.SaveScreenshot(*options.screenshot)) {
                engine::Log::Info("Screenshot written to " + options.screenshot->string());
            } else {
                engine::Log::Error(renderer.Problem());
                exit_code = 1;
            }
        }
        if (frame_report) {
            const engine::Vec2 output = renderer.OutputSize();
            engine::FullScreenCopy floor(static_cast<int>(output.x), static_cast<int>(output.y));
            const engine::FullScreenCopy::Times floor_times = floor.Median(41);
            if (!floor.Ready()) engine::Log::Warning(floor.Problem() + "; the frame report has no floor");
            for (const std::string& line :
                 frame_report->Summary(floor_times.wall_ms, floor_times.processor_ms)) {
                engine::Log::Info("Frame report: " + line);
            }
            if (frame_report->Write(*options.frame_report, error)) {
                engine::Log::Info("Frame report written to " + options.frame_report->string());
            } else {
                engine::Log::Error(error);
                if (exit_code == 0) exit_code = 1;
            }
        }
        if (options.dump_tree) DumpTree(world, std::cout);
        if (exit_code == 0 && check && !check->Succeeded()) {
            if (!check->Done()) engine::Log::Error("Server check failed: it did not end in time");
            exit_code = 3;
        }
        check.reset();
        world.SetRenderer(nullptr);
    }
    // The server link ends with the run, before the program's statics go:
    // a socket still open would go on posting its frames from the network
    // thread into the main thread's inbox while that is being destroyed.
    core::AppUtils::Connection.reset();
    core::AppUtils::Connected = false;
    engine::Net::Shutdown();
    return exit_code;
}

}  // namespace velkora
