#pragma once

namespace NORVAK::Common::Utilities {

// Fixed holder objects under which managers and dynamic instances are parked.
enum class HierarchyPathType {
    Null = 0,             // the scene's top level
    Root = 1,             // "_Root", first top-level object
    Dynamic = 2,          // "_Root/Dynamic", first child of _Root
    DynamicManagers = 3,  // "_Root/Dynamic/Managers"
    Manual = 4,           // "_Root/Manual", child at index 1 of _Root
    ManualManagers = 5,   // "_Root/Manual/Managers"
};

}  // namespace NORVAK::Common::Utilities
