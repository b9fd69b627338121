#pragma once
// The cloud save on any WebDAV folder (Nextcloud, ownCloud, a NAS, Apache
// mod_dav), or on a file:// folder that some other program keeps in sync.
// The save is PUT to and fetched from <address>/<save file name>.
//
// Nothing is overwritten unseen: every upload names the version of the
// cloud copy this game last uploaded or kept (If-Match), or that there must
// be none yet (If-None-Match: *), so an upload from another machine in
// between makes the server refuse. That version is kept in the stored
// settings per address. A file:// folder has no server to ask, so there the
// version is a hash of the file's content, checked just before writing.
#include <string>

#include "player/CloudTransfer.h"
#include "player/ICloudSaveService.h"

namespace tarnel {

struct WebDavSettings {
    // Stored settings; the environment variables of the same meaning win.
    static constexpr const char* UrlSetting = "CloudSaveUrl";
    static constexpr const char* UserSetting = "CloudSaveUser";
    static constexpr const char* PasswordSetting = "CloudSavePassword";
    static constexpr const char* UrlVariable = "TARNEL_CLOUD_URL";
    static constexpr const char* UserVariable = "TARNEL_CLOUD_USER";
    static constexpr const char* PasswordVariable = "TARNEL_CLOUD_PASSWORD";

    static WebDavSettings FromStoredSettings();

    std::string url;  // the collection (folder), with or without a final "/"
    std::string user;
    std::string password;
    long connectTimeoutSeconds = 10;
    long transferTimeoutSeconds = 60;
};

class WebDavCloudSaveService : public ICloudSaveService {
  public:
    static constexpr const char* VersionSettingPrefix = "CloudSaveVersion ";

    explicit WebDavCloudSaveService(WebDavSettings settings);

    engine::Task<bool> UploadGameData(std::string gameFilePath, std::string name,
                                      std::string summary, engine::DateTime modifiedAt) override;
    engine::Task<bool> DownloadGameData(std::string gameFilePath) override;
    void KeepDownloadedVersion() override;
    void OverwriteNextUpload() override;

  private:
    bool IsFolder() const;
    std::string FileUrl(const std::string& gameFilePath) const;
    CloudRequest Request(CloudRequest::Method method, std::string url) const;
    // Throws unless the server was reached and answered with success or `allowed`.
    static void Check(const CloudResponse& response, const std::string& url,
                      std::initializer_list<long> allowed = {});
    engine::Task<bool> PutOverHttp(std::string url, std::string body, std::string expected);
    engine::Task<bool> PutIntoFolder(std::string url, std::string body, std::string expected);
    engine::Task<std::string> FetchVersionOverHttp(std::string url);
    std::string KeptVersion(const std::string& url) const;
    void KeepVersion(const std::string& url, const std::string& version) const;

    WebDavSettings _settings;
    CloudTransfers _transfers;
    // The version (and its file address) the last download fetched; empty when none existed.
    std::string _downloadedUrl;
    std::string _downloadedVersion;
    bool _overwriteNext = false;
};

}  // namespace tarnel
