#include "player/WebDavCloudSaveService.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>

#include "engine/core/DataFolder.h"
#include "engine/core/Log.h"
#include "engine/core/Prefs.h"

namespace tarnel {

namespace fs = std::filesystem;

namespace {

std::string Setting(const char* variable, const char* key) {
    // A variable that is set but empty counts as unset, so the stored setting still applies.
    if (const char* value = std::getenv(variable); value && *value) return value;
    return engine::Prefs::Get().GetString(key);
}

std::string PercentEncoded(const std::string& name) {
    std::string out;
    // Works byte by byte, so "my save" becomes "my%20save" and a UTF-8 letter becomes one escape
    // per byte. The unsigned type matters: isalnum is undefined for negative values.
    for (unsigned char c : name) {
        if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~') {
            out += static_cast<char>(c);
        } else {
            char buf[4];
            std::snprintf(buf, sizeof buf, "%%%02X", c);
            out += buf;
        }
    }
    return out;
}

// A folder has no ETags; the content itself tells its versions apart.
std::string ContentVersion(const std::string& bytes) {
    // 64-bit FNV-1a. An empty file still gives a non-empty text, which leaves the empty string
    // free to mean "no file". Kept versions hold this text, so another hash or format would make
    // the next folder upload be refused.
    uint64_t hash = 14695981039346656037ull;
    for (unsigned char c : bytes) hash = (hash ^ c) * 1099511628211ull;
    char buf[24];
    std::snprintf(buf, sizeof buf, "fnv-%016llx", static_cast<unsigned long long>(hash));
    return buf;
}

// Apache, among others, marks the tag of a file written within the last
// second as weak, and If-Match never matches a weak tag. The opaque part is
// the tag the file keeps once that second has passed, so that is kept.
std::string StrongTag(const std::string& etag) {
    return etag.rfind("W/", 0) == 0 ? etag.substr(2) : etag;
}

void SetModificationTime(const fs::path& path, long long unixSeconds) {
    // A negative time leaves the file with the time it was written. A failure to set the time is
    // dropped through ec, so it does not fail a finished download.
    if (unixSeconds < 0) return;
    auto system = std::chrono::system_clock::time_point(std::chrono::seconds(unixSeconds));
    std::error_code ec;
    fs::last_write_time(path, std::chrono::file_clock::from_sys(system), ec);
}

}  // namespace

WebDavSettings WebDavSettings::FromStoredSettings() {
    WebDavSettings settings;
    settings.url = Setting(UrlVariable, UrlSetting);
    settings.user = Setting(UserVariable, UserSetting);
    settings.password = Setting(PasswordVariable, PasswordSetting);
    return settings;
}

WebDavCloudSaveService::WebDavCloudSaveService(WebDavSettings settings)
    : _settings(std::move(settings)) {
    engine::Log::Info("Cloud save: WebDAV at " + CloudTransfers::Redacted(_settings.url));
}

bool WebDavCloudSaveService::IsFolder() const {
    return _settings.url.rfind("file://", 0) == 0;
}

std::string WebDavCloudSaveService::FileUrl(const std::string& gameFilePath) const {
    std::string base = _settings.url;
    while (!base.empty() && base.back() == '/') base.pop_back();
    // The folder part of the game's path is dropped: two saves with the same file name share one
    // address.
    return base + "/" + PercentEncoded(fs::path(gameFilePath).filename().string());
}

CloudRequest WebDavCloudSaveService::Request(CloudRequest::Method method, std::string url) const {
    CloudRequest request;
    request.method = method;
    request.url = std::move(url);
    request.user = _settings.user;
    request.password = _settings.password;
    request.connectTimeoutSeconds = _settings.connectTimeoutSeconds;
    request.transferTimeoutSeconds = _settings.transferTimeoutSeconds;
    return request;
}

void WebDavCloudSaveService::Check(const CloudResponse& response, const std::string& url,
                                   std::initializer_list<long> allowed) {
    const std::string where = CloudTransfers::Redacted(url);
    // Comes first because the status means nothing without an answer. The allowed codes are tried
    // next, so that a caller can handle 404 or 412 itself before these would throw as errors.
    // Redirects count as errors here, being 300 or above.
    if (!response.transferred)
        throw std::runtime_error("Cloud save: no answer from " + where + ": " + response.error);
    for (long status : allowed)
        if (response.status == status) return;
    if (response.status == 401 || response.status == 403)
        throw std::runtime_error("Cloud save: " + where +
                                 " refused the user name or password (HTTP " +
                                 std::to_string(response.status) + ")");
    if (response.status >= 300)
        throw std::runtime_error("Cloud save: " + where + " answered HTTP " +
                                 std::to_string(response.status));
}

std::string WebDavCloudSaveService::KeptVersion(const std::string& url) const {
    // The redacted address is the key for reading and writing alike; if the two differed, a kept
    // version would not be found again.
    return engine::Prefs::Get().GetString(VersionSettingPrefix + CloudTransfers::Redacted(url));
}

void WebDavCloudSaveService::KeepVersion(const std::string& url, const std::string& version) const {
    engine::Prefs::Get().SetString(VersionSettingPrefix + CloudTransfers::Redacted(url), version);
}

engine::Task<bool> WebDavCloudSaveService::UploadGameData(std::string gameFilePath, std::string,
                                                          std::string, engine::DateTime) {
    std::string body;
    if (!engine::ReadFile(gameFilePath, body))
        throw std::runtime_error("Cloud save: cannot read " + gameFilePath);
    const std::string url = FileUrl(gameFilePath);
    // After a download of this same address, the overwrite names the version that download saw.
    // With "a" kept and "b" downloaded, it expects "b": it replaces that copy, yet is still
    // refused if another machine has stored "c" since.
    std::string expected =
        _overwriteNext && _downloadedUrl == url ? _downloadedVersion : KeptVersion(url);
    // Cleared before the transfer, so a refused or failed upload does not pass the permission on
    // to the next one.
    _overwriteNext = false;
    bool stored = IsFolder() ? co_await PutIntoFolder(url, std::move(body), expected)
                             : co_await PutOverHttp(url, std::move(body), expected);
    engine::Log::Info(std::string("Cloud save: upload ") +
                      (stored ? "stored" : "refused, the cloud copy changed"));
    co_return stored;
}

engine::Task<bool> WebDavCloudSaveService::PutOverHttp(std::string url, std::string body,
                                                       std::string expected) {
    CloudRequest put = Request(CloudRequest::Method::Put, url);
    put.body = std::move(body);
    put.headers.push_back(expected.empty() ? "If-None-Match: *" : "If-Match: " + expected);
    CloudResponse response = co_await _transfers.Run(std::move(put));
    Check(response, url, {412});
    // The precondition failed. The kept version stays as it was, so a plain retry is refused again
    // until the caller settles the conflict.
    if (response.status == 412) co_return false;
    std::string version = StrongTag(response.etag);
    // A server may answer a PUT without an ETag; a HEAD request then asks for it.
    if (version.empty()) version = co_await FetchVersionOverHttp(url);
    KeepVersion(url, version);
    co_return true;
}

engine::Task<std::string> WebDavCloudSaveService::FetchVersionOverHttp(std::string url) {
    CloudResponse response = co_await _transfers.Run(Request(CloudRequest::Method::Head, url));
    Check(response, url);
    co_return StrongTag(response.etag);
}

engine::Task<bool> WebDavCloudSaveService::PutIntoFolder(std::string url, std::string body,
                                                         std::string expected) {
    CloudResponse current = co_await _transfers.Run(Request(CloudRequest::Method::Get, url));
    Check(current, url);
    // A missing file matches just an empty expected version, so a file that has vanished since the
    // last upload is a conflict as well.
    if ((current.missing ? std::string() : ContentVersion(current.body)) != expected)
        co_return false;
    // Taken before the body is moved into the request.
    const std::string version = ContentVersion(body);
    CloudRequest put = Request(CloudRequest::Method::Put, url);
    put.body = std::move(body);
    Check(co_await _transfers.Run(std::move(put)), url);
    KeepVersion(url, version);
    co_return true;
}

engine::Task<bool> WebDavCloudSaveService::DownloadGameData(std::string gameFilePath) {
    const std::string url = FileUrl(gameFilePath);
    CloudResponse response = co_await _transfers.Run(Request(CloudRequest::Method::Get, url));
    Check(response, url, {404});
    // Set even when no file exists: with the empty version, that records that the next upload must
    // create the file.
    _downloadedUrl = url;
    if (response.missing || response.status == 404) {
        _downloadedVersion.clear();
        co_return false;
    }
    _downloadedVersion = IsFolder() ? ContentVersion(response.body) : StrongTag(response.etag);
    if (!engine::WriteFileAtomically(gameFilePath, response.body))
        throw std::runtime_error("Cloud save: cannot write " + gameFilePath);
    SetModificationTime(gameFilePath, response.fileTime);
    co_return true;
}

void WebDavCloudSaveService::KeepDownloadedVersion() {
    // Does nothing before the first download. Afterwards, later uploads expect the downloaded
    // copy, in this run and in later ones.
    if (!_downloadedUrl.empty()) KeepVersion(_downloadedUrl, _downloadedVersion);
}

void WebDavCloudSaveService::OverwriteNextUpload() {
    _overwriteNext = true;
}

}  // namespace tarnel
