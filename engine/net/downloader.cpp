/*
 * Runs each unit's transfer on a worker thread and keeps the bookkeeping on the main thread. A
 * DownloadSink writes the body to a staged file and reports through posting functions, which queue
 * closures carrying only a unit id and a weak pointer to the State. When the main queue runs them,
 * State looks the id up, updates the batch and calls back. Because removing a unit's entry is
 * enough to silence it, abandoning work never requires finding closures that are already queued.
 */
#include "engine/net/downloader.h"

#include <chrono>
#include <utility>

#include "engine/core/main_queue.h"
#include "engine/core/trace.h"
#include "engine/net/staged_file.h"
#include "engine/net/url_scheme.h"

namespace tulip {

using UnitResult = Downloader::UnitResult;
using ResultPost = std::function<void(UnitResult)>;
using ProgressPost = std::function<void(uint64_t received, uint64_t expected)>;

namespace {

// Limits how many progress closures each unit adds to the main queue.
constexpr auto kProgressInterval = std::chrono::milliseconds(100);

// The ok flag stays false from the initializer. An httpStatus of 0 means that no response arrived,
// as for a refused address.
UnitResult failure(DownloadErrorCode code, std::string message, long httpStatus = 0) {
    UnitResult result;
    result.code = code;
    result.message = std::move(message);
    result.httpStatus = httpStatus;
    return result;
}

// Writes one unit's body into its staged file on the worker thread and posts what came of it.
// Holds nothing of the requester, only the posting functions.
class DownloadSink : public TransferSink {
public:
    DownloadSink(std::string storagePath, ResultPost postResult, ProgressPost postProgress)
        : file_(std::move(storagePath)), postResult_(std::move(postResult)), postProgress_(std::move(postProgress)) {}

    // The transfer outcome has one Sink failure for both opening and writing, so the exact code is
    // remembered in sinkFailure_ for resultOf to pick up.
    std::string prepare() override {
        std::string error = file_.open();
        if (!error.empty()) sinkFailure_ = DownloadErrorCode::FileCreate;
        return error;
    }

    bool write(const char* data, size_t size) override {
        if (!file_.write(data, size)) {
            sinkFailure_ = DownloadErrorCode::FileWrite;
            return false;
        }
        written_ += size;
        return true;
    }

    std::string writeError() const override { return "cannot write " + file_.temporaryPath(); }

    void progress(uint64_t received, uint64_t expected) override {
        const auto now = std::chrono::steady_clock::now();
        // A skipped report leaves the time unchanged, so the interval counts from the last one
        // posted: after a report at 0 ms, a call at 40 ms is dropped and one at 120 ms goes
        // through. A count of 0 is not reported, since lastReported_ starts there.
        if (received == lastReported_ || now - lastReportTime_ < kProgressInterval) return;
        lastReported_ = received;
        lastReportTime_ = now;
        postProgress_(received, expected);
    }

    void finish(const TransferOutcome& outcome) override {
        UnitResult result = resultOf(outcome);
        // Only a complete 2xx response may replace the target file. The commit itself can fail and
        // turn the result into an error, which is why ok is tested again below.
        if (result.ok) {
            std::string error = file_.commit();
            if (!error.empty()) result = failure(DownloadErrorCode::FileWrite, std::move(error), outcome.status);
        } else {
            file_.discard();
        }
        // Bypasses the throttle so that a finished unit ends with received equal to expected. It
        // must be posted before the result, because deliverResult erases the unit and later
        // progress would find nothing.
        if (result.ok) postProgress_(written_, written_);
        postResult_(std::move(result));
    }

private:
    UnitResult resultOf(const TransferOutcome& outcome) const {
        switch (outcome.failure) {
        case TransferOutcome::Failure::None:
            break;
        case TransferOutcome::Failure::Network:
            return failure(DownloadErrorCode::Network, outcome.error, outcome.status);
        case TransferOutcome::Failure::TooLarge:
            return failure(DownloadErrorCode::TooLarge, outcome.error, outcome.status);
        case TransferOutcome::Failure::Sink:
            return failure(sinkFailure_, outcome.error, outcome.status);
        }
        // A transfer can complete and still carry, say, a 404; that becomes HttpStatus and finish
        // discards the body.
        if (!outcome.ok2xx()) {
            return failure(DownloadErrorCode::HttpStatus, "HTTP status " + std::to_string(outcome.status), outcome.status);
        }
        UnitResult result;
        result.ok = true;
        result.httpStatus = outcome.status;
        return result;
    }

    StagedFile file_;
    ResultPost postResult_;
    ProgressPost postProgress_;
    DownloadErrorCode sinkFailure_ = DownloadErrorCode::FileWrite;
    uint64_t written_ = 0;
    uint64_t lastReported_ = 0;
    std::chrono::steady_clock::time_point lastReportTime_{};
};

}  // namespace

// Main-thread books of the batches and units in flight, with the call-backs. Posted closures
// hold it weakly: once the downloader is gone, or a unit was abandoned, they find nothing.
struct Downloader::State {
    // Batches are keyed by a serial number rather than by id, so two batches started with the same
    // id are counted separately.
    struct Batch {
        std::string id;
        size_t remaining = 0;
        bool failed = false;
    };
    // Keeps its own copy of the request, from which the error and progress reports are filled in.
    struct Unit {
        uint64_t batch = 0;
        DownloadUnit unit;
    };

    std::map<uint64_t, Batch> batches;
    std::map<uint64_t, Unit> units;
    uint64_t nextBatch = 1;
    uint64_t nextUnit = 1;
    SuccessCallback onSuccess;
    ErrorCallback onError;
    ProgressCallback onProgress;

    // All bookkeeping is finished before a call-back runs, since the call-back may start a batch
    // or call shutdown and so change both maps. In a batch of three with one failure, remaining
    // goes from 3 to 0 but failed stays set, so one error is reported and no success.
    void deliverResult(uint64_t unitId, UnitResult result) {
        auto foundUnit = units.find(unitId);
        if (foundUnit == units.end()) return;
        Unit unit = std::move(foundUnit->second);
        units.erase(foundUnit);
        auto foundBatch = batches.find(unit.batch);
        if (foundBatch == batches.end()) return;
        Batch& batch = foundBatch->second;
        // Copied because the batch entry may be erased below, which would leave the reference
        // dangling.
        const std::string batchId = batch.id;
        if (!result.ok) batch.failed = true;
        --batch.remaining;
        const bool batchSucceeded = batch.remaining == 0 && !batch.failed;
        if (batch.remaining == 0) batches.erase(foundBatch);

        if (!result.ok) {
            trace::Event("download_done").str("batch", batchId).boolean("ok", false).emit();
            const DownloadError error{result.code,      std::move(result.message), result.httpStatus, unit.unit.srcUrl,
                                      unit.unit.storagePath, unit.unit.customId, batchId};
            // Calls a copy, so a call-back that installs a different one does not destroy the
            // function being run.
            if (ErrorCallback callback = onError) callback(error);
        } else if (batchSucceeded) {
            reportSuccess(batchId);
        }
    }

    void deliverProgress(uint64_t unitId, uint64_t received, uint64_t expected) {
        auto found = units.find(unitId);
        if (found == units.end()) return;
        auto batch = batches.find(found->second.batch);
        if (batch == batches.end()) return;
        DownloadProgress progress{batch->second.id, found->second.unit.customId, received, expected};
        if (ProgressCallback callback = onProgress) callback(progress);
    }

    // An empty batch has no unit to bring its count to 0, so it gets this delivery of its own.
    // After a shutdown the serial is gone and nothing is reported.
    void deliverEmptyBatch(uint64_t batchSerial) {
        auto found = batches.find(batchSerial);
        if (found == batches.end()) return;
        const std::string batchId = found->second.id;
        batches.erase(found);
        reportSuccess(batchId);
    }

    void reportSuccess(const std::string& batchId) {
        trace::Event("download_done").str("batch", batchId).boolean("ok", true).emit();
        if (SuccessCallback callback = onSuccess) callback(batchId);
    }
};

namespace {

// Being a template lets this free function work with the private State type without naming it.
template <typename Books, typename Deliver>
void postTo(const std::weak_ptr<Books>& state, Deliver deliver) {
    MainQueue::instance().post([state, deliver = std::move(deliver)]() mutable {
        // The lock also keeps the books alive during the delivery, even if a call-back destroys
        // the downloader.
        if (std::shared_ptr<Books> books = state.lock()) deliver(*books);
    });
}

}  // namespace

Downloader::Downloader() : state_(std::make_shared<State>()) {
    // Results are posted until the worker is joined, so the queue must outlive this object.
    MainQueue::instance();
}

// Stops the worker while state_ still exists. Closures left in the queue find their weak pointer
// expired once the members are gone.
Downloader::~Downloader() { worker_.stop(); }

void Downloader::setSuccessCallback(SuccessCallback callback) { state_->onSuccess = std::move(callback); }
void Downloader::setErrorCallback(ErrorCallback callback) { state_->onError = std::move(callback); }
void Downloader::setProgressCallback(ProgressCallback callback) { state_->onProgress = std::move(callback); }

// Counts refused units and finished ones whose result is still queued, but not empty batches.
size_t Downloader::pendingUnits() const { return state_->units.size(); }

void Downloader::batchDownloadAsync(const std::vector<DownloadUnit>& units, const std::string& batchId) {
    State& books = *state_;
    const std::weak_ptr<State> weakState = state_;
    const uint64_t batchSerial = books.nextBatch++;
    // The full count is set before any unit starts, and refused units are part of it, so the batch
    // cannot reach 0 early.
    books.batches[batchSerial] = State::Batch{batchId, units.size(), false};
    if (units.empty()) {
        postTo(weakState, [batchSerial](State& state) { state.deliverEmptyBatch(batchSerial); });
        return;
    }
    for (const DownloadUnit& unit : units) {
        trace::Event("download").str("url", unit.srcUrl).str("file", unit.storagePath).str("batch", batchId).emit();
        const uint64_t unitId = books.nextUnit++;
        books.units[unitId] = State::Unit{batchSerial, unit};
        ResultPost postResult = [weakState, unitId](UnitResult result) {
            postTo(weakState, [unitId, result = std::move(result)](State& state) mutable {
                state.deliverResult(unitId, std::move(result));
            });
        };
        if (!isFetchableUrl(unit.srcUrl)) {
            // Takes the same queued route as a real result, so the error call-back never runs
            // inside this function. The other units of the batch still start.
            postResult(failure(DownloadErrorCode::InvalidUrl, "only http:// and https:// addresses are fetched"));
            continue;
        }
        ProgressPost postProgress = [weakState, unitId](uint64_t received, uint64_t expected) {
            postTo(weakState, [=](State& state) { state.deliverProgress(unitId, received, expected); });
        };
        TransferRequest transfer;
        transfer.url = unit.srcUrl;
        transfer.connectTimeout = connectTimeout_;
        transfer.timeout = timeout_;
        transfer.maxBodyBytes = maxBodyBytes_;
        transfer.sink = std::make_unique<DownloadSink>(unit.storagePath, std::move(postResult), std::move(postProgress));
        worker_.submit(std::move(transfer));
    }
}

// The unit and batch counters are deliberately left running: a closure still queued from before
// must not match the id of a later unit.
void Downloader::shutdown() {
    worker_.stop();
    state_->units.clear();
    state_->batches.clear();
}

}  // namespace tulip
