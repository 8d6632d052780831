#pragma once
// A debug log of coin spawning: one pair of text files (simple and detailed) per coin system, written
// line by line and flushed at once, under "CoinSpawnLog_<time>" beside the application's data folder.
//
// Ownership: the logs own their open files; the two static pairs live until closed.
#include <fstream>
#include <memory>
#include <string>

#include "engine/core/Node.h"

namespace NORVAK::Velmor::Coins {

class CoinStats;

class CoinSystemSpawnLog {
  public:
    // Null, logged, when the file cannot be created.
    static std::unique_ptr<CoinSystemSpawnLog> CreateNew(const std::string& runName,
                                                         const std::string& directory);
    // Makes the directory under dataParent (the application data folder's parent) and opens both pairs.
    static bool CreateLogs(const std::string& dataParent);

    void Log(const std::string& line);
    void Close();
    const std::string& Path() const { return _path; }

  private:
    std::ofstream _writer;
    std::string _path;
};

struct CoinSystemSpawnLogPair {
    CoinStats* Stats = nullptr;
    std::unique_ptr<CoinSystemSpawnLog> Simple, Detailed;

    void LogSpawnPoint(const eng::Node& object, int coins);
    void LogCoin(const eng::Node& object);
    void Close();

    static inline CoinSystemSpawnLogPair* Old = nullptr;
    static inline CoinSystemSpawnLogPair* New = nullptr;
};

}  // namespace NORVAK::Velmor::Coins
