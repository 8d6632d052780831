// The headless executable as a whole process, as a player of `velmor --headless` and the soak start it:
// a fresh data folder, a fixed seed, the stand-in player playing again after each crash, timed from the
// start of the process to its exit (loading, the first frames and the exit included).
//
// BM_HeadlessProcess1800s: 108,000 frames, 1800 simulated seconds: simulated seconds per wall second of
// the whole process, and its peak resident memory (the kernel's high-water mark, code pages included).
// BM_HeadlessProcess600Frames: the first 600 frames alone, by which the peak is reached: the wall time
// of a start and the peak memory of a short run.
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "velmor_source_dir.h"

namespace {

// The executable beside this benchmark's own (both are built into the release folder).
std::string gameExecutable() {
    std::error_code ec;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) return {};
    return (self.parent_path() / "velmor").string();
}

struct ProcessRun {
    bool ok = false;
    double wallSeconds = 0.0;
    double peakResidentMb = 0.0;
};

// Starts the game with a data folder of its own under the temp folder, removed afterwards.
ProcessRun runHeadless(int frames) {
    ProcessRun out;
    const std::string exe = gameExecutable();
    std::string data = (std::filesystem::temp_directory_path() / "velmor-process-XXXXXX").string();
    if (exe.empty() || ::mkdtemp(data.data()) == nullptr) return out;
    const std::string content = std::string(VELMOR_SOURCE_DIR) + "/content";
    const std::string frameText = std::to_string(frames);
    const auto t0 = std::chrono::steady_clock::now();
    const pid_t pid = ::fork();
    if (pid == 0) {
        const int null = ::open("/dev/null", O_WRONLY);
        if (null >= 0) {
            ::dup2(null, STDOUT_FILENO);
            ::dup2(null, STDERR_FILENO);
        }
        ::setenv("VELMOR_DATA", data.c_str(), 1);
        ::execl(exe.c_str(), exe.c_str(), "--headless", "--frames", frameText.c_str(), "--runs", "1000",
                "--seed", "7", "--content", content.c_str(), static_cast<char*>(nullptr));
        std::_Exit(127);
    }
    int status = 0;
    rusage usage{};
    const bool waited = pid > 0 && ::wait4(pid, &status, 0, &usage) == pid;
    const auto t1 = std::chrono::steady_clock::now();
    std::error_code ec;
    std::filesystem::remove_all(data, ec);
    out.ok = waited && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    out.wallSeconds = std::chrono::duration<double>(t1 - t0).count();
    out.peakResidentMb = static_cast<double>(usage.ru_maxrss) / 1024.0;  // ru_maxrss is in kB
    return out;
}

void playProcess(benchmark::State& state, int frames) {
    ProcessRun run;
    for (auto _ : state) {
        run = runHeadless(frames);
        if (!run.ok) {
            state.SkipWithError("the headless game did not run to its end");
            return;
        }
        state.SetIterationTime(run.wallSeconds);
    }
    state.counters["sim_s_per_wall_s"] = frames / 60.0 / run.wallSeconds;
    state.counters["wall_ms"] = run.wallSeconds * 1e3;
    state.counters["peak_rss_mb"] = run.peakResidentMb;
}

void BM_HeadlessProcess1800s(benchmark::State& state) {
    playProcess(state, 108000);
}
BENCHMARK(BM_HeadlessProcess1800s)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_HeadlessProcess600Frames(benchmark::State& state) {
    playProcess(state, 600);
}
BENCHMARK(BM_HeadlessProcess600Frames)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
