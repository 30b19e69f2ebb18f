// Shapes of the placeholder pictures as signed distance fields: a shape is a stack of layers,
// each a distance function (negative inside, in pixels) painted in the fill or the accent colour
// with an outline. Knows nothing of files, colours or text.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace assetgen {

struct Vec2 {
    float x = 0, y = 0;
};

// Which of the line's colours a layer is painted in.
enum class Paint { Fill, Accent };

struct ShapeLayer {
    std::function<float(Vec2)> distance;
    Paint paint = Paint::Fill;
};

// Layers of a named shape inside a box of half extents (hw, hh) centred on the origin, y up.
// Empty when the name is unknown.
std::vector<ShapeLayer> makeShape(const std::string& name, float hw, float hh);
// The same, drawn in the largest box up to (hw, hh) that keeps every layer inside (hw, hh): a few
// shapes reach past their box (a gown's skirt, a lamp's cap, the tweezers' joint) and would show cut.
std::vector<ShapeLayer> makeShapeInside(const std::string& name, float hw, float hh);
bool isKnownShape(const std::string& name);
std::vector<std::string> shapeNames();

}  // namespace assetgen
