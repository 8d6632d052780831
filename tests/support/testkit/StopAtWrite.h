#pragma once
// A process stopped at a write: from its nth write of the files whose names hold one of the given
// parts on (counted at each write's opening), nothing more of them reaches the disk, as if the process
// had ended there. What the code goes on doing in memory is gone with the "process" once the test
// starts it again from the disk. The preference file (eng::Prefs) is written past the file layer's
// hook: its saves count as writes too when one of the parts names it ("prefs.json"), and the stop
// remembers the file as it stood at the stop; PutBackPrefs() writes that back, so a restart reads the
// preferences the stopped process had saved up to its stop, and nothing later.
// One at a time; the hooks go with it.
#include <atomic>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "data/store/FileUtil.h"
#include "engine/platform/Prefs.h"

namespace testkit {

class StopAtWrite {
  public:
    StopAtWrite(int writesLeft, std::vector<std::string> files) : left_(writesLeft), files_(std::move(files)) {
        Tovrik::Common::FileUtil::SetWriteHook(
            [this](Tovrik::Common::FileUtil::WriteStep step, const std::string& target) {
                if (ours(target)) Write(step == Tovrik::Common::FileUtil::WriteStep::Open);
            });
        eng::Prefs::setSaveHook([this](const std::string& path) {
            if (ours(path)) Write(true);
        });
    }
    ~StopAtWrite() {
        Tovrik::Common::FileUtil::SetWriteHook(nullptr);
        eng::Prefs::setSaveHook(nullptr);
    }
    StopAtWrite(const StopAtWrite&) = delete;
    StopAtWrite& operator=(const StopAtWrite&) = delete;

    // Writes opened before the stop (all of them when it never came).
    int writes() const { return writes_; }
    bool stopped() const { return stopped_; }
    // The preference file back as the stop found it (nothing when the stop never came).
    void PutBackPrefs() const {
        if (!stopped_) return;
        const std::filesystem::path path = eng::Prefs::filePath();
        std::error_code ec;
        if (!prefsAtStop_) {
            std::filesystem::remove(path, ec);
            return;
        }
        std::ofstream(path, std::ios::binary | std::ios::trunc) << *prefsAtStop_;
    }

  private:
    // A step of a write of ours; `opening`: its first step, which counts.
    void Write(bool opening) {
        if (opening && !stopped_) {
            if (left_-- <= 0) Stop();
            ++writes_;
        }
        if (stopped_) throw std::runtime_error("the process ended here");
    }
    bool ours(const std::string& target) const {
        for (const std::string& part : files_)
            if (target.find(part) != std::string::npos) return true;
        return false;
    }
    void Stop() {
        stopped_ = true;
        std::ifstream in(eng::Prefs::filePath(), std::ios::binary);
        if (!in) return;
        std::ostringstream text;
        text << in.rdbuf();
        prefsAtStop_ = text.str();
    }

    std::atomic<int> left_;
    std::atomic<int> writes_ = 0;
    std::atomic<bool> stopped_ = false;
    std::optional<std::string> prefsAtStop_;
    std::vector<std::string> files_;
};

}  // namespace testkit
