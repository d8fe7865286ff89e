#pragma once
// The update tests' server: https_server.py started on an ephemeral port of
// 127.0.0.1, serving a folder, with its identity (or plain HTTP), its rules
// file and its request log. Stopped (by its own process id) when the object
// goes.

#include <sys/types.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "tests/app/update/TestPki.h"

namespace updatetest {

class HttpsServer {
 public:
  // Serves `root`; plain HTTP when `identity` is none. Throws when the
  // server does not come up within a few seconds.
  HttpsServer(const std::filesystem::path& root, const std::filesystem::path& work,
              std::optional<ServerIdentity> identity);
  ~HttpsServer();
  HttpsServer(const HttpsServer&) = delete;
  HttpsServer& operator=(const HttpsServer&) = delete;

  int Port() const { return m_port; }
  // "127.0.0.1:<port>"
  std::string Host() const;
  // "https://127.0.0.1:<port>" (or http://)
  std::string Origin() const;

  // Replaces the rules (JSON text, see https_server.py).
  void SetRules(const std::string& json) const;
  // The paths asked for so far, in order.
  std::vector<std::string> Requests() const;
  int Count(const std::string& path) const;

 private:
  bool m_https;
  std::filesystem::path m_rules, m_log;
  pid_t m_pid = -1;
  int m_port = 0;
};

}  // namespace updatetest
