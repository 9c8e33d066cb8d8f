// The frame report: per-phase figures against the floor, and the table it writes.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "app/FrameReport.h"

namespace velkora {
namespace {

TEST(FrameReportTest, PercentilesAreNearestRanks) {
    struct Case {
        std::vector<double> values;
        double fraction;
        double expected;
    };
    // No value is interpolated. For {4, 1, 3, 2} at 0.5 the rank is 0.5 x 4 = 2, so the second
    // smallest, 2, is returned and not 2.5; for five values 2.5 rounds up to rank 3. An empty list
    // gives 0, and fraction 0 gives the smallest value.
    for (const Case& c :
         {Case{{}, 0.5, 0}, Case{{7}, 0.9, 7}, Case{{4, 1, 3, 2}, 0.5, 2},
          Case{{5, 1, 4, 2, 3}, 0.5, 3}, Case{{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, 0.9, 9},
          Case{{3, 9, 1}, 1.0, 9}, Case{{3, 9, 1}, 0.0, 1}}) {
        EXPECT_DOUBLE_EQ(Percentile(c.values, c.fraction), c.expected) << c.fraction;
    }
}

TEST(FrameReportTest, EachPhaseIsSummedUpAgainstTheFloorAndEveryFrameWritten) {
    FrameReport report;
    const long long whole = 100;
    // The two pixel counts are the redrawn area and the whole screen. A frame is a full redraw
    // when they are equal, so 100 of 100 counts, while 10 and 0 do not.
    report.Add({"Lobby", 1.0, 9.0, 8.0, whole, whole, 50});
    report.Add({"lobby-still", 0.2, 0.3, 0.2, 10, whole, 50});
    report.Add({"lobby-still", 0.4, 0.5, 0.4, 0, whole, 50});
    report.Add({"lobby-still", 0.3, 4.0, 3.0, whole, whole, 50});
    // The arguments are the render floor and the processor floor. For lobby-still the sorted
    // render times are 0.3, 0.5 and 4.0: p50 is rank 2 and p90 is rank 3, which is also the
    // maximum. The ratios are 0.5 / 0.5 = 1.00 and 0.4 / 0.2 = 2.00.
    const std::vector<std::string> lines = report.Summary(0.5, 0.2);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].rfind("Lobby: 1 frames;", 0), 0u) << lines[0];
    EXPECT_NE(lines[0].find("1 full redraws"), std::string::npos) << lines[0];
    EXPECT_EQ(lines[1],
              "lobby-still: 3 frames; update p50 0.30 ms, p90 0.40 ms; render p50 0.50 ms, p90 "
              "4.00 ms, max 4.00 ms; 1 full redraws; floor 0.500 ms; render p50 = 1.00 x floor; "
              "processor: render p50 0.40 ms, floor 0.200 ms, render p50 = 2.00 x floor");

    // The process id keeps test processes running at the same time from sharing a file.
    const std::filesystem::path file = std::filesystem::temp_directory_path() /
                                       ("velkora-frames-" + std::to_string(getpid()) + ".tsv");
    std::string error;
    ASSERT_TRUE(report.Write(file, error)) << error;
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    // The text is already in memory, so the file goes before the comparison and a mismatch leaves
    // nothing behind.
    std::filesystem::remove(file);
    EXPECT_EQ(text.str(),
              "frame\tphase\tupdate_ms\trender_ms\trender_processor_ms\tredrawn_px\tcommands\n"
              "1\tLobby\t1.000\t9.000\t8.000\t100\t50\n"
              "2\tlobby-still\t0.200\t0.300\t0.200\t10\t50\n"
              "3\tlobby-still\t0.400\t0.500\t0.400\t0\t50\n"
              "4\tlobby-still\t0.300\t4.000\t3.000\t100\t50\n");
    // No folder can be made under /proc, even by root, so the write fails for whoever runs the
    // test.
    EXPECT_FALSE(report.Write("/proc/no-such-folder/frames.tsv", error));
    EXPECT_NE(error.find("frames.tsv"), std::string::npos) << error;
}

}  // namespace
}  // namespace velkora
