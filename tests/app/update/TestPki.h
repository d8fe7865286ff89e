#pragma once
// Certificates made for one test: a certificate authority and a server
// certificate for 127.0.0.1 signed by it, and a second, unrelated authority
// with its own server certificate. EC P-256, valid for a day, written as
// PEM files into a folder.

#include <filesystem>
#include <string>

namespace updatetest {

struct ServerIdentity {
  std::filesystem::path cert, key;
};

struct TestPki {
  std::filesystem::path ca;  // what the client trusts
  ServerIdentity server;     // signed by `ca`
  std::filesystem::path otherCa;
  ServerIdentity otherServer;  // signed by `otherCa`
};

// Throws std::runtime_error when OpenSSL fails.
TestPki MakeTestPki(const std::filesystem::path& folder);

}  // namespace updatetest
