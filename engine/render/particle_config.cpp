/*
 * Turns a particle file into a shared, read-only ParticleConfig. loadParticleConfig resolves the
 * asset name to a full path, answers from the cache when it can, and otherwise hands the file's
 * text to parse. There a Reader copies the known fields over the defaults of a fresh
 * ParticleConfig, pulls stray numbers into range and remembers the first field of a wrong type,
 * which rejects the whole file. Only an accepted config is cached, so a bad file is read and
 * logged again on each load.
 */
#include "engine/render/particle_config.h"

#include <jansson.h>

#include <algorithm>
#include <optional>
#include <set>
#include <unordered_map>

#include "engine/core/log.h"
#include "engine/platform/file_utils.h"
#include "engine/render/texture.h"

namespace tulip {

namespace {

// Keyed by full path, so two asset names that resolve to one file share an entry. No lock guards
// the map: loads and clears belong on one thread.
std::unordered_map<std::string, std::shared_ptr<const ParticleConfig>>& cache() {
    static std::unordered_map<std::string, std::shared_ptr<const ParticleConfig>> configs;
    return configs;
}

// The values a field may take (each of its numbers: mean and variance, x and y, each channel).
struct Range {
    double min, max;
};
constexpr Range kCount{0, 10000};
constexpr Range kRate{0, 10000};
// Any negative duration means endless emission, so clamping -5 to -1 keeps its meaning.
constexpr Range kDuration{-1, 3600};
constexpr Range kLife{0, 60};
constexpr Range kAngle{-3600, 3600};
constexpr Range kSpeed{-10000, 10000};
constexpr Range kAcceleration{-100000, 100000};
constexpr Range kDistance{-10000, 10000};
constexpr Range kSize{0, 4096};
constexpr Range kSpin{-36000, 36000};
constexpr Range kChannel{0, 255};

// Reads optional fields; the first wrong one is kept as the reason the file is rejected. A number
// outside its field's range is clamped into it, with one log line naming the file and the field.
class Reader {
public:
    Reader(json_t* root, const std::string& path) : root_(root), path_(path) {}
    const std::string& error() const { return error_; }

    // An absent key leaves `out` as it was, which is how the ParticleConfig defaults survive; the
    // other readers do the same.
    void number(const char* key, float& out, Range range) {
        json_t* value = json_object_get(root_, key);
        if (!value) return;
        if (!json_is_number(value)) return fail(key, "is not a number");
        out = clamped(key, json_number_value(value), range);
    }
    // [mean, variance] or a plain number (no variance).
    void spread(const char* key, Spread& out, Range range) {
        json_t* value = json_object_get(root_, key);
        if (!value) return;
        if (json_is_number(value)) {
            out = {clamped(key, json_number_value(value), range), 0};
            return;
        }
        float pair[2];
        if (!numbers(key, value, pair, 2, range)) return fail(key, "is not [mean, variance]");
        // Mean and variance are clamped separately, so a value drawn later can still leave the
        // range: life [1, 3] passes, yet may come out near -2.
        out = {pair[0], pair[1]};
    }
    void vec(const char* key, Vec2& out, Range range) {
        json_t* value = json_object_get(root_, key);
        if (!value) return;
        float pair[2];
        if (!numbers(key, value, pair, 2, range)) return fail(key, "is not [x, y]");
        out = {pair[0], pair[1]};
    }
    void color(const char* key, std::array<float, 4>& out) {
        json_t* value = json_object_get(root_, key);
        if (!value) return;
        if (!numbers(key, value, out.data(), 4, kChannel)) return fail(key, "is not [r, g, b, a]");
    }
    void text(const char* key, std::string& out) {
        json_t* value = json_object_get(root_, key);
        if (!value) return;
        if (!json_is_string(value)) return fail(key, "is not a string");
        out = json_string_value(value);
    }

private:
    // Checks every element before converting one, so a rejected array neither changes `out` nor
    // logs a clamp. The length must match exactly.
    bool numbers(const char* key, json_t* array, float* out, size_t count, Range range) {
        if (!json_is_array(array) || json_array_size(array) != count) return false;
        for (size_t i = 0; i < count; ++i)
            if (!json_is_number(json_array_get(array, i))) return false;
        for (size_t i = 0; i < count; ++i) out[i] = clamped(key, json_number_value(json_array_get(array, i)), range);
        return true;
    }
    // Clamped in double: a float cannot hold every number JSON can.
    float clamped(const char* key, double value, Range range) {
        double kept = std::clamp(value, range.min, range.max);
        // The set lets a field log once however many of its numbers are off: "startSize": [5000,
        // 9000] becomes 4096 and 4096 with a single line, about the 5000.
        if (kept != value && warned_.insert(key).second)
            log("particles: %s: \"%s\" %g is outside %g..%g; clamped", path_.c_str(), key, value, range.min, range.max);
        return static_cast<float>(kept);
    }
    // Later errors are dropped, so the log names the first wrong field in the order parse reads
    // them, not in file order.
    void fail(const char* key, const char* what) {
        if (error_.empty()) error_ = std::string("\"") + key + "\" " + what;
    }

    json_t* root_;
    // A reference, so the path must outlive the Reader; in parse it is the caller's string.
    const std::string& path_;
    std::string error_;
    std::set<std::string> warned_;
};

std::optional<ParticleConfig> parse(const std::string& text, const std::string& path, std::string& error) {
    json_error_t jsonError;
    json_t* root = json_loadb(text.data(), text.size(), 0, &jsonError);
    if (!root) {
        error = std::string("not JSON (line ") + std::to_string(jsonError.line) + ": " + jsonError.text + ")";
        return std::nullopt;
    }
    ParticleConfig config;
    Reader read(root, path);
    std::string format;
    // number() writes floats, so the count passes through one and is cast back at the end,
    // dropping any fraction. kCount stops at 10000, which a float holds exactly.
    float maxParticles = static_cast<float>(config.maxParticles);
    if (json_is_object(root)) {
        read.text("format", format);
        // Fields are read only once the format matches, so a foreign JSON file gives one reason
        // and no clamp lines.
        if (format == "tulip-particles") {
            read.text("texture", config.texture);
            read.number("maxParticles", maxParticles, kCount);
            read.number("emissionRate", config.emissionRate, kRate);
            read.number("duration", config.duration, kDuration);
            read.spread("life", config.life, kLife);
            read.spread("angle", config.angle, kAngle);
            read.spread("speed", config.speed, kSpeed);
            read.vec("gravity", config.gravity, kAcceleration);
            read.vec("positionVariance", config.positionVariance, kDistance);
            read.spread("startSize", config.startSize, kSize);
            read.spread("endSize", config.endSize, kSize);
            read.spread("startSpin", config.startSpin, kSpin);
            read.spread("endSpin", config.endSpin, kSpin);
            read.color("startColor", config.startColor);
            read.color("startColorVariance", config.startColorVariance);
            read.color("endColor", config.endColor);
            read.color("endColorVariance", config.endColorVariance);
        }
    }
    // Frees the whole tree. The strings were copied out by text(), and error() reads only the
    // Reader's own string.
    json_decref(root);
    // This message wins over the Reader's: a "format" that is not a string, or a root that is an
    // array, leaves `format` empty and ends here.
    if (format != "tulip-particles")
        error = "not a particle file (\"format\" is not \"tulip-particles\")";
    else
        error = read.error();
    if (!error.empty()) return std::nullopt;
    config.maxParticles = static_cast<int>(maxParticles);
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
    // Stands when readFile gives nothing; parse replaces it otherwise.
    std::string error = "cannot be read";
    std::optional<ParticleConfig> config = text ? parse(*text, path, error) : std::nullopt;
    if (!config) {
        log("particles: %s: %s", path.c_str(), error.c_str());
        return nullptr;
    }
    auto shared = std::make_shared<const ParticleConfig>(std::move(*config));
    cache()[path] = shared;
    return shared;
}

// Systems holding a config keep it alive through their shared_ptr; later loads read the files
// afresh.
void clearParticleConfigCache() { cache().clear(); }

}  // namespace tulip
