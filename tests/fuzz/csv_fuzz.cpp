// Parses arbitrary table text into records of every supported field type: either rows or the
// conversion error, never a crash.
#include <cstdint>
#include <map>
#include <string>

#include "data/store/DataConfigReader.h"
#include "engine/core/Log.h"

namespace {
enum class Kind { A, B };
// One member per field type under test; a new member is reached only once Describe binds a column
// to it.
struct Row {
    int32_t i = 0;
    uint16_t u = 0;
    int64_t l = 0;
    float f = 0;
    double d = 0;
    bool b = false;
    char c = 0;
    std::string s;
    std::optional<std::string> o;
    Kind k = Kind::A;
};
}  // namespace

template <>
struct Tovrik::Common::EnumNames<Kind> {
    // Pairs each enumerator with its text, so "B" stands for Kind::B; the array size must match
    // the entries.
    static constexpr std::array<std::pair<Kind, std::string_view>, 2> entries{
        {{Kind::A, "A"}, {Kind::B, "B"}}};
};
template <>
struct CsvRecord<Row> {
    static void Describe(CsvFieldTable<Row>& t) {
        t.field("i", &Row::i).field("u", &Row::u).field("l", &Row::l).field("f", &Row::f).field("d", &Row::d);
        t.field("b", &Row::b).field("c", &Row::c).field("s", &Row::s).field("o", &Row::o).field("k", &Row::k);
    }
};

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The static initialiser runs on the first input only, so the sink that discards log lines is
    // set once per process.
    static bool quiet = [] {
        eng::Log::setSink([](eng::LogLevel, std::string_view) {});
        return true;
    }();
    (void)quiet;
    CsvTable<Row> rows;
    try {
        // The view carries its own length, as the bytes have no terminating zero. Any exception
        // type other than CsvConversionError escapes and stops the fuzzer.
        DataConfigReader::ParseCSV(rows, std::string_view(reinterpret_cast<const char*>(data), size), "fuzz");
    } catch (const CsvConversionError&) {
    }
    return 0;
}
