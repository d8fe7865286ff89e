/*
 * Runs the Python test server as a child process and exchanges data with it in three ways: its
 * standard output, read once for the port, a rules file it is given, and a request log read back
 * here. The constructor returns only when the port is known, so Host and Origin are usable on
 * every constructed object. The destructor kills the child and waits for it, so no zombie process
 * stays behind.
 */
#include "tests/app/update/HttpsServer.h"

#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <stdexcept>

extern char** environ;

namespace updatetest {

HttpsServer::HttpsServer(const std::filesystem::path& root, const std::filesystem::path& work,
                         std::optional<ServerIdentity> identity)
    : m_https(identity.has_value()), m_rules(work / "rules.json"), m_log(work / "requests.log") {
  std::filesystem::create_directories(work);
  // Empties the log, so requests made to an earlier server in the same work folder are not
  // counted.
  std::ofstream(m_log, std::ios::trunc).flush();
  std::vector<std::string> args = {OSTRELLE_PYTHON, OSTRELLE_HTTPS_SERVER, "--root", root.string(),
                                   "--rules", m_rules.string(), "--log", m_log.string()};
  if (identity) {
    args.insert(args.end(), {"--cert", identity->cert.string(), "--key", identity->key.string()});
  }
  std::vector<char*> argv;
  // The pointers lead into the strings of `args`, which must stay unchanged until the spawn.
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);

  int out[2];
  if (pipe(out) != 0) throw std::runtime_error("pipe");
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, out[0]);
  const int spawned = posix_spawn(&m_pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  // With the parent's write end still open, a child that died early would never give end of file
  // below.
  close(out[1]);
  if (spawned != 0) {
    close(out[0]);
    throw std::runtime_error("cannot start the test server");
  }
  // "port N\n" within a few seconds.
  std::string line;
  pollfd p{out[0], POLLIN, 0};
  // The line may arrive in pieces. The loop ends at the newline, at end of file, or when nothing
  // comes for ten seconds.
  while (line.find('\n') == std::string::npos && poll(&p, 1, 10000) > 0) {
    char buffer[64];
    const ssize_t n = read(out[0], buffer, sizeof buffer);
    if (n <= 0) break;
    line.append(buffer, static_cast<std::size_t>(n));
  }
  close(out[0]);
  if (line.rfind("port ", 0) != 0) {
    // A constructor that throws gets no destructor call, so the child is ended here.
    kill(m_pid, SIGKILL);
    waitpid(m_pid, nullptr, 0);
    throw std::runtime_error("the test server did not start: " + line);
  }
  m_port = std::stoi(line.substr(5));
}

HttpsServer::~HttpsServer() {
  if (m_pid > 0) {
    kill(m_pid, SIGKILL);
    waitpid(m_pid, nullptr, 0);
  }
}

std::string HttpsServer::Host() const { return "127.0.0.1:" + std::to_string(m_port); }

std::string HttpsServer::Origin() const { return (m_https ? "https://" : "http://") + Host(); }

void HttpsServer::SetRules(const std::string& json) const {
  const std::filesystem::path temp = m_rules.string() + ".part";
  // Written beside the real file and then renamed over it, so a reader finds either the old rules
  // or the new ones, not half a file.
  std::ofstream(temp, std::ios::trunc) << json;
  std::filesystem::rename(temp, m_rules);
}

std::vector<std::string> HttpsServer::Requests() const {
  std::ifstream in(m_log);
  std::vector<std::string> paths;
  for (std::string line; std::getline(in, line);)
    if (line.rfind("GET ", 0) == 0) paths.push_back(line.substr(4));
  return paths;
}

int HttpsServer::Count(const std::string& path) const {
  const auto paths = Requests();
  return static_cast<int>(std::count(paths.begin(), paths.end(), path));
}

}  // namespace updatetest
