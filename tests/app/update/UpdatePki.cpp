// update_test_pki DIR: writes the update tests' certificates into DIR
// (ca.pem, server.pem, server.key, and another authority's other-*.pem).

#include <cstdio>
#include <exception>

#include "tests/app/update/TestPki.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: update_test_pki DIR\n");
    return 2;
  }
  try {
    updatetest::MakeTestPki(argv[1]);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "update_test_pki: %s\n", e.what());
    return 1;
  }
  return 0;
}
