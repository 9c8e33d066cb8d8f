// The velkora-peer program as scripts start it: port 0, the bound port on the
// first line of its output, serving until SIGTERM.

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "engine/net/BeastHttpClient.h"
#include "tools/peer/Certificates.h"
#include "tools/peer/Pump.h"
#include "tools/peer/Scenario.h"

namespace peer {
namespace {

TEST(PeerProgramTest, PrintsItsPortServesAndStopsOnSigterm) {
    int output[2];
    ASSERT_EQ(pipe(output), 0);
    // The strings are made before the fork, so the child has nothing left to do but rearrange
    // descriptors and exec.
    const std::string scenario = (ScenarioDir() / "demo.json").string();
    // The child gets the certificates that this process trusts through `TrustTestCa`, so the HTTPS
    // request below can verify it.
    const std::string cert_dir = TestCertificates::Built().dir.string();
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        dup2(output[1], STDOUT_FILENO);
        close(output[0]);
        close(output[1]);
        execl(VELKORA_PEER_PROGRAM, VELKORA_PEER_PROGRAM, "--scenario", scenario.c_str(), "--port",
              "0", "--cert-dir", cert_dir.c_str(), static_cast<char*>(nullptr));
        // Reached only when `execl` fails. `_exit` keeps the forked copy from running on through
        // the test program's own exit handlers.
        _exit(127);
    }
    // With the parent's write end closed, a child that dies early gives `fgets` end of file
    // instead of a read that blocks forever.
    close(output[1]);
    FILE* from_child = fdopen(output[0], "r");
    ASSERT_NE(from_child, nullptr);
    char line[32] = {};
    ASSERT_NE(std::fgets(line, sizeof line, from_child), nullptr) << "the program printed no port";
    const int port = std::atoi(line);
    EXPECT_GT(port, 0);

    engine::BeastHttpClient http(TrustTestCa());
    auto country = http.Get("https://127.0.0.1:" + std::to_string(port) + "/country");
    ASSERT_TRUE(PumpUntil([&] { return country->IsDone(); }));
    EXPECT_EQ(country->Text(), "VN\n") << country->Error();

    kill(child, SIGTERM);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // A process killed by the signal would fail here, so the program has to catch SIGTERM and
    // return 0.
    EXPECT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    std::fclose(from_child);
}

}  // namespace
}  // namespace peer
