#pragma once
// The save-folder swap between platform accounts. Each account that has played on the device keeps a copy
// of the whole save folder in <parent of the save folder>/<account id>.
//
// Account ids come from outside (the platform login), so they name folders only when they are made of
// letters, digits, "_" and "-" (at most 64), and the resolved folder must lie directly under the parent.
// The swap copies first and renames last, undoing every rename when one fails, so a failure leaves the
// save folder with the current account's files.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

class AccountFolders {
  public:
    static bool IsSafeAccountId(std::string_view id);
    // Moves the save folder's files out to <parent>/<lastid> and brings in <parent>/<openid> (or nothing,
    // for an account that never played here; *broughtIn tells which). Returns false and logs
    // "Editor_ChangeFile ..." when an id is refused or a step fails; the save folder is then unchanged.
    static bool ChangeFile(const std::filesystem::path& saveFolder, std::string_view openid,
                           std::string_view lastid, bool* broughtIn = nullptr);

    // The config-store id left for this start: read once from the record <parent>/config/currentid
    // (a string table with the key "ConfigCurrentId"), which is then cleared; later calls answer the
    // value kept in `cache` while it is not empty. The record lies inside the "config" folder (an id no
    // account may take), so the folder and the record never share a path. Empty when the store is
    // missing or unreadable.
    static std::string ConfigCurrentId(const std::filesystem::path& saveFolder, std::string& cache);

  private:
    // ChangeFile; without an incoming account the save folder is left empty.
    static bool Swap(const std::filesystem::path& saveFolder, std::optional<std::string_view> openid,
                     std::string_view lastid, bool* broughtIn);
};
