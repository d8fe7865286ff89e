#pragma once
// The client tests' folders: a copy of the build's packaged folder, which a
// case may change (another script assembly, a scene of its own), and a
// writable data folder with its download folder; both go with the case.
// The client log is read back from the data folder.

#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace clienttest {

namespace fs = std::filesystem;

inline const fs::path kPackaged = OSTRELLE_PACKAGED_ROOT;
// The script assemblies that fail start-up one way each (tests/app/script).
inline const fs::path kTestAssemblies = OSTRELLE_TEST_ASSEMBLIES;

inline void WriteFile(const fs::path& file, std::string_view text) {
  fs::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary) << text;
}

class ClientFolders {
 public:
  ClientFolders() {
    static std::atomic<int> serial{0};
    m_root = fs::temp_directory_path() / ("ostrelle_client_" + std::to_string(::getpid()) + "_" + std::to_string(serial++));
    fs::remove_all(m_root);
    fs::create_directories(data());
    fs::copy(kPackaged, packaged(), fs::copy_options::recursive);
  }
  ~ClientFolders() {
    std::error_code ec;
    fs::remove_all(m_root, ec);
  }
  ClientFolders(const ClientFolders&) = delete;
  ClientFolders& operator=(const ClientFolders&) = delete;

  const fs::path& root() const { return m_root; }
  fs::path packaged() const { return m_root / "packaged"; }
  fs::path data() const { return m_root / "data"; }
  fs::path download() const { return data() / "AssetBundle"; }
  fs::path packagedAssembly() const { return packaged() / "hotfix" / "HotFix_Common.dll"; }
  fs::path downloadedAssembly() const { return download() / "hotfix" / "HotFix_Common.dll"; }

  // The packaged script assembly replaced by a test variant's.
  void Package(std::string_view variant) const {
    fs::copy_file(kTestAssemblies / variant / "HotFix_Common.dll", packagedAssembly(),
                  fs::copy_options::overwrite_existing);
  }
  // The local version list naming a downloaded script assembly with this MD5.
  void ListDownloaded(std::string_view md5) const {
    WriteFile(download() / "VersionFile.txt",
              "\xEF\xBB\xBFhotfix/HotFix_Common.dll," + std::string(md5) + ",240701.1\n240701.1");
  }

  // The lines of the client log ("I ..." or "E ...") that begin with `prefix`.
  std::vector<std::string> LogLines(std::string_view prefix = "") const {
    std::ifstream in(data() / "ostrelle.log");
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
      if (line.starts_with(prefix)) lines.push_back(line);
    return lines;
  }
  std::string Log() const {
    std::ostringstream all;
    for (const auto& line : LogLines()) all << line << '\n';
    return all.str();
  }

 private:
  fs::path m_root;
};

}  // namespace clienttest
