// The fixture of the service tests: the real usercenter on a random loopback port, spoken to in
// the client's exact wire forms, once with SQLite in a temporary folder and once with a
// throw-away PostgreSQL cluster.
#pragma once

#include <gtest/gtest.h>
#include <httplib.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "server_process.h"

namespace servertest {

struct Reply {
    std::string result;
    std::string cookie;
    std::string userName;
    int status = 0;
};

// An arena command as the client posts it; name and password are UTF-8, sent in charset. A
// status of 0 means no reply.
inline Reply PostArena(httplib::Client& client, const std::string& name, const std::string& password,
                       const std::string& command, const std::string& charset = "GBK",
                       const std::string& version = "5.52") {
    const char* set = charset == "BIG5" ? "BIG5" : "GBK";
    httplib::Headers headers{{"Login-Version", version},
                             {"Login-UserName", Encode(name, set)},
                             {"Login-Password", Encode(password, set)},
                             {"Login-Charset", charset}};
    auto res = client.Post("/pavorel/", headers, "cmd=" + command + "&stage=0",
                           "application/x-www-form-urlencoded");
    Reply reply;
    if (!res) return reply;
    reply.status = res->status;
    reply.result = res->get_header_value("Login-Result");
    reply.cookie = res->get_header_value("Login-Cookie");
    reply.userName = res->get_header_value("Login-UserName");
    return reply;
}

class ServiceTest : public ::testing::TestWithParam<std::string> {
  protected:
    void SetUp() override {
        if (GetParam() == "postgres") {
            auto& cluster = PostgresCluster::Get();
            if (cluster.missing()) GTEST_SKIP() << cluster.reason();
            ASSERT_TRUE(cluster.available()) << cluster.reason();
            store_ = {"--database", cluster.NewDatabase()};
        } else {
            char pattern[] = "/tmp/usercenter-test-XXXXXX";
            ASSERT_NE(mkdtemp(pattern), nullptr);
            dir_ = pattern;
            store_ = {"--data", dir_ + "/data"};
        }
        server_ = std::make_unique<ServerProcess>(store_);
        ASSERT_TRUE(server_->ok()) << "usercenter did not start";
        client_ = std::make_unique<httplib::Client>("127.0.0.1", server_->port());
        client_->set_read_timeout(10);
    }
    void TearDown() override {
        server_.reset();
        if (!dir_.empty()) std::filesystem::remove_all(dir_);
    }

    void AddUser(const std::string& name, const std::string& password) {
        ASSERT_EQ(server_->Admin({"add-user", name, password}), 0) << name;
    }

    Reply Arena(const std::string& name, const std::string& password, const std::string& command,
                const std::string& charset = "GBK", const std::string& version = "5.52") {
        return PostArena(*client_, name, password, command, charset, version);
    }

    // Signs in with the password and returns the session cookie.
    std::string SignIn(const std::string& name, const std::string& password) {
        Reply reply = Arena(name, password, "load");
        EXPECT_EQ(reply.result.substr(0, 3), "ok ");
        EXPECT_EQ(reply.cookie.size(), 32u);
        return reply.cookie;
    }

    std::string Captcha(const std::string& session) {
        auto gif = client_->Get("/users/?cmd=captcha&session_id=" + session);
        EXPECT_TRUE(gif && gif->status == 200 && gif->body.starts_with("GIF8"));
        auto text = client_->Get("/test/captcha?session_id=" + session);
        return text && text->status == 200 ? text->body : "";
    }

    std::string RegisterResult(const std::string& name, const std::string& password, const std::string& email,
                               const std::string& session, const std::string& captcha) {
        httplib::Headers headers{{"Register-Version", "5.52"},          {"Register-UserName", Encode(name, "GBK")},
                                 {"Register-Password", password},       {"Register-Email", email},
                                 {"Register-SessionId", session},       {"Register-Captcha", captcha},
                                 {"Register-Charset", "GBK"}};
        auto res = client_->Get("/users/?cmd=register", headers);
        return res ? res->get_header_value("Register-Result") : "";
    }

    std::string dir_;
    std::vector<std::string> store_;
    std::unique_ptr<ServerProcess> server_;
    std::unique_ptr<httplib::Client> client_;
};

}  // namespace servertest
