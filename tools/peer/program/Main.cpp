// velkora-peer: serves a scenario as the game server and its HTTPS files on
// loopback until it is stopped (SIGINT or SIGTERM).
//
//   velkora-peer --scenario FILE [--port N] [--cert-dir DIR] [--plain]
//                [--frame-clock FILE]
//
// --frame-clock: the scenario's waits follow the frame clock a scripted
// client publishes in FILE (velkora --frame-clock FILE), not the wall clock.
//
// The first line on standard output is the bound port, so a script can start
// it with port 0 and read where it listens.

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>
#include <string_view>

#include "tools/peer/Certificates.h"
#include "tools/peer/Peer.h"
#include "tools/peer/Scenario.h"

namespace {

int Usage(const char* problem) {
    std::fprintf(stderr,
                 "velkora-peer: %s\n"
                 "usage: velkora-peer --scenario FILE [--port N] [--cert-dir DIR] [--plain]\n"
                 "                    [--frame-clock FILE]\n",
                 problem);
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    std::string scenario_file;
    std::string cert_dir;
    peer::PeerOptions options;
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        const bool has_value = i + 1 < argc;
        if (argument == "--scenario" && has_value) {
            scenario_file = argv[++i];
        } else if (argument == "--port" && has_value) {
            char* end = nullptr;
            const long port = std::strtol(argv[++i], &end, 10);
            if (*end != '\0' || port < 0 || port > 65535) return Usage("the port is 0 to 65535");
            options.port = static_cast<std::uint16_t>(port);
        } else if (argument == "--cert-dir" && has_value) {
            cert_dir = argv[++i];
        } else if (argument == "--plain") {
            options.tls = false;
        } else if (argument == "--frame-clock" && has_value) {
            options.clock = peer::PeerOptions::Clock::Followed;
            options.clock_file = argv[++i];
        } else {
            return Usage(("unknown argument " + std::string(argument)).c_str());
        }
    }
    if (scenario_file.empty()) return Usage("--scenario is required");
    if (!cert_dir.empty()) {
        const auto certificates = peer::TestCertificates::In(cert_dir);
        options.cert_file = certificates.server_cert.string();
        options.key_file = certificates.server_key.string();
    }

    // Block the stop signals before any thread starts, so that only the
    // sigwait below receives them.
    sigset_t stop_signals;
    sigemptyset(&stop_signals);
    sigaddset(&stop_signals, SIGINT);
    sigaddset(&stop_signals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stop_signals, nullptr);

    try {
        peer::Peer server(peer::Scenario::FromFile(scenario_file), options);
        server.Start();
        std::printf("%u\n", static_cast<unsigned>(server.Port()));
        std::fflush(stdout);
        std::fprintf(stderr, "velkora-peer: serving %s on %s\n", scenario_file.c_str(),
                     server.WebSocketUrl().c_str());
        int received = 0;
        sigwait(&stop_signals, &received);
        server.Stop();
        std::fprintf(stderr, "velkora-peer: stopped after %zu frame(s)\n", server.Frames().size());
    } catch (const std::exception& failure) {
        std::fprintf(stderr, "velkora-peer: %s\n", failure.what());
        return 1;
    }
    return 0;
}
