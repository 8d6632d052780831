#include "data/json/JsonApi.h"

#include "data/json/JsonParser.h"

namespace NORVAK::Components::Json {

using Internal::JsonParser;

JsonValue JsonApi::DeserializeDom(std::string_view json) {
    return JsonParser::Decode(json);
}
std::optional<std::string> JsonApi::SerializeDom(const JsonValue& json) {
    return JsonParser::Encode(json);
}
bool JsonApi::LastDecodeSuccessful() {
    return JsonParser::LastErrorIndex() == -1;
}
int JsonApi::GetLastErrorIndex() {
    return JsonParser::LastErrorIndex();
}
std::string JsonApi::GetLastErrorSnippet() {
    return JsonParser::LastErrorSnippet();
}
int JsonApi::BuilderCapacity() {
    return JsonParser::BuilderCapacity;
}
void JsonApi::SetBuilderCapacity(int capacity) {
    JsonParser::BuilderCapacity = capacity;
}

}  // namespace NORVAK::Components::Json
