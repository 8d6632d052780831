#include "shop/iap/PurchaseLedgerFile.h"

#include <chrono>
#include <exception>
#include <system_error>

#include "data/store/FileUtil.h"
#include "data/store/StoreErrors.h"
#include "engine/core/Log.h"
#include "meta/profile/ProfileServices.h"

using Tovrik::Common::FileUtil;

namespace {

// Two copies in three rotating slots: a copy torn by a crash still leaves the one before it.
constexpr int kRedundancy = 1;
constexpr int kSlots = 3;

// Copies that do not verify go into a folder of their own beside the ledger, out of the slots'
// rotation, so that the next save cannot write over what someone may still recover by hand.
void keepDamagedAside(const std::filesystem::path& path) {
    namespace fs = std::filesystem;
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
                        std::chrono::system_clock::now().time_since_epoch())
                        .count();
    const fs::path folder = path.parent_path() / ("purchaseledger-damaged-" + std::to_string(ms));
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec) {
        eng::Log::error("PurchaseLedger: the damaged ledger could not be kept aside: " + ec.message());
        return;
    }
    for (const auto& f : FileUtil::GetFilesForPath(path.string(), false)) {
        if (!f.exists) continue;
        fs::rename(f.fullPath, folder / fs::path(f.fullPath).filename(), ec);
        if (ec) eng::Log::error("PurchaseLedger: a damaged copy could not be moved aside: " + ec.message());
    }
    eng::Log::error("PurchaseLedger: the damaged ledger was kept in " + folder.string());
}

}  // namespace

namespace PurchaseLedgerFile {

std::filesystem::path Path() {
    return ProfileServices::SaveFolder() / "purchaseledger";
}

Loaded Load() {
    Loaded out;
    const auto path = Path();
    const std::string* secret = ProfileServices::ProfileSecretText();
    if (!secret) {
        // nothing could verify the copies; they stay as they are
        eng::Log::error("PurchaseLedger: the profile protection key is missing; the ledger is not read");
        out.damaged = true;
        return out;
    }
    std::string text;
    try {
        text = FileUtil::Load(path.string(), *secret, std::nullopt, false);
    } catch (const Tovrik::Common::FileNotFoundError&) {
        return out;  // no order was ever saved here
    } catch (const std::exception& e) {
        eng::Log::error(std::string("PurchaseLedger: the saved ledger does not read: ") + e.what());
        keepDamagedAside(path);
        out.damaged = true;
        return out;
    }
    std::string why;
    if (auto ledger = PurchaseLedger::Parse(text, &why)) {
        out.ledger = std::move(*ledger);
    } else {
        keepDamagedAside(path);
        out.damaged = true;
    }
    if (!why.empty()) {
        eng::Log::error("PurchaseLedger: orders lost from the saved ledger: " + why);
        out.damaged = true;
    }
    return out;
}

bool Save(const PurchaseLedger& ledger) {
    const std::string* secret = ProfileServices::ProfileSecretText();
    if (!secret) {
        eng::Log::error("PurchaseLedger: the profile protection key is missing; the ledger is not saved");
        return false;
    }
    try {
        const auto path = Path();
        std::error_code ec;
        std::filesystem::create_directories(path.parent_path(), ec);
        const std::string text = ledger.ToText();
        FileUtil::Save(path.string(), text, *secret, 0, static_cast<std::int32_t>(text.size()), kRedundancy,
                       kSlots);
        return true;
    } catch (const std::exception& e) {
        eng::Log::error(std::string("PurchaseLedger: the ledger could not be saved: ") + e.what());
        return false;
    }
}

}  // namespace PurchaseLedgerFile
