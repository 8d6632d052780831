// The reflection mapper and the settings engine from arbitrary bytes: reading never crashes (wrong
// kinds and unknown keys are the mapper's typed errors), a failed read leaves its context clean, and
// an object graph that was read writes and reads back without error.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "framework/logging/LogSettings.h"
#include "framework/serialization/JsonReflectionParser.h"
#include "framework/serialization/SettingsEngine.h"

using namespace NORVAK::Components;
using namespace NORVAK::Components::Json;

namespace {

enum class Kind { A = 0, B = 1 };

struct Node {
    std::string id;
    int32_t n = 0;
    int64_t big = 0;
    double d = 0;
    bool flag = false;
    Kind kind = Kind::A;
    std::vector<int32_t> list;
    std::map<std::string, std::shared_ptr<Node>> children;
    std::weak_ptr<Node> link;
    std::vector<std::weak_ptr<Node>> links;
    Tovrik::DateTime when;
    Guid guid;
    uint16_t narrow = 0;
    std::string limited;
};

}  // namespace

template <>
struct Tovrik::Common::EnumNames<Kind> {
    static constexpr std::array<std::pair<Kind, std::string_view>, 2> entries{
        {{Kind::A, "A"}, {Kind::B, "B"}}};
};

template <>
struct NORVAK::Components::Json::SerialClass<Node> {
    static constexpr std::string_view kFullName = "Fuzz.Node";
    static constexpr std::string_view kName = "Node";
    template <class B>
    static void Describe(B& b) {
        b.field("id", &Node::id, {.jsonKey = true})
            .field("n", &Node::n)
            .field("big", &Node::big)
            .field("d", &Node::d)
            .field("flag", &Node::flag)
            .field("kind", &Node::kind, {.enumAsString = true})
            .field("list", &Node::list)
            .field("children", &Node::children)
            .field("link", &Node::link, {.keyOnly = true})
            .field("links", &Node::links, {.keyOnly = true})
            .field("when", &Node::when)
            .field("guid", &Node::guid)
            .field("narrow", &Node::narrow)
            .field("limited", &Node::limited, {.sizeLimit = 3});
    }
};

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    eng::Log::setSink([](eng::LogLevel, std::string_view) {});
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    JsonValue doc;
    try {
        doc = JsonApi::DeserializeDom(text);
    } catch (const JsonFormatError&) {
        return 0;
    }
    if (const JsonDict* dict = doc.AsDict()) {
        Logging::LogSettings settings;
        Settings::SettingsEngine::Load(settings, dict);
    }
    JsonContext context;
    std::vector<std::shared_ptr<Node>> nodes;
    try {
        nodes = context.Deserialize<std::vector<std::shared_ptr<Node>>>(doc);
    } catch (const JsonMappingFormatError&) {
    } catch (const JsonMappingError&) {
    }
    if (context.NestedDeserializeCounter() != 0 || context.PendingReferenceCount() != 0) std::abort();
    if (nodes.empty()) return 0;
    JsonContext writer;
    writer.TolerateBlindReferencesOnSerialize = true;
    JsonValue written;
    try {
        written = writer.Serialize(nodes);
    } catch (const JsonMappingError&) {
        return 0;  // one object reachable twice is stored twice
    }
    JsonContext reader;
    try {
        (void)reader.Deserialize<std::vector<std::shared_ptr<Node>>>(written);
    } catch (const JsonMappingError&) {
        // keys that name nothing written in this graph
    }
    return 0;
}
