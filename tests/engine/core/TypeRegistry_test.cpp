#include "engine/core/TypeRegistry.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

struct RegistryLookupA : eng::Script {};
struct RegistryLookupB : eng::Script {};

const eng::TypeInfo* registryLookupByType(std::type_index t) {
    return eng::TypeRegistry::find(t);
}

}  // namespace

// Lookups by name and by C++ type answer as a walk of the registrations in order would, through
// registering again under a name, a second name for one type, and forgetting a name.
TEST(TypeRegistry, LookupsFollowRegistrationsReplacementsAndRemovals) {
    using eng::TypeRegistry;
    const std::type_index a = typeid(RegistryLookupA), b = typeid(RegistryLookupB);
    struct Step {
        const char* what;
        std::function<void()> apply;
        // Expected C++ type behind each name ("none": not found), and the name each type finds.
        std::vector<std::pair<std::string, std::string>> names;  // name -> "A", "B" or "none"
        std::string typeA, typeB;                                // name found for the type, "" for none
    };
    const std::vector<Step> steps = {
        {"A registered",
         [] { TypeRegistry::add<RegistryLookupA>("Test.LookupOne"); },
         {{"Test.LookupOne", "A"}, {"Test.LookupTwo", "none"}},
         "Test.LookupOne",
         ""},
        {"a second name for A",
         [] { TypeRegistry::add<RegistryLookupA>("Test.LookupTwo"); },
         {{"Test.LookupOne", "A"}, {"Test.LookupTwo", "A"}},
         "Test.LookupOne",
         ""},
        {"the first name now B",
         [] { TypeRegistry::add<RegistryLookupB>("Test.LookupOne"); },
         {{"Test.LookupOne", "B"}, {"Test.LookupTwo", "A"}},
         "Test.LookupTwo",
         "Test.LookupOne"},
        {"the first name forgotten",
         [] { TypeRegistry::remove("Test.LookupOne"); },
         {{"Test.LookupOne", "none"}, {"Test.LookupTwo", "A"}},
         "Test.LookupTwo",
         ""},
        {"all forgotten",
         [] { TypeRegistry::remove("Test.LookupTwo"); },
         {{"Test.LookupOne", "none"}, {"Test.LookupTwo", "none"}},
         "",
         ""},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.apply();
        for (const auto& [name, type] : step.names) {
            const eng::TypeInfo* t = TypeRegistry::find(name);
            if (type == "none") {
                EXPECT_EQ(t, nullptr) << name;
                continue;
            }
            ASSERT_NE(t, nullptr) << name;
            EXPECT_EQ(t->name, name);
            EXPECT_EQ(t->type, type == "A" ? a : b) << name;
        }
        const eng::TypeInfo* foundA = registryLookupByType(a);
        const eng::TypeInfo* foundB = registryLookupByType(b);
        EXPECT_EQ(foundA ? foundA->name : std::string(), step.typeA);
        EXPECT_EQ(foundB ? foundB->name : std::string(), step.typeB);
    }
}
