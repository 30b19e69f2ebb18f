// assetgen: makes the asset folder from the manifest files (pictures, spoken lines, effects, scores), the
// drawings of the art folder (rendered SVG) and the hand-written source files (checked, then
// copied). Remakes only outputs whose line or source changed since the last run; tools run in
// parallel. Pictures are made at `--density` pixels per design unit.
//   assetgen --out DIR [--files DIR] [--art DIR] [--density N] [--music DIR] [--jobs N] [--font FILE] MANIFEST...
#include <SDL_ttf.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <sstream>
#include <thread>

#include "tools/assetgen/cache.h"
#include "tools/assetgen/drawings.h"
#include "tools/assetgen/job_pool.h"
#include "tools/assetgen/manifest.h"
#include "tools/assetgen/picture.h"
#include "tools/assetgen/sound_job.h"
#include "tools/assetgen/sound_recipes.h"
#include "tools/assetgen/source_files.h"
#include "tools/assetgen/spawn.h"

namespace fs = std::filesystem;
using namespace assetgen;

namespace {

// The settings of one run, holding the defaults for whatever the command line leaves out. Only the
// output folder has no usable default.
struct Options {
    std::string out;
    std::string files;
    std::string art;
    int density = 2;
    std::string music = "assets/music";
    std::string font = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
    // The library may report 0 threads when it cannot tell, which the clamp turns into 1; large
    // machines stop at 8 unless --jobs says otherwise.
    int jobs = static_cast<int>(std::clamp(std::thread::hardware_concurrency(), 1u, 8u));
    std::vector<std::string> manifests;
};

// What one thread keeps for itself between jobs. Each thread draws with its own font, so picture
// jobs need no lock.
struct Worker {
    std::unique_ptr<LabelFont> font;
};

// One output to make: `make` writes it to the given temporary path.
struct Job {
    std::string output;
    // Stands for everything the output depends on. It is compared with the cache before the job
    // runs and stored there only after the job succeeds.
    std::string hash;
    std::function<bool(Worker&, const std::string& scratch, const std::string& path, std::string& error)> make;
};

// Read as binary, so that the hashes cover the exact bytes on disk. When the file cannot be
// opened, the text is left as it was.
bool readFile(const std::string& path, std::string& text) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream content;
    content << in.rdbuf();
    text = content.str();
    return true;
}

bool writeFile(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    return static_cast<bool>(out);
}

// False means the command line is unusable: an unknown option, an option without its value, or no
// output folder.
bool parseOptions(int argc, char** argv, Options& options) {
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        // Moves the loop's own index forward, so the value is not read again as an argument of its
        // own.
        auto value = [&](std::string& into) {
            if (i + 1 >= argc) return false;
            into = argv[++i];
            return true;
        };
        std::string jobs;
        if (arg == "--out") {
            if (!value(options.out)) return false;
        } else if (arg == "--files") {
            if (!value(options.files)) return false;
        } else if (arg == "--art") {
            if (!value(options.art)) return false;
        } else if (arg == "--density") {
            std::string density;
            if (!value(density)) return false;
            // Text that is no number counts as 0 and is raised to 1, and 9 is lowered to 4. The
            // same approach keeps --jobs within 1..64.
            options.density = std::clamp(std::atoi(density.c_str()), 1, 4);
        } else if (arg == "--music") {
            if (!value(options.music)) return false;
        } else if (arg == "--font") {
            if (!value(options.font)) return false;
        } else if (arg == "--jobs") {
            if (!value(jobs)) return false;
            options.jobs = std::clamp(std::atoi(jobs.c_str()), 1, 64);
        } else if (!arg.empty() && arg[0] == '-') {
            return false;
        } else {
            options.manifests.push_back(arg);
        }
    }
    // An empty list of manifests is accepted, since drawings and source files can supply jobs by
    // themselves.
    return !options.out.empty();
}

// Any change of the generator itself remakes everything: its bytes seed every hash.
uint64_t generatorSeed() {
    // On Linux this path leads to the running program's own file.
    std::string self;
    readFile("/proc/self/exe", self);
    return hashBytes(self);
}

// The spec is copied into the job because the job outlives the parsed entries it came from. The
// hash stays empty here and is filled in by collectJobs, which knows the seed.
Job pictureJob(const Entry& entry, const PictureSpec& spec, int density) {
    return {entry.output, "",
            [spec, density](Worker& worker, const std::string&, const std::string& path, std::string& error) {
                return writePicture(spec, density, *worker.font, path, error);
            }};
}

// `source` is the drawing's file, named in messages; `content` is what is rendered (the drawing,
// or its resized copy written to the scratch folder first); it and the density make the hash.
Job drawingJob(const std::string& output, const std::string& source, const std::string& content, bool resized,
               int density, uint64_t seed) {
    Job job{output, "",
            [source, content, resized, density](Worker&, const std::string& scratch, const std::string& path,
                                                std::string& error) {
                std::string rendered = source;
                // A drawing at its own size is rendered straight from its file. A resized one
                // exists only in memory, and the renderer needs a file to read.
                if (resized) {
                    rendered = (fs::path(scratch) / "resized.svg").string();
                    if (!writeFile(rendered, content)) {
                        error = "cannot write " + rendered;
                        return false;
                    }
                }
                if (runCommand(renderCommand(rendered, path, density), scratch, error)) return true;
                // The message names the drawing itself, even when the scratch copy was what failed
                // to render.
                error = source + ": " + error;
                return false;
            }};
    // Each hash seeds the next, so generator, output name, density and content all count. The
    // separator keeps the end of the name from running into the density. For a resized drawing the
    // content is the resized text, so a new size in the manifest also remakes it.
    job.hash = hexOf(hashBytes(content, hashBytes(output + '\x1f' + std::to_string(density), seed)));
    return job;
}

// Adds the drawing's job, at its own size or at `size` when that is given, or "file: reason" when
// it cannot be read or has no design size.
void addDrawing(const std::string& output, const std::string& source, DesignSize size, int density, uint64_t seed,
                std::vector<Job>& jobs, std::vector<std::string>& errors) {
    std::string content, error;
    DesignSize own;
    if (!readFile(source, content)) {
        errors.push_back(source + ": cannot read");
        return;
    }
    if (!drawingSize(content, own, error)) {
        errors.push_back(source + ": " + error);
        return;
    }
    // A width of 0 means that no size was asked for; the loop over the art folder passes an empty
    // size for this reason.
    bool resized = size.width > 0;
    if (resized) content = resizedDrawing(content, own, size);
    jobs.push_back(drawingJob(output, source, content, resized, density, seed));
}

// The plan is built only when the job runs, because it needs the scratch folder, which is chosen
// at that point.
Job soundJob(const Entry& entry, std::function<SoundPlan(const std::string& scratch)> plan) {
    return {entry.output, "", [plan](Worker&, const std::string& scratch, const std::string& path, std::string& error) {
                return makeSound(plan(scratch), scratch, path, error);
            }};
}

// Keeps the content in memory, so what gets written is what was read and checked earlier, even if
// the source file changes in between.
Job copyJob(const std::string& output, std::string content) {
    return {output, "", [content](Worker&, const std::string&, const std::string& path, std::string& error) {
                if (writeFile(path, content)) return true;
                error = "cannot write " + path;
                return false;
            }};
}

// Drawings must be dealt with before this call. Whatever is not a picture, speech or music is
// taken for an effect, and any other kind would make std::get throw.
Job jobFor(const Entry& entry, int density) {
    if (auto* picture = std::get_if<PictureSpec>(&entry.spec)) return pictureJob(entry, *picture, density);
    if (auto* speech = std::get_if<SpeechSpec>(&entry.spec)) {
        SpeechSpec spec = *speech;
        return soundJob(entry, [spec](const std::string& scratch) { return speechPlan(spec, scratch); });
    }
    if (auto* music = std::get_if<MusicSpec>(&entry.spec)) {
        MusicSpec spec = *music;
        return soundJob(entry, [spec](const std::string& scratch) { return musicPlan(spec, scratch); });
    }
    EffectSpec spec = std::get<EffectSpec>(entry.spec);
    return soundJob(entry, [spec](const std::string& scratch) { return effectPlan(spec, scratch); });
}

// Every job of the manifests and the source folder; false when a line or a source file is bad.
bool collectJobs(const Options& options, std::vector<Job>& jobs, std::vector<std::string>& errors) {
    // Problems are gathered and the loops carry on, so that one run reports as many as it can. The
    // jobs are fit for use only when the result is true.
    std::vector<Entry> entries;
    for (const auto& manifest : options.manifests) {
        std::string text;
        if (!readFile(manifest, text)) {
            errors.push_back(manifest + ": cannot read");
            continue;
        }
        parseManifest(manifest, text, entries, errors);
    }
    uint64_t seed = generatorSeed();
    std::map<std::string, std::string> made;  // output -> where it is defined
    // The first to name an output owns it. A later claim adds an error that names both places and
    // returns false, which tells the caller to skip the job.
    auto claim = [&](const std::string& output, const std::string& where) {
        auto [it, fresh] = made.emplace(output, where);
        if (!fresh) errors.push_back(where + ": \"" + output + "\" is already made by " + it->second);
        return fresh;
    };
    // A picture's bytes depend on the density too.
    const std::string density = std::to_string(options.density);
    for (auto& entry : entries) {
        if (!claim(entry.output, entry.where)) continue;
        if (auto* drawing = std::get_if<DrawingSpec>(&entry.spec)) {
            addDrawing(entry.output, (fs::path(options.art) / drawing->source).string(),
                       {drawing->width, drawing->height}, options.density, seed, jobs, errors);
            continue;
        }
        if (auto* music = std::get_if<MusicSpec>(&entry.spec)) {
            // The score must be in the entry before jobFor copies the spec into the job. It also
            // joins the key, so an edited score remakes the music even though its manifest line is
            // unchanged.
            if (!readFile(options.music + "/" + music->scoreFile, music->score)) {
                errors.push_back(entry.where + ": cannot read the score " + options.music + "/" + music->scoreFile);
                continue;
            }
            entry.key += music->score;
        }
        Job job = jobFor(entry, options.density);
        // Only pictures drawn from a spec add the density to their key here. Sounds leave it out,
        // so a run at another density does not remake them; drawings get it in their own hash.
        bool drawn = std::holds_alternative<PictureSpec>(entry.spec);
        job.hash = hexOf(hashBytes(drawn ? entry.key + density : entry.key, seed));
        jobs.push_back(std::move(job));
    }
    // With no spoken lines there is no index, and its name is not claimed either.
    if (std::string spoken = voiceIndex(entries); !spoken.empty() && claim(kVoiceIndex, "the spoken lines")) {
        Job job = copyJob(kVoiceIndex, spoken);
        job.hash = hexOf(hashBytes(spoken, seed));
        jobs.push_back(std::move(job));
    }
    for (const auto& relative : listDrawings(options.art)) {
        std::string source = (fs::path(options.art) / relative).string();
        std::string output = pictureOfDrawing(relative);
        // Checked ahead of the ordinary claim so that the message can say which of the two to
        // remove.
        if (auto it = made.find(output); it != made.end()) {
            errors.push_back(source + ": \"" + output + "\" is also made by " + it->second +
                             " (remove that line: the drawing replaces it)");
            continue;
        }
        if (isSafeOutputPath(relative) && claim(output, source))
            addDrawing(output, source, {}, options.density, seed, jobs, errors);
    }
    for (const auto& relative : listSourceFiles(options.files)) {
        std::string source = (fs::path(options.files) / relative).string();
        std::string content, error;
        if (!readFile(source, content)) {
            errors.push_back(source + ": cannot read");
            continue;
        }
        // A bad JSON file stops here, before it claims an output or becomes a job.
        if (isJsonSource(relative) && !checkJsonSource(source, content, error)) {
            errors.push_back(error);
            continue;
        }
        if (!isSafeOutputPath(relative) || !claim(relative, source)) continue;
        // The hash has to be taken before the next line moves the content away.
        uint64_t hash = hashBytes(content, hashBytes(relative, seed));
        Job job = copyJob(relative, std::move(content));
        job.hash = hexOf(hash);
        jobs.push_back(std::move(job));
    }
    return errors.empty();
}

}  // namespace

// Collects every job first, drops those that are up to date, runs the rest on worker threads, then
// records the successes. Returns 2 for a bad command line, 1 when anything else stopped or failed,
// and 0 otherwise.
int main(int argc, char** argv) {
    Options options;
    if (!parseOptions(argc, argv, options)) {
        std::fprintf(stderr, "usage: assetgen --out DIR [--files DIR] [--art DIR] [--density N] [--music DIR] [--jobs N] [--font FILE] MANIFEST...\n");
        return 2;
    }
    std::vector<Job> all;
    std::vector<std::string> errors;
    // Nothing has been written yet, so a bad manifest or source leaves the output folder as it
    // was.
    if (!collectJobs(options, all, errors)) {
        for (const auto& error : errors) std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }

    std::error_code ec;
    fs::create_directories(options.out, ec);
    Cache cache(options.out + "/.assetgen-cache");
    cache.load();
    std::vector<Job> jobs;
    for (auto& job : all) {
        // The file must exist as well as match, so deleting an output is enough to have it made
        // again.
        if (cache.matches(job.output, job.hash) && fs::exists(fs::path(options.out) / job.output)) continue;
        // The old entry goes before the attempt. If the job then fails, the saved cache does not
        // mention it and the next run tries again.
        cache.forget(job.output);
        jobs.push_back(std::move(job));
    }

    if (TTF_Init() != 0) {
        std::fprintf(stderr, "assetgen: font engine: %s\n", TTF_GetError());
        return 1;
    }
    // No more threads than jobs: 3 jobs with a setting of 8 give 3. With nothing to do there is
    // still one worker, so the font is opened and checked even then.
    int workers = std::max(1, std::min(options.jobs, static_cast<int>(jobs.size())));
    std::vector<Worker> pool(workers);
    for (auto& worker : pool) {
        worker.font = std::make_unique<LabelFont>(options.font);
        if (!worker.font->ok()) {
            std::fprintf(stderr, "assetgen: cannot open the font %s: %s\n", options.font.c_str(), TTF_GetError());
            return 1;
        }
    }

    const fs::path scratchRoot = fs::path(options.out) / ".assetgen-tmp";
    std::vector<std::string> failures(jobs.size());
    // The job number selects the scratch folder and the slot for a failure message. No two threads
    // touch the same slot, so the list needs no lock.
    runJobs(jobs.size(), workers, [&](size_t index, int worker) {
        Job& job = jobs[index];
        // A folder for each job keeps fixed names such as stderr.txt and leveled.wav from
        // colliding between threads.
        fs::path scratch = scratchRoot / std::to_string(index);
        fs::path target = fs::path(options.out) / job.output;
        std::error_code error;
        fs::create_directories(scratch, error);
        fs::create_directories(target.parent_path(), error);
        // Written beside the scratch files, then renamed: a half-made output is never left behind.
        fs::path made = scratch / ("out" + target.extension().string());
        std::string message;
        if (!job.make(pool[worker], scratch.string(), made.string(), message)) {
            failures[index] = job.output + ": " + message;
            return;
        }
        // The scratch root lies inside the output folder so that this normally stays on one file
        // system; a rename across two would fail. An older output at the target is replaced in one
        // step.
        fs::rename(made, target, error);
        if (error) failures[index] = job.output + ": " + error.message();
    });
    // Runs after runJobs has joined its threads, so no job is still using the folder.
    fs::remove_all(scratchRoot, ec);

    int failed = 0;
    for (size_t i = 0; i < jobs.size(); ++i) {
        if (failures[i].empty()) {
            // Only jobs that succeeded are recorded with their new hash.
            cache.set(jobs[i].output, jobs[i].hash);
        } else {
            std::fprintf(stderr, "assetgen: %s\n", failures[i].c_str());
            ++failed;
        }
    }
    // Saved even when some jobs failed, so the next run need not repeat the good ones. Failing to
    // save is only a warning and does not change the exit code, as the outputs themselves are in
    // place.
    if (!cache.save()) std::fprintf(stderr, "assetgen: cannot write the cache in %s\n", options.out.c_str());
    // The fonts must be closed while the font library is still running, so the workers go before
    // TTF_Quit.
    pool.clear();
    TTF_Quit();
    // With 10 jobs collected, 4 of them out of date and 1 failing, this prints 3 made, 6 up to
    // date and 1 failed. Moving jobs out of the full list left its size unchanged.
    std::printf("assetgen: %zu made, %zu up to date, %d failed\n", jobs.size() - failed, all.size() - jobs.size(),
                failed);
    return failed ? 1 : 0;
}
