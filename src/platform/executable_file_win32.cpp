#include <windows.h>
#include <shlobj.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "platform/executable_file.h"

namespace dadarivo::platform {
namespace {

struct CoTaskMemDeleter {
  void operator()(wchar_t* text) const { CoTaskMemFree(text); }
};

Text FromWide(const wchar_t* text) {
  Text result;
  for (; *text != L'\0'; ++text) result += static_cast<char16_t>(*text);
  return result;
}

}  // namespace

std::filesystem::path ExecutablePath() {
  std::wstring buffer(32768, L'\0');
  const DWORD length = GetModuleFileNameW(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
  if (length == 0 || length >= buffer.size()) return {};
  buffer.resize(length);
  return std::filesystem::path(buffer);
}

std::optional<Text> ProductNameOfVersionResource() {
  const std::wstring file = ExecutablePath().wstring();
  if (file.empty()) return std::nullopt;
  DWORD ignored = 0;
  const DWORD size = GetFileVersionInfoSizeW(file.c_str(), &ignored);
  if (size == 0) return std::nullopt;
  std::vector<unsigned char> block(size);
  if (!GetFileVersionInfoW(file.c_str(), 0, size, block.data())) return std::nullopt;

  // The string table named by the first language and code page the
  // resource lists.
  struct LanguageAndCodePage {
    WORD language;
    WORD codePage;
  };
  LanguageAndCodePage* translations = nullptr;
  UINT translationsSize = 0;
  if (!VerQueryValueW(block.data(), L"\\VarFileInfo\\Translation", reinterpret_cast<void**>(&translations),
                      &translationsSize) ||
      translationsSize < sizeof(LanguageAndCodePage)) {
    return std::nullopt;
  }
  wchar_t key[64];
  std::swprintf(key, 64, L"\\StringFileInfo\\%04x%04x\\ProductName", translations[0].language,
                translations[0].codePage);
  wchar_t* name = nullptr;
  UINT nameLength = 0;
  if (!VerQueryValueW(block.data(), key, reinterpret_cast<void**>(&name), &nameLength) || nameLength == 0) {
    return std::nullopt;
  }
  return FromWide(name);
}

std::filesystem::path LocalApplicationDataFolder() {
  wchar_t* raw = nullptr;
  const HRESULT result = SHGetKnownFolderPath(FOLDERID_LocalAppData, KF_FLAG_CREATE, nullptr, &raw);
  const std::unique_ptr<wchar_t, CoTaskMemDeleter> folder(raw);
  if (FAILED(result) || !folder) return {};
  return std::filesystem::path(folder.get());
}

std::filesystem::path RoamingApplicationDataFolder() {
  wchar_t* raw = nullptr;
  const HRESULT result = SHGetKnownFolderPath(FOLDERID_RoamingAppData, 0, nullptr, &raw);
  const std::unique_ptr<wchar_t, CoTaskMemDeleter> folder(raw);
  if (FAILED(result) || !folder) return {};
  return std::filesystem::path(folder.get());
}

}  // namespace dadarivo::platform
