/*
 * Runs a Downloader against a loopback HTTP server and checks both what lands on disk and what the
 * call-backs receive. An outcome reaches a test only when the main queue is drained, so the usual
 * path is to start a batch, poll with drainUntil until enough outcomes are recorded, then inspect
 * the recorded vectors and the scratch folder. Tests that need a result to stay undelivered poll
 * with waitUntil, which leaves the queue alone. The fixture owns the server, the folder and the
 * downloader, and gives each test fresh ones.
 */
#include "engine/net/downloader.h"

#include <gtest/gtest.h>

#include <fstream>

#include "engine/core/main_queue.h"
#include "engine/core/trace.h"
#include "unit/net/loopback_server.h"
#include "unit/net/polling.h"

namespace tulip {
namespace {

using namespace std::chrono_literals;
using test::drainFor;
using test::drainUntil;
using test::Reply;
using test::waitUntil;

const std::string kImage(20000, 'p');

// One downloader whose call-backs record what they were given.
class DownloaderTest : public ::testing::Test {
protected:
    void SetUp() override {
        server.route("/image.png", Reply::of(200, kImage));
        server.route("/other.png", Reply::of(200, "other"));
        server.route("/empty.png", Reply::of(200, ""));
        server.route("/missing.png", Reply::of(404, "not here"));
        server.route("/fail.png", Reply::of(500, "broken"));
        // Chunked replies announce no length, so a size cap can only be noticed while the body is
        // arriving.
        server.route("/huge.png", Reply::chunks(std::string(5000, 'h')));
        server.route("/to-file.png", Reply::redirect("file:///etc/passwd"));
        server.route("/stall.png", Reply::never());
        watch(*downloader);
    }
    void TearDown() override {
        // The drain comes after the reset, so whatever is still queued runs here and not inside
        // the next test; the queue is shared by the whole process.
        downloader.reset();
        MainQueue::instance().drain();
    }

    // The call-backs capture the fixture, so a watched downloader must not outlive it.
    void watch(Downloader& watched) {
        watched.setSuccessCallback([this](const std::string& batchId) { successes.push_back(batchId); });
        watched.setErrorCallback([this](const DownloadError& error) { errors.push_back(error); });
        watched.setProgressCallback([this](const DownloadProgress& progress) { progressReports.push_back(progress); });
    }

    // The address doubles as the custom id, which lets a test recognise the unit in a progress
    // report.
    DownloadUnit unit(const std::string& path, const std::string& file) {
        return DownloadUnit{server.url(path), folder.file(file), server.url(path)};
    }

    // Looks at the disk only, so it can be polled without delivering any call-back.
    bool landed(const std::string& file) const { return std::filesystem::exists(folder.file(file)); }

    // Counts successes and errors alike, so a wait on it also ends on the wrong kind of outcome
    // and the expectations after it show which one came.
    size_t callbacks() const { return successes.size() + errors.size(); }

    test::LoopbackServer server;
    test::ScratchFolder folder;
    // Reset in TearDown and not left to member destruction, which runs in reverse order and would
    // destroy the vectors below while the downloader still exists.
    std::unique_ptr<Downloader> downloader = std::make_unique<Downloader>();
    std::vector<std::string> successes;
    std::vector<DownloadError> errors;
    std::vector<DownloadProgress> progressReports;
};

TEST_F(DownloaderTest, GoodDownloadLandsUnderItsFinalNameAndReportsTheBatch) {
    downloader->batchDownloadAsync({unit("/image.png", "exitImage.png")}, "exitLoader");
    ASSERT_TRUE(drainUntil([this] { return callbacks() == 1; }));
    EXPECT_EQ(successes, std::vector<std::string>{"exitLoader"});
    EXPECT_TRUE(errors.empty());
    EXPECT_EQ(test::readWholeFile(folder.file("exitImage.png")), kImage);
    // The final name is the sole entry, so any working file used during the transfer must be gone
    // by the time success is reported.
    EXPECT_EQ(folder.entries(), std::vector<std::string>{"exitImage.png"});
    ASSERT_FALSE(progressReports.empty());
    EXPECT_EQ(progressReports.back().batchId, "exitLoader");
    EXPECT_EQ(progressReports.back().customId, server.url("/image.png"));
    // The last report has to account for the whole body, 20000 bytes.
    EXPECT_EQ(progressReports.back().received, kImage.size());
    EXPECT_EQ(downloader->pendingUnits(), 0u);
}

// A body of zero bytes counts as a success and must leave a file of zero bytes, not a missing one.
TEST_F(DownloaderTest, EmptyBodyGivesAnEmptyFile) {
    downloader->batchDownloadAsync({unit("/empty.png", "empty.png")}, "batch");
    ASSERT_TRUE(drainUntil([this] { return callbacks() == 1; }));
    EXPECT_EQ(successes.size(), 1u);
    EXPECT_EQ(folder.entries(), std::vector<std::string>{"empty.png"});
    EXPECT_EQ(test::readWholeFile(folder.file("empty.png")), "");
}

struct FailureCase {
    const char* name;
    std::string url;  // a path on the server, or a whole address when it has a scheme
    DownloadErrorCode code;
    // 0 where no HTTP response was received at all.
    long httpStatus;
};

TEST_F(DownloaderTest, FailedDownloadLeavesNoFileAndReportsItsUnit) {
    // Of the replies used below, just the 5000-byte one exceeds this cap.
    downloader->setMaxBodyBytes(4096);
    // A failure that comes after a response has begun keeps that response's status: 200 for the
    // body that outgrows the cap, 302 for the redirect that is not followed.
    const FailureCase cases[] = {
        {"404", "/missing.png", DownloadErrorCode::HttpStatus, 404},
        {"500", "/fail.png", DownloadErrorCode::HttpStatus, 500},
        {"over the cap", "/huge.png", DownloadErrorCode::TooLarge, 200},
        {"redirect to file", "/to-file.png", DownloadErrorCode::Network, 302},
        {"refused", "http://127.0.0.1:" + std::to_string(test::closedPort()) + "/x.png", DownloadErrorCode::Network, 0},
        {"file address", "file:///etc/passwd", DownloadErrorCode::InvalidUrl, 0},
        {"no address", "", DownloadErrorCode::InvalidUrl, 0},
    };
    for (const FailureCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Makes each round wait for one new outcome. The successes are not cleared, since they
        // must stay empty through all rounds.
        errors.clear();
        // A leading slash marks a path on the test server; whole addresses and the empty string
        // are passed on unchanged.
        const std::string url = c.url.empty() || c.url[0] != '/' ? c.url : server.url(c.url);
        const DownloadUnit failing{url, folder.file("adImage.png"), "custom"};
        downloader->batchDownloadAsync({failing}, "promotionLoader");
        ASSERT_TRUE(drainUntil([this] { return callbacks() == 1; }));
        // Keeps draining past the first outcome, so that a second report for the same unit would
        // break the size check below.
        drainFor(50ms);
        EXPECT_TRUE(successes.empty());
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_EQ(errors[0].code, c.code);
        EXPECT_EQ(errors[0].httpStatus, c.httpStatus);
        EXPECT_FALSE(errors[0].message.empty());
        EXPECT_EQ(errors[0].url, url);
        EXPECT_EQ(errors[0].storagePath, failing.storagePath);
        EXPECT_EQ(errors[0].customId, "custom");
        EXPECT_EQ(errors[0].batchId, "promotionLoader");
        EXPECT_TRUE(folder.entries().empty());
    }
}

TEST_F(DownloaderTest, FailedDownloadKeepsAFileAlreadyUnderTheFinalName) {
    // The temporary stream is closed at the end of this statement, so the earlier content is on
    // disk before the download starts.
    std::ofstream(folder.file("adImage.png")) << "earlier";
    downloader->batchDownloadAsync({unit("/missing.png", "adImage.png")}, "promotionLoader");
    ASSERT_TRUE(drainUntil([this] { return callbacks() == 1; }));
    EXPECT_EQ(errors.size(), 1u);
    EXPECT_EQ(test::readWholeFile(folder.file("adImage.png")), "earlier");
    EXPECT_EQ(folder.entries(), std::vector<std::string>{"adImage.png"});
}

TEST_F(DownloaderTest, MissingFolderFailsAsFileCreate) {
    const DownloadUnit homeless{server.url("/image.png"), folder.file("no-such-folder/a.png"), "id"};
    downloader->batchDownloadAsync({homeless}, "batch");
    ASSERT_TRUE(drainUntil([this] { return callbacks() == 1; }));
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].code, DownloadErrorCode::FileCreate);
    // No request was sent, so the file problem must be found before the transfer starts.
    EXPECT_EQ(server.requestsFor("/image.png"), 0);
}

TEST_F(DownloaderTest, BatchSucceedsOnceWhenAllItsUnitsHave) {
    downloader->batchDownloadAsync({unit("/image.png", "a.png"), unit("/other.png", "b.png")}, "batch");
    ASSERT_TRUE(drainUntil([this] { return callbacks() == 1; }));
    // Leaves time for a surplus success, such as one for each unit, to show up.
    drainFor(100ms);
    EXPECT_EQ(successes, std::vector<std::string>{"batch"});
    EXPECT_EQ(folder.entries(), (std::vector<std::string>{"a.png", "b.png"}));
}

// The single error is the whole outcome of the batch. The unit that worked keeps its file even
// though no success is reported.
TEST_F(DownloaderTest, BatchWithAFailedUnitReportsTheErrorAndNoSuccess) {
    downloader->batchDownloadAsync({unit("/image.png", "a.png"), unit("/missing.png", "b.png")}, "batch");
    ASSERT_TRUE(drainUntil([this] { return callbacks() == 1; }));
    drainFor(100ms);
    EXPECT_TRUE(successes.empty());
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].storagePath, folder.file("b.png"));
    EXPECT_EQ(folder.entries(), std::vector<std::string>{"a.png"});
}

// Both batches are under way with one id between them. Their bookkeeping cannot rest on the id
// alone, or the failure of one would spoil the success of the other.
TEST_F(DownloaderTest, BatchesWithTheSameIdAreCountedApart) {
    downloader->batchDownloadAsync({unit("/image.png", "a.png")}, "same");
    downloader->batchDownloadAsync({unit("/missing.png", "b.png")}, "same");
    ASSERT_TRUE(drainUntil([this] { return callbacks() == 2; }));
    EXPECT_EQ(successes, std::vector<std::string>{"same"});
    EXPECT_EQ(errors.size(), 1u);
}

TEST_F(DownloaderTest, EmptyBatchSucceedsOnTheNextDrain) {
    downloader->batchDownloadAsync({}, "nothing");
    // One drain without polling is enough only if the outcome was already queued when
    // batchDownloadAsync returned.
    MainQueue::instance().drain();
    EXPECT_EQ(successes, std::vector<std::string>{"nothing"});
}

TEST_F(DownloaderTest, ShutdownDuringADownloadLeavesNoFileAndNoCallback) {
    downloader->batchDownloadAsync({unit("/stall.png", "a.png"), unit("/image.png", "b.png")}, "batch");
    // b.png is done and its result waits in the queue; a.png is still in flight.
    ASSERT_TRUE(waitUntil([this] {
        // The request count shows that the server is holding a.png open, and a pending entry shows
        // that something of b.png is still undelivered.
        return server.requestsFor("/stall.png") == 1 && landed("b.png") && MainQueue::instance().pending() > 0;
    }));
    downloader->shutdown();
    // The finished b.png is kept, while the interrupted a.png leaves nothing behind under any
    // name.
    EXPECT_EQ(folder.entries(), std::vector<std::string>{"b.png"});
    // Entries queued before the shutdown would run now; they must have no effect, progress reports
    // included.
    drainFor(200ms);
    EXPECT_EQ(callbacks(), 0u);
    EXPECT_TRUE(progressReports.empty());
    EXPECT_EQ(downloader->pendingUnits(), 0u);
}

TEST_F(DownloaderTest, BatchesAfterShutdownWorkAgain) {
    // The call-backs from SetUp are not set again, so they have to survive the shutdown.
    downloader->shutdown();
    downloader->batchDownloadAsync({unit("/other.png", "b.png")}, "again");
    ASSERT_TRUE(drainUntil([this] { return callbacks() == 1; }));
    EXPECT_EQ(successes, std::vector<std::string>{"again"});
}

TEST_F(DownloaderTest, DestroyedDownloaderCallsNothingBack) {
    downloader->batchDownloadAsync({unit("/other.png", "b.png"), unit("/stall.png", "a.png")}, "batch");
    ASSERT_TRUE(waitUntil([this] { return landed("b.png") && MainQueue::instance().pending() > 0; }));
    // Destroys the downloader with one result queued and one transfer stalled, so the queued entry
    // must cope with its downloader being gone.
    downloader.reset();
    drainFor(100ms);
    EXPECT_EQ(callbacks(), 0u);
    EXPECT_TRUE(progressReports.empty());
    EXPECT_EQ(folder.entries(), std::vector<std::string>{"b.png"});
}

TEST_F(DownloaderTest, TraceRecordsUnitsAndOutcomes) {
    test::ScratchFolder traceFolder;
    ASSERT_TRUE(trace::open(traceFolder.file("trace.jsonl")));
    downloader->batchDownloadAsync({unit("/image.png", "a.png")}, "good");
    // Waiting for the first batch before starting the second fixes the order of the trace lines
    // expected below.
    ASSERT_TRUE(drainUntil([this] { return callbacks() == 1; }));
    downloader->batchDownloadAsync({unit("/missing.png", "b.png")}, "bad");
    ASSERT_TRUE(drainUntil([this] { return callbacks() == 2; }));
    trace::close();
    const std::string trace = test::readWholeFile(traceFolder.file("trace.jsonl"));
    // These are fragments that begin at the ev field, so whatever precedes it on a trace line is
    // left open.
    const std::string expected[] = {
        R"("ev":"download","url":")" + server.url("/image.png") + R"(","file":")" + folder.file("a.png") + R"(","batch":"good"})",
        R"("ev":"download_done","batch":"good","ok":true})",
        R"("ev":"download","url":")" + server.url("/missing.png") + R"(","file":")" + folder.file("b.png") + R"(","batch":"bad"})",
        R"("ev":"download_done","batch":"bad","ok":false})",
    };
    size_t at = 0;
    for (const std::string& line : expected) {
        // Each search starts where the previous fragment was found, so the order is checked while
        // other events may stand in between.
        at = trace.find(line, at);
        EXPECT_NE(at, std::string::npos) << line << "\nin\n" << trace;
        // With npos as the start each later search would fail as well, so the loop stops at the
        // first missing line.
        if (at == std::string::npos) break;
    }
}

}  // namespace
}  // namespace tulip
