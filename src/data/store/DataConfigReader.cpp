#include "data/store/DataConfigReader.h"

#include "engine/core/Log.h"
#include "engine/core/Resources.h"

namespace {

// The resource loader refuses paths that would leave the content folder ("Config/../../x").
std::optional<std::string> readContentFile(const std::string& resourcePath) {
    return eng::Resources::loadText(resourcePath);
}

DataConfigReader::TextLoader& loader() {
    static DataConfigReader::TextLoader l = readContentFile;
    return l;
}

}  // namespace

DataConfigReader::TextLoader DataConfigReader::SetTextLoader(TextLoader l) {
    TextLoader previous = std::move(loader());
    loader() = l ? std::move(l) : TextLoader(readContentFile);
    return previous;
}

std::optional<std::string> DataConfigReader::LoadText(const std::string& resourcePath) {
    return loader()(resourcePath);
}

std::string DataConfigReader::StripCarriageReturns(std::string_view text) {
    std::string clean;
    clean.reserve(text.size());
    for (char c : text)
        if (c != '\r') clean.push_back(c);
    return clean;
}

// One final line end is ignored; other empty lines stay as rows.
std::vector<std::string_view> DataConfigReader::SplitLines(std::string_view text) {
    std::string_view t = text;
    if (!t.empty() && t.back() == '\n') t.remove_suffix(1);
    std::vector<std::string_view> out;
    size_t start = 0;
    for (;;) {
        size_t at = t.find('\n', start);
        out.push_back(t.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start));
        if (at == std::string_view::npos) return out;
        start = at + 1;
    }
}

std::vector<std::string_view> DataConfigReader::SplitCells(std::string_view line) {
    std::vector<std::string_view> out;
    size_t start = 0;
    for (;;) {
        size_t at = line.find(',', start);
        out.push_back(line.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start));
        if (at == std::string_view::npos) return out;
        start = at + 1;
    }
}

void DataConfigReader::WarnShortRow(std::string_view table, size_t line, size_t cells, size_t columns) {
    eng::Log::warning("[DataConfigReader] " + std::string(table) + " line " + std::to_string(line) + ": " +
                      std::to_string(cells) + " cells for " + std::to_string(columns) +
                      " columns; the rest read as empty");
}

void DataConfigReader::WarnDuplicate(std::string_view table, size_t line, const std::string& key) {
    eng::Log::warning("[DataConfigReader] " + std::string(table) + " line " + std::to_string(line) +
                      ": duplicate key " + key + " ignored, the first row stays");
}

void DataConfigReader::ReportMissing(const std::string& table) {
    eng::Log::error("[DataConfigReader] missing table Config/" + table);
}

void DataConfigReader::ReportFailure(const std::string& table, const std::string& what) {
    eng::Log::error("[DataConfigReader] Config/" + table + ": " + what);
}
