#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

// The store's files as files, before or beside SQLite: its log and index
// side files, and the marks it keeps in its header to know its own log.
namespace platform::prefs_files {

// Each store has a random number of its own in its header (SQLite's
// application id) and counts its commits there (the user version), so every
// commit puts the header page in the log, marked with both.
struct HeaderMarks {
  uint32_t storeId = 0;
  uint32_t commits = 0;
};

// A log beside the file that another store wrote, or one older than the file
// (left from a copy put back): SQLite would lay its pages over the file's.
// An empty log, one without marks or a file without an id is taken as the file's own.
bool LogIsForeign(const std::filesystem::path& file, std::string& why);

// A log or index file that a read-only run left without write permission
// blocks saving once the store is writable again: given back its write
// permission, or replaced by a writable copy (the index is rebuilt by SQLite).
// Only while the file and its folder can be written.
void MakeSideFilesWritable(const std::filesystem::path& file);

// True when the file starts as an SQLite database (or is empty): a store
// overwritten under the running game shows here before a save trusts it.
bool StartsAsDatabase(const std::filesystem::path& file);

// The file and its folder can be written by this process.
bool CanWrite(const std::filesystem::path& file);
// The log and index beside the file are absent or can be written.
bool SideFilesCanBeWritten(const std::filesystem::path& file);

// A fresh store id, never 0.
uint32_t NewStoreId();

}  // namespace platform::prefs_files
