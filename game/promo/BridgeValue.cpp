/*
 * Builds tagged values and converts them recursively to and from Jansson trees. The factories set
 * the kind together with the one member that belongs to it, leaving the others empty. Outgoing
 * conversion passes ownership of each new node upward and fails as a whole if one part fails;
 * incoming conversion copies everything, so its result may outlive the JSON tree.
 */
#include "game/promo/BridgeValue.h"

#include <jansson.h>

#include <array>
#include <charconv>

namespace {

// Without a format, to_chars writes the shortest text that reads back as the same double, whatever
// the locale: 1.5 gives "1.5" and 2.0 gives "2". The longest such text has 24 characters, so the
// 32-byte buffer is enough.
std::string realText(double value) {
    std::array<char, 32> buffer{};
    auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    return std::string(buffer.data(), result.ptr);
}

json_t* arrayToJson(const BridgeValue::Array& items) {
    json_t* array = json_array();
    for (const BridgeValue& item : items) {
        json_t* element = item.toJson();
        // The append takes over the element's reference even when it fails, so releasing the array
        // is all the clean-up needed; that also frees the elements added before.
        if (!element || json_array_append_new(array, element) != 0) {
            json_decref(array);
            return nullptr;
        }
    }
    return array;
}

json_t* dictionaryToJson(const BridgeValue::Dictionary& entries) {
    json_t* object = json_object();
    for (const auto& [key, value] : entries) {
        json_t* element = value.toJson();
        // Setting a key again replaces its earlier value, so of duplicate keys the last one is
        // sent, whereas find() returns the first.
        if (!element || json_object_setn_new(object, key.data(), key.size(), element) != 0) {
            json_decref(object);
            return nullptr;
        }
    }
    return object;
}

}  // namespace

BridgeValue BridgeValue::string(std::string text) {
    BridgeValue value;
    value.kind_ = Kind::String;
    value.text_ = std::move(text);
    return value;
}

BridgeValue BridgeValue::array(Array items) {
    BridgeValue value;
    value.kind_ = Kind::Array;
    value.items_ = std::move(items);
    return value;
}

BridgeValue BridgeValue::dictionary(Dictionary entries) {
    BridgeValue value;
    value.kind_ = Kind::Dictionary;
    value.entries_ = std::move(entries);
    return value;
}

BridgeValue BridgeValue::strings(const std::vector<std::pair<std::string, std::string>>& entries) {
    Dictionary dictionary;
    dictionary.reserve(entries.size());
    for (const auto& [key, text] : entries) dictionary.emplace_back(key, string(text));
    return BridgeValue::dictionary(std::move(dictionary));
}

const BridgeValue* BridgeValue::find(const std::string& key) const {
    for (const auto& [entryKey, value] : entries_)
        if (entryKey == key) return &value;
    return nullptr;
}

json_t* BridgeValue::toJson() const {
    switch (kind_) {
        case Kind::String: return json_stringn(text_.data(), text_.size());
        case Kind::Array: return arrayToJson(items_);
        case Kind::Dictionary: return dictionaryToJson(entries_);
        case Kind::None: break;
    }
    // Nothing is sent as a JSON null value and not as a null pointer, which the callers take for
    // failure.
    return json_null();
}

BridgeValue BridgeValue::fromJson(const json_t* value) {
    if (!value) return {};
    switch (json_typeof(value)) {
        case JSON_OBJECT: {
            Dictionary entries;
            const char* key;
            size_t keyLength;
            json_t* element;
            // The macro wants a non-const object, but the loop just reads it.
            json_object_keylen_foreach(const_cast<json_t*>(value), key, keyLength, element)
                entries.emplace_back(std::string(key, keyLength), fromJson(element));
            return dictionary(std::move(entries));
        }
        case JSON_ARRAY: {
            Array items;
            size_t index;
            json_t* element;
            json_array_foreach(value, index, element) items.push_back(fromJson(element));
            return array(std::move(items));
        }
        case JSON_STRING: return string(std::string(json_string_value(value), json_string_length(value)));
        case JSON_INTEGER: return string(std::to_string(json_integer_value(value)));
        case JSON_REAL: return string(realText(json_real_value(value)));
        case JSON_TRUE: return string("1");
        case JSON_FALSE: return string("0");
        case JSON_NULL: break;
    }
    return {};
}
