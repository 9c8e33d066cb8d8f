// The real HTTP client against the local protocol peer's HTTPS routes.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>

#include "engine/net/BeastHttpClient.h"
#include "tools/peer/Peer.h"
#include "tools/peer/Pump.h"

namespace engine {
namespace {

using namespace std::chrono_literals;

constexpr const char* kRoutes = R"({
  "name": "http tests",
  "routes": [
    {"path": "/server.txt", "body": "Máy chủ: wss://${HOST}:${PORT}/ws/gameServer"},
    {"path": "/gone", "status": 404, "body": "nothing here"},
    {"path": "/bundle.dlc", "size": 300000},
    {"path": "/slow.dlc", "size": 300000, "chunk_bytes": 8192, "chunk_delay": 0.01},
    {"path": "/stalled.dlc", "size": 300000, "chunk_bytes": 8192, "chunk_delay": 30},
    {"path": "/cut.dlc", "size": 300000, "drop_after_bytes": 1000},
    {"path": "/moved", "status": 302, "location": "/hop"},
    {"path": "/hop", "status": 301, "location": "https://${HOST}:${PORT}/server.txt"},
    {"path": "/loop", "status": 302, "location": "loop"},
    {"path": "/to-ftp", "status": 302, "location": "ftp://${HOST}/x"}
  ]
})";

// Short, so that a connection the client must refuse fails the test quickly.
constexpr double kHttpConnectTimeoutSeconds = 5;

class HttpClientTest : public ::testing::Test {
  protected:
    void SetUp() override {
        server_ = std::make_unique<peer::Peer>(peer::Scenario::FromJson(kRoutes));
        server_->Start();
    }

    std::shared_ptr<HttpTransfer> GetAndWait(BeastHttpClient& http, const std::string& path,
                                             HttpRequestOptions options = {}) {
        auto transfer = http.Get(server_->HttpUrl(path), options);
        EXPECT_TRUE(peer::PumpUntil([&] { return transfer->IsDone(); }));
        return transfer;
    }

    static bool HasPattern(const std::vector<std::uint8_t>& body) {
        for (std::size_t i = 0; i < body.size(); ++i) {
            if (body[i] != i % 251) return false;
        }
        return true;
    }

    std::unique_ptr<peer::Peer> server_;
};

TEST_F(HttpClientTest, DownloadsTextAndBytesOverVerifiedHttps) {
    BeastHttpClient http(peer::TrustTestCa(kHttpConnectTimeoutSeconds));
    auto text = GetAndWait(http, "/server.txt");
    EXPECT_TRUE(text->Succeeded()) << text->Error();
    EXPECT_EQ(text->StatusCode(), 200);
    EXPECT_EQ(text->Text(),
              "Máy chủ: wss://127.0.0.1:" + std::to_string(server_->Port()) + "/ws/gameServer");

    auto bytes = GetAndWait(http, "/bundle.dlc");
    ASSERT_TRUE(bytes->Succeeded()) << bytes->Error();
    EXPECT_EQ(bytes->Bytes().size(), 300000u);
    EXPECT_TRUE(HasPattern(bytes->Bytes()));
    EXPECT_EQ(bytes->Progress(), 1.0);
    EXPECT_EQ(server_->HttpRequests(), (std::vector<std::string>{"/server.txt", "/bundle.dlc"}));
}

TEST_F(HttpClientTest, ReportsProgressWithTheFractionUntilDone) {
    BeastHttpClient http(peer::TrustTestCa(kHttpConnectTimeoutSeconds));
    auto transfer = http.Get(server_->HttpUrl("/slow.dlc"));
    std::vector<std::uint64_t> received;
    std::vector<double> fractions;
    int completions = 0;
    bool off_main_thread = false;
    const auto main_thread = std::this_thread::get_id();
    transfer->OnProgress().Add([&](const HttpTransfer& t) {
        received.push_back(t.BytesReceived());
        fractions.push_back(t.Progress());
        off_main_thread |= std::this_thread::get_id() != main_thread;
    });
    transfer->OnComplete().Add([&](const HttpTransfer&) {
        ++completions;
        off_main_thread |= std::this_thread::get_id() != main_thread;
    });
    ASSERT_TRUE(peer::PumpUntil([&] { return transfer->IsDone(); }, 30s));

    ASSERT_TRUE(transfer->Succeeded()) << transfer->Error();
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(off_main_thread);
    EXPECT_EQ(transfer->TotalBytes(), 300000u);
    ASSERT_GE(received.size(), 2u) << "a slow body reports progress along the way";
    EXPECT_TRUE(std::is_sorted(received.begin(), received.end()));
    EXPECT_GT(fractions.front(), 0.0);
    EXPECT_LT(fractions.front(), 1.0);
    EXPECT_TRUE(HasPattern(transfer->Bytes()));
}

TEST_F(HttpClientTest, AbortStopsADownloadMidWayAndRaisesNothingMore) {
    BeastHttpClient http(peer::TrustTestCa(kHttpConnectTimeoutSeconds));
    auto transfer = http.Get(server_->HttpUrl("/stalled.dlc"));
    int completions = 0;
    transfer->OnComplete().Add([&](const HttpTransfer&) { ++completions; });
    ASSERT_TRUE(peer::PumpUntil([&] { return transfer->BytesReceived() > 0; }));
    EXPECT_GT(transfer->Progress(), 0.0);
    EXPECT_LT(transfer->Progress(), 1.0);

    transfer->Abort();
    EXPECT_EQ(transfer->Outcome(), HttpOutcome::Aborted);
    peer::PumpFor(100ms);
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(transfer->Outcome(), HttpOutcome::Aborted);

    // The client is still usable afterwards.
    EXPECT_TRUE(GetAndWait(http, "/server.txt")->Succeeded());
}

struct FailureCase {
    const char* name;
    const char* path;
    double timeout_seconds;
    HttpOutcome outcome;
    int status;
    const char* error_part;
};

class HttpFailureTest : public HttpClientTest, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(HttpFailureTest, EndsWithTheRightOutcome) {
    BeastHttpClient http(peer::TrustTestCa(kHttpConnectTimeoutSeconds));
    HttpRequestOptions options;
    options.timeout_seconds = GetParam().timeout_seconds;
    auto transfer = GetAndWait(http, GetParam().path, options);
    EXPECT_EQ(transfer->Outcome(), GetParam().outcome) << HttpOutcomeName(transfer->Outcome());
    EXPECT_EQ(transfer->StatusCode(), GetParam().status);
    EXPECT_TRUE(transfer->Failed());
    EXPECT_NE(transfer->Error().find(GetParam().error_part), std::string::npos)
        << transfer->Error();
}

INSTANTIATE_TEST_SUITE_P(
    Failures, HttpFailureTest,
    ::testing::Values(
        FailureCase{"ErrorStatus", "/gone", 0, HttpOutcome::HttpError, 404, "status 404"},
        FailureCase{"UnknownRoute", "/nope", 0, HttpOutcome::HttpError, 404, "status 404"},
        FailureCase{"CutShort", "/cut.dlc", 0, HttpOutcome::NetworkError, 200, "failed"},
        FailureCase{"TimedOut", "/stalled.dlc", 0.3, HttpOutcome::NetworkError, 200, "timed out"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(HttpClientTest, FollowsRedirectsOnlyToHttpAndHttpsAndNotForever) {
    BeastHttpClient http(peer::TrustTestCa(kHttpConnectTimeoutSeconds));
    auto moved = GetAndWait(http, "/moved");
    EXPECT_TRUE(moved->Succeeded()) << moved->Error();
    EXPECT_EQ(moved->StatusCode(), 200);
    EXPECT_EQ(moved->Text().rfind("Máy chủ: ", 0), 0u) << moved->Text();
    EXPECT_EQ(server_->HttpRequests(), (std::vector<std::string>{"/moved", "/hop", "/server.txt"}));

    auto loop = GetAndWait(http, "/loop");
    EXPECT_EQ(loop->Outcome(), HttpOutcome::NetworkError);
    EXPECT_NE(loop->Error().find("redirects"), std::string::npos) << loop->Error();

    auto elsewhere = GetAndWait(http, "/to-ftp");
    EXPECT_EQ(elsewhere->Outcome(), HttpOutcome::NetworkError);
    EXPECT_NE(elsewhere->Error().find("not an http"), std::string::npos) << elsewhere->Error();
}

TEST(HttpRedirectTest, AnHttpsDownloadIsNeverRedirectedToPlainHttp) {
    // The same routes served in the clear, and an https server whose only
    // answers are redirects there.
    peer::PeerOptions plain_options;
    plain_options.tls = false;
    peer::Peer plain(peer::Scenario::FromJson(kRoutes), plain_options);
    plain.Start();
    const std::string routes = R"({"name": "downgrade", "routes": [
        {"path": "/absolute", "status": 302, "location": ")" +
                               plain.HttpUrl("/server.txt") + R"("},
        {"path": "/upper-case", "status": 301,
         "location": "HTTP://${HOST}:)" +
                               std::to_string(plain.Port()) + R"(/server.txt"},
        {"path": "/twice", "status": 307, "location": "/absolute"}]})";
    peer::Peer secure(peer::Scenario::FromJson(routes));
    secure.Start();
    BeastHttpClient http(peer::TrustTestCa(kHttpConnectTimeoutSeconds));
    for (const char* path : {"/absolute", "/upper-case", "/twice"}) {
        SCOPED_TRACE(path);
        auto transfer = http.Get(secure.HttpUrl(path));
        ASSERT_TRUE(peer::PumpUntil([&] { return transfer->IsDone(); }));
        EXPECT_EQ(transfer->Outcome(), HttpOutcome::NetworkError);
        EXPECT_NE(transfer->Error().find("plain http"), std::string::npos) << transfer->Error();
        EXPECT_TRUE(transfer->Bytes().empty());
    }
    EXPECT_TRUE(plain.HttpRequests().empty()) << "nothing is asked of the plain server";

    // A plain download may still move up to https.
    const std::string upward = R"({"name": "upgrade", "routes": [
        {"path": "/up", "status": 302, "location": ")" +
                               secure.HttpUrl("/absolute") + R"("}]})";
    peer::Peer plain_up(peer::Scenario::FromJson(upward), plain_options);
    plain_up.Start();
    auto up = http.Get(plain_up.HttpUrl("/up"));
    ASSERT_TRUE(peer::PumpUntil([&] { return up->IsDone(); }));
    EXPECT_EQ(secure.HttpRequests().back(), "/absolute") << "the https hop was made";
}

// The limits of the settings and of one request (the smaller holds): a body
// larger than allowed, and a server that stops sending without closing.
TEST_F(HttpClientTest, EndsTransfersPastTheSizeAndStallLimits) {
    struct Case {
        const char* path;
        std::size_t max_body;
        std::uint64_t request_max_body;
        double stall_seconds;
        const char* error_part;
    } cases[] = {
        {"/bundle.dlc", 1000, 0, 60, "larger than 1000 bytes"},
        {"/bundle.dlc", 16u << 20, 1000, 60, "larger than 1000 bytes"},
        {"/bundle.dlc", 1000, 5000, 60, "larger than 1000 bytes"},
        {"/stalled.dlc", 16u << 20, 0, 0.3, "nothing arrived in time"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.path) + " " + c.error_part);
        NetSettings settings = peer::TrustTestCa(kHttpConnectTimeoutSeconds);
        settings.max_http_body_bytes = c.max_body;
        settings.http_stall_timeout_seconds = c.stall_seconds;
        BeastHttpClient http(settings);
        HttpRequestOptions options;
        options.max_body_bytes = c.request_max_body;
        auto transfer = GetAndWait(http, c.path, options);
        EXPECT_EQ(transfer->Outcome(), HttpOutcome::NetworkError);
        EXPECT_NE(transfer->Error().find(c.error_part), std::string::npos) << transfer->Error();
        EXPECT_LE(transfer->Bytes().size(),
                  std::min<std::uint64_t>(c.max_body,
                                          c.request_max_body ? c.request_max_body : c.max_body));
    }
}

TEST_F(HttpClientTest, AnErrorStatusKeepsTheServersExplanation) {
    BeastHttpClient http(peer::TrustTestCa(kHttpConnectTimeoutSeconds));
    EXPECT_EQ(GetAndWait(http, "/gone")->Text(), "nothing here");
}

TEST(HttpsRefusalTest, RefusesAServerSignedByAnotherAuthorityOrForAnotherHost) {
    const auto certificates = peer::TestCertificates::Built();
    struct Case {
        const char* name;
        std::string ca_file;
        bool wrong_host_server;
    } cases[] = {
        {"client trusts another CA", certificates.untrusted_ca_file.string(), false},
        {"system store only", "", false},
        {"certificate for another host", certificates.ca_file.string(), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        peer::PeerOptions options;
        if (c.wrong_host_server) {
            options.cert_file = certificates.wrong_host_cert.string();
            options.key_file = certificates.wrong_host_key.string();
        }
        peer::Peer server(peer::Scenario::FromJson(kRoutes), options);
        server.Start();
        NetSettings settings;
        settings.ca_file = c.ca_file;
        BeastHttpClient http(settings);
        auto transfer = http.Get(server.HttpUrl("/server.txt"));
        ASSERT_TRUE(peer::PumpUntil([&] { return transfer->IsDone(); }));
        EXPECT_EQ(transfer->Outcome(), HttpOutcome::NetworkError);
        EXPECT_NE(transfer->Error().find("certificate"), std::string::npos) << transfer->Error();
        EXPECT_TRUE(transfer->Bytes().empty());
        EXPECT_TRUE(server.HttpRequests().empty()) << "no request goes out on a refused connection";
    }
}

TEST(HttpClientBasicsTest, OnlyHttpAndHttpsAddressesAreFetched) {
    BeastHttpClient http;
    for (const char* url : {"file:///etc/passwd", "ftp://127.0.0.1/x", "wss://127.0.0.1/ws"}) {
        SCOPED_TRACE(url);
        auto transfer = http.Get(url);
        EXPECT_FALSE(transfer->IsDone());
        ASSERT_TRUE(peer::PumpUntil([&] { return transfer->IsDone(); }, 1s));
        EXPECT_EQ(transfer->Outcome(), HttpOutcome::NetworkError);
    }
}

TEST(HttpClientBasicsTest, DestroyingTheClientEndsItsTransfers) {
    peer::Peer server(peer::Scenario::FromJson(kRoutes));
    server.Start();
    auto http = std::make_unique<BeastHttpClient>(peer::TrustTestCa(kHttpConnectTimeoutSeconds));
    auto transfer = http->Get(server.HttpUrl("/stalled.dlc"));
    ASSERT_TRUE(peer::PumpUntil([&] { return transfer->BytesReceived() > 0; }));
    http.reset();
    ASSERT_TRUE(peer::PumpUntil([&] { return transfer->IsDone(); }, 1s));
    EXPECT_EQ(transfer->Outcome(), HttpOutcome::NetworkError);
    transfer->Abort();  // harmless once the client is gone
}

}  // namespace
}  // namespace engine
