/*
 * Brings up the local services in one constructor and holds them until the destructor. The data
 * folder and certificate come first, then the store, the message server, the room server with its
 * TLS relay, the web server, and last the game API, which is built on the web server and the
 * store. The servers find each other through callbacks that capture the Services object, and
 * through addresses read from servers already started, so the order of construction matters. The
 * endpoints file brackets the run: an old one goes first, the new one is written last, and the
 * destructor removes it.
 */
#include "services/Services.h"

#include <fcntl.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "data/store/BuildKeys.h"
#include "engine/platform/FileRead.h"
#include "services/GameApi.h"
#include "services/HttpServer.h"
#include "services/ImServer.h"
#include "services/LocalCa.h"
#include "services/RoomServer.h"
#include "services/Store.h"
#include "services/TlsRelay.h"

namespace services {

namespace {

// Days a server certificate is made for; one with less than a month left is made anew at a start.
constexpr int kCertificateDays = 825;
constexpr int kRenewBeforeDays = 30;

// Written beside, then renamed over: a reader finds the old file or the new one, never half of one.
void writeFile(const std::string& path, const std::string& bytes, mode_t mode) {
    const std::string temp = path + ".tmp";
    // The mode here counts only when the file is created, and the umask cuts it, so the chmod
    // after the rename sets it exactly.
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, mode);
    bool ok = fd >= 0;
    std::size_t done = 0;
    // One write may take fewer bytes than asked, so the loop goes on from done until all are out.
    while (ok && done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        ok = n > 0;
        if (ok) done += static_cast<std::size_t>(n);
    }
    if (fd >= 0) {
        // The sync stands left of && so that it runs even after a failed write, and before the
        // rename so that the final name never points at bytes not yet on disk.
        ok = ::fsync(fd) == 0 && ok;
        ::close(fd);
    }
    if (!ok || std::rename(temp.c_str(), path.c_str()) != 0) {
        std::remove(temp.c_str());
        throw std::runtime_error("cannot write " + path);
    }
    ::chmod(path.c_str(), mode);
}

// Whether the PEM holds a certificate valid for at least the renewal margin from now.
bool stillValid(const std::string& pem) {
    BIO* bio = BIO_new_mem_buf(pem.data(), static_cast<int>(pem.size()));
    X509* cert = PEM_read_bio_X509(bio, nullptr, nullptr, nullptr);
    BIO_free(bio);
    if (!cert) return false;
    // The margin is 30 * 86400 = 2592000 seconds ahead. A certificate made for 825 days is thus
    // kept until about day 795. X509_cmp_time gives 0 for a date it cannot read, which fails both
    // tests below and counts as not valid.
    std::time_t margin = std::time(nullptr) + kRenewBeforeDays * 86400;
    const bool valid = X509_cmp_time(X509_get0_notAfter(cert), &margin) > 0 &&
                       X509_cmp_current_time(X509_get0_notBefore(cert)) < 0;
    X509_free(cert);
    return valid;
}

// The certificate the servers present: the one kept in the folder while it is valid, else a new one
// from a new authority (whose certificate replaces ca.pem; its key goes with this call).
ServerCert certificate(const std::string& dir) {
    std::string why;
    const auto cert = eng::readWholeFile(dir + "/" + Services::kCert, &why, 1u << 20);
    const auto key = eng::readWholeFile(dir + "/" + Services::kKey, &why, 1u << 20);
    const auto ca = eng::readWholeFile(dir + "/" + Services::kCa, &why, 1u << 20);
    // One missing file is enough to make all three anew: the authority's key is not kept, so
    // nothing new could be signed to match the old ca.pem. Clients must then load the new one.
    if (cert && key && ca && stillValid(*cert)) return ServerCert{*cert, *key};
    const LocalCa authority("Velmor local services");
    ServerCert made = authority.issue({"localhost"}, {"127.0.0.1"}, false, kCertificateDays);
    writeFile(dir + "/" + Services::kCa, authority.certPem(), 0644);
    writeFile(dir + "/" + Services::kKey, made.keyPem, 0600);
    writeFile(dir + "/" + Services::kCert, made.certPem, 0644);
    return made;
}

std::array<std::int32_t, 6> scrambleKeys() {
    std::array<std::int32_t, 6> keys{};
    const std::string& text = BuildKeys::Get(BuildKeys::kImScrambleKeys);
    std::size_t start = 0;
    for (std::size_t i = 0; i < keys.size() && start <= text.size(); ++i) {
        // The last number has no comma after it, so find gives npos and min turns that into the
        // text's length. start then becomes length + 1, which ends the loop before substr could be
        // asked for a place past the end.
        const std::size_t end = std::min(text.find(',', start), text.size());
        try {
            keys[i] = static_cast<std::int32_t>(std::stol(text.substr(start, end - start)));
        } catch (const std::exception&) {
            throw std::runtime_error("the keys file's imScrambleKeys are not six integers");
        }
        start = end + 1;
    }
    return keys;
}

double steadySeconds() {
    using namespace std::chrono;
    // Set at the first call and shared by all later ones, so the clock begins near 0 and never
    // steps back when the system time is changed. As milliseconds it wraps at 2^32 after about
    // 49.7 days.
    static const auto start = steady_clock::now();
    return duration<double>(steady_clock::now() - start).count();
}

}  // namespace

Services::Services(Options options) : options_(std::move(options)) {
    std::error_code ec;
    std::filesystem::create_directories(options_.dataDir, ec);
    if (!std::filesystem::is_directory(options_.dataDir))
        throw std::runtime_error("the data folder " + options_.dataDir + " cannot be made");
    const std::string& dir = options_.dataDir;
    caPath_ = dir + "/" + kCa;
    endpointsPath_ = dir + "/" + kEndpoints;
    // A file left by an earlier run would send clients to ports that no longer answer.
    std::remove(endpointsPath_.c_str());
    const ServerCert cert = certificate(dir);

    store_ = std::make_unique<Store>(dir + "/" + kDatabase);
    if (options_.reset) store_->reset();

    // Long-running: nothing recorded, no lifetime.
    constexpr std::chrono::seconds forever{0};
    im_ = std::make_unique<ImServer>(BuildKeys::Get(BuildKeys::kImLoginPassword), scrambleKeys(), forever);
    im_->setRecording(false);
    rooms_ = std::make_unique<RoomServer>(forever);
    rooms_->setRecording(false);
    rooms_->setClock(&steadySeconds);
    rooms_->setStartDelay(options_.raceStartDelay);
    // The relay needs the room server's port, so that server must already be listening.
    roomsTls_ = std::make_unique<TlsRelay>(cert, rooms_->port(), forever);

    HttpServer::Limits limits;
    limits.maxRequests = 0;
    limits.record = false;
    limits.lifetime = std::chrono::milliseconds(0);
    limits.keepAliveRequests = 0;  // a kept connection carries as many requests as come
    limits.threads = 0;            // one per core
    limits.port = options_.webPort;
    web_ = std::make_unique<HttpServer>(limits, cert);
    web_->onUnrouted([this](const HttpServer::Request& r) {
        std::fprintf(stderr, "velmor-services: no route for %s %s (answered 404; said once per path)\n",
                     r.method.c_str(), r.path.c_str());
        // The same mutex guards the copy made in unroutedPaths(), which may be called while
        // requests come in.
        const std::lock_guard lock(unroutedMutex_);
        unrouted_.push_back(r.path);
    });
    GameApi::Config config;
    config.contentDir = options_.contentDir;
    config.dataDir = options_.dataDir;
    config.imHost = "127.0.0.1";
    config.online = [this] { return im_->online(); };
    // This is the relay's port, not the room server's own, so roomsTls_ must exist by now.
    config.roomAddress = roomAddress();
    config.sessionMembers = [this](const std::string& id) { return im_->members(id); };
    config.challengeFile = options_.dataDir + "/challenge.json";
    config.raceServer = roomAddress();
    config.raceWaits = options_.raceWaits;
    config.storeSimulator = options_.storeSimulator;
    config.birthdaySeason = true;
    config.raceFinishes = [this](const std::string& room) -> std::optional<RaceMatch::Finishes> {
        const auto s = rooms_->standing(room);
        // A room without a standing is passed on as none, which differs from a standing with no
        // finishers yet.
        if (!s) return std::nullopt;
        return RaceMatch::Finishes{s->finishers, s->z, s->ended};
    };
    api_ = std::make_unique<GameApi>(*web_, *store_, std::move(config));

    const nlohmann::ordered_json endpoints = {{"web", webUrl()},  {"rooms", roomAddress()},
                                              {"roomsTls", true}, {"im", imAddress()},
                                              {"ca", caPath_},    {"pid", static_cast<long>(::getpid())}};
    // Last step of the start: once the file is there, every address in it belongs to a running
    // server. A failed write throws and the start fails.
    writeFile(endpointsPath_, endpoints.dump(2) + "\n", 0644);
}

Services::~Services() {
    // The body runs before the members are destroyed, so the file is gone while the servers still
    // answer.
    std::remove(endpointsPath_.c_str());
}

std::vector<std::string> Services::unroutedPaths() const {
    const std::lock_guard lock(unroutedMutex_);
    return unrouted_;
}

std::string Services::webUrl() const {
    return web_->url();
}

std::string Services::roomAddress() const {
    return "127.0.0.1:" + std::to_string(roomsTls_->port());
}

std::string Services::imAddress() const {
    return im_->address();
}

}  // namespace services
