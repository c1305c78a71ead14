#include "comm/soap_transport.h"

#include <curl/curl.h>
#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <string>
#include <thread>
#include <utility>

#include "test_peer.h"

namespace {

constexpr char kReply[] = "<ProcessResult>3:abc:FF1:1:00</ProcessResult>";

// An HTTP request as the peer read it: request line and headers, then the body.
struct HttpRequest {
  std::string head;
  std::string body;
};

HttpRequest ReadRequest(PeerConnection& c) {
  HttpRequest request;
  while (request.head.find("\r\n\r\n") == std::string::npos) {
    const Bytes byte = c.Read(1);
    if (byte.empty()) return request;
    request.head += static_cast<char>(byte[0]);
  }
  const size_t length = request.head.find("Content-Length: ");
  const Bytes body = c.Read(length == std::string::npos ? 0 : std::stoul(request.head.substr(length + 16)));
  request.body.assign(body.begin(), body.end());
  return request;
}

// Reads one request and answers it with the status (401 asks for credentials) and kReply; the
// connection closes after it.
HttpRequest Serve(PeerConnection& c, int status) {
  const HttpRequest request = ReadRequest(c);
  const std::string answer = "HTTP/1.1 " + std::to_string(status) + " X\r\nConnection: close\r\n" +
                             (status == 401 ? "WWW-Authenticate: Basic realm=\"gateway\"\r\n" : "") +
                             "Content-Length: " + std::to_string(sizeof(kReply) - 1) + "\r\n\r\n" + kReply;
  c.Send(Bytes(answer.begin(), answer.end()));
  return request;
}

CNSoapRequest Request(const TestPeer& peer, const char* path, std::string body) {
  CNSoapRequest request;
  request.url = "http://127.0.0.1:" + std::to_string(peer.GetPort()) + path;
  request.action = "http://localhost/hgateway/Process";
  request.body = std::move(body);
  request.connectTimeoutMs = 4000;
  request.timeoutMs = 8000;
  return request;
}

TEST(SoapTransportCurl, PostsTheHeadersInOrderWithCredentialsAndReturnsTheBody) {
  std::promise<HttpRequest> authorized, anonymous;
  TestPeer peer({[](PeerConnection& c) { Serve(c, 401); },  // credentials go out only when asked for
                 [&](PeerConnection& c) { authorized.set_value(Serve(c, 200)); },
                 [&](PeerConnection& c) { anonymous.set_value(Serve(c, 401)); }});
  CNSoapTransportCurl transport;
  // Large enough that a client would normally ask for "100 Continue".
  CNSoapRequest request = Request(peer, "/secure", std::string(40000, 'x'));
  request.user = "operator";
  request.password = "p,w:1";
  std::string response;
  uint32_t error = 99;
  ASSERT_TRUE(transport.Post(request, response, error));
  EXPECT_EQ(error, 0u);
  EXPECT_EQ(response, kReply);

  auto sent = authorized.get_future();
  ASSERT_TRUE(Ready(sent));
  HttpRequest seen = sent.get();
  EXPECT_EQ(seen.body, request.body);
  const std::string credentials = "Authorization: Basic b3BlcmF0b3I6cCx3OjE=\r\n";  // operator:p,w:1
  const size_t at = seen.head.find(credentials);
  ASSERT_NE(at, std::string::npos) << seen.head;
  EXPECT_EQ(seen.head.erase(at, credentials.size()),
            "POST /secure HTTP/1.1\r\nHost: localhost\r\nContent-Length: 40000\r\n"
            "Content-Type: text/xml; charset=UTF-8\r\nSOAPAction: http://localhost/hgateway/Process\r\n\r\n");

  // Without a user name no credentials are offered, even when asked for.
  request.user.clear();
  EXPECT_FALSE(transport.Post(request, response, error));
  EXPECT_EQ(error, 401u);
  auto plain = anonymous.get_future();
  ASSERT_TRUE(Ready(plain));
  EXPECT_EQ(plain.get().head.find("Authorization"), std::string::npos);
}

// A refused connection's code is met in the HTTP client's runs against a stopped server.
TEST(SoapTransportCurl, FailuresGiveTheirCodes) {
  std::promise<void> slowArrived;
  TestPeer peer({[](PeerConnection& c) { Serve(c, 500); },
                 [&](PeerConnection& c) {
                   ReadRequest(c);
                   slowArrived.set_value();
                   c.HoldUntilClosed();  // answers nothing
                 }});
  CNSoapTransportCurl transport;
  std::string response;
  uint32_t error = 0;
  EXPECT_FALSE(transport.Post(Request(peer, "/error", "x"), response, error));
  EXPECT_EQ(error, 500u);
  EXPECT_TRUE(response.empty());

  // A request waiting for its answer gives up once its cancel flag is set.
  std::atomic<bool> cancel{false};
  CNSoapRequest slow = Request(peer, "/slow", "x");
  slow.cancel = &cancel;
  bool posted = true;
  uint32_t slowError = 0;
  std::thread poster([&] { posted = transport.Post(slow, response, slowError); });
  auto arrived = slowArrived.get_future();
  EXPECT_TRUE(Ready(arrived));
  cancel = true;
  poster.join();
  EXPECT_FALSE(posted);
  EXPECT_EQ(slowError, static_cast<uint32_t>(CURLE_ABORTED_BY_CALLBACK));
}

}  // namespace
