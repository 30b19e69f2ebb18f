// Drawings: the SVG sources under the art folder, each rendered by librsvg (rsvg-convert) at the
// asset set's density into the PNG at its own path (kitchen/flour.svg becomes kitchen/flour.png).
// A drawing's width and height are whole design units; the picture is that times the density.
// Runs nothing itself.
#pragma once

#include <string>
#include <vector>

#include "tools/assetgen/sound_recipes.h"

namespace assetgen {

// The .svg files under `folder`, relative to it and sorted; empty when the folder does not exist.
std::vector<std::string> listDrawings(const std::string& folder);

// "kitchen/flour.svg" -> "kitchen/flour.png".
std::string pictureOfDrawing(const std::string& drawing);

struct DesignSize {
    int width = 0, height = 0;
};

// The root element's width and height; false with a reason when either is missing or not a
// whole number of design units (a plain number or "px").
bool drawingSize(const std::string& svg, DesignSize& size, std::string& error);

// The drawing with its root element's attribute set to `value` (replaced, or added when absent).
std::string withRootAttribute(std::string svg, const std::string& name, const std::string& value);

// The drawing at another design size: its root's width and height become `size` and its picture
// is scaled to fit, centred (a drawing without a viewBox first gets one of its own size).
std::string resizedDrawing(const std::string& svg, const DesignSize& own, const DesignSize& size);

// The command that renders `source` at `density` into the PNG `output`.
Command renderCommand(const std::string& source, const std::string& output, int density);

}  // namespace assetgen
