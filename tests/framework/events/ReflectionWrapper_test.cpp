/*
 * Queries a small set of made-up types through ReflectionWrapper and checks which types,
 * attributes, fields, methods, constructors and interfaces come back. The fixture fills shared
 * static tables before each test: the registry for the two scripts, the type descriptions for base
 * links, interfaces, attributes and the types that are no scripts. A test then fetches a Type with
 * TypeOf or FindType and passes it to the other queries. The expected names, orders and counts
 * follow from what SetUp declares, so a change there reaches several tests at once.
 */
#include "framework/events/ReflectionWrapper.h"

#include <gtest/gtest.h>

#include "engine/core/TypeRegistry.h"

using namespace NORVAK::Components::Utilities;

namespace {

struct Tag {
    std::string text;
};
// An attribute type declared on the base alone, so finding it from Probe can only come from
// inheritance.
struct Other {};

struct IProbe {
    virtual ~IProbe() = default;
    virtual int Ping() = 0;
};
template <class E>
struct IBox {
    virtual ~IBox() = default;
};

struct BaseProbe : eng::Script {
    int lives = 3;
    float speed = 1.0f;
    ENG_MESSAGES(BaseProbe, M("Reset", &BaseProbe::reset))
  public:
    void reset() { lives = 3; }
};

// The script part second: objects made through the registry must still point at the whole Probe.
struct Probe : IProbe, BaseProbe, IBox<int> {
    int lives = 5;  // hides the base's
    std::string label;
    int Ping() override { return 1; }
    // Naming BaseProbe here links the two message tables: Probe declares only "Hit", yet looking
    // up "Reset" on it must succeed.
    ENG_MESSAGES_EXTENDS(Probe, BaseProbe, M("Hit", &Probe::hit))
  public:
    void hit() { --lives; }
};

// A plain type that is no script. Its field hidden is public in C++ but described as non-public,
// so the binding flags must follow the description and not the C++ access.
struct Record {
    Record() = default;
    Record(int a, std::string b) : count(a), name(std::move(b)) {}
    int count = 0;
    std::string name;
    int hidden = 0;
};

enum class Colour { Red, Green };

// Registers the probe types for one test and forgets them after it.
class ReflectionWrapperTest : public ::testing::Test {
  protected:
    void SetUp() override {
        eng::TypeRegistry::add<BaseProbe>("Test.BaseProbe",
                                          {ENG_FIELD(BaseProbe, lives), ENG_FIELD(BaseProbe, speed)});
        // This lives is Probe's own member, which starts at 5. The base registers another field of
        // the same name, so the field tests can tell whether hiding works.
        eng::TypeRegistry::add<Probe>("Test.Probe", {ENG_FIELD(Probe, lives), ENG_FIELD(Probe, label)});
        eng::TypeDescriptions::describe<IProbe>("Test.IProbe");
        eng::TypeDescriptions::describe<IBox<int>>("Test.IBox`1[Int32]").genericDefinition = "Test.IBox`1";
        // Describing the type again without a name adds to the same entry: the generic definition
        // set just before must survive, because the interface test searches by it.
        eng::TypeDescriptions::describe<IBox<int>>().genericArguments = {typeid(int)};
        eng::TypeDescriptions::describe<int>("System.Int32");
        eng::TypeDescriptions::describe<Colour>("Test.Colour");
        eng::TypeDescriptions::describe<BaseProbe>().base = typeid(eng::Script);
        // Two attributes here and one on Probe give the counts the attribute test expects: 1 for
        // Probe alone, 3 with the base.
        eng::TypeDescriptions::describe<BaseProbe>().attributes = {Tag{"base"}, Other{}};
        auto& probe = eng::TypeDescriptions::describe<Probe>();
        probe.base = typeid(BaseProbe);
        probe.interfaces = {typeid(IProbe), typeid(IBox<int>)};
        probe.attributes = {Tag{"probe"}};
        probe.module = "tests";
        auto& record = eng::TypeDescriptions::describe<Record>("Test.Record");
        record.kind = eng::TypeKind::ValueType;
        record.module = "tests";
        // The last value of each entry tells whether the field counts as public.
        record.fields = {{"count", typeid(int), true},
                         {"name", typeid(std::string), true},
                         {"hidden", typeid(int), false}};
        eng::TypeDescriptions::addConstructor<Record, int, std::string>();
    }
    // The tables outlive the fixture object, so entries left behind would be seen by later tests.
    // Scripts are removed by registered name and the other types by type index; a further type
    // described in SetUp needs its removal here too.
    void TearDown() override {
        eng::TypeRegistry::remove("Test.Probe");
        eng::TypeRegistry::remove("Test.BaseProbe");
        // The elements are spelled out as std::type_index because typeid yields a std::type_info,
        // which cannot be copied into a list.
        for (std::type_index t :
             {std::type_index(typeid(IProbe)), std::type_index(typeid(IBox<int>)),
              std::type_index(typeid(int)), std::type_index(typeid(Colour)), std::type_index(typeid(Record))})
            eng::TypeDescriptions::remove(t);
    }
};

// Puts the declaring type before each field name, so a test can tell Probe's lives from the hidden
// one of BaseProbe. The order of the fields is kept and is part of what gets compared.
std::vector<std::string> Names(const std::vector<ReflectionWrapper::Field>& fields) {
    std::vector<std::string> names;
    for (const auto& f : fields) names.push_back(f.declaringType->name + "." + f.name);
    return names;
}

}  // namespace

TEST_F(ReflectionWrapperTest, RegisteredScriptsAreTypesWithTheirBaseChain) {
    Type probe = ReflectionWrapper::TypeOf<Probe>();
    ASSERT_NE(probe, nullptr);
    // Both ways of lookup must give the same pointer, since the tests compare types by address.
    EXPECT_EQ(probe, ReflectionWrapper::FindType("Test.Probe"));
    EXPECT_EQ(ReflectionWrapper::GetBaseType(probe), ReflectionWrapper::TypeOf<BaseProbe>());
    // the script base is not a registered type: the chain ends there
    EXPECT_EQ(ReflectionWrapper::GetBaseType(ReflectionWrapper::TypeOf<BaseProbe>()), nullptr);
    EXPECT_EQ(ReflectionWrapper::GetBaseType(nullptr), nullptr);
    EXPECT_EQ(ReflectionWrapper::GetAssembly(probe), "tests");
    std::vector<std::string> inTests;
    for (Type t : ReflectionWrapper::GetTypes("tests")) inTests.push_back(t->name);
    // BaseProbe is given no module in SetUp and so must not appear. The comparison also fixes the
    // order of the two names.
    EXPECT_EQ(inTests, (std::vector<std::string>{"Test.Probe", "Test.Record"}));
}

TEST_F(ReflectionWrapperTest, AttributesInheritOnlyWhenAsked) {
    Type probe = ReflectionWrapper::TypeOf<Probe>();
    EXPECT_EQ(ReflectionWrapper::GetCustomAttributes(probe, false).size(), 1u);
    EXPECT_EQ(ReflectionWrapper::GetCustomAttributes(probe, true).size(), 3u);
    ASSERT_NE(ReflectionWrapper::GetCustomAttribute<Tag>(probe), nullptr);
    EXPECT_EQ(ReflectionWrapper::GetCustomAttribute<Tag>(probe)->text, "probe");  // the nearest one
    EXPECT_NE(ReflectionWrapper::GetCustomAttribute<Other>(probe), nullptr);      // from the base
    // int has a description of its own but is attached to nothing as an attribute, so the search
    // runs through the bases and ends with null.
    EXPECT_EQ(ReflectionWrapper::GetCustomAttribute<int>(probe), nullptr);
}

TEST_F(ReflectionWrapperTest, FieldsFollowTheBindingFlags) {
    using enum BindingFlags;
    Type probe = ReflectionWrapper::TypeOf<Probe>();
    // Probe and BaseProbe register two fields each, but the base's lives is hidden by Probe's,
    // which leaves three. Probe's own fields come first.
    EXPECT_EQ(Names(ReflectionWrapper::GetFields(probe, Instance | Public)),
              (std::vector<std::string>{"Test.Probe.lives", "Test.Probe.label", "Test.BaseProbe.speed"}));
    EXPECT_EQ(Names(ReflectionWrapper::GetFields(probe, Instance | Public | DeclaredOnly)),
              (std::vector<std::string>{"Test.Probe.lives", "Test.Probe.label"}));
    EXPECT_TRUE(ReflectionWrapper::GetFields(probe, Static | Public).empty());
    // the template setter comes along with a script field
    const auto fields = ReflectionWrapper::GetFields(probe, Instance | Public);
    // An assertion that stops the test, because the next line dereferences the pointer.
    ASSERT_NE(fields[0].templateField, nullptr);
    EXPECT_EQ(fields[0].templateField->name, "lives");

    Type record = ReflectionWrapper::TypeOf<Record>();
    // NonPublic without Public leaves out count and name; with both flags all three fields come
    // back.
    EXPECT_EQ(Names(ReflectionWrapper::GetFields(record, Instance | NonPublic)),
              (std::vector<std::string>{"Test.Record.hidden"}));
    EXPECT_EQ(ReflectionWrapper::GetFields(record, Instance | Public | NonPublic).size(), 3u);
    EXPECT_EQ(ReflectionWrapper::GetFields(record, Instance | Public)[1].type,
              std::type_index(typeid(std::string)));
}

TEST_F(ReflectionWrapperTest, MethodsAreTheScriptsOperations) {
    using enum BindingFlags;
    Type probe = ReflectionWrapper::TypeOf<Probe>();
    Probe p;
    const eng::MessageEntry* hit = ReflectionWrapper::GetMethod(probe, "Hit", Instance | Public);
    ASSERT_NE(hit, nullptr);
    EXPECT_TRUE(hit->call(p, {}));
    // hit lowers Probe's own lives from 5 to 4. The base's hidden field would have gone from 3 to
    // 2.
    EXPECT_EQ(p.lives, 4);
    EXPECT_NE(ReflectionWrapper::GetMethod(probe, "Reset", Instance | Public), nullptr);  // inherited
    EXPECT_EQ(ReflectionWrapper::GetMethod(probe, "Hit", Static | Public), nullptr);
    EXPECT_EQ(ReflectionWrapper::GetMethod(probe, "Missing", Instance | Public), nullptr);
    EXPECT_EQ(ReflectionWrapper::GetMethod(ReflectionWrapper::TypeOf<Record>(), "Hit", Instance | Public),
              nullptr);
}

TEST_F(ReflectionWrapperTest, ConstructorsMatchTheirExactParameterTypes) {
    Type record = ReflectionWrapper::TypeOf<Record>();
    const std::type_index intAndText[] = {typeid(int), typeid(std::string)};
    const eng::ConstructorInfo* two = ReflectionWrapper::GetConstructor(record, intAndText);
    ASSERT_NE(two, nullptr);
    // The text is wrapped as a std::string on purpose: a bare literal would be stored in std::any
    // as a const char*, which is another type than the constructor's parameter.
    const std::any args[] = {7, std::string("seven")};
    auto made = std::static_pointer_cast<Record>(two->invoke(args));
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->count, 7);
    EXPECT_EQ(made->name, "seven");
    const std::any wrong[] = {7.0, std::string("seven")};
    EXPECT_EQ(two->invoke(wrong), nullptr);  // a double is not an int
    const std::type_index textOnly[] = {typeid(std::string)};
    EXPECT_EQ(ReflectionWrapper::GetConstructor(record, textOnly), nullptr);
    // Leaving out the parameter list asks for the constructor without parameters.
    ASSERT_NE(ReflectionWrapper::GetConstructor(record), nullptr);
    EXPECT_EQ(std::static_pointer_cast<Record>(ReflectionWrapper::GetUninitializedObject(record))->count, 0);

    // a script is made through the registry, as a template would make it
    auto probe = std::static_pointer_cast<Probe>(
        ReflectionWrapper::GetConstructor(ReflectionWrapper::TypeOf<Probe>())->invoke({}));
    ASSERT_NE(probe, nullptr);
    // The cast from the untyped result checks nothing. Since the script part is not at the start
    // of Probe, a pointer to that part would make this read the wrong memory instead of 5.
    EXPECT_EQ(probe->lives, 5);
    EXPECT_EQ(ReflectionWrapper::GetConstructor(ReflectionWrapper::TypeOf<IProbe>()), nullptr);  // abstract
    EXPECT_EQ(ReflectionWrapper::GetUninitializedObject(nullptr), nullptr);
}

TEST_F(ReflectionWrapperTest, InterfacesGenericsAndKinds) {
    Type probe = ReflectionWrapper::TypeOf<Probe>();
    Type box = ReflectionWrapper::TypeOf<IBox<int>>();
    EXPECT_EQ(ReflectionWrapper::GetInterface(probe, ReflectionWrapper::TypeOf<IProbe>()),
              ReflectionWrapper::TypeOf<IProbe>());
    EXPECT_EQ(ReflectionWrapper::GetInterface(probe, box), box);
    // the generic definition, known only by name, finds its constructed form
    eng::TypeDescription definition;
    definition.name = "Test.IBox`1";
    // The definition is a local object, so its address matches no described type. The match has to
    // compare its name with the genericDefinition given to the box, and it returns the constructed
    // type.
    EXPECT_EQ(ReflectionWrapper::GetInterface(probe, &definition), box);
    // BaseProbe declares no interfaces; those of the derived Probe must not leak down to it.
    EXPECT_EQ(ReflectionWrapper::GetInterface(ReflectionWrapper::TypeOf<BaseProbe>(), box), nullptr);
    EXPECT_EQ(ReflectionWrapper::GetInterface(probe, nullptr), nullptr);

    ASSERT_EQ(ReflectionWrapper::GetGenericArguments(box).size(), 1u);
    EXPECT_EQ(ReflectionWrapper::GetGenericArguments(box)[0]->name, "System.Int32");
    struct Kind {
        Type type;
        bool primitive, generic, value, isEnum;
    };
    // Colour is a value type and an enum but not primitive, while int is primitive and a value
    // type. The last row has no type at all, and each query must answer false for it.
    for (const Kind& k : {Kind{probe, false, false, false, false}, Kind{box, false, true, false, false},
                          Kind{ReflectionWrapper::TypeOf<int>(), true, false, true, false},
                          Kind{ReflectionWrapper::TypeOf<Colour>(), false, false, true, true},
                          Kind{ReflectionWrapper::TypeOf<Record>(), false, false, true, false},
                          Kind{nullptr, false, false, false, false}}) {
        const std::string name = k.type ? k.type->name : "none";
        EXPECT_EQ(ReflectionWrapper::IsPrimitive(k.type), k.primitive) << name;
        EXPECT_EQ(ReflectionWrapper::IsGenericType(k.type), k.generic) << name;
        EXPECT_EQ(ReflectionWrapper::IsValueType(k.type), k.value) << name;
        EXPECT_EQ(ReflectionWrapper::IsEnum(k.type), k.isEnum) << name;
    }
}

TEST_F(ReflectionWrapperTest, ABaseChainInALoopEnds) {
    // Makes the chain run Probe, BaseProbe, Probe and so on. SetUp sets the base anew, so the loop
    // does not reach the next test.
    eng::TypeDescriptions::describe<BaseProbe>().base = typeid(Probe);
    Type probe = ReflectionWrapper::TypeOf<Probe>();
    // Searching for an attribute that nobody has forces the walk over the entire chain; a match
    // would end it early and hide an endless loop.
    EXPECT_EQ(ReflectionWrapper::GetCustomAttribute<int>(probe), nullptr);
    // Still the three fields of the normal chain, so going round the loop must add none twice.
    EXPECT_EQ(ReflectionWrapper::GetFields(probe, BindingFlags::Instance | BindingFlags::Public).size(), 3u);
}
