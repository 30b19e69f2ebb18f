// Opening the photo album on a gallery of 500 photos (960 x 640 PNG, as the camera saves them):
// listing and ordering the folder, checking the first page's files and making their six
// thumbnails. Cold: the first opening in a session, thumbnails made; warm: opened again, the
// thumbnails come from the cache. Run it without repetitions: only the first run is cold.
#include <benchmark/benchmark.h>

#include <SDL.h>
#include <SDL_image.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "engine/core/log.h"
#include "game/scenes/AlbumPhotos.h"

namespace {

constexpr int kPhotos = 500;
constexpr tulip::Size kThumbnailBox{256, 170};

std::string makeGallery() {
    namespace fs = std::filesystem;
    fs::path folder = fs::temp_directory_path() / ("tulip-album-bench-" + std::to_string(getpid()));
    fs::create_directories(folder);
    SDL_Surface* photo = SDL_CreateRGBSurfaceWithFormat(0, 960, 640, 32, SDL_PIXELFORMAT_RGBA32);
    for (int y = 0; y < 640; y += 40) {
        SDL_Rect band{0, y, 960, 40};
        SDL_FillRect(photo, &band, SDL_MapRGBA(photo->format, static_cast<Uint8>(y / 3), 120, 200, 255));
    }
    std::string first = (folder / "photo-0000.png").string();
    IMG_SavePNG(photo, first.c_str());
    SDL_FreeSurface(photo);
    for (int i = 1; i < kPhotos; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "photo-%04d.png", i);
        fs::copy_file(first, folder / name, fs::copy_options::overwrite_existing);
    }
    return folder.string() + "/";
}

const std::string& gallery() {
    static const std::string folder = makeGallery();
    return folder;
}

void openToFirstPage(benchmark::State& state) {
    for (auto _ : state) {
        AlbumPhotos photos(gallery());
        for (const std::string& path : photos.page(0)) benchmark::DoNotOptimize(AlbumPhotos::thumbnail(path, kThumbnailBox));
    }
}

void BM_AlbumOf500ToFirstPage_Cold(benchmark::State& state) { openToFirstPage(state); }
void BM_AlbumOf500ToFirstPage_Warm(benchmark::State& state) { openToFirstPage(state); }

}  // namespace

BENCHMARK(BM_AlbumOf500ToFirstPage_Cold)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AlbumOf500ToFirstPage_Warm)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    tulip::setLogToStderr(false);
    gallery();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    std::filesystem::remove_all(gallery());
    return 0;
}
