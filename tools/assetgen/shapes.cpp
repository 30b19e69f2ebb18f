/*
 * Describes each named shape as a stack of layers, each a function that gives the signed distance
 * in pixels from a point to the layer's edge: negative inside, positive outside. The origin is the
 * centre of the box, y points up, and hw and hh are half its width and height. A table maps names
 * to makers, which build layers from a few primitives: the minimum of two distances joins them,
 * the maximum keeps their overlap, and a negated distance cuts a part away. makeShapeInside calls
 * makeShape at shrinking sizes until staysInside accepts the result. Layers are meant to be
 * painted in order, so accents come after the fill they lie on.
 */
#include "tools/assetgen/shapes.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>

namespace assetgen {
namespace {

using Layers = std::vector<ShapeLayer>;
using Distance = std::function<float(Vec2)>;

constexpr float kPi = std::numbers::pi_v<float>;

Vec2 operator-(Vec2 a, Vec2 b) { return {a.x - b.x, a.y - b.y}; }
Vec2 operator+(Vec2 a, Vec2 b) { return {a.x + b.x, a.y + b.y}; }
Vec2 operator*(Vec2 a, float s) { return {a.x * s, a.y * s}; }
float dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
float length(Vec2 a) { return std::sqrt(dot(a, a)); }

// A box with rounded corners, given by half sizes. qx and qy measure from the corner circle's
// centre: outside it the length counts, inside the nearer side does. With hw 10, hh 5 and radius
// 2, the point (13, 0) gives qx 5 and qy -3, so 5 + 0 - 2 = 3; the centre gives 0 - 3 - 2 = -5.
float box(Vec2 p, Vec2 centre, float hw, float hh, float radius) {
    // A radius beyond the shorter half side would push the corner centres past the middle. Makers
    // can thus ask for a generous radius and get a fully round end.
    radius = std::min({radius, hw, hh});
    float qx = std::fabs(p.x - centre.x) - hw + radius;
    float qy = std::fabs(p.y - centre.y) - hh + radius;
    return length({std::max(qx, 0.f), std::max(qy, 0.f)}) + std::min(std::max(qx, qy), 0.f) - radius;
}

float circle(Vec2 p, Vec2 centre, float radius) { return length(p - centre) - radius; }

// A close approximation of the distance to an ellipse, good enough for anti-aliased edges.
float ellipse(Vec2 p, Vec2 centre, float a, float b) {
    // k0 is 1 on the edge, and dividing by k1 turns it into a length. With a = b = 10 and a point
    // 12 away, k0 is 1.2 and k1 is 0.12, so 1.2 * 0.2 / 0.12 = 2, the exact distance for a circle.
    p = p - centre;
    float k0 = length({p.x / a, p.y / b});
    float k1 = length({p.x / (a * a), p.y / (b * b)});
    // At the very centre both k0 and k1 are 0 and the quotient would be undefined; the depth there
    // is the shorter half axis.
    if (k1 == 0) return -std::min(a, b);
    return k0 * (k0 - 1) / k1;
}

// Keeps the smallest squared distance to an edge and takes the root once at the end. The sign
// flips at each edge crossed by a ray from the point, so an odd count means inside and the points
// may run either way round. There must be at least one point, and neighbours, the last and first
// included, must differ, or dot(e, e) is 0.
float polygon(Vec2 p, const std::vector<Vec2>& v) {
    float d = dot(p - v[0], p - v[0]);
    float sign = 1;
    // j trails i and starts at the last point, so the closing edge is covered without repeating
    // the first point.
    for (size_t i = 0, j = v.size() - 1; i < v.size(); j = i, ++i) {
        Vec2 e = v[j] - v[i];
        Vec2 w = p - v[i];
        // The clamp holds the nearest point between the edge's two ends.
        Vec2 b = w - e * std::clamp(dot(w, e) / dot(e, e), 0.f, 1.f);
        d = std::min(d, dot(b, b));
        // One end is tested with >= and the other with <, so a corner at exactly the point's
        // height is not counted for both of its edges.
        bool c1 = p.y >= v[i].y, c2 = p.y < v[j].y, c3 = e.x * w.y > e.y * w.x;
        if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) sign = -sign;
    }
    return sign * std::sqrt(d);
}

// A line with round ends; radius is half its thickness. a and b must differ. From (0, 0) to (10,
// 0) with radius 1, the point (5, 3) gives h = 0.5 and a distance of 3 - 1 = 2.
float segment(Vec2 p, Vec2 a, Vec2 b, float radius) {
    Vec2 pa = p - a, ba = b - a;
    float h = std::clamp(dot(pa, ba) / dot(ba, ba), 0.f, 1.f);
    return length(pa - ba * h) - radius;
}

// The nearest part wins. Outside, the result is as exact as the parts. Inside, it is the depth in
// the deepest single part, which can be less than the depth in the union, so an outline may show
// along a seam where parts barely overlap. An empty list gives 1e9, far outside.
Distance unite(std::vector<Distance> parts) {
    return [parts = std::move(parts)](Vec2 p) {
        float d = 1e9f;
        for (const auto& part : parts) d = std::min(d, part(p));
        return d;
    };
}

// The points are moved into the function because it outlives this call.
Distance polygonShape(std::vector<Vec2> points) {
    return [points = std::move(points)](Vec2 p) { return polygon(p, points); };
}

// Goes round from the top spike, with radius 1 for the spikes and inner for the notches between
// them, and stretches the result to touch the box on all four sides.
std::vector<Vec2> starPoints(int spikes, float inner, float hw, float hh) {
    // The five-point star is lower at the bottom than at the top: centre it in the box.
    float low = 1, high = -1, wide = 0;
    // This first pass only measures. For five spikes the top is 1, the bottom -0.81 and the widest
    // point 0.95.
    for (int i = 0; i < 2 * spikes; ++i) {
        float a = kPi / 2 + i * kPi / spikes;
        float r = i % 2 ? inner : 1;
        low = std::min(low, r * std::sin(a));
        high = std::max(high, r * std::sin(a));
        wide = std::max(wide, std::fabs(r * std::cos(a)));
    }
    std::vector<Vec2> points;
    for (int i = 0; i < 2 * spikes; ++i) {
        float a = kPi / 2 + i * kPi / spikes;
        float r = i % 2 ? inner : 1;
        // Moves the middle of the measured range to 0 and scales it to -1..1. For five spikes the
        // middle is 0.095 and the half height 0.905, so the lower spikes land on -1. Four spikes
        // are even already and stay as they are.
        float y = (r * std::sin(a) - (high + low) / 2) / ((high - low) / 2);
        points.push_back({r * std::cos(a) / wide * hw, y * hh});
    }
    return points;
}

std::vector<Vec2> heartPoints(float hw, float hh) {
    // The curve's lobes rise well above its notch: fit its measured top and bottom to the box.
    std::vector<Vec2> curve;
    float low = 0, high = 0;
    // The curve closes on itself, so the loop stops before 96, which would repeat the first point
    // and give polygon an edge of no length.
    for (int i = 0; i < 96; ++i) {
        float t = 2 * kPi * i / 96;
        float x = 16 * std::pow(std::sin(t), 3.f);
        // At t = 0, the notch, this gives 13 - 5 - 2 - 1 = 5; at half a turn, the lower tip, it
        // gives -13 - 5 + 2 - 1 = -17. The lobes reach nearly 12.
        float y = 13 * std::cos(t) - 5 * std::cos(2 * t) - 2 * std::cos(3 * t) - std::cos(4 * t);
        curve.push_back({x, y});
        low = std::min(low, y);
        high = std::max(high, y);
    }
    std::vector<Vec2> points;
    // x runs from -16 to 16, so dividing by 16 fits it to the width; y needs the measured range
    // because it is not even about 0.
    for (Vec2 c : curve) points.push_back({c.x / 16 * hw, (c.y - (high + low) / 2) / ((high - low) / 2) * hh});
    return points;
}

// height is the whole drop, from the bottom of the circle to the tip, and must be over twice the
// radius for the tip to stand out. The triangle's lower corners lie 0.98 of the radius from the
// centre, just inside the circle, so the sides flow into it without a gap.
Distance dropAt(Vec2 centre, float radius, float height) {
    float r = radius;
    Vec2 tip = centre + Vec2{0, height - r};
    return unite({
        [=](Vec2 p) { return circle(p, centre, r); },
        polygonShape({centre + Vec2{-r * 0.87f, r * 0.45f}, centre + Vec2{r * 0.87f, r * 0.45f}, tip}),
    });
}

// Fixed scatter of points in the unit box, so that bubbles and drops look the same every run.
const std::vector<Vec2> kScatter = {
    {-0.55f, -0.35f}, {0.1f, -0.5f}, {0.6f, -0.2f}, {-0.2f, 0.1f},
    {0.4f, 0.45f}, {-0.6f, 0.45f}, {0.05f, 0.6f}, {0.75f, -0.65f},
};

// Wraps one distance as a single layer in the fill colour.
Layers simple(Distance d) { return {{std::move(d), Paint::Fill}}; }

using Maker = Layers (*)(float hw, float hh);

// The table is built on the first call and shared from then on; C++ makes that first build happen
// once even with several threads. Entries are plain function pointers, so a maker cannot capture
// anything itself. The functions it returns capture by copy, because hw, hh and its locals are
// gone when they are called. The map keeps the names sorted. Both half sizes must be above 0, as
// several makers divide by them.
const std::map<std::string, Maker>& makers() {
    static const std::map<std::string, Maker> table = {
        {"rect", [](float hw, float hh) { return simple([=](Vec2 p) { return box(p, {}, hw, hh, 0); }); }},
        {"roundrect", [](float hw, float hh) {
             return simple([=](Vec2 p) { return box(p, {}, hw, hh, 0.3f * std::min(hw, hh)); });
         }},
        {"capsule", [](float hw, float hh) { return simple([=](Vec2 p) { return box(p, {}, hw, hh, std::min(hw, hh)); }); }},
        {"circle", [](float hw, float hh) { return simple([=](Vec2 p) { return circle(p, {}, std::min(hw, hh)); }); }},
        {"ellipse", [](float hw, float hh) { return simple([=](Vec2 p) { return ellipse(p, {}, hw, hh); }); }},
        {"triangle", [](float hw, float hh) { return simple(polygonShape({{-hw, -hh}, {hw, -hh}, {0, hh}})); }},
        {"star", [](float hw, float hh) { return simple(polygonShape(starPoints(5, 0.45f, hw, hh))); }},
        {"sparkle", [](float hw, float hh) { return simple(polygonShape(starPoints(4, 0.28f, hw, hh))); }},
        {"heart", [](float hw, float hh) { return simple(polygonShape(heartPoints(hw, hh))); }},
        {"drop", [](float hw, float hh) {
             // The circle sits on the bottom of the box and the height of 2 * hh puts the tip
             // exactly at its top. Holding the radius to 0.62 * hh leaves room for the point in
             // wide boxes.
             float r = std::min(hw, hh * 0.62f);
             return simple(dropAt({0, -hh + r}, r, 2 * hh));
         }},
        {"cloud", [](float hw, float hh) {
             // Three puffs over a box that fills in the flat base. The side puffs reach the left
             // and right of the box, the middle one its top and the base its bottom.
             return simple(unite({
                 [=](Vec2 p) { return ellipse(p, {-0.5f * hw, -0.25f * hh}, 0.5f * hw, 0.55f * hh); },
                 [=](Vec2 p) { return ellipse(p, {0.5f * hw, -0.25f * hh}, 0.5f * hw, 0.55f * hh); },
                 [=](Vec2 p) { return ellipse(p, {-0.1f * hw, 0.3f * hh}, 0.55f * hw, 0.7f * hh); },
                 [=](Vec2 p) { return box(p, {0, -0.5f * hh}, 0.7f * hw, 0.5f * hh, 0.3f * hh); },
             }));
         }},
        {"leaf", [](float hw, float hh) {
             // The lens where two large circles overlap, pointed along the longer side.
             bool wide = hw >= hh;
             float along = wide ? hw : hh, across = wide ? hh : hw;
             // The radius of a circle through both tips that bulges by across. For 40 along and 20
             // across it is (1600 + 400) / 40 = 50, the centres lie 30 to either side, and the
             // tips fall at 40, since 50 * 50 - 30 * 30 = 40 * 40.
             float r = (along * along + across * across) / (2 * across);
             Vec2 offset = wide ? Vec2{0, r - across} : Vec2{r - across, 0};
             return simple([=](Vec2 p) {
                 // The larger distance keeps only what lies in both circles.
                 return std::max(circle(p, offset, r), circle(p, offset * -1.f, r));
             });
         }},
        {"hairtop", [](float hw, float hh) {
             // A cap of hair with a wavy fringe along its lower edge.
             return simple([=](Vec2 p) {
                 // Three waves across the width, between -0.51 and -0.19 of hh. The max below
                 // removes the part of the ellipse under this line.
                 float fringe = -0.35f * hh + 0.16f * hh * std::cos(p.x / hw * 3 * kPi);
                 return std::max(ellipse(p, {0, -0.15f * hh}, hw, 1.15f * hh), fringe - p.y);
             });
         }},
        {"crown", [](float hw, float hh) {
             Layers layers = simple(polygonShape({{-hw, -hh}, {hw, -hh}, {hw, 0.55f * hh}, {0.5f * hw, -0.05f * hh},
                                                  {0, hh}, {-0.5f * hw, -0.05f * hh}, {-hw, 0.55f * hh}}));
             // The jewels are sized by the shorter half side, so they stay round when the crown is
             // stretched.
             float r = 0.16f * std::min(hw, hh);
             layers.push_back({unite({
                                   [=](Vec2 p) { return circle(p, {-0.5f * hw, -0.6f * hh}, r); },
                                   [=](Vec2 p) { return circle(p, {0, -0.6f * hh}, r); },
                                   [=](Vec2 p) { return circle(p, {0.5f * hw, -0.6f * hh}, r); },
                               }),
                               Paint::Accent});
             return layers;
         }},
        {"cake", [](float hw, float hh) {
             Layers layers;
             // The lower tier ends at -0.26 * hh and the upper one starts at -0.28 * hh; the small
             // overlap keeps a slit from showing between them.
             layers.push_back({unite({
                                   [=](Vec2 p) { return box(p, {0, -0.62f * hh}, 0.95f * hw, 0.36f * hh, 0.08f * hw); },
                                   [=](Vec2 p) { return box(p, {0, -0.02f * hh}, 0.65f * hw, 0.26f * hh, 0.08f * hw); },
                               }),
                               Paint::Fill});
             // Icing along the top of each tier, and a candle that starts at 0.26 * hh, just
             // inside the upper band, which ends at 0.27 * hh.
             layers.push_back({unite({
                                   [=](Vec2 p) { return box(p, {0, -0.34f * hh}, 0.95f * hw, 0.08f * hh, 0.04f * hw); },
                                   [=](Vec2 p) { return box(p, {0, 0.2f * hh}, 0.65f * hw, 0.07f * hh, 0.04f * hw); },
                                   [=](Vec2 p) { return box(p, {0, 0.42f * hh}, 0.06f * hw, 0.16f * hh, 0); },
                               }),
                               Paint::Accent});
             // In a square box the flame's radius is 0.12 * hh, so it spans 0.60 to 0.88 of hh,
             // above the candle's end at 0.58.
             layers.push_back({dropAt({0, 0.72f * hh}, 0.08f * std::min(hw, hh) + 0.04f * hh, 0.28f * hh),
                               Paint::Accent});
             return layers;
         }},
        {"bottle", [](float hw, float hh) {
             Layers layers;
             // The body reaches up to 0.3 * hh and the neck starts at 0.2 * hh, so they overlap.
             // The cap, from 0.76 * hh, covers the neck's end at 0.8 * hh.
             layers.push_back({unite({
                                   [=](Vec2 p) { return box(p, {0, -0.35f * hh}, 0.8f * hw, 0.65f * hh, 0.3f * hw); },
                                   [=](Vec2 p) { return box(p, {0, 0.5f * hh}, 0.32f * hw, 0.3f * hh, 0.05f * hw); },
                               }),
                               Paint::Fill});
             layers.push_back({[=](Vec2 p) { return box(p, {0, 0.88f * hh}, 0.4f * hw, 0.12f * hh, 0.05f * hw); },
                               Paint::Accent});
             layers.push_back({[=](Vec2 p) { return box(p, {0, -0.35f * hh}, 0.8f * hw, 0.2f * hh, 0); },
                               Paint::Accent});
             return layers;
         }},
        {"dress", [](float hw, float hh) {
             Layers layers = simple(polygonShape({{-0.3f * hw, hh}, {0.3f * hw, hh}, {0.38f * hw, 0.15f * hh},
                                                  {hw, -hh}, {-hw, -hh}, {-0.38f * hw, 0.15f * hh}}));
             // The sash is 0.4 * hw wide on either side, slightly more than the waist's 0.38, so
             // it covers the corner where bodice and skirt meet.
             layers.push_back({[=](Vec2 p) { return box(p, {0, 0.15f * hh}, 0.4f * hw, 0.07f * hh, 0.03f * hw); },
                               Paint::Accent});
             return layers;
         }},
        {"gown", [](float hw, float hh) {
             // A ball gown: bodice with puffed sleeves over a wide bell skirt; sash and hem in the accent.
             float sleeve = 0.22f * std::min(hw, hh);
             // The bell's lower half is cut off by a straight hem at the bottom of the box.
             auto skirt = [=](Vec2 p) {
                 // The ellipse is centred on the bottom of the box and its top is at 0.15 * hh.
                 // The last term removes the half below the box.
                 return std::max({ellipse(p, {0, -hh}, hw, 1.15f * hh), p.y - 0.15f * hh, -hh - p.y});
             };
             Layers layers = simple(unite({
                 polygonShape({{-0.26f * hw, 0.78f * hh}, {0.26f * hw, 0.78f * hh}, {0.2f * hw, 0.05f * hh},
                               {-0.2f * hw, 0.05f * hh}}),
                 [=](Vec2 p) { return circle(p, {-0.3f * hw, 0.74f * hh}, sleeve); },
                 [=](Vec2 p) { return circle(p, {0.3f * hw, 0.74f * hh}, sleeve); },
                 skirt,
             }));
             // The hem is the skirt itself cut off above -0.8 * hh, so it follows the bell's sides
             // at any proportion. Both copies of skirt must stay the same function.
             layers.push_back({unite({
                                   [=](Vec2 p) { return box(p, {0, 0.1f * hh}, 0.26f * hw, 0.07f * hh, 0.03f * hw); },
                                   [=](Vec2 p) { return std::max(skirt(p), p.y + 0.8f * hh); },
                               }),
                               Paint::Accent});
             return layers;
         }},
        {"shoes", [](float hw, float hh) {
             // A pair, toes pointing apart, each with a bow in the accent.
             auto shoe = [=](Vec2 p, float centre, float toe) {
                 // Multiplying by toe, 1 or -1, mirrors the shoe, so one description serves both
                 // feet.
                 Vec2 q{(p.x - centre) * toe, p.y};
                 // The foot runs from -0.3 to 0.46 of hw about the centre, which puts the right
                 // toe at 0.96 * hw. The upright box at the heel reaches the top of the box.
                 return std::min(box(q, {0.08f * hw, -0.45f * hh}, 0.38f * hw, 0.55f * hh, 0.5f * hh),
                                 box(q, {-0.2f * hw, 0.1f * hh}, 0.16f * hw, 0.9f * hh, 0.08f * hw));
             };
             float bow = 0.28f * std::min(0.5f * hw, hh);
             return Layers{{[=](Vec2 p) { return std::min(shoe(p, -0.5f * hw, -1), shoe(p, 0.5f * hw, 1)); }, Paint::Fill},
                           {unite({
                                [=](Vec2 p) { return circle(p, {-0.48f * hw, -0.1f * hh}, bow); },
                                [=](Vec2 p) { return circle(p, {0.48f * hw, -0.1f * hh}, bow); },
                            }),
                            Paint::Accent}};
         }},
        {"necklace", [](float hw, float hh) {
             // Beads along a hanging arc and a round pendant in the accent.
             std::vector<Distance> beads;
             float r = std::min(0.09f * hw, 0.16f * hh);
             const int count = 11;
             for (int i = 0; i < count; ++i) {
                 // From 195 to 345 degrees in steps of 15. Dividing by count - 1 puts a bead on
                 // both ends; bead 5 hangs at 270 degrees, at -0.5 * hh, where the pendant covers
                 // it.
                 float a = kPi * (195.f + 150.f * i / (count - 1)) / 180.f;
                 Vec2 c{std::cos(a) * (0.88f * hw - r), 0.55f * hh + std::sin(a) * 1.05f * hh};
                 beads.push_back([=](Vec2 p) { return circle(p, c, r); });
             }
             return Layers{{unite(beads), Paint::Fill},
                           {[=](Vec2 p) { return circle(p, {0, -0.64f * hh}, 0.3f * hh); }, Paint::Accent}};
         }},
        {"frosting", [](float hw, float hh) {
             // Cream on a cake's top with drips down its side; sprinkles in the accent.
             std::vector<Distance> cream = {[=](Vec2 p) { return box(p, {0, 0.45f * hh}, hw, 0.5f * hh, 0.35f * hh); }};
             // For each drip, its place across the width and how low it reaches.
             const float drips[5][2] = {{-0.78f, -0.55f}, {-0.4f, -0.85f}, {0, -0.45f}, {0.4f, -0.9f}, {0.78f, -0.6f}};
             float r = 0.09f * hw;
             for (const auto& drip : drips) {
                 // The top starts inside the cream, which goes down to -0.05 * hh. The end is
                 // raised by r because the round tip adds r below it, so the tip stops exactly at
                 // the listed height.
                 Vec2 top{drip[0] * hw, 0.2f * hh}, end{drip[0] * hw, drip[1] * hh + r};
                 cream.push_back([=](Vec2 p) { return segment(p, top, end, r); });
             }
             std::vector<Distance> sprinkles;
             for (Vec2 s : kScatter) {
                 // Squeezes the scatter into the cream: heights run from about 0.3 to 0.68 of hh.
                 Vec2 c{s.x * 0.85f * hw, 0.5f * hh + s.y * 0.3f * hh};
                 sprinkles.push_back([=](Vec2 p) { return circle(p, c, 0.05f * std::min(hw, 4 * hh)); });
             }
             return Layers{{unite(cream), Paint::Fill}, {unite(sprinkles), Paint::Accent}};
         }},
        {"scallop", [](float hw, float hh) {
             // A row of pearls, as a cake border; each with a shine in the accent.
             float r = 0.9f * hh;
             // At least two pearls, since the spacing divides by count - 1. With hw 100 and hh 10,
             // r is 9, the count is 11 and the spacing is 182 / 10 = 18.2, so pearls 18 wide
             // nearly touch.
             int count = std::max(2, static_cast<int>(hw / r));
             std::vector<Distance> pearls, shines;
             for (int i = 0; i < count; ++i) {
                 // The first pearl touches the left side of the box and the last one the right.
                 Vec2 c{-hw + r + i * (2 * hw - 2 * r) / (count - 1), 0};
                 pearls.push_back([=](Vec2 p) { return circle(p, c, r); });
                 shines.push_back([=](Vec2 p) { return circle(p, c + Vec2{-0.35f * r, 0.35f * r}, 0.25f * r); });
             }
             return Layers{{unite(pearls), Paint::Fill}, {unite(shines), Paint::Accent}};
         }},
        {"candles", [](float hw, float hh) {
             // Three candles with their flames in the accent.
             std::vector<Distance> bodies, flames;
             // The limit of 0.2 * hh keeps flame and candle apart: the flame's lowest point is
             // then 0.5 - 0.18 = 0.32 of hh, above the candle's top at 0.3.
             float w = std::min(0.12f * hw, 0.2f * hh);
             for (float x : {-0.62f, 0.f, 0.62f}) {
                 Vec2 c{x * hw, -0.35f * hh};
                 bodies.push_back([=](Vec2 p) { return box(p, c, w, 0.65f * hh, 0.3f * w); });
                 flames.push_back(dropAt({x * hw, 0.5f * hh}, 0.9f * w, 0.5f * hh));
             }
             return Layers{{unite(bodies), Paint::Fill}, {unite(flames), Paint::Accent}};
         }},
        {"bubbles", [](float hw, float hh) {
             std::vector<Distance> bubbles;
             std::vector<Distance> shines;
             float r = 0.3f * std::min(hw, hh);
             for (Vec2 s : kScatter) {
                 // Taking r off before scaling keeps each bubble whole: the scatter never goes
                 // beyond 0.75, so centre plus radius stays inside the box.
                 Vec2 c{s.x * (hw - r), s.y * (hh - r)};
                 bubbles.push_back([=](Vec2 p) { return circle(p, c, r); });
                 shines.push_back([=](Vec2 p) { return circle(p, c + Vec2{-0.35f * r, 0.35f * r}, 0.22f * r); });
             }
             return Layers{{unite(bubbles), Paint::Fill}, {unite(shines), Paint::Accent}};
         }},
        {"drops", [](float hw, float hh) {
             std::vector<Distance> drops;
             float r = 0.12f * std::min(hw, hh);
             for (Vec2 s : kScatter) {
                 // A drop reaches r below its centre and 2.2 * r above it. The smaller vertical
                 // range and the shift down by r make room for the point.
                 Vec2 c{s.x * (hw - r), s.y * (hh - 3 * r) - r};
                 drops.push_back(dropAt(c, r, 3.2f * r));
             }
             return simple(unite(drops));
         }},
        {"eyes", [](float hw, float hh) {
             // Each eye reaches from 0.08 to 0.96 of hw, which leaves a gap in the middle and a
             // little room at the sides.
             return simple(unite({
                 [=](Vec2 p) { return ellipse(p, {-0.52f * hw, 0}, 0.44f * hw, hh); },
                 [=](Vec2 p) { return ellipse(p, {0.52f * hw, 0}, 0.44f * hw, hh); },
             }));
         }},
        {"pupils", [](float hw, float hh) {
             // The limit of 0.4 * hw keeps the pupils apart, with their inner edges at 0.15 * hw
             // or further out. Both shines sit to the upper left, as if lit from one side.
             float r = std::min(0.4f * hw, hh);
             Layers layers = simple(unite({
                 [=](Vec2 p) { return circle(p, {-0.55f * hw, 0}, r); },
                 [=](Vec2 p) { return circle(p, {0.55f * hw, 0}, r); },
             }));
             layers.push_back({unite({
                                   [=](Vec2 p) { return circle(p, {-0.55f * hw - 0.3f * r, 0.35f * r}, 0.3f * r); },
                                   [=](Vec2 p) { return circle(p, {0.55f * hw - 0.3f * r, 0.35f * r}, 0.3f * r); },
                               }),
                               Paint::Accent});
             return layers;
         }},
        {"pupil", [](float hw, float hh) {
             float r = std::min(hw, hh);
             return Layers{{[=](Vec2 p) { return circle(p, {}, r); }, Paint::Fill},
                           {[=](Vec2 p) { return circle(p, {-0.3f * r, 0.35f * r}, 0.3f * r); }, Paint::Accent}};
         }},
        {"mic", [](float hw, float hh) {
             // The head touches the top of the box. With hw 50 and hh 100 its radius is 30, so it
             // spans 40 to 100 and rests on the handle, which ends at 40.
             float r = std::min(hw, 0.3f * hh);
             return Layers{
                 {[=](Vec2 p) { return box(p, {0, -0.3f * hh}, 0.35f * hw, 0.7f * hh, 0.3f * hw); }, Paint::Fill},
                 {[=](Vec2 p) { return circle(p, {0, hh - r}, r); }, Paint::Accent}};
         }},
        {"lids", [](float hw, float hh) {
             // Closed eyelids: two skin-coloured ovals with a lash line across.
             Layers layers = simple(unite({
                 [=](Vec2 p) { return ellipse(p, {-0.52f * hw, 0}, 0.46f * hw, hh); },
                 [=](Vec2 p) { return ellipse(p, {0.52f * hw, 0}, 0.46f * hw, hh); },
             }));
             // Half the lash line's thickness. The added 0.5 keeps the line at least a pixel thick
             // in tiny pictures. The lids share the centres of "eyes" but are slightly wider, 0.46
             // against 0.44, so they cover eyes drawn in a box of the same size.
             float t = 0.09f * hh + 0.5f;
             layers.push_back({unite({
                                   [=](Vec2 p) { return segment(p, {-0.9f * hw, -0.1f * hh}, {-0.14f * hw, -0.1f * hh}, t); },
                                   [=](Vec2 p) { return segment(p, {0.14f * hw, -0.1f * hh}, {0.9f * hw, -0.1f * hh}, t); },
                               }),
                               Paint::Accent});
             return layers;
         }},
        {"smile", [](float hw, float hh) {
             float t = 0.16f * hh + 0.5f;
             std::vector<Distance> strokes;
             const int steps = 12;
             // Points on the lower arc from 1.1 to 1.9 times pi. At the middle, sin is -1 and y is
             // -(2 * hh - 2 * t) + hh - t = -hh + t, so the stroke just touches the bottom of the
             // box.
             auto at = [=](int i) {
                 float a = kPi * (1.1f + 0.8f * i / steps);
                 return Vec2{std::cos(a) * (hw - t), std::sin(a) * (2 * hh - 2 * t) + hh - t};
             };
             // Twelve segments use thirteen points. Neighbours share a point, and the round ends
             // close the joints.
             for (int i = 0; i < steps; ++i) {
                 Vec2 a = at(i), b = at(i + 1);
                 strokes.push_back([=](Vec2 p) { return segment(p, a, b, t); });
             }
             return simple(unite(strokes));
         }},
        {"mouth", [](float hw, float hh) {
             // The lower half of an ellipse centred on the top of the box: its height of 2 * hh
             // reaches the bottom, and p.y - hh cuts off the upper half.
             Layers layers = simple([=](Vec2 p) { return std::max(ellipse(p, {0, hh}, hw, 2 * hh), p.y - hh); });
             layers.push_back({[=](Vec2 p) {
                                   // The tongue is held within the mouth's own ellipse, so it
                                   // cannot spill over the lower edge.
                                   return std::max(ellipse(p, {0, -0.7f * hh}, 0.5f * hw, 0.4f * hh),
                                                   ellipse(p, {0, hh}, hw, 2 * hh));
                               },
                               Paint::Accent});
             return layers;
         }},
        {"slice", [](float hw, float hh) {
             float r = std::min(hw, hh);
             return Layers{{[=](Vec2 p) { return circle(p, {}, r); }, Paint::Fill},
                           {[=](Vec2 p) { return circle(p, {}, 0.72f * r); }, Paint::Accent}};
         }},
        {"arrow", [](float hw, float hh) {
             return simple(polygonShape({{-hw, -0.35f * hh}, {0.1f * hw, -0.35f * hh}, {0.1f * hw, -hh}, {hw, 0},
                                         {0.1f * hw, hh}, {0.1f * hw, 0.35f * hh}, {-hw, 0.35f * hh}}));
         }},
        {"house", [](float hw, float hh) {
             // The roof and the walls meet at 0.1 * hh without overlapping, so an outline also
             // runs between them.
             Layers layers = simple(unite({
                 polygonShape({{-hw, 0.1f * hh}, {hw, 0.1f * hh}, {0, hh}}),
                 [=](Vec2 p) { return box(p, {0, -0.45f * hh}, 0.72f * hw, 0.55f * hh, 0); },
             }));
             layers.push_back({[=](Vec2 p) { return box(p, {0, -0.62f * hh}, 0.2f * hw, 0.38f * hh, 0.05f * hw); },
                               Paint::Accent});
             return layers;
         }},
        {"camera", [](float hw, float hh) {
             // The body ends at 0.6 * hh and the part on top starts at 0.5 * hh, so they join
             // without a seam.
             Layers layers = simple(unite({
                 [=](Vec2 p) { return box(p, {0, -0.15f * hh}, hw, 0.75f * hh, 0.15f * hw); },
                 [=](Vec2 p) { return box(p, {-0.3f * hw, 0.7f * hh}, 0.3f * hw, 0.2f * hh, 0.05f * hw); },
             }));
             layers.push_back({[=](Vec2 p) { return circle(p, {0, -0.15f * hh}, 0.5f * std::min(hw, hh)); },
                               Paint::Accent});
             return layers;
         }},
        {"hand", [](float hw, float hh) {
             return simple(unite({
                 [=](Vec2 p) { return ellipse(p, {0.1f * hw, -0.1f * hh}, 0.8f * hw, 0.85f * hh); },
                 [=](Vec2 p) { return ellipse(p, {-0.65f * hw, 0.3f * hh}, 0.3f * hw, 0.5f * hh); },
             }));
         }},
        {"leg", [](float hw, float hh) {
             Layers layers = simple([=](Vec2 p) { return box(p, {}, hw, hh, 0.8f * hw); });
             // The band covers the lowest 0.36 * hh at full width.
             layers.push_back({[=](Vec2 p) { return box(p, {0, -0.82f * hh}, hw, 0.18f * hh, 0.4f * hw); },
                               Paint::Accent});
             return layers;
         }},
        {"shoe", [](float hw, float hh) {
             return simple(unite({
                 [=](Vec2 p) { return box(p, {0.15f * hw, -0.4f * hh}, 0.85f * hw, 0.6f * hh, 0.5f * hh); },
                 [=](Vec2 p) { return box(p, {-0.45f * hw, 0.2f * hh}, 0.4f * hw, 0.8f * hh, 0.3f * hw); },
             }));
         }},
        {"wing", [](float hw, float hh) {
             // Three feathers fanning up and to the left from the shoulder (lower right), which
             // carries a gem in the accent. Worked out in the unit box and scaled back.
             float unit = std::min(hw, hh);
             // Divides each axis by its half size. Multiplying a result by unit makes it pixels
             // again along the shorter side. Along the longer side it comes out too small: with hw
             // 100 and hh 50, 10 pixels in x count as 5, so outlines look wider there.
             auto inUnit = [=](Vec2 p) { return Vec2{p.x / hw, p.y / hh}; };
             const Vec2 shoulder{0.55f, -0.55f};
             // For each feather, its direction in degrees, half its length and half its width.
             const float feathers[3][3] = {{170, 0.78f, 0.2f}, {140, 0.72f, 0.22f}, {110, 0.7f, 0.24f}};
             std::vector<Distance> parts = {[=](Vec2 p) { return unit * circle(inUnit(p), shoulder, 0.3f); }};
             for (const auto& f : feathers) {
                 float a = f[0] * kPi / 180, along = f[1], across = f[2];
                 Vec2 dir{std::cos(a), std::sin(a)};
                 // The centre lies half a length out, so each feather starts at the shoulder. The
                 // first one's tip is at 0.55 - 1.56 * 0.985 = -0.99, just inside the left side.
                 Vec2 centre = shoulder + dir * along;
                 parts.push_back([=](Vec2 p) {
                     Vec2 q = inUnit(p) - centre;
                     // Turns the point into the feather's own axes: the dot product runs along it
                     // and the cross product across it.
                     return unit * ellipse({dot(q, dir), dir.x * q.y - dir.y * q.x}, {}, along, across);
                 });
             }
             return Layers{{unite(parts), Paint::Fill},
                           {[=](Vec2 p) { return unit * circle(inUnit(p), shoulder, 0.14f); }, Paint::Accent}};
         }},
        {"blanket", [](float hw, float hh) {
             // A pony's coat: a rounded cloth with a scalloped hem and a band across it in the accent.
             float unit = std::min(hw, hh);
             auto inUnit = [=](Vec2 p) { return Vec2{p.x / hw, p.y / hh}; };
             std::vector<Distance> cloth = {[=](Vec2 p) { return unit * box(inUnit(p), {0, 0.2f}, 1, 0.6f, 0.3f); }};
             for (int i = 0; i < 5; ++i) {
                 // Circles 0.4 apart with a radius of 0.22 overlap and form the scallops. The
                 // outer ones reach 1.02, slightly past the box, which makeShapeInside makes up
                 // for: in a large square box one step to 0.98 brings them to 0.9996.
                 Vec2 c{-0.8f + 0.4f * i, -0.55f};
                 cloth.push_back([=](Vec2 p) { return unit * circle(inUnit(p), c, 0.22f); });
             }
             // Kept so that the band can be limited to the cloth's outline, the scallops included.
             Distance body = unite(cloth);
             return Layers{{body, Paint::Fill},
                           {[=](Vec2 p) { return std::max(body(p), unit * box(inUnit(p), {0, -0.15f}, 1, 0.14f, 0)); },
                            Paint::Accent}};
         }},
        {"boot", [](float hw, float hh) {
             // A little boot for a hoof with its cuff in the accent.
             Layers layers = simple([=](Vec2 p) { return box(p, {0, -0.1f * hh}, 0.85f * hw, 0.9f * hh, 0.35f * hw); });
             // The cuff starts at 0.4 * hh, well below the boot's top at 0.8 * hh, and is wider,
             // so it hides that end completely.
             layers.push_back({[=](Vec2 p) { return box(p, {0, 0.7f * hh}, hw, 0.3f * hh, 0.3f * hh); }, Paint::Accent});
             return layers;
         }},
        {"web", [](float hw, float hh) {
             // A spider web: eight spokes and three rings of threads between them.
             float t = 0.025f * std::min(hw, hh) + 0.6f;
             std::vector<Distance> threads;
             // A point on a spoke, 45 degrees apart, with r as a share of the box's half sizes, so
             // the web stretches with the box.
             auto at = [=](int spoke, float r) {
                 float a = spoke * kPi / 4;
                 return Vec2{std::cos(a) * r * hw, std::sin(a) * r * hh};
             };
             // For the last spoke, i + 1 is 8, a full turn, which closes each ring on spoke 0. The
             // eight spokes and 24 ring threads make 32 distances to work out per point.
             for (int i = 0; i < 8; ++i) {
                 threads.push_back([=](Vec2 p) { return segment(p, {}, at(i, 0.97f), t); });
                 for (float r : {0.35f, 0.65f, 0.92f})
                     threads.push_back([=](Vec2 p) { return segment(p, at(i, r), at(i + 1, r), t); });
             }
             return simple(unite(threads));
         }},
        {"scrubber", [](float hw, float hh) {
             // A scrubbing brush: a wooden back on a row of bristles.
             Layers layers = simple([=](Vec2 p) { return box(p, {0, 0.35f * hh}, hw, 0.45f * hh, 0.4f * hh); });
             std::vector<Distance> bristles;
             for (int i = 0; i < 7; ++i) {
                 // Seven bristles from -0.85 to 0.848 of hw. They reach up to 0 while the back
                 // starts at -0.1 * hh, so they are rooted in it.
                 float x = (-0.85f + i * 0.283f) * hw;
                 bristles.push_back([=](Vec2 p) { return box(p, {x, -0.45f * hh}, 0.07f * hw, 0.45f * hh, 0.05f * hw); });
             }
             layers.push_back({unite(bristles), Paint::Accent});
             return layers;
         }},
        {"magnifier", [](float hw, float hh) {
             float r = 0.62f * std::min(hw, hh);
             // The lens sits in the upper left corner and touches both sides of the box.
             Vec2 c{-hw + r, hh - r};
             Layers layers = simple(unite({
                 [=](Vec2 p) { return circle(p, c, r); },
                 [=](Vec2 p) { return segment(p, c, {0.85f * hw, -0.85f * hh}, 0.18f * r); },
             }));
             // The glass is painted after the handle and so hides the part that runs to the lens's
             // centre. It leaves a rim of 0.22 * r.
             layers.push_back({[=](Vec2 p) { return circle(p, c, 0.78f * r); }, Paint::Accent});
             return layers;
         }},
        {"basket", [](float hw, float hh) {
             float t = 0.07f * std::min(hw, hh) + 0.5f;
             Layers layers = simple(polygonShape({{-hw, 0.1f * hh}, {hw, 0.1f * hh}, {0.75f * hw, -hh}, {-0.75f * hw, -hh}}));
             // The absolute value minus t turns the filled ellipse into a ring 2 * t thick, and
             // the second term keeps only the part above the rim as a handle.
             std::vector<Distance> weave = {
                 [=](Vec2 p) { return std::max(std::fabs(ellipse(p, {0, 0.1f * hh}, 0.7f * hw, 0.85f * hh)) - t, 0.1f * hh - p.y); },
             };
             for (float y : {-0.25f, -0.6f})
                 weave.push_back([=](Vec2 p) { return segment(p, {-0.85f * hw, y * hh}, {0.85f * hw, y * hh}, t); });
             layers.push_back({unite(weave), Paint::Accent});
             return layers;
         }},
        {"shovel", [](float hw, float hh) {
             Layers layers = simple([=](Vec2 p) { return box(p, {0, 0.3f * hh}, 0.1f * hw, 0.7f * hh, 0.1f * hw); });
             // The blade reaches up to -0.1 * hh and the handle down to -0.4 * hh; being painted
             // later, the blade covers the handle's end.
             layers.push_back({[=](Vec2 p) { return ellipse(p, {0, -0.55f * hh}, 0.8f * hw, 0.45f * hh); }, Paint::Accent});
             return layers;
         }},
        {"tweezers", [](float hw, float hh) {
             // Two thin arms from a joint at the top, bowing out and meeting again at the tips.
             float t = 0.16f * hw + 0.8f;
             // The joint's disc can stick out of the top: with hw 20 and hh 50, t is 4 and the
             // disc reaches 45 + 8.8 = 53.8, so makeShapeInside has to shrink the whole shape.
             Vec2 joint{0, 0.9f * hh};
             Layers layers = simple(unite({
                 [=](Vec2 p) { return segment(p, joint, {-0.7f * hw, -0.1f * hh}, t); },
                 [=](Vec2 p) { return segment(p, {-0.7f * hw, -0.1f * hh}, {-0.12f * hw, -hh + t}, t); },
                 [=](Vec2 p) { return segment(p, joint, {0.7f * hw, -0.1f * hh}, t); },
                 [=](Vec2 p) { return segment(p, {0.7f * hw, -0.1f * hh}, {0.12f * hw, -hh + t}, t); },
             }));
             layers.push_back({[=](Vec2 p) { return circle(p, joint, 2.2f * t); }, Paint::Accent});
             return layers;
         }},
        {"blusher", [](float hw, float hh) {
             // A make-up brush: a slim handle and a round, soft tip in the accent.
             Layers layers = simple([=](Vec2 p) { return box(p, {0, -0.35f * hh}, 0.26f * hw, 0.65f * hh, 0.26f * hw); });
             // The tip starts at 0.2 * hh and so covers the handle's end at 0.3 * hh.
             layers.push_back({[=](Vec2 p) { return ellipse(p, {0, 0.6f * hh}, hw, 0.4f * hh); }, Paint::Accent});
             return layers;
         }},
        {"lipstick", [](float hw, float hh) {
             // The case below, the stick with its slanted top in the accent.
             Layers layers = simple([=](Vec2 p) { return box(p, {0, -0.45f * hh}, hw, 0.55f * hh, 0.15f * hw); });
             // The slanted top falls from hh on the left to 0.62 * hh on the right.
             layers.push_back({polygonShape({{-0.65f * hw, 0.12f * hh}, {0.65f * hw, 0.12f * hh}, {0.65f * hw, 0.62f * hh},
                                             {-0.65f * hw, hh}}),
                               Paint::Accent});
             return layers;
         }},
        {"lips", [](float hw, float hh) {
             // Painted lips: the upper lip's two curves, the fuller lower lip, the line between
             // them in the accent.
             Layers layers = simple(unite({
                 [=](Vec2 p) { return ellipse(p, {-0.4f * hw, 0.3f * hh}, 0.58f * hw, 0.62f * hh); },
                 [=](Vec2 p) { return ellipse(p, {0.4f * hw, 0.3f * hh}, 0.58f * hw, 0.62f * hh); },
                 [=](Vec2 p) { return ellipse(p, {0, -0.3f * hh}, 0.9f * hw, 0.66f * hh); },
             }));
             // Half a thickness again, with 0.5 so that the line does not vanish in small
             // pictures.
             float t = 0.08f * hh + 0.5f;
             layers.push_back({[=](Vec2 p) { return segment(p, {-0.75f * hw, 0}, {0.75f * hw, 0}, t); }, Paint::Accent});
             return layers;
         }},
        {"bag", [](float hw, float hh) {
             float t = 0.08f * std::min(hw, hh) + 0.5f;
             Layers layers = simple([=](Vec2 p) { return box(p, {0, -0.3f * hh}, hw, 0.7f * hh, 0.25f * hw); });
             layers.push_back({[=](Vec2 p) {
                                   // A ring made as for "basket". The cut at 0.4 * hh is the bag's
                                   // top edge, so the handle, though painted later, does not run
                                   // over the bag.
                                   return std::max(std::fabs(ellipse(p, {0, 0.35f * hh}, 0.5f * hw, 0.6f * hh)) - t, 0.4f * hh - p.y);
                               },
                               Paint::Accent});
             return layers;
         }},
        {"plank", [](float hw, float hh) {
             // A board along its longer side, grain lines and a nail at each end in the accent.
             bool wide = hw >= hh;
             // Takes a along the longer side and b across it. With half sizes 100 and 20,
             // along(-0.7, 0.3) is (-70, 6); stood on end it becomes (6, -70).
             auto along = [=](float a, float b) { return wide ? Vec2{a * hw, b * hh} : Vec2{b * hw, a * hh}; };
             float t = 0.05f * std::min(hw, hh) + 0.5f;
             float r = 0.16f * std::min(hw, hh);
             Layers layers = simple([=](Vec2 p) { return box(p, {}, hw, hh, 0.12f * std::min(hw, hh)); });
             layers.push_back({unite({
                                   [=](Vec2 p) { return segment(p, along(-0.7f, 0.3f), along(0.5f, 0.3f), t); },
                                   [=](Vec2 p) { return segment(p, along(-0.4f, -0.3f), along(0.75f, -0.3f), t); },
                                   [=](Vec2 p) { return circle(p, along(-0.88f, 0), r); },
                                   [=](Vec2 p) { return circle(p, along(0.88f, 0), r); },
                               }),
                               Paint::Accent});
             return layers;
         }},
        {"nail", [](float hw, float hh) {
             // A nail standing on its point, its flat head in the accent.
             Layers layers = simple(unite({
                 [=](Vec2 p) { return box(p, {0, -0.05f * hh}, 0.22f * hw, 0.6f * hh, 0); },
                 polygonShape({{-0.22f * hw, -0.62f * hh}, {0.22f * hw, -0.62f * hh}, {0, -hh}}),
             }));
             // The head starts at 0.55 * hh, exactly where the shaft ends. The shaft and the point
             // overlap a little, from -0.65 to -0.62 of hh.
             layers.push_back({[=](Vec2 p) { return box(p, {0, 0.75f * hh}, hw, 0.2f * hh, 0.08f * hw); }, Paint::Accent});
             return layers;
         }},
        {"hammer", [](float hw, float hh) {
             // A wooden handle and the iron head across its top in the accent.
             Layers layers = simple([=](Vec2 p) { return box(p, {0, -0.2f * hh}, 0.16f * hw, 0.8f * hh, 0.16f * hw); });
             // The box ends at -0.65 * hw, where the tapering piece begins at almost the same
             // height.
             layers.push_back({unite({
                                   [=](Vec2 p) { return box(p, {0.1f * hw, 0.72f * hh}, 0.75f * hw, 0.22f * hh, 0.04f * hw); },
                                   polygonShape({{-0.65f * hw, 0.94f * hh}, {-hw, 0.9f * hh}, {-hw, 0.55f * hh},
                                                 {-0.65f * hw, 0.5f * hh}}),
                               }),
                               Paint::Accent});
             return layers;
         }},
        {"digger", [](float hw, float hh) {
             // A little excavator: cab and arm in the fill, tracks, window and bucket in the accent.
             float t = 0.07f * std::min(hw, hh) + 0.5f;
             // The two arm segments share the elbow at (0.45, 0.75), and their round ends fill the
             // bend. Their radius of 2 * t makes them 4 * t thick.
             Layers layers = simple(unite({
                 [=](Vec2 p) { return box(p, {-0.35f * hw, -0.15f * hh}, 0.5f * hw, 0.3f * hh, 0.06f * hw); },
                 [=](Vec2 p) { return box(p, {-0.45f * hw, 0.3f * hh}, 0.3f * hw, 0.28f * hh, 0.06f * hw); },
                 [=](Vec2 p) { return segment(p, {0.05f * hw, 0.05f * hh}, {0.45f * hw, 0.75f * hh}, 2 * t); },
                 [=](Vec2 p) { return segment(p, {0.45f * hw, 0.75f * hh}, {0.72f * hw, 0.05f * hh}, 2 * t); },
             }));
             // The bucket's top lies just above the arm's end, so the bucket, painted later, hides
             // the arm's round tip.
             layers.push_back({unite({
                                   [=](Vec2 p) { return box(p, {-0.35f * hw, -0.72f * hh}, 0.62f * hw, 0.2f * hh, 0.2f * hh); },
                                   [=](Vec2 p) { return box(p, {-0.45f * hw, 0.33f * hh}, 0.18f * hw, 0.16f * hh, 0.03f * hw); },
                                   polygonShape({{0.55f * hw, 0.1f * hh}, {hw, 0.1f * hh}, {0.9f * hw, -0.5f * hh},
                                                 {0.6f * hw, -0.5f * hh}}),
                               }),
                               Paint::Accent});
             return layers;
         }},
        {"tree", [](float hw, float hh) {
             // A round leafy crown in the fill over a trunk in the accent.
             Layers layers = simple(unite({
                 [=](Vec2 p) { return circle(p, {0, 0.25f * hh}, std::min(0.95f * hw, 0.72f * hh)); },
                 [=](Vec2 p) { return circle(p, {-0.5f * hw, 0.05f * hh}, std::min(0.5f * hw, 0.4f * hh)); },
                 [=](Vec2 p) { return circle(p, {0.5f * hw, 0.05f * hh}, std::min(0.5f * hw, 0.4f * hh)); },
             }));
             // Negating the circle takes the crown's disc out of the trunk. Without it the accent,
             // painted later, would show over the leaves up to -0.2 * hh. The circle must stay
             // equal to the first one of the crown.
             layers.push_back({[=](Vec2 p) {
                                   return std::max(box(p, {0, -0.6f * hh}, 0.14f * hw, 0.4f * hh, 0),
                                                   -circle(p, {0, 0.25f * hh}, std::min(0.95f * hw, 0.72f * hh)));
                               },
                               Paint::Accent});
             return layers;
         }},
        {"lamp", [](float hw, float hh) {
             // A hanging lantern: the glowing glass in the fill, cap, hook and base in the accent.
             Layers layers = simple([=](Vec2 p) { return box(p, {0, -0.1f * hh}, 0.6f * hw, 0.5f * hh, 0.25f * hw); });
             float t = 0.08f * hw + 0.5f;
             // The hook is a ring 2 * t thick, made from a circle by the absolute value.
             layers.push_back({unite({
                                   polygonShape({{-0.85f * hw, 0.4f * hh}, {0.85f * hw, 0.4f * hh}, {0, 0.72f * hh}}),
                                   [=](Vec2 p) { return std::fabs(circle(p, {0, 0.84f * hh}, 0.14f * hh)) - t; },
                                   [=](Vec2 p) { return box(p, {0, -0.72f * hh}, 0.75f * hw, 0.12f * hh, 0.05f * hw); },
                               }),
                               Paint::Accent});
             return layers;
         }},
        {"sponge", [](float hw, float hh) {
             // A soft block with its holes in the accent.
             Layers layers = simple([=](Vec2 p) { return box(p, {}, hw, hh, 0.25f * std::min(hw, hh)); });
             std::vector<Distance> holes;
             float r = 0.13f * std::min(hw, hh);
             for (Vec2 s : kScatter) {
                 // Leaving out two radii keeps a margin between the holes and the sponge's edge.
                 Vec2 c{s.x * (hw - 2 * r), s.y * (hh - 2 * r)};
                 holes.push_back([=](Vec2 p) { return circle(p, c, r); });
             }
             layers.push_back({unite(holes), Paint::Accent});
             return layers;
         }},
        {"shower", [](float hw, float hh) {
             // A hand shower: the handle down to the left, the round head with its nozzles in the accent.
             Vec2 head{0.25f * hw, 0.3f * hh};
             float a = 0.7f * hw, b = 0.55f * hh;
             Layers layers = simple(unite({
                 [=](Vec2 p) { return segment(p, {-0.75f * hw, -0.8f * hh}, head, 0.12f * std::min(hw, hh)); },
                 [=](Vec2 p) { return ellipse(p, head, a, b); },
             }));
             std::vector<Distance> nozzles;
             float r = 0.08f * std::min(hw, hh);
             for (Vec2 s : kScatter) {
                 // At 0.6 of the head's half axes even the farthest scatter point, (0.75, -0.65),
                 // lies about 0.6 of the way to the rim, so the nozzles stay on the head.
                 Vec2 c = head + Vec2{s.x * 0.6f * a, s.y * 0.6f * b};
                 nozzles.push_back([=](Vec2 p) { return circle(p, c, r); });
             }
             layers.push_back({unite(nozzles), Paint::Accent});
             return layers;
         }},
        {"flower", [](float hw, float hh) {
             // Five round petals about a centre in the accent.
             std::vector<Distance> petals;
             float r = 0.36f * std::min(hw, hh);
             for (int k = 0; k < 5; ++k) {
                 double angle = std::numbers::pi / 2 + k * 2 * std::numbers::pi / 5;
                 // Centres on an ellipse pulled in by r, so the top petal just touches the box.
                 // The rest follow at steps of 72 degrees.
                 Vec2 c{static_cast<float>(std::cos(angle)) * (hw - r), static_cast<float>(std::sin(angle)) * (hh - r)};
                 petals.push_back([=](Vec2 p) { return circle(p, c, r); });
             }
             Layers layers = simple(unite(petals));
             layers.push_back({[=](Vec2 p) { return circle(p, {}, 0.3f * std::min(hw, hh)); }, Paint::Accent});
             return layers;
         }},
        {"towel", [](float hw, float hh) {
             // A folded towel with two stripes across it in the accent.
             Layers layers = simple([=](Vec2 p) { return box(p, {}, hw, hh, 0.12f * std::min(hw, hh)); });
             // The stripes have the towel's full width. The lower one ends at -0.78 * hh and the
             // rounded corners begin no higher than -0.88 * hh, so the ends do not stick out.
             layers.push_back({unite({
                                   [=](Vec2 p) { return box(p, {0, -0.45f * hh}, hw, 0.08f * hh, 0); },
                                   [=](Vec2 p) { return box(p, {0, -0.7f * hh}, hw, 0.08f * hh, 0); },
                               }),
                               Paint::Accent});
             return layers;
         }},
        {"brush", [](float hw, float hh) {
             // A paint brush standing on its handle, the loaded bristles at the top in the accent.
             Layers layers = simple(unite({
                 [=](Vec2 p) { return box(p, {0, -0.35f * hh}, 0.22f * hw, 0.65f * hh, 0.22f * hw); },
                 [=](Vec2 p) { return box(p, {0, 0.32f * hh}, 0.45f * hw, 0.1f * hh, 0.05f * hw); },
             }));
             // The bristles start at 0.42 * hh, where the collar ends, wider than the collar and
             // narrowing to the top.
             layers.push_back({polygonShape({{-0.6f * hw, 0.42f * hh}, {0.6f * hw, 0.42f * hh}, {0.3f * hw, hh},
                                             {-0.3f * hw, hh}}),
                               Paint::Accent});
             return layers;
         }},
        {"scissors", [](float hw, float hh) {
             // Two crossed blades pointing up in the fill, two finger rings below in the accent.
             float r = 0.26f * std::min(hw, hh);
             float t = 0.09f * std::min(hw, hh) + 0.5f;
             Layers layers = simple(unite({
                 polygonShape({{-0.42f * hw, -0.2f * hh}, {-0.25f * hw, -0.3f * hh}, {0.32f * hw, 0.95f * hh}}),
                 polygonShape({{0.42f * hw, -0.2f * hh}, {0.25f * hw, -0.3f * hh}, {-0.32f * hw, 0.95f * hh}}),
             }));
             // The rings can pass the bottom of the box: with hw and hh 100, r is 26 and t 9.5, so
             // they reach 68 + 26 + 9.5 = 103.5. makeShapeInside then settles on a scale of 0.96.
             layers.push_back({unite({
                                   [=](Vec2 p) { return std::fabs(circle(p, {-0.45f * hw, -0.68f * hh}, r)) - t; },
                                   [=](Vec2 p) { return std::fabs(circle(p, {0.45f * hw, -0.68f * hh}, r)) - t; },
                                   [=](Vec2 p) { return circle(p, {0, -0.08f * hh}, 0.6f * t + 0.5f); },
                               }),
                               Paint::Accent});
             return layers;
         }},
        {"pencil", [](float hw, float hh) {
             // Standing on its point: the body in the fill, the sharpened wood and the rubber in the
             // accent (the lead is the outline's colour at the tip).
             bool tall = hh >= hw;
             float w = tall ? hw : hh;
             float l = tall ? hh : hw;
             // Swaps the axes for a wide box, so that one description gives a pencil pointing down
             // or, lying, to the left.
             auto at = [=](float across, float along) { return tall ? Vec2{across, along} : Vec2{along, across}; };
             Layers layers = simple([=](Vec2 p) { return tall ? box(p, {0, 0.15f * l}, 0.7f * w, 0.7f * l, 0.1f * w)
                                                              : box(p, {0.15f * l, 0}, 0.7f * l, 0.7f * w, 0.1f * w); });
             // The wood starts where the body ends, at -0.55 * l. The rubber overlaps the body
             // from 0.8 to 0.85 of l.
             layers.push_back({unite({
                                   polygonShape({at(-0.7f * w, -0.55f * l), at(0.7f * w, -0.55f * l), at(0, -l)}),
                                   [=](Vec2 p) { return tall ? box(p, {0, 0.9f * l}, 0.7f * w, 0.1f * l, 0.3f * w)
                                                             : box(p, {0.9f * l, 0}, 0.1f * l, 0.7f * w, 0.3f * w); },
                               }),
                               Paint::Accent});
             return layers;
         }},
        {"ruler", [](float hw, float hh) {
             // A flat rule along its longer side with tick marks in the accent on one edge.
             bool wide = hw >= hh;
             float l = wide ? hw : hh;
             float w = wide ? hh : hw;
             float t = 0.04f * w + 0.5f;
             Layers layers = simple([=](Vec2 p) { return box(p, {}, hw, hh, 0.08f * w); });
             layers.push_back({[=](Vec2 p) {
                                   float along = wide ? p.x : p.y;
                                   float across = wide ? p.y : p.x;
                                   float step = l / 8;
                                   // The number of the nearest tick, so one formula draws them
                                   // all. With l 80 the step is 10; a point at 23 belongs to tick
                                   // 2 and is 3 away from its middle.
                                   float k = std::round(along / step);
                                   // Even ticks are long and odd ones short.
                                   float mark = std::fmod(std::fabs(k), 2.0f) == 0 ? 0.9f * w : 0.5f * w;
                                   // The largest term holds the tick to its thickness, to the part
                                   // from w - mark up to the edge, and to 0.92 of the length. That
                                   // last limit drops ticks 8 and -8 at the very ends.
                                   return std::max({std::fabs(along - k * step) - t, (w - mark) - across, across - w,
                                                    std::fabs(along) - 0.92f * l});
                               },
                               Paint::Accent});
             return layers;
         }},
        {"tick", [](float hw, float hh) {
             // A bold check mark.
             float t = 0.13f * std::min(hw, hh);
             // Raised by t so that the round corner's lowest point is at -0.7 * hh. Both strokes
             // share it, which leaves no notch.
             Vec2 corner{-0.25f * hw, -0.7f * hh + t};
             return simple(unite({
                 [=](Vec2 p) { return segment(p, {-0.85f * hw + t, 0.05f * hh}, corner, t); },
                 [=](Vec2 p) { return segment(p, corner, {0.9f * hw - t, 0.85f * hh - t}, t); },
             }));
         }},
    };
    return table;
}

}  // namespace

// An unknown name gives an empty list, which draws nothing and reports nothing, so callers check
// with isKnownShape first, as parsePicture does.
std::vector<ShapeLayer> makeShape(const std::string& name, float hw, float hh) {
    auto it = makers().find(name);
    if (it == makers().end()) return {};
    return it->second(hw, hh);
}

namespace {

// True when no layer covers any pixel beyond the box (hw, hh): points a pixel outside its edge are
// at least half a pixel outside every layer.
bool staysInside(const Layers& layers, float hw, float hh) {
    constexpr int kSteps = 200;
    for (const auto& layer : layers) {
        for (int i = 0; i <= kSteps; ++i) {
            // Runs from -1 to 1, so the 201 samples on each side are a hundredth of the half side
            // apart, corners included.
            float t = -1 + 2.f * i / kSteps;
            for (Vec2 p : {Vec2{t * hw, hh + 1}, Vec2{t * hw, -hh - 1}, Vec2{hw + 1, t * hh}, Vec2{-hw - 1, t * hh}})
                if (layer.distance(p) < 0.5f) return false;
        }
    }
    return true;
}

}  // namespace

// Some makers reach past their box, and the picture's edge would cut that part off. The size goes
// down by 2 percent at a time, and each try builds the shape anew because line widths with a fixed
// share of a pixel do not scale along. The result stays centred. If nothing above half size fits,
// half size is used without a test. An unknown name comes back empty at once, since no layer can
// fail.
std::vector<ShapeLayer> makeShapeInside(const std::string& name, float hw, float hh) {
    for (float scale = 1; scale > 0.5f; scale -= 0.02f) {
        Layers layers = makeShape(name, hw * scale, hh * scale);
        if (staysInside(layers, hw, hh)) return layers;
    }
    return makeShape(name, hw * 0.5f, hh * 0.5f);
}

bool isKnownShape(const std::string& name) { return makers().count(name) != 0; }

// The names come out in alphabetical order because the table is a std::map.
std::vector<std::string> shapeNames() {
    std::vector<std::string> names;
    for (const auto& [name, maker] : makers()) names.push_back(name);
    return names;
}

}  // namespace assetgen
