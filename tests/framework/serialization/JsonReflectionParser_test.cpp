/*
 * Pins down how described C++ objects are turned into JSON and back, down to the exact error
 * texts. Sample structs come first, then a SerialClass specialisation for each mapped one, whose
 * Describe hands names, member pointers and marks to a builder; the tests drive these through
 * JsonApi or a JsonContext. A context carries the object store, the pending by-key references and
 * the nesting counters, so calls that share one affect each other. Order matters twice: a class is
 * registered before it is written behind a base pointer or looked up at run time, and references
 * resolve only when the outermost read ends.
 */
#include "framework/serialization/JsonReflectionParser.h"

#include <gtest/gtest.h>

#include "engine/platform/Culture.h"
#include "testkit/LogCapture.h"

using namespace NORVAK::Components::Json;

namespace {

// Item holds this type twice to compare both forms: rarity has no mark and is written as its
// number, grade is marked enumAsString and is written as its name.
enum class Rarity { Common = 0, Rare = 1, Epic = 2 };

struct Item {
    std::string id;
    std::string title;
    int32_t price = 0;
    Rarity rarity = Rarity::Common;
    Rarity grade = Rarity::Common;
    // The default differs from the text the test assigns and from the one it puts into the
    // document, so finding "h" after a read proves that the field was skipped in both directions.
    std::string hidden = "h";
    int32_t secret = 0;
    std::vector<std::string> tags;
    // As a field value this width does not survive a round trip: 9 goes out as an empty object and
    // comes back as 0. As a dictionary key the same width does work, see Shelf::bySlot.
    int16_t small = 0;
};

struct Player {
    std::string name;
    // References do not own their items. Something else, such as the caller's vector or a
    // context's store, has to hold each Item, or lock() gives null even after the key was
    // resolved.
    std::weak_ptr<Item> favourite;
    std::vector<std::weak_ptr<Item>> owned;
    std::map<std::string, int32_t> counts;
    Tovrik::DateTime seen;
    Guid device;
};

// Both fields have a limit of 4 and differ only in what happens beyond it: cut is shortened,
// strict makes the whole write throw.
struct Limited {
    std::string cut;
    std::string strict;
};

// The values are single bits, so a combination is their sum: Fast and Lucky together are 1 + 4 =
// 5, a value without an enumerator of its own.
enum class Perk { None = 0, Fast = 1, Strong = 2, Lucky = 4 };

// A shelf holds goods of several kinds behind the one declared type.
struct Goods {
    // Makes the class polymorphic, so that typeid on an object behind a Goods pointer gives the
    // real class, such as Food. Without a virtual member it would give Goods.
    virtual ~Goods() = default;
    std::string label;
};
struct Food : Goods {
    int32_t calories = 0;
};
struct Unlisted : Goods {};  // no registration: it cannot be written as itself
struct Shelf {
    std::vector<std::shared_ptr<Goods>> goods;
    std::map<bool, int32_t> byStock;
    std::map<int16_t, std::string> bySlot;
    Perk perks = Perk::None;
};

struct Badge {
    std::optional<std::string> code;  // the key; it may hold null
};

// The context member is missing from the JSON that the test reads, yet it comes back pointing at
// the reading JsonContext. It is a plain pointer without ownership, so it must not be used once
// that context is gone.
struct Notified : ISerializationCallbackReceiver {
    int32_t value = 0;
    JsonContext* context = nullptr;
    int notified = 0;
    void OnAfterDeserialize() override { ++notified; }
};

}  // namespace

// The count in the array type has to follow the list: too many entries do not compile, while too
// few leave a zero value with an empty name at the end.
template <>
struct Tovrik::Common::EnumNames<Rarity> {
    static constexpr std::array<std::pair<Rarity, std::string_view>, 3> entries{
        {{Rarity::Common, "Common"}, {Rarity::Rare, "Rare"}, {Rarity::Epic, "Epic"}}};
};

// The full name is what conversion and store errors print, while the error for a reference to an
// absent object prints the short one ("object Item with key nowhere"). Changing either changes
// texts that the tests compare.
template <>
struct NORVAK::Components::Json::SerialClass<Item> {
    static constexpr std::string_view kFullName = "NORVAK.Sample.Item";
    static constexpr std::string_view kName = "Item";
    template <class B>
    static void Describe(B& b) {
        // The order of these calls is the order of the names in the written object and of the
        // fields in the run-time type description, so moving one breaks the name list and the
        // index 6 used for _secret.
        b.field("id", &Item::id, {.jsonKey = true})
            .field("title", &Item::title, {.serializedAs = "t"})
            .field("price", &Item::price)
            .field("rarity", &Item::rarity)
            .field("grade", &Item::grade, {.enumAsString = true})
            .field("hidden", &Item::hidden, {.nonSerialized = true})
            .field("_secret", &Item::secret, {.isPublic = false, .serializeField = true})
            .field("tags", &Item::tags)
            .field("small", &Item::small);
    }
};

template <>
struct NORVAK::Components::Json::SerialClass<Player> {
    static constexpr std::string_view kFullName = "NORVAK.Sample.Player";
    static constexpr std::string_view kName = "Player";
    template <class B>
    static void Describe(B& b) {
        // With keyOnly an Item is written as the text of its key field, "b" for instance, and not
        // as a nested object. Reading such a text leaves a pending reference until the item can be
        // looked up.
        b.field("name", &Player::name)
            .field("favourite", &Player::favourite, {.keyOnly = true})
            .field("owned", &Player::owned, {.keyOnly = true})
            .field("counts", &Player::counts)
            .field("seen", &Player::seen)
            .field("device", &Player::device);
    }
};

template <>
struct NORVAK::Components::Json::SerialClass<Limited> {
    static constexpr std::string_view kFullName = "NORVAK.Sample.Limited";
    static constexpr std::string_view kName = "Limited";
    template <class B>
    static void Describe(B& b) {
        b.field("cut", &Limited::cut, {.sizeLimit = 4})
            .field("strict", &Limited::strict, {.sizeLimit = 4, .failOnLimit = true});
    }
};

template <>
struct Tovrik::Common::EnumNames<Perk> {
    static constexpr std::array<std::pair<Perk, std::string_view>, 4> entries{
        {{Perk::None, "None"}, {Perk::Fast, "Fast"}, {Perk::Strong, "Strong"}, {Perk::Lucky, "Lucky"}}};
    // Turns on the handling of combinations: names joined by commas are read as one value, and a
    // value of several bits is written as such a list.
    static constexpr bool flags = true;
};

template <>
struct NORVAK::Components::Json::SerialClass<Badge> {
    static constexpr std::string_view kFullName = "NORVAK.Sample.Badge";
    static constexpr std::string_view kName = "Badge";
    template <class B>
    static void Describe(B& b) {
        // The key is optional here, unlike the plain string of Item, which makes it possible to
        // reach the errors for a null key.
        b.field("code", &Badge::code, {.jsonKey = true});
    }
};

template <>
struct NORVAK::Components::Json::SerialClass<Goods> {
    static constexpr std::string_view kFullName = "NORVAK.Sample.Goods";
    static constexpr std::string_view kName = "Goods";
    template <class B>
    static void Describe(B& b) {
        b.field("label", &Goods::label, {.sizeLimit = 4});
    }
};

// Food lists label again, with the same limit, because its description names its own fields in
// full. The cast is needed since label is declared in Goods, so &Food::label has the type
// std::string Goods::*, not a pointer to a member of Food.
template <>
struct NORVAK::Components::Json::SerialClass<Food> {
    static constexpr std::string_view kFullName = "NORVAK.Sample.Food";
    static constexpr std::string_view kName = "Food";
    template <class B>
    static void Describe(B& b) {
        // the inherited field, as a member of the derived class
        b.field("label", static_cast<std::string Food::*>(&Food::label), {.sizeLimit = 4})
            .field("calories", &Food::calories);
    }
};

template <>
struct NORVAK::Components::Json::SerialClass<Shelf> {
    static constexpr std::string_view kFullName = "NORVAK.Sample.Shelf";
    static constexpr std::string_view kName = "Shelf";
    template <class B>
    static void Describe(B& b) {
        b.field("goods", &Shelf::goods)
            .field("byStock", &Shelf::byStock)
            .field("bySlot", &Shelf::bySlot)
            .field("perks", &Shelf::perks, {.enumAsString = true});
    }
};

template <>
struct NORVAK::Components::Json::SerialClass<Notified> {
    static constexpr std::string_view kFullName = "NORVAK.Sample.Notified";
    static constexpr std::string_view kName = "Notified";
    template <class B>
    static void Describe(B& b) {
        b.field("value", &Notified::value).field("context", &Notified::context);
    }
};

namespace {

// Returns a copy, so the dictionary outlives the temporary that DeserializeDom gives back. The
// text has to hold a JSON object, as the result of AsDict is dereferenced without a check.
JsonDict Decode(std::string_view text) {
    return *JsonApi::DeserializeDom(text).AsDict();
}

// Success gives a fixed text instead of an empty one, so a table can list it as an expected
// outcome like an error. The message is copied before the exception object ends, and something
// thrown that is not a std::exception passes through to the test framework.
std::string ErrorOf(const std::function<void()>& job) {
    try {
        job();
    } catch (const std::exception& e) {
        return e.what();
    }
    return "(no error)";
}

}  // namespace

TEST(JsonReflectionParser, WritesFieldsByTheirMarksAndReadsThemBack) {
    auto item = std::make_shared<Item>();
    item->id = "sword";
    item->title = "Sword";
    item->price = 7;
    item->rarity = Rarity::Rare;
    item->grade = Rarity::Epic;
    item->hidden = "not written";
    item->secret = 3;
    item->tags = {"a", "b"};
    item->small = 9;
    // With a null context the keyed item can be written here and read below under the same id. One
    // JsonContext used for both a read and a write of it reports that the key is already there.
    const JsonValue written = JsonApi::ReflectionSerializeDom(item, nullptr);
    const JsonDict& dict = *written.AsDict();
    std::vector<std::string> names;
    for (const auto& [name, value] : dict) names.push_back(name);
    EXPECT_EQ(names,
              (std::vector<std::string>{"id", "t", "price", "rarity", "grade", "_secret", "tags", "small"}));
    EXPECT_EQ(*dict.Find("rarity")->As<int32_t>(), 1);
    EXPECT_EQ(*dict.Find("grade")->As<std::string>(), "Epic");
    EXPECT_EQ(dict.Find("small")->AsDict()->Count(), 0u);  // other integer widths: an empty object

    // dict refers into the constant value written above, so the changes go into a copy.
    JsonDict changed = dict;
    changed.Set("hidden", "from file");
    changed.Set("grade", "rare");  // names read ignoring case
    const auto back = JsonApi::ReflectionDeserializeDom<std::shared_ptr<Item>>(JsonValue(changed), nullptr);
    EXPECT_EQ(back->title, "Sword");
    EXPECT_EQ(back->rarity, Rarity::Rare);
    EXPECT_EQ(back->grade, Rarity::Rare);
    EXPECT_EQ(back->hidden, "h");
    EXPECT_EQ(back->secret, 3);
    EXPECT_EQ(back->tags, item->tags);
    EXPECT_EQ(back->small, 0);
}

// The wanted type decides, not the JSON kind: the text "12" becomes the number 12, the text "2"
// becomes Epic by its number, "a, b,c" is split at commas with the blanks dropped, and 5.5 becomes
// a text. The mark enumAsString does not stop grade from reading the number 1.
TEST(JsonReflectionParser, ReadsValuesByTheWantedType) {
    const auto item = JsonApi::Deserialize<std::shared_ptr<Item>>(
        R"({"id":"x","price":"12","rarity":"2","tags":"a, b,c","t":5.5,"grade":1})", nullptr);
    EXPECT_EQ(item->price, 12);
    EXPECT_EQ(item->rarity, Rarity::Epic);
    EXPECT_EQ(item->tags, (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(item->title, "5.5");
    EXPECT_EQ(item->grade, Rarity::Rare);
    // The result is 2 both when the fraction is dropped and when halves are rounded to even, so
    // this value does not tell the two apart.
    EXPECT_EQ(JsonApi::Deserialize<std::shared_ptr<Item>>(R"({"id":"y","price":2.5})", nullptr)->price, 2);
}

TEST(JsonReflectionParser, WrongKindsFailWithTheirTexts) {
    struct Case {
        std::function<void()> job;
        std::string error;
    };
    // A container of the wrong kind is reported by the kind found and the type wanted, while a
    // single value that does not convert is reported by its own text, such as abc or Legend. A
    // list given for a Guid is the exception and gets the format error.
    const std::vector<Case> cases = {
        {[] { JsonApi::Deserialize<bool>("[1]", nullptr); },
         "Cannot translate value NORVAK.Components.Json.JsonList to a bool"},
        {[] { JsonApi::Deserialize<JsonList>(R"({"a":1})", nullptr); },
         "Cannot translate value NORVAK.Components.Json.JsonDict to a JsonList"},
        {[] { JsonApi::Deserialize<JsonDict>("[true]", nullptr); },
         "Cannot translate value NORVAK.Components.Json.JsonList to a JsonDict"},
        {[] { JsonApi::Deserialize<std::map<std::string, int32_t>>("[3]", nullptr); },
         "Cannot translate value NORVAK.Components.Json.JsonList to a Dictionary"},
        {[] { JsonApi::Deserialize<Tovrik::DateTime>("[5]", nullptr); },
         "Cannot translate value NORVAK.Components.Json.JsonList to a DateTime"},
        {[] { JsonApi::Deserialize<std::shared_ptr<Item>>("[true]", nullptr); },
         "Cannot translate value NORVAK.Components.Json.JsonList to a NORVAK.Sample.Item"},
        {[] { JsonApi::Deserialize<std::shared_ptr<Item>>(R"({"id":"x","price":"abc"})", nullptr); },
         "Cannot convert value abc to System.Int32"},
        {[] { JsonApi::Deserialize<std::shared_ptr<Item>>(R"({"id":"x","rarity":"Legend"})", nullptr); },
         "Requested value 'Legend' was not found."},
        {[] { JsonApi::Deserialize<Guid>("[1]", nullptr); }, "Unrecognized Guid format."},
    };
    for (const auto& c : cases) EXPECT_EQ(ErrorOf(c.job), c.error);
}

TEST(JsonReflectionParser, SizeLimitsCutOrFail) {
    auto limited = std::make_shared<Limited>();
    limited->cut = "0123456789";
    // Three characters stay below the limit, so the first write succeeds and the shortened cut
    // field can be looked at before strict is made too long.
    limited->strict = "abc";
    const JsonValue written = JsonApi::ReflectionSerializeDom(limited, nullptr);
    EXPECT_EQ(*written.AsDict()->Find("cut")->As<std::string>(), "0123");
    limited->strict = "0123456789";
    EXPECT_EQ(ErrorOf([&] { JsonApi::ReflectionSerializeDom(limited, nullptr); }),
              "JsonField strict Failed on Size Limit\nSize: 10\nLimit: 4\nFull string: 0123456789");
}

// Limits count UTF-16 units, not the bytes of the UTF-8 form: a character beyond the basic plane counts
// two. A cut keeps whole characters, so it never splits such a pair.
TEST(JsonReflectionParser, SizeLimitsCountCharacters) {
    struct Case {
        std::string text, cut;
        int size;
    };
    // The size is that of the full text. "abc😀" counts 3 + 2 = 5; stopping at 4 would halve the
    // pair, so only the 3 units of "abc" remain. "ab😀" is exactly 2 + 2 = 4 and stays whole, and
    // "añob" is 4 although it takes 5 bytes.
    const Case cases[] = {{"苹果香蕉橙子", "苹果香蕉", 6},
                          {"ab苹果", "ab苹果", 4},
                          {"añob", "añob", 4},
                          {"añobc", "añob", 5},
                          {"€€€€€", "€€€€", 5},
                          {"ab😀", "ab😀", 4},
                          {"abc😀", "abc", 5},
                          {"😀😀😀", "😀😀", 6}};
    for (const Case& c : cases) {
        auto limited = std::make_shared<Limited>();
        limited->cut = c.text;
        // This write has to come before strict is set: strict is still empty, so only the cutting
        // of the other field is tested here.
        const std::string text = *JsonApi::Serialize(limited, nullptr);
        EXPECT_EQ(*JsonApi::DeserializeDom(text).AsDict()->Find("cut")->As<std::string>(), c.cut) << c.text;
        limited->strict = c.text;
        EXPECT_EQ(ErrorOf([&] { JsonApi::Serialize(limited, nullptr); }),
                  c.size > 4 ? "JsonField strict Failed on Size Limit\nSize: " + std::to_string(c.size) +
                                   "\nLimit: 4\nFull string: " + c.text
                             : "(no error)")
            << c.text;
    }
}

// What the mapper writes it reads back: dictionaries keyed by booleans and other integer widths, flag
// names joined by commas, and objects of a derived class behind their declared type, with the
// derived class's fields.
TEST(JsonReflectionParser, KeysFlagsAndDerivedObjectsReadBackAsWritten) {
    // The shelf knows its goods only as Goods, so the mapper has to find the Food description at
    // run time. Unlisted, further down, shows what a class without registration gives.
    JsonReflectionParser::RegisterType<Food>();
    auto shelf = std::make_shared<Shelf>();
    auto apple = std::make_shared<Food>();
    apple->label = "苹果绿色";
    apple->calories = 52;
    shelf->goods = {apple};
    shelf->byStock = {{true, 3}, {false, 1}};
    shelf->bySlot = {{-2, "low"}, {7, "top"}};
    const std::string text = *JsonApi::Serialize(shelf, nullptr);
    // Finding calories proves that Food's own description was used, since Goods has no such field.
    // Boolean keys are written with a capital letter, as "True".
    EXPECT_NE(text.find(R"("calories":52)"), std::string::npos) << text;
    EXPECT_NE(text.find(R"("True":3)"), std::string::npos) << text;

    const auto back = JsonApi::Deserialize<std::shared_ptr<Shelf>>(text, nullptr);
    EXPECT_EQ(back->byStock, shelf->byStock);
    EXPECT_EQ(back->bySlot, shelf->bySlot);
    ASSERT_EQ(back->goods.size(), 1u);
    EXPECT_EQ(back->goods[0]->label, "苹果绿色");
    // Added only after the round trip, because one object without a mapping makes the write of the
    // whole shelf throw. Only the end of the message is compared, which leaves the type name
    // before it open.
    shelf->goods.push_back(std::make_shared<Unlisted>());
    EXPECT_TRUE(ErrorOf([&] { JsonApi::Serialize(shelf, nullptr); }).ends_with(" has no JSON mapping"));
    EXPECT_EQ(ErrorOf([] { JsonApi::Deserialize<std::map<bool, int32_t>>(R"({"yes":1})", nullptr); }),
              "String 'yes' was not recognized as a valid Boolean.");

    EXPECT_EQ(JsonApi::Deserialize<std::shared_ptr<Shelf>>(R"({"perks":"fast, Lucky"})", nullptr)->perks,
              static_cast<Perk>(5));
    // a set of flags is written as its names joined by ", ", a bit without a name as the number
    for (const auto& [perks, written] : std::vector<std::pair<int, std::string>>{
             {5, R"("perks":"Fast, Lucky")"}, {2, R"("perks":"Strong")"}, {0, R"("perks":"None")"},
             {7, R"("perks":"Fast, Strong, Lucky")"}, {9, R"("perks":"9")"}}) {
        // 9 is 8 + 1, and 8 has no name, so the whole value becomes "9" and Fast is not named
        // either. That text reads back as the number, which keeps unknown bits. 0 is written as
        // None since it has an entry of its own.
        auto flagged = std::make_shared<Shelf>();
        flagged->perks = static_cast<Perk>(perks);
        const std::string out = *JsonApi::Serialize(flagged, nullptr);
        EXPECT_NE(out.find(written), std::string::npos) << out;
        EXPECT_EQ(JsonApi::Deserialize<std::shared_ptr<Shelf>>(out, nullptr)->perks, flagged->perks) << out;
    }
    EXPECT_EQ(JsonApi::Deserialize<std::shared_ptr<Shelf>>(R"({"perks":" strong "})", nullptr)->perks,
              Perk::Strong);
    // One unknown name fails the whole list, and the error quotes the full text rather than the
    // part that was not found.
    EXPECT_EQ(
        ErrorOf([] { JsonApi::Deserialize<std::shared_ptr<Shelf>>(R"({"perks":"Fast, Slow"})", nullptr); }),
        "Requested value 'Fast, Slow' was not found.");
}

TEST(JsonReflectionParser, KeyedObjectsAreStoredOncePerContext) {
    JsonContext data;
    // Reading a keyed object also puts it into the context's store, as the same shared object and
    // not as a copy, which the comparison with items[1] checks.
    const auto items = data.Deserialize<std::vector<std::shared_ptr<Item>>>(
        Decode(R"({"l":[{"id":"a"},{"id":"b"}]})").GetList("l"));
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(data.ObjectStore.Get<Item>("b"), items[1]);
    // The store tells two misses apart: a type it holds under other keys, and a type of which it
    // holds nothing.
    EXPECT_EQ(ErrorOf([&] { data.ObjectStore.Get<Item>("z"); }),
              "JsonObjectStore doesn't contain the NORVAK.Sample.Item with key z");
    EXPECT_EQ(ErrorOf([&] { data.ObjectStore.Get<Player>("z"); }),
              "JsonObjectStore doesn't contain any objects of type NORVAK.Sample.Player");
    // Writing stores keyed objects too, so an item that was read through this context collides
    // with its own entry.
    EXPECT_EQ(ErrorOf([&] { data.Serialize(items[0]); }),
              "JsonObjectStore already contains the NORVAK.Sample.Item with key a");

    // a key field holding null has no text to be stored under
    for (const auto& job : std::vector<std::function<void()>>{
             [] { JsonApi::Serialize(std::make_shared<Badge>(), nullptr); },
             [] { JsonApi::Deserialize<std::shared_ptr<Badge>>(R"({"code":null})", nullptr); }})
        EXPECT_EQ(ErrorOf(job), "JsonObjectStore cannot store the NORVAK.Sample.Badge with a null key");
    // An object used as a dictionary key is represented by its key field. This Badge has a null
    // code, which leaves no text for the entry's name.
    EXPECT_EQ(ErrorOf([] {
                  JsonApi::Serialize(std::map<std::shared_ptr<Badge>, int>{{std::make_shared<Badge>(), 1}}, nullptr);
              }),
              "JsonReflectionParser cannot write a dictionary entry with a null key");

    // The duplicate has a store of its own, so adding "c" there does not reach data, but the
    // entries it took over point to the same objects.
    JsonContext copy = data.Duplicate();
    copy.ObjectStore.Set<Item>("c", std::make_shared<Item>());
    EXPECT_FALSE(data.ObjectStore.HasObject(typeid(Item), "c"));
    EXPECT_EQ(copy.ObjectStore.Get<Item>("a"), items[0]);
}

TEST(JsonReflectionParser, ByKeyReferencesResolveAtTheEndOfTheOutermostRead) {
    JsonContext data;
    // the player is read before the items it refers to, inside one job
    const JsonDict doc = Decode(
        R"({"player":{"name":"p","favourite":"b","owned":["a","b"]},"items":[{"id":"a"},{"id":"b"}]})");
    // Opens an outer job, so that neither of the two reads below is the outermost one. Without it
    // the player's references would be resolved at the end of the first read, when neither "a" nor
    // "b" is in the store.
    data.BeginDeserialize();
    const auto player =
        JsonApi::ReflectionDeserializeDom<std::shared_ptr<Player>>(*doc.Find("player"), &data);
    EXPECT_TRUE(player->favourite.expired());
    const auto items =
        JsonApi::ReflectionDeserializeDom<std::vector<std::shared_ptr<Item>>>(*doc.Find("items"), &data);
    data.EndDeserialize();
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(player->favourite.lock(), items[1]);
    ASSERT_EQ(player->owned.size(), 2u);
    EXPECT_EQ(player->owned[0].lock(), items[0]);

    // writing through a duplicate of the data set's context checks the keys
    JsonContext state = data.Duplicate();
    const JsonValue written = state.Serialize(player);
    EXPECT_EQ(*written.AsDict()->Find("favourite")->As<std::string>(), "b");

    // The reference is weak, so this local variable is what keeps the item alive during both
    // writes. Its key was never put into the store, and that alone makes the strict write fail.
    auto stranger = std::make_shared<Item>();
    stranger->id = "nowhere";
    player->favourite = stranger;
    JsonContext strict = data.Duplicate();
    EXPECT_EQ(ErrorOf([&] { strict.Serialize(player); }),
              "Json references object Item with key nowhere which doesn't exist.");
    JsonContext tolerant = data.Duplicate();
    tolerant.TolerateBlindReferencesOnSerialize = true;
    EXPECT_NO_THROW(tolerant.Serialize(player));
}

TEST(JsonReflectionParser, AFailedJobDoesNotPoisonTheNextOne) {
    JsonContext context;
    // a read fails after registering a reference and a receiver
    EXPECT_ANY_THROW(context.Deserialize<std::vector<std::shared_ptr<Player>>>(
        Decode(R"({"l":[{"favourite":"a"},{"name":"x","counts":[1]}]})").GetList("l")));
    // The exception must not leave the counter raised: later reads would look nested, and their
    // references would wait for an outermost end that does not come.
    EXPECT_EQ(context.NestedDeserializeCounter(), 0);
    EXPECT_EQ(context.PendingReferenceCount(), 0u);
    // A single notification shows that the callback ran for this object once, with nothing left
    // over from the failed job.
    const auto good = context.Deserialize<std::shared_ptr<Notified>>(Decode(R"({"value":4})"));
    EXPECT_EQ(good->notified, 1);
    EXPECT_EQ(good->context, &context);
    EXPECT_EQ(good->value, 4);

    // a write that fails its reference check leaves the next write to check only its own
    auto player = std::make_shared<Player>();
    auto missing = std::make_shared<Item>();
    missing->id = "missing";
    player->favourite = missing;
    EXPECT_ANY_THROW(context.Serialize(player));
    EXPECT_EQ(context.NestedSerializeCounter(), 0);
    // The same context writes again with an empty reference. If the key "missing" were still
    // waiting to be checked, this write would fail as well.
    player->favourite.reset();
    EXPECT_NO_THROW(context.Serialize(player));
}

TEST(JsonReflectionParser, DatesAreWrittenInUniversalTimeAndReadAsLocal) {
    // 480 minutes are eight hours ahead of universal time, so 10:00 local is written as 02:00 and
    // read back as 10:00. The fraction 1234500 counts ten-millionths of a second, which gives
    // .12345 once the trailing zeros are dropped.
    eng::Culture::setTimeZoneOffsetMinutes(480);
    auto player = std::make_shared<Player>();
    player->seen = Tovrik::DateTime::FromParts(2024, 3, 5, 10, 0, 0, 1234500, Tovrik::DateTimeKind::Local);
    // The parser takes braces, mixed case and missing hyphens; the written form is lower case with
    // hyphens and no braces.
    player->device = *Guid::Parse("{0123456789ABCDEF0123456789abcdef}");
    const JsonValue written = JsonApi::ReflectionSerializeDom(player, nullptr);
    EXPECT_EQ(*written.AsDict()->Find("seen")->As<std::string>(), "2024-03-05T02:00:00.12345Z");
    EXPECT_EQ(*written.AsDict()->Find("device")->As<std::string>(), "01234567-89ab-cdef-0123-456789abcdef");
    const auto back = JsonApi::ReflectionDeserializeDom<std::shared_ptr<Player>>(written, nullptr);
    EXPECT_EQ(back->seen, player->seen);
    EXPECT_EQ(back->device, player->device);
    EXPECT_EQ(JsonApi::Deserialize<Tovrik::DateTime>(R"("2024-03-05T02:00:00Z")", nullptr).Hour(), 10);

    testkit::LogCapture logs;
    // An unreadable date does not throw, unlike an unreadable number or Guid. The caller gets the
    // minimum value, and only the log tells of the failure, so the capture has to exist before the
    // read.
    EXPECT_EQ(JsonApi::Deserialize<Tovrik::DateTime>(R"("yesterday")", nullptr),
              Tovrik::DateTime::MinValue());
    EXPECT_TRUE(logs.has(eng::LogLevel::Error, "yesterday"));
    EXPECT_TRUE(logs.has(eng::LogLevel::Error, std::string(JsonReflectionParser::DateTimeFormatString2)));
    // The override would otherwise carry over to later tests. EXPECT checks do not leave the
    // function, so this line is reached even after one of them fails.
    eng::Culture::clearTimeZoneOverride();
}

TEST(JsonReflectionParser, ValueTypesAsByKeyReferencesAreLoggedAndNull) {
    testkit::LogCapture logs;
    JsonContext context;
    // An int has no key to be looked up by, so the 5 in the JSON is ignored and the result is the
    // type's zero value.
    EXPECT_EQ(JsonReflectionParser::ReadReference<int32_t>(JsonValue("5"), context), 0);
    EXPECT_TRUE(logs.has(eng::LogLevel::Error, "Unsupported data type in Settings: System.Int32"));
}

TEST(JsonReflectionParser, RegisteredTypesMapAtRunTime) {
    JsonReflectionParser::RegisterType<Item>();
    JsonReflectionParser::RegisterType<Player>();
    const eng::TypeDescription* itemType = eng::TypeDescriptions::find("NORVAK.Sample.Item");
    ASSERT_NE(itemType, nullptr);
    // The written object has 8 names, as hidden takes no part, but the description lists all 9
    // fields. Counting from 0, _secret comes seventh and so has index 6.
    ASSERT_EQ(itemType->fields.size(), 9u);  // every field, whether it takes part or not
    EXPECT_EQ(itemType->fields[6].name, "_secret");
    EXPECT_FALSE(itemType->fields[6].isPublic);

    auto item = std::make_shared<Item>();
    item->id = "axe";
    item->price = 4;
    JsonContext context;
    const JsonDict written = JsonApi::ReflectionSerializeDomAsType(*itemType, item, context);
    EXPECT_EQ(JsonApi::SerializeDom(JsonValue(written)),
              JsonApi::SerializeDom(JsonApi::ReflectionSerializeDom(item, nullptr)));
    EXPECT_EQ(context.ObjectStore.Get<Item>("axe"), item);  // keyed objects are stored as by type

    // A context of its own keeps the axe that is read back apart from the one the write has just
    // stored under the same key.
    JsonContext reading;
    const auto back =
        std::static_pointer_cast<Item>(JsonApi::ReflectionDeserializeDomAsType(*itemType, written, reading));
    EXPECT_EQ(back->price, 4);
    // without the job bracket a by-key reference stays pending until the caller's job ends
    reading.BeginDeserialize();
    const auto player = std::static_pointer_cast<Player>(JsonApi::ReflectionDeserializeDomAsType(
        *eng::TypeDescriptions::find(typeid(Player)), Decode(R"({"name":"p","favourite":"axe"})"), reading));
    EXPECT_EQ(reading.PendingReferenceCount(), 1u);
    reading.EndDeserialize();
    EXPECT_EQ(player->favourite.lock(), back);

    // Limited does have a SerialClass, but this description is built by hand with just a name and
    // a type, and that is not enough to map by. The error prints the name given here, not that of
    // Limited.
    eng::TypeDescription unmapped;
    unmapped.name = "NORVAK.Sample.Unmapped";
    unmapped.type = typeid(Limited);
    EXPECT_EQ(ErrorOf([&] { JsonApi::ReflectionDeserializeDomAsType(unmapped, written, reading); }),
              "The type NORVAK.Sample.Unmapped has no JSON mapping");
    EXPECT_EQ(ErrorOf([&] { JsonApi::ReflectionSerializeDomAsType(*itemType, nullptr, context); }),
              "Cannot write a null object as NORVAK.Sample.Item");
}
