#pragma once
// Comma-separated configuration tables under "Config/": line 1 is a caption, line 2 names the record
// fields of the columns, every further line is one record keyed by its first cell (first row wins).
// No quoting; in text columns "##" stands for a comma.
//
// A table keeps its rows in file order (CsvTable): readers walk it as the file lists it.
//
// Record types take part by specialising CsvRecord<T> with a static Describe(CsvFieldTable<T>&) that
// names their fields; columns named after no field are skipped (they serve as comments).
#include <cctype>
#include <charconv>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <nlohmann/ordered_map.hpp>

#include "data/store/EnumNames.h"
#include "framework/text/DateTime.h"

// Decimal columns: the widest floating type stands in for a base-ten decimal.
using CsvDecimal = long double;

// The invariant forms a table's date cells use: "2024-03-01", "2024-03-01 08:30[:15[.5]]" (also with
// "T" or "/" separators, and "Z" for UTC) and "3/1/2024 8:30:15". Nothing for any other text or a
// date that does not exist.
std::optional<Tovrik::DateTime> CsvParseDateTime(std::string_view cell);
// "[-]d", "[-]hh:mm", "[-]hh:mm:ss", "[-]d.hh:mm[:ss]" with an optional ".fffffff" fraction of a
// second. Nothing for any other text or a component out of range (hours 0-23, minutes and seconds 0-59).
std::optional<Tovrik::TimeSpan> CsvParseTimeSpan(std::string_view cell);

// The cell without the white space around it, as the standard converters trim a cell: ASCII white space
// and the Unicode spaces (U+0085, U+00A0, U+1680, U+2000-U+200A, U+2028, U+2029, U+202F, U+205F, U+3000).
std::string_view CsvTrim(std::string_view cell);

// A cell that cannot become its field's type: "类型转换出错：<cell>==><type>".
struct CsvConversionError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// A number in decimal form (an optional sign, then what std::from_chars reads), the whole of `t`.
template <class M>
bool CsvParseDecimalNumber(std::string_view t, M& value) {
    if (!t.empty() && t.front() == '+' && (t.size() == 1 || t[1] != '-')) t.remove_prefix(1);
    if (t.empty()) return false;
    auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), value);
    return ec == std::errc() && end == t.data() + t.size();
}

template <class T>
struct CsvRecord;

// Rows by key, in the order the file lists them. Lookups are linear: tables are short.
template <class T>
using CsvTable = nlohmann::ordered_map<std::string, T>;

template <class T>
class CsvFieldTable {
  public:
    using Setter = std::function<void(T&, std::string_view cell)>;

    template <class M>
    CsvFieldTable& field(std::string name, M T::*member) {
        setters_[std::move(name)] = [member](T& record, std::string_view cell) {
            Assign(record.*member, cell);
        };
        return *this;
    }
    const Setter* find(std::string_view name) const {
        auto it = setters_.find(name);
        return it == setters_.end() ? nullptr : &it->second;
    }

  private:
    std::map<std::string, Setter, std::less<>> setters_;

    // The integer type's name as the error names it: SByte, Byte, Int16 ... UInt64.
    template <class M>
    static constexpr const char* IntegerTypeName() {
        constexpr const char* kSigned[] = {"SByte", "Int16", "Int32", "Int64"};
        constexpr const char* kUnsigned[] = {"Byte", "UInt16", "UInt32", "UInt64"};
        constexpr int index = sizeof(M) == 1 ? 0 : sizeof(M) == 2 ? 1 : sizeof(M) == 4 ? 2 : 3;
        return std::is_signed_v<M> ? kSigned[index] : kUnsigned[index];
    }
    [[noreturn]] static void Fail(std::string_view cell, const char* type) {
        throw CsvConversionError("类型转换出错：" + std::string(cell) + "==>" + type);
    }
    template <class M>
    static void Assign(M& out, std::string_view cell);
};

// Converts one cell to a field; an empty cell gives the type's zero value.
template <class T>
template <class M>
void CsvFieldTable<T>::Assign(M& out, std::string_view cell) {
    if constexpr (std::is_enum_v<M>) {
        // only an exact declared name is stored; anything else keeps what the constructor set
        if (auto e = Tovrik::Common::EnumFromExactName<M>(cell)) out = *e;
    } else if constexpr (std::is_same_v<M, std::string> || std::is_same_v<M, std::optional<std::string>>) {
        if (cell.empty()) {
            out = M{};
            return;
        }
        std::string text;
        text.reserve(cell.size());
        for (size_t k = 0; k < cell.size(); ++k) {
            if (cell[k] == '#' && k + 1 < cell.size() && cell[k + 1] == '#') {
                text.push_back(',');
                ++k;
            } else {
                text.push_back(cell[k]);
            }
        }
        out = std::move(text);
    } else if constexpr (std::is_same_v<M, bool>) {
        if (cell.empty()) {
            out = false;
            return;
        }
        // The flag converter reads the cell without the white space around it.
        std::string t(CsvTrim(cell));
        for (char& c : t) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        if (t == "true")
            out = true;
        else if (t == "false")
            out = false;
        else
            Fail(cell, "Boolean");
    } else if constexpr (std::is_same_v<M, char>) {
        // a cell longer than one character is trimmed first
        const std::string_view t = cell.size() > 1 ? CsvTrim(cell) : cell;
        if (t.empty())
            out = '\0';
        else if (t.size() == 1)
            out = t[0];
        else
            Fail(cell, "Char");
    } else if constexpr (std::is_same_v<M, Tovrik::DateTime>) {
        if (cell.empty()) {
            out = M{};
            return;
        }
        auto v = CsvParseDateTime(cell);
        if (!v) Fail(cell, "DateTime");
        out = *v;
    } else if constexpr (std::is_same_v<M, Tovrik::TimeSpan>) {
        if (cell.empty()) {
            out = M{};
            return;
        }
        auto v = CsvParseTimeSpan(cell);
        if (!v) Fail(cell, "TimeSpan");
        out = *v;
    } else if constexpr (std::is_arithmetic_v<M>) {
        if (cell.empty()) {
            out = M{};
            return;
        }
        std::string_view t = CsvTrim(cell);
        M value{};
        bool ok = false;
        if constexpr (std::is_integral_v<M>) {
            // The integer converters also take hexadecimal after "#", "0x" or "&h" (two's complement).
            std::size_t prefix = 0;
            if (!t.empty() && t.front() == '#')
                prefix = 1;
            else if (t.size() >= 2 && ((t[0] == '0' && (t[1] == 'x' || t[1] == 'X')) ||
                                       (t[0] == '&' && (t[1] == 'h' || t[1] == 'H'))))
                prefix = 2;
            if (prefix > 0) {
                const std::string_view digits = t.substr(prefix);
                std::make_unsigned_t<M> bits{};
                auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), bits, 16);
                ok = !digits.empty() && ec == std::errc() && end == digits.data() + digits.size();
                value = static_cast<M>(bits);
            } else {
                ok = CsvParseDecimalNumber(t, value);
            }
        } else {
            // "Infinity", "-Infinity" and "NaN" for the floating types; the library's other spellings
            // ("inf", "nan(...)") are not numbers here
            const std::string_view word =
                !t.empty() && (t.front() == '-' || t.front() == '+') ? t.substr(1) : t;
            const bool named = !word.empty() && std::isalpha(static_cast<unsigned char>(word.front()));
            if (!named)
                ok = CsvParseDecimalNumber(t, value);
            else if (!std::is_same_v<M, CsvDecimal> && (word == "Infinity" || t == "NaN"))
                ok = CsvParseDecimalNumber(t, value);
        }
        if (!ok) {
            if constexpr (std::is_same_v<M, CsvDecimal>)
                Fail(cell, "Decimal");
            else if constexpr (std::is_floating_point_v<M>)
                Fail(cell, sizeof(M) == 4 ? "Single" : "Double");
            else
                Fail(cell, IntegerTypeName<M>());
        }
        out = value;
    } else {
        static_assert(sizeof(M) == 0, "no CSV conversion for this field type");
    }
}

class DataConfigReader {
  public:
    // Answers the text of a resource path such as "Config/DailyTaskConfig", or nullopt when missing.
    using TextLoader = std::function<std::optional<std::string>(const std::string& resourcePath)>;
    // The default is the text resource of that path (eng::Resources::loadText: ".txt", ".csv", then
    // ".json" under the content root). Returns the previous loader; an empty one restores the default.
    static TextLoader SetTextLoader(TextLoader loader);
    static std::optional<std::string> LoadText(const std::string& resourcePath);

    // Fills the dictionary from table text; a duplicate key keeps the first row. Raises
    // CsvConversionError for a cell its field cannot take, for a row that lacks the cell of a field
    // (an empty line is a row of one cell) or for a text without its header line; the rows before it
    // stay.
    template <class T>
    static void ParseCSV(CsvTable<T>& dictionary, std::string_view text, std::string_view tableName) {
        dictionary.clear();
        CsvFieldTable<T> fields;
        CsvRecord<T>::Describe(fields);
        const std::string clean = StripCarriageReturns(text);
        std::vector<std::string_view> lines = SplitLines(clean);
        if (lines.size() < 2) FailNoHeader(tableName);
        std::vector<std::string_view> header = SplitCells(lines[1]);
        std::vector<const typename CsvFieldTable<T>::Setter*> setters;
        for (auto name : header) setters.push_back(fields.find(name));
        for (size_t i = 2; i < lines.size(); ++i) {
            std::vector<std::string_view> cells = SplitCells(lines[i]);
            T record{};
            for (size_t j = 0; j < header.size(); ++j) {
                if (!setters[j]) continue;
                if (j >= cells.size()) FailShortRow(tableName, i + 1, cells.size(), header.size());
                (*setters[j])(record, cells[j]);
            }
            std::string key(cells[0]);
            dictionary.emplace(key, std::move(record));  // a repeated key keeps its first row
        }
    }

    // Loads "Config/" + fileName (or + the record's CsvRecord<T>::kTypeName when empty). Returns false,
    // with an error logged, when the table is missing or a cell does not convert; the dictionary then
    // holds the rows read before the fault.
    template <class T>
    static bool ReadCSV(CsvTable<T>& dictionary, std::string fileName = {}) {
        dictionary.clear();
        if (fileName.empty()) fileName = std::string(CsvRecord<T>::kTypeName);
        std::string path("Config/");
        path.append(fileName);  // not operator+: GCC 12 at -O2 warns falsely (-Wrestrict) on it here
        auto text = LoadText(path);
        if (!text) {
            ReportMissing(fileName);
            return false;
        }
        try {
            ParseCSV(dictionary, *text, fileName);
        } catch (const CsvConversionError& e) {
            ReportFailure(fileName, e.what());
            return false;
        }
        return true;
    }

    static std::string StripCarriageReturns(std::string_view text);
    // Text without "\r" in, lines out (views into the text).
    static std::vector<std::string_view> SplitLines(std::string_view text);
    static std::vector<std::string_view> SplitCells(std::string_view line);

  private:
    [[noreturn]] static void FailShortRow(std::string_view table, size_t line, size_t cells, size_t columns);
    [[noreturn]] static void FailNoHeader(std::string_view table);
    static void ReportMissing(const std::string& table);
    static void ReportFailure(const std::string& table, const std::string& what);
};
