#include "engine/render/particle_config.h"

#include <jansson.h>

#include <algorithm>
#include <optional>
#include <unordered_map>

#include "engine/core/log.h"
#include "engine/platform/file_utils.h"
#include "engine/render/texture.h"

namespace tulip {

namespace {

std::unordered_map<std::string, std::shared_ptr<const ParticleConfig>>& cache() {
    static std::unordered_map<std::string, std::shared_ptr<const ParticleConfig>> configs;
    return configs;
}

// Reads optional fields; the first wrong one is kept as the reason the file is rejected.
class Reader {
public:
    explicit Reader(json_t* root) : root_(root) {}
    const std::string& error() const { return error_; }

    void number(const char* key, float& out) {
        json_t* value = json_object_get(root_, key);
        if (!value) return;
        if (!json_is_number(value)) return fail(key, "is not a number");
        out = static_cast<float>(json_number_value(value));
    }
    // [mean, variance] or a plain number (no variance).
    void spread(const char* key, Spread& out) {
        json_t* value = json_object_get(root_, key);
        if (!value) return;
        if (json_is_number(value)) {
            out = {static_cast<float>(json_number_value(value)), 0};
            return;
        }
        float pair[2];
        if (!numbers(value, pair, 2)) return fail(key, "is not [mean, variance]");
        out = {pair[0], pair[1]};
    }
    void vec(const char* key, Vec2& out) {
        json_t* value = json_object_get(root_, key);
        if (!value) return;
        float pair[2];
        if (!numbers(value, pair, 2)) return fail(key, "is not [x, y]");
        out = {pair[0], pair[1]};
    }
    void color(const char* key, std::array<float, 4>& out) {
        json_t* value = json_object_get(root_, key);
        if (!value) return;
        if (!numbers(value, out.data(), 4)) return fail(key, "is not [r, g, b, a]");
    }
    void text(const char* key, std::string& out) {
        json_t* value = json_object_get(root_, key);
        if (!value) return;
        if (!json_is_string(value)) return fail(key, "is not a string");
        out = json_string_value(value);
    }

private:
    static bool numbers(json_t* array, float* out, size_t count) {
        if (!json_is_array(array) || json_array_size(array) != count) return false;
        for (size_t i = 0; i < count; ++i) {
            json_t* item = json_array_get(array, i);
            if (!json_is_number(item)) return false;
            out[i] = static_cast<float>(json_number_value(item));
        }
        return true;
    }
    void fail(const char* key, const char* what) {
        if (error_.empty()) error_ = std::string("\"") + key + "\" " + what;
    }

    json_t* root_;
    std::string error_;
};

std::optional<ParticleConfig> parse(const std::string& text, std::string& error) {
    json_error_t jsonError;
    json_t* root = json_loadb(text.data(), text.size(), 0, &jsonError);
    if (!root) {
        error = std::string("not JSON (line ") + std::to_string(jsonError.line) + ": " + jsonError.text + ")";
        return std::nullopt;
    }
    ParticleConfig config;
    Reader read(root);
    std::string format;
    float maxParticles = static_cast<float>(config.maxParticles);
    if (json_is_object(root)) {
        read.text("format", format);
        read.text("texture", config.texture);
        read.number("maxParticles", maxParticles);
        read.number("emissionRate", config.emissionRate);
        read.number("duration", config.duration);
        read.spread("life", config.life);
        read.spread("angle", config.angle);
        read.spread("speed", config.speed);
        read.vec("gravity", config.gravity);
        read.vec("positionVariance", config.positionVariance);
        read.spread("startSize", config.startSize);
        read.spread("endSize", config.endSize);
        read.spread("startSpin", config.startSpin);
        read.spread("endSpin", config.endSpin);
        read.color("startColor", config.startColor);
        read.color("startColorVariance", config.startColorVariance);
        read.color("endColor", config.endColor);
        read.color("endColorVariance", config.endColorVariance);
    }
    json_decref(root);
    if (format != "tulip-particles")
        error = "not a particle file (\"format\" is not \"tulip-particles\")";
    else
        error = read.error();
    if (!error.empty()) return std::nullopt;
    // A huge count would only exhaust memory; a negative one means none.
    config.maxParticles = static_cast<int>(std::clamp(maxParticles, 0.0f, 10000.0f));
    config.emissionRate = std::max(0.0f, config.emissionRate);
    return config;
}

}  // namespace

std::shared_ptr<const ParticleConfig> loadParticleConfig(const std::string& name) {
    FileUtils& files = FileUtils::instance();
    std::string path = files.fullPathFor(name);
    if (path.empty()) {
        reportMissing("file", name, "particles");
        return nullptr;
    }
    if (auto it = cache().find(path); it != cache().end()) return it->second;
    std::optional<std::string> text = files.readFile(path);
    std::string error = "cannot be read";
    std::optional<ParticleConfig> config = text ? parse(*text, error) : std::nullopt;
    if (!config) {
        log("particles: %s: %s", path.c_str(), error.c_str());
        return nullptr;
    }
    auto shared = std::make_shared<const ParticleConfig>(std::move(*config));
    cache()[path] = shared;
    return shared;
}

void clearParticleConfigCache() { cache().clear(); }

}  // namespace tulip
