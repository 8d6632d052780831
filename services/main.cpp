// velmor-services: the game's online services on this machine (127.0.0.1 only), for playing against
// with `velmor --online local` (scripts/services starts it, scripts/play uses it). Runs until SIGTERM or
// SIGINT; one per data folder.
//   velmor-services [--data DIR] [--content DIR] [--port N] [--reset] [--store-simulator]
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <filesystem>
#include <string>
#include <thread>

#include "engine/platform/Application.h"
#include "services/Services.h"

namespace {

// volatile sig_atomic_t is a type that a signal handler may write while the main loop reads it.
// The handler does nothing else; printing and shutting down happen in main.
volatile std::sig_atomic_t gStop = 0;
void onStop(int) {
    gStop = 1;
}

const char* kUsage =
    "usage: velmor-services [OPTION]...\n"
    "The game's online services on 127.0.0.1: the web API and content server (HTTPS), the room server\n"
    "with the race logic (TLS) and the messaging server, with their state in a SQLite database. The game\n"
    "plays against them with `velmor --online local`. Runs until stopped (SIGTERM, Ctrl-C).\n"
    "\nOptions:\n"
    "  --data DIR      keeps the database, the certificate and endpoints.json in DIR. Default:\n"
    "                  VELMOR_SERVICES, else $XDG_DATA_HOME/velmor-services, else\n"
    "                  ~/.local/share/velmor-services.\n"
    "  --content DIR   the game's content (bundles, pictures, build keys). Default: as the game's.\n"
    "  --port N        the web API's port (0: any free one). Default: 17480. The other servers take\n"
    "                  free ports; endpoints.json names them all.\n"
    "  --reset         empties the database (players, scores, friends, mail, notices, rooms) first.\n"
    "  --store-simulator  pays the desktop game's purchases at the services' store simulator\n"
    "                  (`velmor --store pay`): each order of the game's purchase ledger once. Without\n"
    "                  it no purchase is paid there.\n"
    "  --help          prints this help.\n"
    "\nExit codes: 0 stopped, 1 could not start, 2 bad option, 3 already running on that data folder.\n";

// The first variable that is set and not empty wins. XDG_DATA_HOME=/srv/data gives
// /srv/data/velmor-services; with no HOME either, the folder lies under /tmp.
std::string defaultDataDir() {
    if (const char* v = std::getenv("VELMOR_SERVICES"); v && *v) return v;
    if (const char* x = std::getenv("XDG_DATA_HOME"); x && *x) return std::string(x) + "/velmor-services";
    const char* home = std::getenv("HOME");
    return std::string(home && *home ? home : "/tmp") + "/.local/share/velmor-services";
}

}  // namespace

int main(int argc, char** argv) {
    services::Services::Options options;
    // Set before the options are read, so --port can replace it, also with 0.
    options.webPort = 17480;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        // Takes the next argument as the option's value and advances i past it, so the loop does
        // not read it as an option. When none is left, the program ends with code 2.
        auto value = [&](const char* what) -> const char* {
            if (i + 1 >= argc) {
                std::fprintf(stderr, "velmor-services: %s needs %s\n", a.c_str(), what);
                std::exit(2);
            }
            return argv[++i];
        };
        if (a == "--help" || a == "-h") {
            std::fputs(kUsage, stdout);
            return 0;
        } else if (a == "--data") {
            options.dataDir = value("a folder");
        } else if (a == "--content") {
            eng::Application::setContentPath(value("a folder"));
        } else if (a == "--port") {
            const std::string v = value("a port");
            char* end = nullptr;
            const long port = std::strtol(v.c_str(), &end, 10);
            // An empty text needs its own test, because strtol then leaves end at the terminator
            // as if all had been read. "80x" stops at the x, and 70000 fails the range, as does a
            // number too large for long, which strtol clamps.
            if (v.empty() || *end != '\0' || port < 0 || port > 65535) {
                std::fprintf(stderr, "velmor-services: --port needs a number from 0 to 65535\n");
                return 2;
            }
            options.webPort = static_cast<std::uint16_t>(port);
        } else if (a == "--reset") {
            options.reset = true;
        } else if (a == "--store-simulator") {
            options.storeSimulator = true;
        } else {
            std::fprintf(stderr, "velmor-services: unknown option %s (--help lists them)\n", a.c_str());
            return 2;
        }
    }
    // Looked up only after the loop, so --data takes precedence over the environment.
    if (options.dataDir.empty()) options.dataDir = defaultDataDir();
    // Read after the loop, so that a path given with --content is already in place.
    options.contentDir = eng::Application::contentPath();
    // Installed before the servers start: a signal during start-up is remembered in gStop, and the
    // wait loop then ends at its first check.
    std::signal(SIGTERM, onStop);
    std::signal(SIGINT, onStop);
    std::signal(SIGPIPE, SIG_IGN);

    // One per data folder: two would write one database and one endpoints file over each other.
    std::error_code ec;
    // An error is not looked at here; without the folder, opening the lock file below fails.
    std::filesystem::create_directories(options.dataDir, ec);
    const std::string lock = options.dataDir + "/.lock";
    // The descriptor stays open until the process ends, for the lock lives as long as it does. The
    // kernel drops the lock even after a crash, so a .lock file left behind blocks nobody.
    const int fd = ::open(lock.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    // LOCK_NB makes a second instance fail at once instead of waiting for the first to end.
    if (fd < 0 || ::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        std::fprintf(stderr, "velmor-services: already running on the data folder %s\n",
                     options.dataDir.c_str());
        return 3;
    }
    try {
        // Lives inside the try block, so a failed start is reported with code 1, and after a stop
        // signal the services are destroyed before main returns.
        services::Services running(options);
        std::printf("velmor-services: web API and content %s, rooms %s (TLS), messaging %s; data %s\n",
                    running.webUrl().c_str(), running.roomAddress().c_str(), running.imAddress().c_str(),
                    options.dataDir.c_str());
        // Output to a pipe or a file is buffered in full, so without this a script waiting for the
        // addresses would not see them while the program runs.
        std::fflush(stdout);
        while (!gStop) std::this_thread::sleep_for(std::chrono::milliseconds(50));
        std::printf("velmor-services: stopped\n");
    } catch (const std::exception& e) {
        std::fprintf(stderr, "velmor-services: %s\n", e.what());
        return 1;
    }
    return 0;
}
