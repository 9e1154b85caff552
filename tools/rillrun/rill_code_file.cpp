/*
 * Loads compiled Rill scripts into a GxRill engine, either from a game folder or from a standalone
 * file, and saves them back. Both load paths end in ReadCompiledScripts, which hands the bytes to
 * engine.Read and reports damage on err. The game path enters the folder first, then opens its
 * archives, then loads the relative scripts path through LoadFile, so that path resolves inside
 * the game folder; that order is needed. Saving commits the atomic file only after opening,
 * writing and the writer's error count all succeed.
 */
#include "rill_code_file.h"

#include <vector>

#include "base/gx_bin_buffer.h"
#include "base/gx_string.h"
#include "content/gx_content_binary_reader.h"
#include "content/gx_content_binary_writer.h"
#include "content/gx_ini_file.h"
#include "file/gx_file.h"
#include "platform/gx_atomic_file.h"
#include "platform/gx_file_system.h"
#include "platform/gx_folders.h"

namespace {

constexpr std::u16string_view kCompiledScriptsPath = u"bincode/rillcode.rwb";
// Keys run PACK_FILE_00 through PACK_FILE_31, since %02d gives two digits for each index.
constexpr int kPackFileKeyCount = 32;

bool ReadCompiledScripts(const std::uint8_t* data, std::uint32_t size, const std::string& shownPath,
                         GxRill& engine, std::ostream& err) {
    GxContentBinaryReader reader(data, size);
    if (!engine.Read(reader)) {
        err << shownPath << ": damaged compiled scripts\n";
        return false;
    }
    return true;
}

// The archives a game opens at start-up: system.gxp, then those that
// system/sysconf.ini names as PACK_FILE_00 to PACK_FILE_31.
void OpenGameArchives() {
    gx::OpenPackFile(u"system.gxp");
    GxINIFile config;
    // Without a loadable sysconf.ini only system.gxp is open; this is not an error, and the caller
    // still goes on to load the scripts.
    if (!config.Load(u"system/sysconf.ini", true))
        return;
    for (int i = 0; i < kPackFileKeyCount; ++i) {
        const std::u16string archive = config.GetString(gx::Format(u"PACK_FILE_%02d", i), u"");
        // Empty or absent keys are skipped, so gaps in the numbering are allowed.
        if (!archive.empty())
            gx::OpenPackFile(archive);
    }
}

}  // namespace

bool gx::IsRillGameFolder(const std::string& gameOrFile) {
    return gx::DirectoryExists(gx::Utf8ToUtf16(gameOrFile));
}

bool gx::LoadRillGame(const std::string& folder, GxRill& engine, std::ostream& err) {
    if (!gx::SetCurrentFolder(gx::Utf8ToUtf16(folder))) {
        err << folder << ": cannot enter the game folder\n";
        return false;
    }
    OpenGameArchives();
    // Only used in messages, e.g. folder "game" gives "game/bincode/rillcode.rwb".
    const std::string shownPath = folder + "/" + gx::Utf16ToUtf8(kCompiledScriptsPath);
    GxBinBuffer bytes;
    // An empty buffer counts as missing, since the engine would have nothing to read.
    if (!LoadFile(bytes, kCompiledScriptsPath, false, true) || bytes.GetSize() == 0) {
        err << shownPath << ": missing or empty\n";
        return false;
    }
    return ReadCompiledScripts(bytes.GetData(), bytes.GetSize(), shownPath, engine, err);
}

bool gx::LoadRillCodeFile(const std::string& path, GxRill& engine, std::ostream& err) {
    std::vector<std::uint8_t> bytes;
    // A failed read is fatal only when the path exists; a path of kind None leaves bytes empty and
    // falls through to the missing-or-empty message below.
    if (!gx::ReadWholeFile(path, bytes) && gx::GetPathKind(path) != gx::GxPathKind::None) {
        err << path << ": cannot be read\n";
        return false;
    }
    // The upper bound keeps the size within the uint32 that the reader takes.
    if (bytes.empty() || bytes.size() > 0xFFFFFFFFu) {
        err << path << ": missing or empty\n";
        return false;
    }
    return ReadCompiledScripts(bytes.data(), static_cast<std::uint32_t>(bytes.size()), path, engine,
                               err);
}

bool gx::SaveRillCodeFile(const std::string& path, const GxRill& engine) {
    gx::GxAtomicFileWriter file(gx::Utf8ToUtf16(path));
    GxContentBinaryWriter writer(&file);
    return file.Open() && engine.Write(writer) && writer.GetErrorCount() == 0 && file.Commit();
}
