#pragma once
// The table "HPowerupPropProperty": which prop a box gives to a racer of a given rank in a room of a
// given kind, by weight. Read once, kept in file order (the draw walks the rows as the file lists them,
// so every build draws alike from the same table).
#include <cstdint>
#include <string>
#include <string_view>

#include "data/store/DataConfigReader.h"
#include "pvp/opponents/HPowerupTypes.h"

struct HPowerupPropProperty {
    std::string id;
    NetDirectorTypes::tRoomType mode{};  // a cell that names no room kind leaves 0
    int32_t rank = 0;                    // 1 = leading
    HPowerupPropType type = HPowerupPropType::Empty;
    int32_t weight = 0;
    const std::string& GetID() const { return id; }
};

template <>
struct CsvRecord<HPowerupPropProperty> {
    static constexpr std::string_view kTypeName = "HPowerupPropProperty";
    static void Describe(CsvFieldTable<HPowerupPropProperty>& t);
};

class HPowerupPropPropertyManager {
  public:
    static HPowerupPropPropertyManager& instance();
    // The rows of mode and rank in table order, drawn by weight; Empty when none matches. Rows with a
    // weight of 0 or less take no part (a negative weight would break the walk's sum).
    HPowerupPropType GetRandomProp(NetDirectorTypes::tRoomType mode, int rank) const;
    // The same draw with r given, 0 <= r < the matching rows' weight sum (tests).
    HPowerupPropType PropAt(NetDirectorTypes::tRoomType mode, int rank, int r) const;
    long long TotalWeight(NetDirectorTypes::tRoomType mode, int rank) const;
    const CsvTable<HPowerupPropProperty>& properties() const { return _properties; }
    // Reads the table again (tests, a content reload).
    void _Init();
    // Takes the rows from table text instead (tests, the fuzzer); false, with the rows read before the
    // fault kept, when a cell does not convert.
    bool _Parse(std::string_view text);

  private:
    HPowerupPropPropertyManager() { _Init(); }
    CsvTable<HPowerupPropProperty> _properties;
};
