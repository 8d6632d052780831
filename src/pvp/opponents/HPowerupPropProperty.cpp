/*
 * Loads the weighted prop table and draws a prop for a room kind and rank. GetRandomProp takes the
 * sum from TotalWeight, picks a number below it and lets PropAt find the row it falls in. Both
 * must skip the same rows, or some numbers would fall past the last row and give Empty.
 */
#include "pvp/opponents/HPowerupPropProperty.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/math/Rng.h"

void CsvRecord<HPowerupPropProperty>::Describe(CsvFieldTable<HPowerupPropProperty>& t) {
    using P = HPowerupPropProperty;
    t.field("id", &P::id)
        .field("mode", &P::mode)
        .field("rank", &P::rank)
        .field("type", &P::type)
        .field("weight", &P::weight);
}

HPowerupPropPropertyManager& HPowerupPropPropertyManager::instance() {
    static HPowerupPropPropertyManager manager;
    return manager;
}

void HPowerupPropPropertyManager::_Init() {
    if (!DataConfigReader::ReadCSV(_properties))
        eng::Log::error("HPowerupPropProperty: table not read; prop boxes give nothing");
}

// A cell that fails to convert is caught and logged here, so callers see false and no exception.
bool HPowerupPropPropertyManager::_Parse(std::string_view text) {
    try {
        DataConfigReader::ParseCSV(_properties, text, CsvRecord<HPowerupPropProperty>::kTypeName);
    } catch (const CsvConversionError& e) {
        eng::Log::error(std::string("HPowerupPropProperty: ") + e.what());
        return false;
    }
    return true;
}

long long HPowerupPropPropertyManager::TotalWeight(NetDirectorTypes::tRoomType mode, int rank) const {
    long long total = 0;
    for (const auto& [key, row] : _properties)
        if (row.mode == mode && row.rank == rank && row.weight > 0) total += row.weight;
    return total;
}

HPowerupPropType HPowerupPropPropertyManager::PropAt(NetDirectorTypes::tRoomType mode, int rank,
                                                     int r) const {
    for (const auto& [key, row] : _properties) {
        if (row.mode != mode || row.rank != rank || row.weight <= 0) continue;
        // With matching weights 5, 3 and 2, r = 6 passes the first row, becomes 1 and lands in the
        // second; 8 and 9 reach the third.
        if (r < row.weight) return row.type;
        r -= row.weight;
    }
    return HPowerupPropType::Empty;
}

HPowerupPropType HPowerupPropPropertyManager::GetRandomProp(NetDirectorTypes::tRoomType mode,
                                                            int rank) const {
    // Weights are int32 each; their sum is kept in range for the draw.
    const long long total = std::min<long long>(TotalWeight(mode, rank), 0x7fffffff);
    // Returns before the draw, which would otherwise be asked for a number from an empty range.
    if (total <= 0) return HPowerupPropType::Empty;
    return PropAt(mode, rank, eng::Rng::global().range(0, static_cast<int>(total)));
}
