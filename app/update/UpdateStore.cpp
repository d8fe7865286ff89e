/*
 * Stages downloaded files, moves them into place and completes an interrupted move at the next
 * start. Stage hands out a file that digests what it writes, and the caller compares that digest
 * before calling Commit. Commit writes the new list into staging as a journal, renames the files
 * and renames the journal last. Recover decides by that journal alone: if it is there the renames
 * are finished, otherwise the staged files are discarded.
 */
#include "app/update/UpdateStore.h"

#include <unistd.h>

#include <array>
#include <system_error>

#include "battle/ports/LogTools.h"

namespace app {
namespace {

using HotFix_Common::LogTools;

std::string staged(std::string_view path) { return std::string(UpdateStore::kStagedFiles) + std::string(path); }

// Reads until end of file, since one read may return less than was asked for. A read error gives
// none, not the part read so far.
std::optional<std::string> readAll(const DataFolder& folder, std::string_view path) {
  auto fd = folder.OpenFile(path, nullptr);
  if (!fd) return std::nullopt;
  std::string text;
  std::array<char, 1 << 16> buffer;
  while (true) {
    const ssize_t n = ::read(fd->get(), buffer.data(), buffer.size());
    if (n < 0) return std::nullopt;
    if (n == 0) return text;
    text.append(buffer.data(), static_cast<std::size_t>(n));
  }
}

// Moves the staged files named by the list into place, then the list.
bool rollForward(const DataFolder& folder, const std::vector<std::string>& paths, std::string* why) {
  // Stops at the first failure. The list goes last, so while files are still being moved the
  // journal stays in staging for Recover to find.
  for (const auto& path : paths)
    if (!folder.Rename(staged(path), path, why)) return false;
  return folder.Rename(UpdateStore::kJournal, kVersionFileName, why);
}

}  // namespace

bool StagedFile::Write(std::span<const std::byte> bytes) {
  // The digest is fed only after the write succeeded, so it covers just the bytes handed over in
  // full.
  if (!m_fd || !WriteAll(m_fd.get(), bytes)) return false;
  m_md5.Update(bytes);
  return true;
}

std::optional<std::string> StagedFile::Finish() {
  if (!m_fd) return std::nullopt;
  const bool synced = ::fsync(m_fd.get()) == 0;
  // Close stands first in the condition so that the file is closed even when the sync failed.
  if (!m_fd.Close() || !synced) return std::nullopt;
  return m_md5.FinishHex();
}

void UpdateStore::Recover(const std::filesystem::path& folder) {
  std::error_code ec;
  if (!std::filesystem::is_directory(folder, ec)) return;
  std::string why;
  const auto data = DataFolder::Open(folder, &why);
  if (!data) return;
  const DataFolder::Look staging = data->Inspect(kStaging);
  if (staging.kind == DataFolder::Kind::Missing) return;
  if (data->Inspect(kJournal).kind == DataFolder::Kind::File) {
    // Past the commit point: every file had arrived and been checked.
    if (const auto text = readAll(*data, kJournal)) {
      const VersionFileModel list = VersionFileModel::Parse(*text);
      std::vector<std::string> paths;
      // A listed file absent from staging was either moved before the interruption or not part of
      // the update. If a, b and c were staged and a has moved, only b and c are renamed now.
      for (const auto& [path, info] : list.files())
        if (data->Inspect(staged(path)).kind == DataFolder::Kind::File) paths.push_back(path);
      if (rollForward(*data, paths, &why))
        LogTools::LogError("update: finished an update that was interrupted while its files were moved into place");
      else
        LogTools::LogError("update: could not finish an interrupted update: " + why);
    }
  } else {
    LogTools::LogError("update: cleared an update that did not finish");
  }
  data->RemoveTree(kStaging);
  data->RemoveTree(std::string(kVersionFileName) + "~");
}

// Does not recover anything itself, so Recover has to run earlier.
std::optional<UpdateStore> UpdateStore::Open(const std::filesystem::path& folder, std::string* why) {
  auto data = DataFolder::Open(folder, why);
  if (!data) return std::nullopt;
  return UpdateStore(std::move(*data));
}

void UpdateStore::ClearStaging() const { m_folder.RemoveTree(kStaging); }

// Three answers: the default Local means missing, refused comes with a reason, and otherwise the
// digest is set. The file is read in pieces of 64 KiB, so its size does not matter for memory.
UpdateStore::Local UpdateStore::LocalFile(std::string_view path) const {
  const DataFolder::Look look = m_folder.Inspect(path);
  if (look.kind == DataFolder::Kind::Missing) return {};
  if (look.kind == DataFolder::Kind::Refused) return Local{true, look.why, std::nullopt};
  std::string why;
  auto fd = m_folder.OpenFile(path, &why);
  if (!fd) return Local{true, why, std::nullopt};
  Md5Stream md5;
  std::array<std::byte, 1 << 16> buffer;
  while (true) {
    const ssize_t n = ::read(fd->get(), buffer.data(), buffer.size());
    if (n < 0) return Local{true, std::string(path) + ": cannot read", std::nullopt};
    if (n == 0) break;
    md5.Update(std::span(buffer.data(), static_cast<std::size_t>(n)));
  }
  return Local{false, {}, md5.FinishHex()};
}

std::optional<StagedFile> UpdateStore::Stage(std::string_view path, std::string* why) const {
  auto fd = m_folder.CreateFile(staged(path), why);
  if (!fd) return std::nullopt;
  return StagedFile(std::string(path), std::move(*fd));
}

// Every staged file must be finished and its digest checked beforehand, because Recover moves
// files without checking them again. The staged paths must also be in the list, the only place
// Recover looks for names.
bool UpdateStore::Commit(const VersionFileModel& list, const std::vector<std::string>& stagedPaths,
                         std::string* why) const {
  // A failure here comes before any rename, so the installed files are still the old ones.
  if (!m_folder.WriteAtomically(kJournal, list.Serialize(), why)) return false;
  if (!rollForward(m_folder, stagedPaths, why)) return false;
  ClearStaging();
  return true;
}

}  // namespace app
