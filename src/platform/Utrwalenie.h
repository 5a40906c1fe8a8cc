#pragma once
// Many files written one by one (a mod's files copied into the library) made durable together,
// before the record that names them is written: one flush for the batch rather than one per file,
// which for a mod of thousands of small files would cost seconds.
#include <filesystem>
#include <string>

namespace woz {

// Every file under `folder` (its subfolders' too) and the folders' entries on disk once this returns.
// On Linux a batch of up to 64 files is flushed file by file with its folders (and the folder's own
// entry), a larger one by one syncfs of the folder's file system; on Windows each file's buffers are
// flushed (NTFS keeps the folders' entries in its own journal). Throws Blad(operacja, the folder or file, the
// reason).
void UtrwalFolder(const std::filesystem::path& folder, const std::string& operacja);

} // namespace woz
