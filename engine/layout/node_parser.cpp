/*
 * Reads one JSON node entry into a NodeSpec and recurses into its "children". The order inside
 * parseNodeSpec matters: the name comes first because log lines use it, then the kind, because it
 * decides which picture and file fields are read at all. The transform fields are common to all
 * kinds. Bad values cost only the field or child concerned, and the rest of the entry is still
 * used.
 */
#include <jansson.h>

#include <algorithm>
#include <array>
#include <climits>

#include "engine/core/log.h"
#include "engine/layout/json_fields.h"
#include "engine/layout/layout_parser.h"

namespace tulip {

namespace {

struct KindName {
    const char* name;
    NodeKind kind;
};

// Names are matched exactly, including case. A new kind needs a row here, or its entries are
// logged as unknown and become plain nodes.
constexpr std::array<KindName, 8> kKinds = {{
    {"Node", NodeKind::Node},
    {"Sprite", NodeKind::Sprite},
    {"Button", NodeKind::Button},
    {"Skeleton", NodeKind::Skeleton},
    {"Bone", NodeKind::Bone},
    {"Skin", NodeKind::Skin},
    {"Particle", NodeKind::Particle},
    {"File", NodeKind::File},
}};

std::string describe(const NodeSpec& spec) { return spec.name.empty() ? "unnamed node" : "node \"" + spec.name + "\""; }

// Without a usable type the spec keeps its default kind, Node.
void readKind(const FieldReader& fields, NodeSpec& spec, const std::string& file) {
    auto type = fields.string("type");
    if (!type) return;
    auto found = std::find_if(kKinds.begin(), kKinds.end(), [&](const KindName& k) { return *type == k.name; });
    if (found != kKinds.end()) spec.kind = found->kind;
    else log("layout %s: %s: unknown type \"%s\"; made a plain node", file.c_str(), describe(spec).c_str(), type->c_str());
}

// Needs spec.kind to be set already. Fields that do not belong to the kind are not looked at, so
// they are ignored without a log line.
void readPictures(const FieldReader& fields, NodeSpec& spec) {
    if (spec.kind == NodeKind::Button) {
        // "picture" is accepted as the normal picture of a button too.
        spec.picture = fields.string("normal").value_or(fields.string("picture").value_or(""));
        spec.pressed = fields.string("pressed").value_or("");
        spec.disabled = fields.string("disabled").value_or("");
        spec.enabled = fields.boolean("enabled");
    } else if (spec.kind == NodeKind::Sprite || spec.kind == NodeKind::Skin) {
        spec.picture = fields.string("picture").value_or("");
    }
    if (spec.kind == NodeKind::File || spec.kind == NodeKind::Particle) spec.file = fields.string("file").value_or("");
}

void readTransform(const FieldReader& fields, NodeSpec& spec) {
    spec.position = fields.pair("position");
    spec.anchor = fields.pair("anchor");
    // Negative sides become 0: [-5, 20] gives a size of 0 by 20.
    if (auto size = fields.pair("size")) spec.size = Size(std::max(0.0f, size->x), std::max(0.0f, size->y));
    spec.scale = fields.pairOrNumber("scale");
    if (auto rotation = fields.number("rotation")) spec.rotation = static_cast<float>(*rotation);
    // Out-of-range values are clamped, not dropped: 300 becomes 255. For z the limits are those of
    // int itself.
    spec.opacity = fields.integer("opacity", 0, 255);
    spec.visible = fields.boolean("visible");
    spec.z = fields.integer("z", INT_MIN, INT_MAX);
    spec.color = fields.color("color");
}

}  // namespace

NodeSpec parseNodeSpec(json_t* object, const std::string& file) {
    NodeSpec spec;
    // This reader serves only to fetch the name; the second one carries the name into the messages
    // about the other fields.
    FieldReader unnamed(file, "unnamed node", object);
    spec.name = unnamed.string("name").value_or("");
    FieldReader fields(file, describe(spec), object);
    readKind(fields, spec, file);
    readPictures(fields, spec);
    readTransform(fields, spec);
    json_t* children = fields.array("children");
    size_t index;
    json_t* child;
    // An absent array is null, which Jansson counts as having size 0, so the loop does not run.
    json_array_foreach(children, index, child) {
        if (!json_is_object(child)) {
            log("layout %s: %s: child %zu is not an object; skipped", file.c_str(), describe(spec).c_str(), index);
            continue;
        }
        spec.children.push_back(parseNodeSpec(child, file));
    }
    return spec;
}

}  // namespace tulip
