/*
 * Checks that type descriptions follow the type registry and that constructors can be called
 * through them with std::any arguments. A call whose arguments do not fit answers null.
 * Descriptions are static state, so each test removes what it added.
 */
#include "engine/core/TypeReflection.h"

#include <gtest/gtest.h>

#include "engine/core/TypeRegistry.h"

namespace {

struct Counter : eng::Script {
    int count = 2;
};

struct Pair {
    Pair(int a, float b) : first(a), second(b) {}
    int first;
    float second;
};

}  // namespace

TEST(TypeDescriptions, ScriptsAreDescribedWhenRegisteredAndForgottenWithThem) {
    eng::TypeDescriptions::describe<Counter>().base = typeid(eng::Script);  // described before it registers
    eng::TypeRegistry::add<Counter>("Test.Counter", {ENG_FIELD(Counter, count)});
    const eng::TypeDescription* d = eng::TypeDescriptions::find("Test.Counter");
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d, eng::TypeDescriptions::find(typeid(Counter)));
    EXPECT_EQ(d->base, std::type_index(typeid(eng::Script)));  // kept through the registration
    ASSERT_EQ(d->constructors.size(), 1u);
    // The description hands out an untyped pointer, so the caller must name the right type itself.
    // The count of 2 checked below shows that the member initialiser ran.
    auto made = std::static_pointer_cast<Counter>(d->constructors[0].invoke({}));
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->count, 2);
    const std::any one[] = {1};
    EXPECT_EQ(d->constructors[0].invoke(one), nullptr);
    eng::TypeRegistry::remove("Test.Counter");
    EXPECT_EQ(eng::TypeDescriptions::find(typeid(Counter)), nullptr);
}

TEST(TypeDescriptions, ConstructorsCheckTheirArguments) {
    eng::TypeDescriptions::addConstructor<Pair, int, float>();
    const eng::TypeDescription* d = eng::TypeDescriptions::find(typeid(Pair));
    ASSERT_NE(d, nullptr);
    EXPECT_FALSE(d->uninitialized);  // no parameterless constructor to value-initialise with
    const std::type_index params[] = {typeid(int), typeid(float)};
    const eng::ConstructorInfo* c = d->constructor(params);
    ASSERT_NE(c, nullptr);
    const std::any good[] = {3, 0.5f};
    auto pair = std::static_pointer_cast<Pair>(c->invoke(good));
    ASSERT_NE(pair, nullptr);
    EXPECT_EQ(pair->first, 3);
    const std::any tooFew[] = {3};
    // 0.5 without the suffix is a double, and std::any keeps the exact type, so it does not pass
    // for the float parameter.
    const std::any wrongType[] = {3, 0.5};
    EXPECT_EQ(c->invoke(tooFew), nullptr);
    EXPECT_EQ(c->invoke(wrongType), nullptr);
    EXPECT_EQ(d->constructor({}), nullptr);
    // Pair was described directly and never registered under a name, so it is removed by its type.
    eng::TypeDescriptions::remove(typeid(Pair));
}
