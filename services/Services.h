#pragma once
// The whole of the local online services in one object, as velmor-services runs them and as the tests
// start them: the web API and content server over HTTPS, the room server with its race logic behind a
// TLS front, and the messaging server, all on 127.0.0.1, with their state in a SQLite database.
//
// Its data folder holds the database ("state.sqlite"), the certificate it serves TLS with and the
// authority that signed it ("server.pem", "server.key", "ca.pem", made at the first start; the
// authority's key is never written, so nothing else can be signed with it), and "endpoints.json", which
// tells the game where each server listens and which certificate to trust:
//   {"web": "https://127.0.0.1:P", "rooms": "127.0.0.1:P", "roomsTls": true, "im": "127.0.0.1:P",
//    "ca": "<data>/ca.pem", "pid": N}
// The file is written once every server listens and removed when the services stop.
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "services/RaceMatch.h"

namespace services {

class Store;
class HttpServer;
class GameApi;
class RoomServer;
class TlsRelay;
class ImServer;

class Services {
  public:
    struct Options {
        std::string dataDir;
        std::string contentDir;
        // The web API's port; 0: one the system picks (the others always are).
        std::uint16_t webPort = 0;
        // Empties the database before serving.
        bool reset = false;
        // The race match maker's waits (a test racing a set number of games lengthens them, so that
        // a slow start neither leaves a game to robots nor splits a room).
        RaceMatch::Waits raceWaits;
        // Seconds from a race's announcement to its start, in place of each room's own (a test of
        // whole games shortens it); none: the room's.
        std::optional<float> raceStartDelay;
        // The desktop game's store simulator: "/store/pay" pays the game's ledger orders (off: it pays
        // none).
        bool storeSimulator = false;
    };
    // Starts every server. Throws std::runtime_error (a port taken, a folder that cannot be written, a
    // database that cannot be opened) with the reason.
    explicit Services(Options options);
    ~Services();
    Services(const Services&) = delete;
    Services& operator=(const Services&) = delete;

    std::string webUrl() const;
    std::string roomAddress() const;
    std::string imAddress() const;
    const std::string& caPath() const { return caPath_; }
    const std::string& endpointsPath() const { return endpointsPath_; }
    Store& store() { return *store_; }
    ImServer& im() { return *im_; }
    RoomServer& rooms() { return *rooms_; }
    // The paths the web API answered 404 for, each once, in the order they came.
    std::vector<std::string> unroutedPaths() const;

    // The names of the files in the data folder.
    static constexpr const char* kDatabase = "state.sqlite";
    static constexpr const char* kEndpoints = "endpoints.json";
    static constexpr const char* kCa = "ca.pem";
    static constexpr const char* kCert = "server.pem";
    static constexpr const char* kKey = "server.key";

  private:
    Options options_;
    std::string caPath_, endpointsPath_;
    // Before the servers: their threads may still report a path while they stop.
    mutable std::mutex unroutedMutex_;
    std::vector<std::string> unrouted_;
    std::unique_ptr<Store> store_;
    std::unique_ptr<HttpServer> web_;
    std::unique_ptr<GameApi> api_;
    std::unique_ptr<RoomServer> rooms_;
    std::unique_ptr<TlsRelay> roomsTls_;
    std::unique_ptr<ImServer> im_;
};

}  // namespace services
