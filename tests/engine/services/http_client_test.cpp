/*
 * Posts forms to a small server on the loopback address and checks both the request it received
 * and the response handed back. Requests run on a worker, while their callbacks wait for a step of
 * the world; Answer wraps that order of post, wait and step.
 */
#include "engine/services/http_client.h"

#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "loopback_server.h"

namespace engine {
namespace {

// Steps the world until the answer has come back to the game thread.
HttpResponse Answer(World& world, const std::string& url, const FormFields& fields) {
  std::optional<HttpResponse> answer;
  // The callback writes to a local by reference, so it has to run before this function returns;
  // the Step below is where that happens.
  HttpClient::PostForm(url, fields, [&](const HttpResponse& r) { answer = r; });
  HttpClient::WaitForAll();
  EXPECT_FALSE(answer) << "answers arrive in a frame, never on the worker";
  world.Step(1.f / 60.f);
  EXPECT_TRUE(answer);
  return answer.value_or(HttpResponse{});
}

TEST(HttpClient, AFormIsPostedWithItsFieldsInOrderAndEncoded) {
  // Names are encoded as well as values, and a space becomes %20, not a plus sign.
  EXPECT_EQ(HttpClient::EncodeForm({{"platform", "0"}, {"value", "0.15"}, {"a b", "x&y=z"}}),
            "platform=0&value=0.15&a%20b=x%26y%3Dz");
  World world;
  testing::LoopbackServer server;
  const HttpResponse response =
      Answer(world, server.address() + "/api/report", {{"platform", "0"}, {"ad_source", "Local Net"}});
  EXPECT_EQ(response.error, "");
  EXPECT_EQ(response.status, 200);
  EXPECT_EQ(response.body, "ok");
  EXPECT_EQ(server.request().rfind("POST /api/report HTTP/1.1\r\n", 0), 0u) << server.request();
  EXPECT_EQ(server.body(), "platform=0&ad_source=Local%20Net");
}

TEST(HttpClient, NoServerAndOtherSchemesAreErrorsNotAnswers) {
  World world;
  int port = 0;
  {
    testing::LoopbackServer closed;  // a port nobody listens on once it is gone
    port = std::stoi(closed.address().substr(17));
    Answer(world, closed.address(), {});  // let it finish its one request
  }
  for (const std::string& url : {"http://127.0.0.1:" + std::to_string(port) + "/x",
                                std::string("file:///etc/passwd")}) {
    const HttpResponse response = Answer(world, url, {{"a", "1"}});
    EXPECT_NE(response.error, "") << url;
    EXPECT_EQ(response.status, 0) << url;
  }
}

}  // namespace
}  // namespace engine
