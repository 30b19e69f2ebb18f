// Parsing of the JSON document of a layout file into node specs and timeline data. Fields of
// the wrong type are skipped with a log line; nothing here fails on bad values.
// Depends on layout_file.h, json_fields.h; Jansson. Reads no files (layout_file.cpp does).
#pragma once

#include <memory>
#include <string>

#include "engine/layout/layout_file.h"

typedef struct json_t json_t;

namespace tulip {

// The node entry and its children.
NodeSpec parseNodeSpec(json_t* object, const std::string& file);

// The "timeline" object of a file (null: an empty timeline).
std::shared_ptr<const TimelineData> parseTimeline(json_t* timeline, const std::string& file);

}  // namespace tulip
