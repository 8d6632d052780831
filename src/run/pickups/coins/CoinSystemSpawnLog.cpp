/*
 * Creates and writes the coin spawn logs. CreateLogs makes one directory named after the time of
 * day, opens four text files in it and publishes the two pairs through CoinSystemSpawnLogPair::Old
 * and New, which are null until then. A call on a pair writes a short line to the simple file and
 * a longer one to the detailed file, with a running total read from the CoinStats record the pair
 * points to. A file that could not be opened leaves a null pointer, which the pair's methods skip.
 */
#include "run/pickups/coins/CoinSystemSpawnLog.h"

#include <chrono>
#include <ctime>
#include <filesystem>
#include <sstream>

#include "framework/analytics/SDebug.h"
#include "run/pickups/coins/CoinStats.h"

namespace NORVAK::Velmor::Coins {

namespace {
// Walks up the parents and puts each name in front, so node C under B under A gives "A/B/C".
std::string PathName(const eng::Node& n) {
    std::string path = n.name();
    for (const eng::Node* p = n.parent(); p; p = p->parent()) path = p->name() + "/" + path;
    return path;
}
std::string Vec(const eng::Vec3& v) {
    std::ostringstream o;
    o << "(" << v.x << ", " << v.y << ", " << v.z << ")";
    return o.str();
}
// Function statics keep both pairs at a fixed address until the program ends, so CreateLogs can
// hand out plain pointers to them.
CoinSystemSpawnLogPair& Pair(int which) {
    static CoinSystemSpawnLogPair oldPair, newPair;
    return which == 0 ? oldPair : newPair;
}
}  // namespace

std::unique_ptr<CoinSystemSpawnLog> CoinSystemSpawnLog::CreateNew(const std::string& runName,
                                                                  const std::string& directory) {
    auto log = std::make_unique<CoinSystemSpawnLog>();
    log->_path = (std::filesystem::path(directory) / ("CoinSpawnLog-" + runName + ".txt")).string();
    // A file of the same name is emptied, not appended to.
    log->_writer.open(log->_path, std::ios::out | std::ios::trunc);
    if (!log->_writer) {
        SDebug::LogError("CoinSystemSpawnLog: cannot write " + log->_path);
        return nullptr;
    }
    return log;
}

bool CoinSystemSpawnLog::CreateLogs(const std::string& dataParent) {
    const std::time_t now = std::time(nullptr);
    char buf[16];
    std::strftime(buf, sizeof buf, "%H-%M-%S", std::localtime(&now));
    const std::filesystem::path dir =
        std::filesystem::path(dataParent) / (std::string("CoinSpawnLog_") + buf);
    std::error_code ec;
    // With the error code overload a failure lands in ec instead of being thrown; a directory that
    // already exists is no error.
    std::filesystem::create_directories(dir, ec);
    if (ec) {
        SDebug::LogError("CoinSystemSpawnLog: cannot create " + dir.string());
        return false;
    }
    CoinSystemSpawnLogPair& o = Pair(0);
    o.Stats = &CoinStats::Old;
    o.Simple = CreateNew("OldSimple", dir.string());
    o.Detailed = CreateNew("OldDetailed", dir.string());
    CoinSystemSpawnLogPair& n = Pair(1);
    n.Stats = &CoinStats::New;
    n.Simple = CreateNew("NewSimple", dir.string());
    n.Detailed = CreateNew("NewDetailed", dir.string());
    // Published even when a file failed to open: the result is then false, but the logs that did
    // open still work.
    CoinSystemSpawnLogPair::Old = &o;
    CoinSystemSpawnLogPair::New = &n;
    return o.Simple && o.Detailed && n.Simple && n.Detailed;
}

void CoinSystemSpawnLog::Log(const std::string& line) {
    if (!_writer) return;
    _writer << line << '\n';
    // Flushing per line keeps everything logged so far readable if the process dies.
    _writer.flush();
}

void CoinSystemSpawnLog::Close() {
    if (_writer.is_open()) _writer.close();
}

// Writes the heading of a group; LogCoin indents its lines so that they read as entries below it.
void CoinSystemSpawnLogPair::LogSpawnPoint(const eng::Node& object, int coins) {
    if (Simple) Simple->Log("SpawnPoint - " + std::to_string(coins) + ":");
    if (Detailed)
        Detailed->Log("SpawnPoint [Name = " + PathName(object) + ", Position = " +
                      Vec(object.xform().position()) + ", InstanceID = " + std::to_string(object.id()) +
                      ", ActivatedSpawnPoints = " + std::to_string(Stats ? Stats->ActivatedSpawnPoints : 0) +
                      "] - " + std::to_string(coins) + ":");
}

// A coin without a parent is written with ParentID 0.
void CoinSystemSpawnLogPair::LogCoin(const eng::Node& object) {
    if (Simple) Simple->Log("    Coin");
    if (Detailed)
        Detailed->Log("    Coin [Position = " + Vec(object.xform().position()) +
                      ", InstanceID = " + std::to_string(object.id()) +
                      ", ParentID = " + std::to_string(object.parent() ? object.parent()->id() : 0) +
                      ", ActivatedCoins = " + std::to_string(Stats ? Stats->ActivatedCoins : 0) +
                      ", Name=" + PathName(object) + "]");
}

// Closes the files but keeps the log objects, so Old and New go on pointing at the pair.
void CoinSystemSpawnLogPair::Close() {
    if (Simple) Simple->Close();
    if (Detailed) Detailed->Close();
}

}  // namespace NORVAK::Velmor::Coins
