#pragma once

// A local HTTPS server for one test (tests/support/https_server.py), with a certificate
// authority and a server certificate for 127.0.0.1 made by openssl for the occasion. The
// client must be told to trust `ca()`; without it the server is a stranger.
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "support/TempDir.h"

class LocalHttpsServer {
 public:
  LocalHttpsServer() {
    MakeCertificates();
    int out[2];
    if (pipe(out) != 0) throw std::runtime_error("pipe failed");
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_adddup2(&files, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&files, out[0]);
    const std::string script = std::string(FLAGFALL_SOURCE_DIR) + "/tests/support/https_server.py";
    const std::string cert = (_dir.path() / "server.pem").string();
    const std::string key = (_dir.path() / "server.key").string();
    std::vector<std::string> words{"python3", script, cert, key};
    std::vector<char*> argv;
    for (std::string& word : words)
      argv.push_back(word.data());
    argv.push_back(nullptr);
    const int spawned = posix_spawnp(&_pid, "python3", &files, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&files);
    close(out[1]);
    if (spawned != 0) {
      close(out[0]);
      throw std::runtime_error("cannot start python3");
    }
    // The first line is the port it listens on.
    std::string line;
    char c = 0;
    while (read(out[0], &c, 1) == 1 && c != '\n')
      line += c;
    close(out[0]);
    _port = std::atoi(line.c_str());
    if (_port <= 0) throw std::runtime_error("the test server did not start: '" + line + "'");
  }
  ~LocalHttpsServer() {
    kill(_pid, SIGTERM);
    int status = 0;
    waitpid(_pid, &status, 0);
  }
  LocalHttpsServer(const LocalHttpsServer&) = delete;
  LocalHttpsServer& operator=(const LocalHttpsServer&) = delete;

  // "https://127.0.0.1:PORT/"
  std::string root() const { return "https://127.0.0.1:" + std::to_string(_port) + "/"; }
  std::filesystem::path ca() const { return _dir.path() / "ca.pem"; }

 private:
  void Run(const std::string& command) {
    if (std::system((command + " >/dev/null 2>&1").c_str()) != 0)
      throw std::runtime_error("failed: " + command);
  }
  // A certificate authority of its own, and the server's certificate signed by it.
  void MakeCertificates() {
    const std::string d = _dir.path().string() + "/";
    Run("openssl req -x509 -newkey rsa:2048 -nodes -days 2 -subj /CN=FlagfallTestCA -keyout " + d +
        "ca.key -out " + d + "ca.pem");
    Run("openssl req -newkey rsa:2048 -nodes -subj /CN=127.0.0.1 -keyout " + d +
        "server.key -out " + d + "server.csr");
    _dir.Write("ext.cnf", "subjectAltName=IP:127.0.0.1\n");
    Run("openssl x509 -req -days 2 -in " + d + "server.csr -CA " + d + "ca.pem -CAkey " + d +
        "ca.key -CAcreateserial -extfile " + d + "ext.cnf -out " + d + "server.pem");
  }

  TempDir _dir;
  pid_t _pid = 0;
  int _port = 0;
};
