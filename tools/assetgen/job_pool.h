// Job pool: runs numbered jobs on a few worker threads; each job learns which worker runs it, so
// per-worker state (a font, a scratch folder) needs no lock.
#pragma once

#include <cstddef>
#include <functional>

namespace assetgen {

void runJobs(size_t count, int workers, const std::function<void(size_t job, int worker)>& run);

}  // namespace assetgen
