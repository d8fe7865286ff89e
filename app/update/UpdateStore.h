#pragma once
// The download folder's side of an update: stage, verify, commit.
//
//   <folder>/VersionFile.txt              the local version list
//   <folder>/<path>                       the downloaded files it names
//   <folder>/~staging/files/<path>        files of an update in progress
//   <folder>/~staging/VersionFile.txt     the new list, once every file is in
//
// No server path can name the staging folder ("~" is outside the path
// rule). Each fetched file is streamed into staging and its MD5 checked;
// when all are in, the new list is written into staging (the commit
// point), the files are renamed into place and the list last. A crash
// before the commit point leaves the old state; after it, the next start
// finishes the commit (Recover). Either way what loads is one whole list
// and the files it names. Nothing below the folder is reached through a
// link.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/update/DataFolder.h"
#include "app/update/HttpClient.h"
#include "app/update/Md5.h"
#include "app/update/VersionFile.h"

namespace app {

// A file being fetched into staging: written as it arrives, digested on
// the way.
class StagedFile final : public BodySink {
 public:
  StagedFile(std::string path, UniqueFd fd) : m_path(std::move(path)), m_fd(std::move(fd)) {}
  bool Write(std::span<const std::byte> bytes) override;
  // Syncs and closes the file; the MD5 of what was written, or none when
  // the file could not be completed.
  std::optional<std::string> Finish();
  const std::string& Path() const { return m_path; }

 private:
  std::string m_path;
  UniqueFd m_fd;
  Md5Stream m_md5;
};

class UpdateStore {
 public:
  static constexpr std::string_view kStaging = "~staging";
  static constexpr std::string_view kStagedFiles = "~staging/files/";
  static constexpr std::string_view kJournal = "~staging/VersionFile.txt";

  // At start-up, before the local list is read: finishes a commit that
  // passed its commit point, then clears staging. Logs one line when it
  // had something to do.
  static void Recover(const std::filesystem::path& folder);

  static std::optional<UpdateStore> Open(const std::filesystem::path& folder, std::string* why);

  // Empties staging for a new update.
  void ClearStaging() const;

  struct Local {
    bool refused = false;  // a link or no regular file: the update must not touch it
    std::string why;
    std::optional<std::string> md5;  // none: missing
  };
  // The local copy of a listed file.
  Local LocalFile(std::string_view path) const;

  // A new staging file for the path (an earlier attempt's is replaced).
  std::optional<StagedFile> Stage(std::string_view path, std::string* why) const;

  // Renames every staged path into place and writes the list, the list
  // first into staging as the commit point.
  bool Commit(const VersionFileModel& list, const std::vector<std::string>& staged, std::string* why) const;

 private:
  explicit UpdateStore(DataFolder folder) : m_folder(std::move(folder)) {}
  DataFolder m_folder;
};

}  // namespace app
