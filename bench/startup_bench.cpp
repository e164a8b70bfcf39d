// Whole-process start-up as a user meets it: exec to the first painted frame,
// for the real wakefin and for the floor program, run alternately, offscreen
// unless QT_QPA_PLATFORM names another platform (xcb on a display).
// Prints min and median CPU and wall time, the ratios (also run by run), and
// peak memory.
//   startup_bench <wakefin> <startup_floor> [runs]
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

struct Sample {
    double cpuMs;
    double wallMs;
    long peakKb;
};

Sample RunOnce(const std::vector<std::string>& command) {
    const auto start = std::chrono::steady_clock::now();
    const pid_t child = fork();
    if (child == 0) {
        std::vector<char*> argv;
        for (const std::string& arg : command) {
            argv.push_back(const_cast<char*>(arg.c_str()));
        }
        argv.push_back(nullptr);
        execv(argv[0], argv.data());
        _exit(127);
    }
    int status = 0;
    rusage usage{};
    wait4(child, &status, 0, &usage);
    const auto end = std::chrono::steady_clock::now();
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "%s failed (status %d)\n", command[0].c_str(), status);
        std::exit(1);
    }
    auto ms = [](timeval t) { return t.tv_sec * 1e3 + t.tv_usec / 1e3; };
    return {ms(usage.ru_utime) + ms(usage.ru_stime),
            std::chrono::duration<double, std::milli>(end - start).count(), usage.ru_maxrss};
}

struct Summary {
    double min;
    double median;
};

Summary Summarise(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return {values.front(), values[values.size() / 2]};
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s <wakefin> <startup_floor> [runs]\n", argv[0]);
        return 2;
    }
    // Forty-one pairs, about five seconds: with fewer, a spell of the host
    // running slow on one side's runs moves the median ratio by a tenth.
    const int runs = argc > 3 ? std::atoi(argv[3]) : 41;
    if (runs < 1) {
        std::fprintf(stderr, "runs must be a whole number above 0\n");
        return 2;
    }
    // Offscreen unless another platform is asked for (xcb on a display).
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    // On Wayland the floor leaves out the toolkit's title bar, as wakefin
    // does (it draws its own).
    setenv("QT_WAYLAND_DISABLE_WINDOWDECORATION", "1", 0);
    const char* platform = std::getenv("QT_QPA_PLATFORM");
    const std::vector<std::string> wakefin{argv[1], "--quit-after-first-frame"};
    const std::vector<std::string> floor{argv[2]};
    RunOnce(wakefin); // both warm in the page cache
    RunOnce(floor);
    std::vector<Sample> ours, bare;
    for (int i = 0; i < runs; ++i) {
        // Each goes first in every other pair.
        if (i % 2 == 0) {
            ours.push_back(RunOnce(wakefin));
            bare.push_back(RunOnce(floor));
        } else {
            bare.push_back(RunOnce(floor));
            ours.push_back(RunOnce(wakefin));
        }
    }
    auto column = [](const std::vector<Sample>& samples, double Sample::*field) {
        std::vector<double> values;
        for (const Sample& s : samples) {
            values.push_back(s.*field);
        }
        return Summarise(values);
    };
    const Summary oursCpu = column(ours, &Sample::cpuMs), bareCpu = column(bare, &Sample::cpuMs);
    const Summary oursWall = column(ours, &Sample::wallMs),
                  bareWall = column(bare, &Sample::wallMs);
    long oursPeak = 0, barePeak = 0;
    for (int i = 0; i < runs; ++i) {
        oursPeak = std::max(oursPeak, ours[static_cast<std::size_t>(i)].peakKb);
        barePeak = std::max(barePeak, bare[static_cast<std::size_t>(i)].peakKb);
    }
    const char* scale = std::getenv("QT_SCALE_FACTOR");
    std::printf("exec to first frame, %d runs each, platform %s, scale %s (bench built as %s)\n",
                runs, platform, scale != nullptr ? scale : "1", WAKEFIN_BENCHMARK_BUILD);
    std::printf("  cpu   wakefin min %.1f median %.1f ms | floor min %.1f median %.1f ms | "
                "ratio of medians %.2f\n",
                oursCpu.min, oursCpu.median, bareCpu.min, bareCpu.median,
                oursCpu.median / bareCpu.median);
    // The two runs of a pair are a tenth of a second apart: a change of the
    // machine's speed, which can last seconds, mostly falls on both. The
    // goal is judged here; the ratio of medians above moves by a tenth or
    // more when such a change falls on one program's half of the runs.
    std::vector<double> pairRatios;
    for (int i = 0; i < runs; ++i) {
        const auto at = static_cast<std::size_t>(i);
        pairRatios.push_back(ours[at].cpuMs / bare[at].cpuMs);
    }
    std::sort(pairRatios.begin(), pairRatios.end());
    std::printf("  cpu   run by run: median ratio %.2f (goal <= 1.03), middle 80%% %.2f-%.2f\n",
                pairRatios[pairRatios.size() / 2], pairRatios[pairRatios.size() / 10],
                pairRatios[pairRatios.size() * 9 / 10]);
    std::printf("  wall  wakefin min %.1f median %.1f ms | floor min %.1f median %.1f ms | "
                "ratio of medians %.2f\n",
                oursWall.min, oursWall.median, bareWall.min, bareWall.median,
                oursWall.median / bareWall.median);
    std::printf("  peak memory wakefin %ld KB | floor %ld KB | ratio %.2f (goal <= 1.10)\n",
                oursPeak, barePeak, static_cast<double>(oursPeak) / static_cast<double>(barePeak));
    return 0;
}
