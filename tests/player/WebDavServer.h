#pragma once
// A real WebDAV server for the cloud save tests: Apache httpd with mod_dav on
// a free loopback port, with its own configuration, folder and password
// file in a temporary folder. Started by the constructor, stopped (and the
// folder removed) by the destructor. As root it serves as "nobody", which
// then owns the shared folder.
#include <arpa/inet.h>
#include <fcntl.h>
#include <grp.h>
#include <netinet/in.h>
#include <pwd.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace tarnel::testing {

class WebDavServer {
  public:
    static constexpr const char* User = "player";
    static constexpr const char* Password = "s3cret-Pa55";
    static constexpr const char* Binary = "/usr/sbin/apache2";
    static constexpr const char* Modules = "/usr/lib/apache2/modules";

    WebDavServer() {
        if (!std::filesystem::exists(Binary))
            throw std::runtime_error("apache2 is not installed (tools/setup.sh installs it)");
        char pattern[] = "/tmp/tarnel-webdav-XXXXXX";
        if (!::mkdtemp(pattern)) throw std::runtime_error("mkdtemp failed");
        _root = pattern;
        std::filesystem::create_directories(Folder());
        std::filesystem::create_directories(_root / "run");
        std::filesystem::create_directories(_root / "lock");
        Run({"/usr/bin/htpasswd", "-b", "-c", "-B", (_root / "htpasswd").string(), User, Password});
        if (::geteuid() == 0) GiveToNobody();
        // Another test may take the free port before the server does: try another.
        for (int attempt = 1;; ++attempt) {
            _port = FreePort();
            WriteConfiguration();
            try {
                Start();
                return;
            } catch (const std::exception&) {
                if (attempt == 3) throw;
            }
        }
    }
    ~WebDavServer() {
        Stop();
        std::error_code ec;
        std::filesystem::remove_all(_root, ec);
    }

    // The collection the game uploads into.
    std::string Url() const { return "http://127.0.0.1:" + std::to_string(_port) + "/saves/"; }
    // The served folder on disk, for looking at or changing what the cloud holds.
    std::filesystem::path Folder() const { return _root / "www" / "saves"; }
    int Port() const { return _port; }

    void Stop() {
        if (_pid <= 0) return;
        ::kill(_pid, SIGTERM);
        int status = 0;
        ::waitpid(_pid, &status, 0);
        _pid = -1;
    }

  private:
    static int FreePort() {
        int s = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(s, reinterpret_cast<sockaddr*>(&address), sizeof address);
        socklen_t length = sizeof address;
        ::getsockname(s, reinterpret_cast<sockaddr*>(&address), &length);
        ::close(s);
        return ntohs(address.sin_port);
    }

    void WriteConfiguration() const {
        const std::string root = _root.string();
        std::ofstream conf(_root / "httpd.conf");
        for (const char* module : {"mpm_prefork", "authz_core", "authn_core", "authn_file",
                                   "auth_basic", "authz_user", "dav", "dav_fs"})
            conf << "LoadModule " << module << "_module " << Modules << "/mod_" << module
                 << ".so\n";
        conf << "ServerRoot " << root << "\n"
             << "ServerName 127.0.0.1\n"
             << "Listen 127.0.0.1:" << _port << "\n"
             << "PidFile " << root << "/run/httpd.pid\n"
             << "DefaultRuntimeDir " << root << "/run\n"
             << "ErrorLog " << root << "/error.log\n"
             << "LogLevel warn\n"
             << "StartServers 1\nMinSpareServers 1\nMaxSpareServers 2\nMaxRequestWorkers 8\n"
             << "DocumentRoot " << root << "/www\n"
             << "DavLockDB " << root << "/lock/DavLock\n";
        if (::geteuid() == 0) conf << "User nobody\nGroup nogroup\n";
        conf << "<Directory " << root << "/www/saves>\n"
             << "  Dav On\n  AuthType Basic\n  AuthName tarnel\n"
             << "  AuthUserFile " << root << "/htpasswd\n"
             << "  Require valid-user\n</Directory>\n";
    }

    void GiveToNobody() const {
        const passwd* nobody = ::getpwnam("nobody");
        if (!nobody) throw std::runtime_error("no user nobody to run apache2 as");
        std::filesystem::permissions(_root, std::filesystem::perms(0755));
        for (auto path : {_root / "www", Folder(), _root / "lock"})
            if (::chown(path.c_str(), nobody->pw_uid, nobody->pw_gid) != 0)
                throw std::runtime_error("chown " + path.string() + " failed");
    }

    static void Run(std::vector<std::string> args) {
        pid_t pid = Spawn(args);
        int status = 0;
        ::waitpid(pid, &status, 0);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
            throw std::runtime_error(args[0] + " failed");
    }

    // Output goes to /dev/null. The child leads a group of its own (apache2
    // signals its whole group when it stops) and is stopped when the test
    // program dies, however it dies.
    static pid_t Spawn(std::vector<std::string> args) {
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        const pid_t parent = ::getpid();
        pid_t pid = ::fork();
        if (pid < 0) throw std::runtime_error("cannot start " + args[0]);
        if (pid == 0) {
            ::setpgid(0, 0);
            ::prctl(PR_SET_PDEATHSIG, SIGTERM);
            if (::getppid() != parent) ::_exit(127);
            int null = ::open("/dev/null", O_WRONLY);
            ::dup2(null, 1);
            ::dup2(null, 2);
            ::execv(argv[0], argv.data());
            ::_exit(127);
        }
        return pid;
    }

    void Start() {
        _pid = Spawn({Binary, "-f", (_root / "httpd.conf").string(), "-DFOREGROUND"});
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(15);
        while (std::chrono::steady_clock::now() < deadline) {
            if (Accepting()) return;
            int status = 0;
            if (::waitpid(_pid, &status, WNOHANG) == _pid) {
                _pid = -1;
                throw std::runtime_error("apache2 stopped at once; see " +
                                         (_root / "error.log").string());
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        Stop();
        throw std::runtime_error("apache2 did not start listening");
    }

    bool Accepting() const {
        int s = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(static_cast<uint16_t>(_port));
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        bool ok = ::connect(s, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
        ::close(s);
        return ok;
    }

    std::filesystem::path _root;
    int _port = 0;
    pid_t _pid = -1;
};

// A loopback port that takes connections and never answers: a stalled server.
class SilentServer {
  public:
    SilentServer() {
        _socket = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        if (::bind(_socket, reinterpret_cast<sockaddr*>(&address), length) != 0 ||
            ::listen(_socket, 8) != 0 ||
            ::getsockname(_socket, reinterpret_cast<sockaddr*>(&address), &length) != 0)
            throw std::runtime_error("cannot open a silent loopback port");
        _port = ntohs(address.sin_port);
    }
    ~SilentServer() { ::close(_socket); }
    std::string Url() const { return "http://127.0.0.1:" + std::to_string(_port) + "/saves/"; }

  private:
    int _socket = -1;
    int _port = 0;
};

}  // namespace tarnel::testing
