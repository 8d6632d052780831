/*
 * Exchanges the contents of the save folder with per-account copies that lie beside it, and reads
 * a one-time id from the config folder there. A swap checks both ids, stages full copies under
 * temporary names, and then commits with renames that a journal can undo. Temporary folders share
 * the save folder's parent, which keeps the commit to moves between neighbouring folders. Failures
 * are logged and returned as false rather than thrown by the swap's own checks.
 */
#include "meta/profile/AccountFolders.h"

#include <string>
#include <vector>

#include "data/store/BinaryReader.h"
#include "data/store/BinaryWriter.h"
#include "data/store/FileUtil.h"
#include "engine/core/Log.h"

namespace fs = std::filesystem;

namespace {

void Fail(const std::string& what) {
    eng::Log::error("Editor_ChangeFile " + what);
}

// Renames done so far, undone in reverse order when a later step fails.
class RenameJournal {
  public:
    // Only a rename that succeeded is recorded, so a rollback never tries to undo a move that did
    // not happen.
    bool Rename(const fs::path& from, const fs::path& to) {
        std::error_code ec;
        fs::rename(from, to, ec);
        if (ec) {
            Fail("could not move " + from.string() + " to " + to.string() + ": " + ec.message());
            return false;
        }
        done_.emplace_back(from, to);
        return true;
    }
    void RollBack() {
        // Newest first, because a later move may occupy a name that an earlier one freed: outgoing
        // goes to previous, then the staged copy takes the name outgoing. A failed undo is logged
        // and the rest still run.
        for (auto it = done_.rbegin(); it != done_.rend(); ++it) {
            std::error_code ec;
            fs::rename(it->second, it->first, ec);
            if (ec) Fail("could not undo the move of " + it->first.string() + ": " + ec.message());
        }
        done_.clear();
    }

  private:
    std::vector<std::pair<fs::path, fs::path>> done_;
};

bool CopyTree(const fs::path& from, const fs::path& to) {
    std::error_code ec;
    fs::create_directories(to, ec);
    // Runs only if the target folder could be made; otherwise its error code would replace the
    // first one and hide the cause.
    if (!ec) fs::copy(from, to, fs::copy_options::recursive | fs::copy_options::overwrite_existing, ec);
    if (ec) {
        Fail("could not copy " + from.string() + " to " + to.string() + ": " + ec.message());
        return false;
    }
    return true;
}

// A path that does not exist is no error for remove_all, so this can be called for folders that
// may never have been made.
void RemoveTree(const fs::path& p) {
    std::error_code ec;
    fs::remove_all(p, ec);
    if (ec) Fail("could not remove " + p.string() + ": " + ec.message());
}

// <parent>/<id>, when it resolves to a folder directly under the parent.
bool AccountFolder(const fs::path& parent, std::string_view id, fs::path& out) {
    // Checked before the id becomes part of a path, and the log line leaves the id out.
    if (!AccountFolders::IsSafeAccountId(id)) {
        Fail("refused an account id that cannot name a folder");
        return false;
    }
    std::error_code ec;
    const auto base = fs::weakly_canonical(parent, ec);
    // Resolves links and dots as far as the path exists, so an id whose folder is a link to
    // somewhere else fails the parent comparison below.
    const auto folder = fs::weakly_canonical(parent / std::string(id), ec);
    if (ec || folder.parent_path() != base) {
        Fail("refused an account folder outside " + parent.string());
        return false;
    }
    out = folder;
    return true;
}

}  // namespace

bool AccountFolders::IsSafeAccountId(std::string_view id) {
    if (id.empty() || id.size() > 64) return false;
    // the config store lives beside the account folders
    if (id == "config") return false;
    // A whitelist: dots and separators are not in it, so neither ".." nor "a/b" can pass.
    for (char c : id) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                        c == '_' || c == '-';
        if (!ok) return false;
    }
    return true;
}

bool AccountFolders::ChangeFile(const fs::path& saveFolder, std::string_view openid, std::string_view lastid,
                                bool* broughtIn) {
    return Swap(saveFolder, openid, lastid, broughtIn);
}

// The steps run in a fixed order: validate, copy, rename, clean up. broughtIn is set to false at
// the start, so it is also defined after a failure.
bool AccountFolders::Swap(const fs::path& saveFolder, std::optional<std::string_view> openid,
                          std::string_view lastid, bool* broughtIn) {
    if (broughtIn) *broughtIn = false;
    std::error_code ec;
    const auto save = fs::weakly_canonical(saveFolder, ec);
    // The copies live in the parent folder, so a save folder at the root of a file system has no
    // place for them.
    if (ec || save.parent_path().empty() || save == save.root_path()) {
        Fail("the save folder has no parent: " + saveFolder.string());
        return false;
    }
    const auto parent = save.parent_path();
    fs::path outgoing, incoming;
    if (!AccountFolder(parent, lastid, outgoing) || (openid && !AccountFolder(parent, *openid, incoming)))
        return false;
    // An account whose id equals the save folder's own name would make source and target the same
    // folder.
    if (outgoing == save || (openid && incoming == save)) {
        Fail("refused an account id that names the save folder itself");
        return false;
    }
    fs::create_directories(save, ec);

    if (openid && *openid == lastid) {
        // the save folder already holds that account: only its stale copy goes
        RemoveTree(outgoing);
        if (broughtIn) *broughtIn = true;
        eng::Log::info(save.string() + "->" + parent.string() + "/" + std::string(lastid));
        return true;
    }

    // 1. Copy everything first; the save folder is not touched until both copies exist.
    const auto stamp = std::string(lastid) + "-" + (openid ? std::string(*openid) : std::string("parked"));
    const auto stagedOut = parent / (".swap-out-" + stamp);
    const auto stagedIn = parent / (".swap-in-" + stamp);
    const auto previous = parent / (".swap-prev-" + stamp);
    // Leftovers of an interrupted swap between the same two ids would otherwise be merged into the
    // new copies.
    RemoveTree(stagedOut);
    RemoveTree(stagedIn);
    RemoveTree(previous);
    // No folder for the incoming account is a normal case: the save folder ends up empty and
    // broughtIn stays false.
    const bool hasIncoming = openid && fs::is_directory(incoming, ec);
    if (!CopyTree(save, stagedOut) || (hasIncoming && !CopyTree(incoming, stagedIn))) {
        RemoveTree(stagedOut);
        RemoveTree(stagedIn);
        return false;
    }

    // 2. Commit by renames only, each undone on a later failure.
    RenameJournal journal;
    bool ok = true;
    // The older copy is moved aside first, since a rename onto a folder that has files in it
    // fails.
    if (fs::exists(outgoing, ec)) ok = journal.Rename(outgoing, previous);
    ok = ok && journal.Rename(stagedOut, outgoing);
    // The entries are listed before any of them moves, so the renames do not disturb the walk.
    std::vector<fs::path> current;
    for (const auto& entry : fs::directory_iterator(save, ec)) current.push_back(entry.path());
    if (ec) ok = false;
    const auto parked = parent / (".swap-parked-" + stamp);
    if (ok) {
        fs::create_directories(parked, ec);
        ok = !ec;
    }
    // The short circuit stops at the first failure, leaving the remaining entries where they are.
    for (const auto& p : current) ok = ok && journal.Rename(p, parked / p.filename());
    if (ok && hasIncoming) {
        for (const auto& entry : fs::directory_iterator(stagedIn, ec)) {
            if (!journal.Rename(entry.path(), save / entry.path().filename())) {
                ok = false;
                break;
            }
        }
        if (ec) ok = false;
    }
    if (!ok) {
        // Has to come before the removals: the current account's files may lie in parked at this
        // point, and the rollback moves them back.
        journal.RollBack();
        RemoveTree(stagedOut);
        RemoveTree(stagedIn);
        RemoveTree(parked);
        return false;
    }

    // 3. Done: drop what the renames left behind.
    RemoveTree(previous);
    RemoveTree(parked);
    RemoveTree(stagedIn);
    // That account's files now live in the save folder, so its copy beside it is out of date.
    if (hasIncoming) RemoveTree(incoming);
    if (broughtIn) *broughtIn = hasIncoming;
    eng::Log::info(save.string() + "->" + parent.string() + "/" + std::string(lastid));
    return true;
}

std::string AccountFolders::ConfigCurrentId(const fs::path& saveFolder, std::string& cache) {
    using Tovrik::Common::FileUtil;
    // After the first successful read the record is cleared, so the cache holds the only copy of
    // the id. An empty id counts as not cached and leads to another read.
    if (!cache.empty()) return cache;
    const fs::path store = saveFolder.parent_path() / "config";
    std::error_code ec;
    if (!fs::is_directory(store, ec)) {
        eng::Log::error("configID:" + cache);
        return cache;
    }
    const std::string record = (store / "currentid").string();
    try {
        std::string id;
        if (fs::exists(record, ec)) {
            const std::string bytes = FileUtil::ReadAllBytes(record);
            Tovrik::Common::BinaryReader reader(bytes);
            const auto table = FileUtil::ReadStringStringDictionary(reader);
            if (auto it = table.find("ConfigCurrentId"); it != table.end()) id = it->second;
        }
        Tovrik::Common::BinaryWriter writer;
        // Written even when there was no record before, so afterwards the file exists with an
        // empty id.
        FileUtil::WriteStringStringDictionary(writer,
                                              std::map<std::string, std::string>{{"ConfigCurrentId", ""}});
        FileUtil::WriteAllBytes(record, writer.buffer());
        // Filled only after the record has been cleared: if reading or writing throws, the cache
        // stays empty and the next call tries again.
        cache = id;
    } catch (const std::exception&) {
        return {};
    }
    eng::Log::error("configID:" + cache);
    return cache;
}
