/*
 * Fills the table of driving values from CSV and looks rows up by level. Describe binds the column
 * names to the struct's fields, and both ways in, _Init and _Parse, rely on that binding. The
 * singleton reads the table when instance() is first called, so the first lookup pays for the
 * load.
 */
#include "pvp/opponents/ai/HDummyAIProperty.h"

#include "engine/core/Log.h"

void CsvRecord<HDummyAIProperty>::Describe(CsvFieldTable<HDummyAIProperty>& t) {
    using P = HDummyAIProperty;
    t.field("aiLevel", &P::aiLevel)
        .field("logicInterval", &P::logicInterval)
        .field("logicColliderLength", &P::logicColliderLength)
        .field("powerupIntervalMin", &P::powerupIntervalMin)
        .field("powerupIntervalMax", &P::powerupIntervalMax)
        .field("catchUpIntervalMin", &P::catchUpIntervalMin)
        .field("catchUpIntervalMax", &P::catchUpIntervalMax)
        .field("catchUpPowerupInterval", &P::catchUpPowerupInterval)
        .field("catchUpLength", &P::catchUpLength)
        .field("octopusPercent", &P::octopusPercent)
        .field("devilPercent", &P::devilPercent)
        .field("changeTrackPercent", &P::changeTrackPercent)
        .field("jumpPercent", &P::jumpPercent)
        .field("rollPercent", &P::rollPercent);
}

HDummyAIPropertyManager& HDummyAIPropertyManager::instance() {
    static HDummyAIPropertyManager manager;
    return manager;
}

void HDummyAIPropertyManager::_Init() {
    if (!DataConfigReader::ReadCSV(_properties))
        eng::Log::error("HDummyAIProperty: table not read; AI racers stand still");
}

// A cell that does not convert is thrown as CsvConversionError, logged and turned into false here,
// so the caller needs no handler for it.
bool HDummyAIPropertyManager::_Parse(std::string_view text) {
    try {
        DataConfigReader::ParseCSV(_properties, text, CsvRecord<HDummyAIProperty>::kTypeName);
    } catch (const CsvConversionError& e) {
        eng::Log::error(std::string("HDummyAIProperty: ") + e.what());
        return false;
    }
    return true;
}

const HDummyAIProperty* HDummyAIPropertyManager::GetDummyAIProperty(int aiLevel) const {
    // The keys are text: level 7 is looked up as "7", then as "1". The returned pointer aims into
    // the table, so do not keep it across a reload.
    if (auto it = _properties.find(std::to_string(aiLevel)); it != _properties.end()) return &it->second;
    if (auto it = _properties.find("1"); it != _properties.end()) return &it->second;
    return nullptr;
}
