// BridgeValue: the parameters of a host message as the game sees them: nothing, a string, an
// array or a dictionary (keys in arrival order). Converts to and from Jansson values: incoming
// booleans and numbers become their text ("1", "0", "90", "1.5"), null becomes nothing.
// Depends on Jansson. Knows nothing of the bridge's transport or the registry.
#pragma once

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

typedef struct json_t json_t;

class BridgeValue {
public:
    enum class Kind { None, String, Array, Dictionary };
    using Array = std::vector<BridgeValue>;
    using Dictionary = std::vector<std::pair<std::string, BridgeValue>>;

    // Nothing (sent as JSON null).
    BridgeValue() = default;
    static BridgeValue string(std::string text);
    static BridgeValue array(Array items);
    static BridgeValue dictionary(Dictionary entries);
    // A dictionary of strings, the only kind of parameters the game sends.
    static BridgeValue strings(const std::vector<std::pair<std::string, std::string>>& entries);

    Kind kind() const { return kind_; }
    bool isNone() const { return kind_ == Kind::None; }
    // Empty unless the value is of that kind.
    const std::string& text() const { return text_; }
    const Array& items() const { return items_; }
    const Dictionary& entries() const { return entries_; }
    // The first entry of a dictionary with that key; nothing for a missing key or another kind.
    const BridgeValue* find(const std::string& key) const;

    // A new reference; nothing when a text is not valid UTF-8 (Jansson refuses such strings).
    json_t* toJson() const;
    // Nothing for a missing value.
    static BridgeValue fromJson(const json_t* value);

    bool operator==(const BridgeValue& other) const = default;

private:
    Kind kind_ = Kind::None;
    std::string text_;
    Array items_;
    Dictionary entries_;
};
