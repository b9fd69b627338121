#pragma once
// A real HTTP server on a loopback port, serving one folder, for as long as
// the object lives. Stopping and starting again keeps the port.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

namespace tarnel::testing {

class ContentServer {
  public:
    explicit ContentServer(std::filesystem::path folder) : _folder(std::move(folder)) { Start(); }
    ~ContentServer() { Stop(); }
    ContentServer(const ContentServer&) = delete;
    ContentServer& operator=(const ContentServer&) = delete;

    // Serves on the port of the last run, or on a free one the first time.
    bool Start() {
        if (_pid > 0) return true;
        int out[2];
        if (::pipe(out) != 0) return false;
        const std::string script = TARNEL_FIXTURES_DIR "/content/content_server.py";
        const std::string port = std::to_string(_port);
        _pid = ::fork();
        if (_pid == 0) {
            ::dup2(out[1], STDOUT_FILENO);
            ::close(out[0]);
            ::close(out[1]);
            ::execlp("python3", "python3", "-u", script.c_str(), _folder.c_str(), port.c_str(),
                     static_cast<char*>(nullptr));
            ::_exit(127);
        }
        ::close(out[1]);
        FILE* lines = ::fdopen(out[0], "r");
        int announced = 0;
        const bool started = lines && std::fscanf(lines, "%d", &announced) == 1;
        if (lines) std::fclose(lines);
        if (!started) {
            Stop();
            return false;
        }
        _port = announced;
        return true;
    }
    void Stop() {
        if (_pid <= 0) return;
        ::kill(_pid, SIGTERM);
        ::waitpid(_pid, nullptr, 0);
        _pid = -1;
    }

    int Port() const { return _port; }
    std::string Url() const { return "http://127.0.0.1:" + std::to_string(_port) + "/"; }
    const std::filesystem::path& Folder() const { return _folder; }

  private:
    std::filesystem::path _folder;
    pid_t _pid = -1;
    int _port = 0;
};

}  // namespace tarnel::testing
