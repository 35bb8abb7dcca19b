/*
 * Runs the web request service against an HTTP server on the loopback interface, so no outside
 * network is involved. Transfers progress on a worker, while callbacks arrive only when a frame is
 * stepped on the test's thread. The tests rely on that split: they either step frames until a
 * result is in, or wait without frames to look at the state in between. A failed request is
 * expected to log one line under "web", a successful or cancelled one none.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <optional>
#include <thread>

#include "engine/net/WebRequests.h"
#include "tests/support/LoopbackHttpServer.h"
#include "tests/support/StepUntil.h"
#include "tests/support/WorldTest.h"

namespace {

using testing_support::LoopbackHttpServer;

class WebRequestsTest : public testing_support::WorldTest {
protected:
    engine::WebRequests& Web() { return World().Service<engine::WebRequests>(); }

    // The wait to use when a callback is expected, since callbacks need frames. The limit turns a
    // hang into a failed assertion.
    bool StepUntil(const std::function<bool()>& done, double maxSeconds = 10) {
        return testing_support::StepUntil(Runtime(), done, maxSeconds);
    }

    // Polls about once a millisecond and steps no frame, so only work on other threads can make
    // `done` true. It is called from this thread while the worker runs, so what it reads must be
    // fit for sharing, such as an atomic or the handle. The last call decides the result, so a
    // condition met right at the deadline still counts.
    template <class Pred>
    static bool WaitWithoutFrames(Pred done) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!done() && std::chrono::steady_clock::now() < end)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        return done();
    }

    /// Sends `request` and steps until its callback has run; the result, or nothing on a hang.
    std::optional<engine::WebResult> Fetch(engine::WebRequest request) {
        std::optional<engine::WebResult> result;
        // Replaces any callback the caller had set. The request is taken by value, so a caller
        // that passes a copy can still compare its own fields afterwards.
        request.onComplete = [&](const engine::WebResult& r) { result = r; };
        Web().Send(std::move(request));
        StepUntil([&] { return result.has_value(); });
        return result;
    }

    // Filters by category so that log lines from other parts of the engine cannot upset the
    // counts.
    std::vector<engine::LogEntry> WebLines() {
        std::vector<engine::LogEntry> lines;
        for (auto& entry : Log().Entries()) {
            if (entry.category == "web") lines.push_back(entry);
        }
        return lines;
    }

    static std::string Text(const std::vector<std::uint8_t>& bytes) { return std::string(bytes.begin(), bytes.end()); }

    // A new fixture is built for each test, so the recorded requests start empty and a count of 1
    // refers to that test alone.
    LoopbackHttpServer server;
};

TEST_F(WebRequestsTest, DeliversBodyAndStatusOnTheMainThread) {
    server.Serve("/levels.csv", 200, "id,film\n1,Alpha\n");
    std::optional<engine::WebResult> result;
    std::thread::id deliveredOn;
    // Only "/levels.csv" was registered: the server matches without the query but records the full
    // target, which is checked at the end.
    auto handle = Web().Get(server.Url("/levels.csv?v=3"), [&](const engine::WebResult& r) {
        result = r;
        // Taken inside the callback, to be compared with the thread that steps the frames.
        deliveredOn = std::this_thread::get_id();
    });
    ASSERT_TRUE(StepUntil([&] { return result.has_value(); }));

    EXPECT_TRUE(result->ok);
    EXPECT_EQ(result->status, 200);
    EXPECT_EQ(Text(result->body), "id,film\n1,Alpha\n");
    EXPECT_EQ(result->error, "");
    EXPECT_EQ(deliveredOn, std::this_thread::get_id());
    EXPECT_TRUE(handle.Done());
    EXPECT_FLOAT_EQ(handle.Progress(), 1.0f);
    EXPECT_TRUE(WebLines().empty());
    ASSERT_EQ(server.Requests().size(), 1u);
    EXPECT_EQ(server.Requests()[0].method, "GET");
    EXPECT_EQ(server.Requests()[0].target, "/levels.csv?v=3");
}

TEST_F(WebRequestsTest, CompletionWaitsForTheNextFrameAndWakesTheLoopForIt) {
    server.Serve("/a", 200, "x");
    // Runs before the waker is installed, so wakes caused by this frame are not counted.
    Step();
    // Atomic because the waker can be called from the worker while this thread polls the count.
    std::atomic<int> wakes = 0;
    World().Frames().SetWaker([&] { ++wakes; });
    int calls = 0;
    auto handle = Web().Get(server.Url("/a"), [&](const engine::WebResult&) { ++calls; });
    ASSERT_TRUE(WaitWithoutFrames([&] { return wakes.load() > 0; }));
    // Gives a callback wrongly run outside a frame time to show up before `calls` is read.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    // Finished() means the transfer has ended; Done() stays false until the callback has been
    // delivered too. The gap between the two is what this test holds open by not stepping.
    EXPECT_TRUE(handle.Finished());
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(handle.Done());
    // A waiting completion makes the next frame due at once, so a woken loop does not go back to
    // sleep on it.
    EXPECT_EQ(World().SecondsToNextFrame(), 0.0);

    Step();
    EXPECT_EQ(calls, 1);
    // Further frames must not deliver the same completion again.
    Step(3);
    EXPECT_EQ(calls, 1);
}

TEST_F(WebRequestsTest, PostSendsBodyAndHeaders) {
    server.Serve("/collect", 204, "");
    engine::WebRequest request;
    request.url = server.Url("/collect");
    request.method = engine::WebRequest::Method::Post;
    request.headers = {{"Content-Type", "application/json"}, {"X-Game", "vantorflick"}};
    request.body = R"([{"event":"level_start","level":7}])";
    auto result = Fetch(request);

    ASSERT_TRUE(result.has_value());
    // A 204 reply has no body and still counts as success.
    EXPECT_TRUE(result->ok);
    EXPECT_EQ(result->status, 204);
    ASSERT_EQ(server.Requests().size(), 1u);
    const auto received = server.Requests()[0];
    EXPECT_EQ(received.method, "POST");
    EXPECT_EQ(received.body, request.body);
    // The server stores header names in lower case, so "X-Game" is looked up as "x-game". The
    // values keep their case.
    EXPECT_EQ(received.headers.at("content-type"), "application/json");
    EXPECT_EQ(received.headers.at("x-game"), "vantorflick");
}

// One row of the failure table: how to provoke the failure, and what the callback, the log and the
// server should then show.
struct FailureCase {
    const char* name;
    std::function<std::string(LoopbackHttpServer&)> setUp;  ///< scripts the server, returns the address
    double timeoutSeconds;
    // The status expected in the result; 0 when no HTTP reply was received.
    long status;
    // Only a fragment of the error text. "onnect" leaves out the first letter so that either
    // "Connect" or "connect" matches.
    const char* errorContains;
    // False when the address is rejected before sending or the connection is refused; the server
    // must then have recorded no request.
    bool reachesServer;
    /// Whether asking again may help: only a failure on the way (Network) may.
    engine::WebResult::Failure failure;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// FailureCase. Failure output then shows the case name instead of raw bytes.
void PrintTo(const FailureCase& c, std::ostream* out) { *out << c.name; }

class WebFailureTest : public WebRequestsTest, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(WebFailureTest, FailsWithOneLogLineAndNoCrash) {
    const FailureCase& c = GetParam();
    const std::string url = c.setUp(server);
    engine::WebRequest request;
    request.url = url;
    request.timeoutSeconds = c.timeoutSeconds;
    int calls = 0;
    std::optional<engine::WebResult> result;
    request.onComplete = [&](const engine::WebResult& r) {
        ++calls;
        result = r;
    };
    // Sent as a copy. Even an address rejected up front must not call back from inside Send, so
    // callers never have to handle a callback before Send returns.
    Web().Send(request);
    EXPECT_EQ(calls, 0) << "a failure is delivered in a frame too";
    ASSERT_TRUE(StepUntil([&] { return result.has_value(); }));
    // Two more frames, so that a second delivery would raise `calls` above 1.
    Step(2);

    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(result->ok);
    EXPECT_EQ(result->status, c.status);
    EXPECT_EQ(result->failure, c.failure);
    EXPECT_NE(result->error.find(c.errorContains), std::string::npos) << result->error;
    const auto lines = WebLines();
    ASSERT_EQ(lines.size(), 1u);
    // Built from the result's own error, so the log and the callback must tell the same story.
    EXPECT_EQ(lines[0].message, "GET " + url + " failed: " + result->error);
    EXPECT_EQ(server.Requests().empty(), !c.reachesServer);
}

/// Scripts "/f" with a default response changed by `edit`; returns its address.
template <class Edit>
std::string Scripted(LoopbackHttpServer& s, Edit edit) {
    LoopbackHttpServer::Response response;
    edit(response);
    s.Serve("/f", std::move(response));
    return s.Url("/f");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WebFailureTest,
    ::testing::Values(FailureCase{"NotFound", [](auto& s) { return s.Url("/missing"); }, 10, 404, "HTTP 404", true,
                                  engine::WebResult::Failure::Status},
                      FailureCase{"ServerError", [](auto& s) { return Scripted(s, [](auto& r) { r.status = 500; }); },
                                  10, 500, "HTTP 500", true, engine::WebResult::Failure::Status},
                      FailureCase{"Refused", [](auto& s) { return s.RefusingUrl("/f"); }, 10, 0, "onnect", false,
                                  engine::WebResult::Failure::Network},
                      FailureCase{"HangUpWithoutReply",
                                  [](auto& s) { return Scripted(s, [](auto& r) { r.closeWithoutReply = true; }); }, 10,
                                  0, "reply", true, engine::WebResult::Failure::Network},
                      FailureCase{"Timeout", [](auto& s) { return Scripted(s, [](auto& r) { r.delaySeconds = 5; }); },
                                  0.2, 0, "timed out", true, engine::WebResult::Failure::Network},
                      FailureCase{"RedirectToLocalFile",
                                  [](auto& s) {
                                      // The first request does reach the server, so the result
                                      // keeps status 302. The target is then refused for its
                                      // scheme, which makes this an Address failure and not a
                                      // Status one.
                                      return Scripted(s, [](auto& r) {
                                          r.status = 302;
                                          r.headers = {{"Location", "file:///etc/passwd"}};
                                      });
                                  },
                                  10, 302, "file", true, engine::WebResult::Failure::Address},
                      FailureCase{"FileAddress", [](auto&) { return std::string("file:///etc/passwd"); }, 10, 0,
                                  "only http and https", false, engine::WebResult::Failure::Address},
                      FailureCase{"ScriptAddress", [](auto&) { return std::string("javascript:alert(1)"); }, 10, 0,
                                  "only http and https", false, engine::WebResult::Failure::Address},
                      FailureCase{"OtherProtocol", [](auto& s) { return "ftp" + s.Url("/f").substr(4); }, 10, 0,
                                  "only http and https", false, engine::WebResult::Failure::Address},
                      FailureCase{"SpaceInAddress", [](auto& s) { return s.Url("/a b"); }, 10, 0, "only http and https",
                                  false, engine::WebResult::Failure::Address},
                      FailureCase{"NoHost", [](auto&) { return std::string("https://"); }, 10, 0, "only http and https",
                                  false, engine::WebResult::Failure::Address},
                      FailureCase{"MalformedAddress", [](auto&) { return std::string("http://[127.0.0.1/f"); }, 10, 0,
                                  "URL", false, engine::WebResult::Failure::Address}),
    [](const auto& test) { return std::string(test.param.name); });

TEST_F(WebRequestsTest, TooLargeResponseFails) {
    server.Serve("/big", 200, std::string(5000, 'z'));
    engine::WebRequest request;
    request.url = server.Url("/big");
    // The body is 5000 bytes, five times the limit. The error names the limit, not the size of the
    // response.
    request.maxBytes = 1000;
    auto result = Fetch(request);
    ASSERT_TRUE(result.has_value());
    EXPECT_FALSE(result->ok);
    EXPECT_EQ(result->error, "response larger than 1000 bytes");
    EXPECT_EQ(result->failure, engine::WebResult::Failure::TooLarge);
}

TEST_F(WebRequestsTest, ProgressIsReadableWhileDownloading) {
    LoopbackHttpServer::Response response;
    response.body = std::string(1000, 'b');
    // The server stops halfway until ReleaseHeld(), which gives a steady state to inspect: 500 of
    // 1000 bytes is a progress of exactly 0.5.
    response.holdAfterBytes = 500;
    server.Serve("/bundle", response);
    std::optional<engine::WebResult> result;
    auto handle = Web().Get(server.Url("/bundle"), [&](const engine::WebResult& r) { result = r; });
    EXPECT_FLOAT_EQ(handle.Progress(), 0.0f);

    ASSERT_TRUE(StepUntil([&] { return handle.Progress() >= 0.5f; }));
    EXPECT_FLOAT_EQ(handle.Progress(), 0.5f);
    EXPECT_EQ(handle.BytesReceived(), 500u);
    // Frames have been stepped by now, yet a partial body must not be delivered.
    EXPECT_FALSE(result.has_value());

    server.ReleaseHeld();
    ASSERT_TRUE(StepUntil([&] { return result.has_value(); }));
    EXPECT_TRUE(result->ok);
    EXPECT_EQ(result->body.size(), 1000u);
}

TEST_F(WebRequestsTest, AProgressShownOnScreenWakesTheLoopAsTheBodyArrives) {
    LoopbackHttpServer::Response response;
    response.body = std::string(100000, 'b');
    response.holdAfterBytes = 50000;
    server.Serve("/bundle", response);
    Step();
    std::atomic<int> wakes = 0;
    World().Frames().SetWaker([&] { ++wakes; });
    engine::WebRequest request;
    request.url = server.Url("/bundle");
    // Asks for wakes while bytes arrive. The wait below steps no frames, so the wake it sees
    // cannot come from stepping.
    request.wakeOnProgress = true;
    auto handle = Web().Send(std::move(request));
    // Half the body is in and the rest is held: the loop has been woken without the transfer ending.
    ASSERT_TRUE(WaitWithoutFrames([&] { return handle.BytesReceived() >= 50000 && wakes.load() > 0; }));
    EXPECT_FALSE(handle.Finished());
    server.ReleaseHeld();
    ASSERT_TRUE(StepUntil([&] { return handle.Done(); }));
}

TEST_F(WebRequestsTest, CancelledRequestNeverCompletes) {
    LoopbackHttpServer::Response held;
    held.body = std::string(100, 'h');
    // Ten of the 100 bytes are sent and the rest held, so the cancel is certain to hit a transfer
    // that is still running.
    held.holdAfterBytes = 10;
    server.Serve("/held", held);
    server.Serve("/quick", 200, "q");
    int heldCalls = 0;
    int quickCalls = 0;
    auto heldHandle = Web().Get(server.Url("/held"), [&](const engine::WebResult&) { ++heldCalls; });
    ASSERT_TRUE(StepUntil([&] { return heldHandle.BytesReceived() > 0; }));

    Web().Cancel(heldHandle);
    // Cancelling completes the handle at once, with no frame in between and without the callback.
    EXPECT_TRUE(heldHandle.Done());
    // Released only after the cancel, so the remaining 90 bytes are free to arrive and must still
    // not lead to a callback.
    server.ReleaseHeld();
    // A later request completes, so the worker has moved past the cancelled one.
    Web().Get(server.Url("/quick"), [&](const engine::WebResult&) { ++quickCalls; });
    ASSERT_TRUE(StepUntil([&] { return quickCalls == 1; }));
    Step(5);
    EXPECT_EQ(heldCalls, 0);
    EXPECT_TRUE(WebLines().empty());
}

TEST_F(WebRequestsTest, CancelAfterTheTransferEndedDropsTheCallback) {
    server.Serve("/a", 200, "x");
    int calls = 0;
    auto handle = Web().Get(server.Url("/a"), [&](const engine::WebResult&) { ++calls; });
    // Waiting without frames is essential: the transfer has ended but its callback is still
    // queued, and a single step would deliver it before the cancel.
    ASSERT_TRUE(WaitWithoutFrames([&] { return handle.Finished(); }));
    Web().Cancel(handle);
    Step(2);
    EXPECT_EQ(calls, 0);
    Web().Cancel(engine::WebRequestHandle{});  // an empty handle is ignored
}

TEST_F(WebRequestsTest, CallbackCanStartTheNextRequest) {
    server.Serve("/first", 200, "/second");
    server.Serve("/second", 200, "done");
    std::string last;
    // The first body is the path of the second request. Send is entered again while a callback is
    // being delivered, so delivery has to tolerate new requests being added meanwhile.
    Web().Get(server.Url("/first"), [&](const engine::WebResult& first) {
        Web().Get(server.Url(Text(first.body)), [&](const engine::WebResult& second) { last = Text(second.body); });
    });
    ASSERT_TRUE(StepUntil([&] { return !last.empty(); }));
    EXPECT_EQ(last, "done");
}

TEST_F(WebRequestsTest, EndingTheServiceCancelsRunningRequests) {
    LoopbackHttpServer::Response held;
    held.body = std::string(100, 'h');
    held.holdAfterBytes = 10;
    server.Serve("/held", held);
    int calls = 0;
    {
        // A separate service in its own scope, so its destructor runs at the closing brace while
        // the server still holds 90 of the 100 bytes. A destructor that waited for the whole body
        // would hang here.
        engine::WebRequests web(World());
        auto handle = web.Get(server.Url("/held"), [&](const engine::WebResult&) { ++calls; });
        ASSERT_TRUE(WaitWithoutFrames([&] { return handle.BytesReceived() > 0; }));
    }  // joins the worker while the transfer still waits for its body
    // Comes after the service is gone; neither the released bytes nor the next frames may reach
    // the callback.
    server.ReleaseHeld();
    Step(2);
    EXPECT_EQ(calls, 0);
}

}  // namespace
