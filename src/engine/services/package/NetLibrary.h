#pragma once
// libcurl's and OpenSSL's functions, from the network module (net/NetModule,
// linked with both), which the first transfer or hash loads: runs that never
// go online nor hash start without libcurl and the dozens of libraries it
// brings.
#include <curl/curl.h>
#include <openssl/evp.h>

#include <string>

namespace engine {

struct CurlLibrary {
    decltype(&curl_global_init) global_init;
    decltype(&curl_easy_init) easy_init;
    decltype(&curl_easy_setopt) easy_setopt;
    decltype(&curl_easy_perform) easy_perform;
    decltype(&curl_easy_getinfo) easy_getinfo;
    decltype(&curl_easy_strerror) easy_strerror;
    decltype(&curl_easy_cleanup) easy_cleanup;
    decltype(&curl_slist_append) slist_append;
    decltype(&curl_slist_free_all) slist_free_all;
    decltype(&curl_multi_init) multi_init;
    decltype(&curl_multi_add_handle) multi_add_handle;
    decltype(&curl_multi_remove_handle) multi_remove_handle;
    decltype(&curl_multi_perform) multi_perform;
    decltype(&curl_multi_info_read) multi_info_read;
    decltype(&curl_multi_poll) multi_poll;
    decltype(&curl_multi_cleanup) multi_cleanup;

    // Loads the module and starts libcurl on the first call, from any thread;
    // null, with `error` saying why, when the module cannot be loaded.
    static const CurlLibrary* Get(std::string& error);
};

// OpenSSL's digests (EVP), for SHA-256.
struct DigestLibrary {
    decltype(&EVP_MD_CTX_new) ctx_new;
    decltype(&EVP_MD_CTX_free) ctx_free;
    decltype(&EVP_sha256) sha256;
    decltype(&EVP_DigestInit_ex) digest_init;
    decltype(&EVP_DigestUpdate) digest_update;
    decltype(&EVP_DigestFinal_ex) digest_final;

    // As CurlLibrary::Get.
    static const DigestLibrary* Get(std::string& error);
};

}  // namespace engine

// The network module's entries.
extern "C" const engine::CurlLibrary* tarnel_curl_library();
extern "C" const engine::DigestLibrary* tarnel_digest_library();
